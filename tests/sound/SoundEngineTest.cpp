/*
 * Tests SoundEngine: which scheme it loads (the skin's before the program folder's), how stored
 * sound paths are found again, which events wait, how a damaged scheme file is handled, the mute
 * rules, page sounds and window sounds from the desktop sound theme. Test sounds are WAV files
 * holding one constant sample value, so DiskAudioCapture output can be searched for a run of that
 * value to measure how much of a sound was mixed. Scheme files are written before an engine loads
 * them, and LoadSoundScheme must run before events play. The engine reads the mute flag from
 * AppState at call time, so tests can toggle it between calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ScriptedHost.h"
#include "SoundFixtures.h"
#include "TempDir.h"
#include "sound/SoundEngine.h"

namespace zd {
namespace {

using test::ConstantWav;
using test::DiskAudioCapture;
using test::FindSound;
using test::ScriptedHost;
using test::TempDir;
using test::WriteFile;

// Constant sample values for the test sounds; different values keep one sound apart from another.
constexpr int16_t kStartValue = 4000;
constexpr int16_t kClickValue = -5000;

// A program folder and a skin folder below it, each able to hold a scheme and sounds.
class SoundEngineTest : public ::testing::Test {
 protected:
  SoundEngineTest() : state(host) {
    state.appDir = dir.Folder();
    state.SkinFolder = dir.Folder() + "Skins/Blue/";
    std::filesystem::create_directories(state.SkinFolder + "Sounds");
    // Sounds folders exist in both the skin and the program folder, so tests can place sounds in
    // either.
    std::filesystem::create_directories(state.appDir + "Sounds");
  }

  // Writes a scheme with the given records (the rest empty).
  void WriteScheme(const std::string& folder, std::vector<EventSound> events) {
    // Pads with empty records, or cuts, to the full scheme record count.
    events.resize(kSoundSchemeRecords);
    WriteSoundSchemeFile(folder + kSoundSchemeFileName, events);
  }
  void WriteWav(const std::string& path, int16_t value, double seconds) {
    WriteFile(path, ConstantWav(value, seconds));
  }

  TempDir dir;
  ScriptedHost host;
  AppState state;
};

// The skin has no scheme, so the program folder's scheme is used, and its relative path
// "Sounds/start.wav" resolves against the program folder. SoundSchemeLoaded is false until
// LoadSoundScheme runs, and calling it again on the same engine re-reads the files.
TEST_F(SoundEngineTest, ASkinWithoutItsOwnSchemeUsesTheProgramFolders) {
  WriteWav(state.appDir + "Sounds/start.wav", kStartValue, 0.1);
  WriteScheme(state.appDir, {{"Sounds/start.wav", false, ""}});
  SoundEngine engine(state);
  EXPECT_FALSE(engine.SoundSchemeLoaded());
  engine.LoadSoundScheme();
  ASSERT_TRUE(engine.SoundSchemeLoaded());
  EXPECT_EQ(engine.EventSounds()->at(0).soundPath, state.appDir + "Sounds/start.wav");

  // The skin's own scheme wins once it has one.
  WriteScheme(state.SkinFolder, {{"/elsewhere/own.wav", false, ""}});
  engine.LoadSoundScheme();
  EXPECT_EQ(engine.EventSounds()->at(0).soundPath, "/elsewhere/own.wav");
}

// Stored paths are matched by file name, ignoring letter case, against the skin's Sounds folder,
// and the found file keeps its own spelling ("ERROR.WAV" becomes "error.wav"). A relative path
// resolves against the scheme's folder. An empty path, a name not found, or a path with no file
// name after its last backslash is kept as stored. A path that exists is kept where it is, even
// outside the skin.
TEST_F(SoundEngineTest, FindsSoundsAgainByNameInTheSkinsSoundsFolder) {
  const std::string skinSounds = state.SkinFolder + "Sounds/";
  WriteWav(skinSounds + "Click.wav", kClickValue, 0.1);
  WriteWav(skinSounds + "error.wav", kClickValue, 0.1);
  WriteWav(skinSounds + "local.wav", kClickValue, 0.1);
  WriteWav(state.appDir + "kept.wav", kStartValue, 0.1);
  struct Case {
    const char* stored;
    std::string expected;
  } cases[] = {
      {"C:\\Games\\Zd\\Sounds\\Click.wav", skinSounds + "Click.wav"},
      {"/old/machine/ERROR.WAV", skinSounds + "error.wav"},
      {"Sounds/local.wav", skinSounds + "local.wav"},  // relative to the scheme's folder
      {"", ""},
      {"/old/machine/gone.wav", "/old/machine/gone.wav"},
      {"C:\\Sounds\\", "C:\\Sounds\\"},
  };
  std::vector<EventSound> events;
  for (const Case& c : cases) events.push_back({c.stored, false, ""});
  events.push_back({state.appDir + "kept.wav", false, ""});
  WriteScheme(state.SkinFolder, events);

  SoundEngine engine(state);
  engine.LoadSoundScheme();
  ASSERT_TRUE(engine.SoundSchemeLoaded());
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].stored);
    EXPECT_EQ(engine.EventSounds()->at(i).soundPath, cases[i].expected);
  }
  EXPECT_EQ(engine.EventSounds()->at(std::size(cases)).soundPath, state.appDir + "kept.wav");
}

// Loading forces the wait flag on for shutdown and launch. Flags stored as set, here on the click
// event and record 13, are kept, and the reserved text survives loading.
TEST_F(SoundEngineTest, ShutdownAndLaunchAreAlwaysWaitedFor) {
  std::vector<EventSound> events(kSoundSchemeRecords);
  events[kSoundEventClickListItem].wait = true;
  events[13] = {"", true, "spare"};
  WriteScheme(state.SkinFolder, events);
  SoundEngine engine(state);
  engine.LoadSoundScheme();
  ASSERT_TRUE(engine.SoundSchemeLoaded());
  for (int event = 0; event < kSoundSchemeRecords; ++event) {
    bool expected = event == kSoundEventShutdown || event == kSoundEventLaunch ||
                    event == kSoundEventClickListItem || event == 13;
    EXPECT_EQ(engine.EventSounds()->at(event).wait, expected) << "event " << event;
  }
  EXPECT_EQ(engine.EventSounds()->at(13).reserved, "spare");
}

// The damaged text is a header with another version. Each case first loads a good scheme from the
// program folder, then damages the skin's scheme and loads again. Yes loads the program folder's
// scheme. No leaves no scheme at all, even though one was loaded before. If the default is damaged
// too, the question is asked again, and No then leaves none. Every question has the same text,
// style and title.
TEST_F(SoundEngineTest, ADamagedSchemeAsksForTheDefault) {
  const std::string damaged = "Zephyrdeck sound events data ver 9.99";
  struct Case {
    const char* name;
    bool defaultDamaged;
    std::vector<int> answers;
    bool loaded;
  } cases[] = {
      {"yes loads the default", false, {kIdYes}, true},
      {"no leaves no scheme", false, {kIdNo}, false},
      {"a damaged default asks again", true, {kIdYes, kIdNo}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the skin's scheme makes the first load take the program folder's.
    std::filesystem::remove(state.SkinFolder + kSoundSchemeFileName);
    WriteScheme(state.appDir, {{"/default/start.wav", false, ""}});
    SoundEngine engine(state);
    engine.LoadSoundScheme();  // a scheme in use before
    ASSERT_TRUE(engine.SoundSchemeLoaded());

    WriteFile(state.SkinFolder + kSoundSchemeFileName, damaged);
    if (c.defaultDamaged) WriteFile(state.appDir + kSoundSchemeFileName, damaged);
    for (int answer : c.answers) host.Answer(answer);
    engine.LoadSoundScheme();

    auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), c.answers.size());
    for (const auto& message : messages) {
      EXPECT_EQ(message.text,
                "Warning! There was a version mismatch in the sound data files!\r\n\r\n"
                "Zephyrdeck won't load this sound data file.\r\n\r\n"
                "Do you want to load the default sound scheme instead?");
      EXPECT_EQ(message.style, kMbYesNo | kMbQuestion);
      EXPECT_EQ(message.title, "Zephyrdeck");
    }
    EXPECT_EQ(engine.SoundSchemeLoaded(), c.loaded);
    if (c.loaded) {
      EXPECT_EQ(engine.EventSounds()->at(0).soundPath, "/default/start.wav");
    }
  }
}

// With no scheme in either folder, nothing is asked and the engine is not loaded. Neither an event
// nor an event given its own file to play makes a sound.
TEST_F(SoundEngineTest, NoSchemeAnywhereIsSilenceWithoutAQuestion) {
  WriteWav(state.appDir + "beep.wav", kStartValue, 1.0);
  SoundEngine engine(state);
  engine.LoadSoundScheme();
  EXPECT_FALSE(engine.SoundSchemeLoaded());
  engine.PlaySoundEvent(kSoundEventStartup);
  engine.PlaySoundEvent(kSoundEventStartup, true, state.appDir + "beep.wav");
  EXPECT_FALSE(engine.IsPlaying());
}

TEST_F(SoundEngineTest, MutedOnlyTheStartupSoundPlays) {
  WriteWav(state.appDir + "long.wav", kStartValue, 3.0);
  // Every event points to a 3-second sound, so anything that started is still playing when
  // checked.
  std::vector<EventSound> events(kSoundSchemeRecords,
                                 EventSound{state.appDir + "long.wav", false, ""});
  events[kSoundEventError].soundPath = state.appDir + "missing.wav";
  WriteScheme(state.SkinFolder, events);
  SoundEngine engine(state);
  engine.LoadSoundScheme();

  struct Case {
    bool mute;
    int event;
    bool plays;
  } cases[] = {
      {true, kSoundEventStartup, true},
      {true, kSoundEventClickListItem, false},
      {true, kSoundEventShowWindow, false},
      {false, kSoundEventClickListItem, true},
      {false, kSoundEventError, false},  // a missing file is silence, never a message
      {false, 14, true},
      {false, 15, false},
      {false, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mute " + std::to_string(c.mute) + ", event " + std::to_string(c.event));
    // Stops whatever the previous case started, so IsPlaying reflects only this case.
    engine.PurgeSound();
    state.soundMute = c.mute;
    engine.PlaySoundEvent(c.event);
    EXPECT_EQ(engine.IsPlaying(), c.plays);
  }
}

// A page sound plays regardless of the event mute. Its loop count gives 0 for one play, -1 for
// endless repeats and 2 for two rounds. StopPageSound stops only the page's own sound: once an
// event sound has replaced it, or a missing page file has started nothing, the other sound plays
// on.
TEST_F(SoundEngineTest, APageSoundEndsWithItsPageButNotASoundThatReplacedIt) {
  WriteWav(state.appDir + "page.wav", kStartValue, 0.15);
  WriteWav(state.appDir + "click.wav", kClickValue, 3.0);
  std::vector<EventSound> events(kSoundSchemeRecords);
  events[kSoundEventClickListItem].soundPath = state.appDir + "click.wav";
  WriteScheme(state.SkinFolder, events);
  SoundEngine engine(state);
  engine.LoadSoundScheme();
  state.soundMute = false;

  // The page's own sound does not care for the event mute.
  state.soundMute = true;
  engine.PlayPageSound(state.appDir + "page.wav", 0);
  EXPECT_TRUE(engine.IsPlaying()) << "a count of 0 plays once";
  engine.StopPageSound();
  EXPECT_FALSE(engine.IsPlaying());
  state.soundMute = false;

  engine.PlayPageSound(state.appDir + "page.wav", -1);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // four times the sound's length
  EXPECT_TRUE(engine.IsPlaying()) << "-1 repeats endlessly";
  engine.StopPageSound();
  EXPECT_FALSE(engine.IsPlaying());

  engine.PlayPageSound(state.appDir + "page.wav", 2);
  // 800 ms is well beyond two rounds of 0.15 s.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_FALSE(engine.IsPlaying()) << "two rounds of 0.15 s are over";

  engine.PlayPageSound(state.appDir + "page.wav", -1);
  engine.PlaySoundEvent(kSoundEventClickListItem);
  engine.StopPageSound();
  EXPECT_TRUE(engine.IsPlaying()) << "the click sound replaced the page's and plays on";

  engine.PlayPageSound(state.appDir + "missing.wav", -1);
  EXPECT_TRUE(engine.IsPlaying()) << "a missing page sound leaves the click sound";
  engine.StopPageSound();
  EXPECT_TRUE(engine.IsPlaying());
  engine.PurgeSound();
}

// Shutdown and launch, and an event given a file to play now, return only after their sound has
// played. PurgeSound right after the call therefore cuts nothing that matters, and the capture
// must hold at least 97% of the sound's frames: for 0.25 s, that is 0.25 × kFrequency × 0.97. The
// engine lives in an inner scope so it is destroyed before the capture is read.
TEST_F(SoundEngineTest, WaitedEventsReturnOnlyWhenTheirSoundHasPlayed) {
  const double seconds = 0.25;
  WriteWav(state.appDir + "bye.wav", 7000, seconds);
  WriteWav(state.appDir + "go.wav", -6000, seconds);
  WriteWav(state.appDir + "now.wav", 3000, seconds);
  // Stored without the wait flag: loading sets it for shutdown and launch.
  std::vector<EventSound> events(kSoundSchemeRecords);
  events[kSoundEventShutdown] = {state.appDir + "bye.wav", false, ""};
  events[kSoundEventLaunch] = {state.appDir + "go.wav", false, ""};
  WriteScheme(state.SkinFolder, events);
  struct Case {
    const char* name;
    int event;
    bool playFileNow;
    int16_t value;
  } cases[] = {
      {"shutdown", kSoundEventShutdown, false, 7000},
      {"launch", kSoundEventLaunch, false, -6000},
      {"a file played now", kSoundEventClickListItem, true, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir output;
    DiskAudioCapture capture(output.File("out.raw"));
    {
      SoundEngine engine(state);
      engine.LoadSoundScheme();
      engine.PlaySoundEvent(c.event, c.playFileNow, c.playFileNow ? state.appDir + "now.wav" : "");
      // What had not been mixed by the time the call returned is cut off here.
      engine.PurgeSound();
    }
    test::SoundSpan played = FindSound(capture.LeftSamples(), c.value);
    // Measures only the left channel; the bound sits just below the sound's full length.
    EXPECT_GE(played.frames, static_cast<size_t>(seconds * SoundOutput::kFrequency * 0.97));
  }
}

// Window sounds come from a freedesktop sound theme found through XDG_DATA_DIRS, with
// XDG_DATA_HOME pointed at a missing folder so the user's own data plays no part. The list holds
// kWindowsSoundCount entries even without a scheme. An entry the theme lacks has an empty path and
// plays nothing, and the minimize sound must reach the capture almost in full. The variables are
// unset afterwards.
TEST_F(SoundEngineTest, WindowSoundsComeFromTheDesktopSoundTheme) {
  TempDir data;
  const std::string theme = data.Folder() + "sounds/freedesktop/";
  std::filesystem::create_directories(theme + "stereo");
  WriteFile(theme + "index.theme", "[Sound Theme]\nDirectories=stereo\n");
  WriteWav(theme + "stereo/window-minimized.wav", 8000, 0.2);
  setenv("XDG_DATA_HOME", (dir.Folder() + "no-data").c_str(), 1);
  setenv("XDG_DATA_DIRS", data.Folder().c_str(), 1);

  TempDir output;
  DiskAudioCapture capture(output.File("out.raw"));
  {
    SoundEngine engine(state);
    engine.LoadSoundScheme();  // no scheme: the window sounds are found all the same
    ASSERT_EQ(engine.WindowsSounds().size(), static_cast<size_t>(kWindowsSoundCount));
    EXPECT_EQ(engine.WindowsSounds()[kWindowsSoundMinimize].soundPath,
              theme + "stereo/window-minimized.wav");
    EXPECT_EQ(engine.WindowsSounds()[0].soundPath, "");
    engine.PlayWindowsSound(0);  // the theme has no bell: silence
    engine.PlayWindowsSound(kWindowsSoundMinimize);
    engine.PurgeSound();
  }
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_DATA_DIRS");
  EXPECT_GE(FindSound(capture.LeftSamples(), 8000).frames,
            static_cast<size_t>(0.2 * SoundOutput::kFrequency * 0.97));
}

}  // namespace
}  // namespace zd
