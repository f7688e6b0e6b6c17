/*
 * Tests the media menu commands against a real database file in a temporary program folder. A
 * scripted host answers file dialogs, input boxes and message boxes in the order each test queues
 * them. The fixture makes two items whose file names differ only in letter case and makes the
 * second one current, so each test can check that only item 1 changes while item 0 keeps its
 * "/old/" values. Stored reloads the database from disk, so checks see what was written.
 * selectedAgain counts calls of the callback the commands make after a change, which shows whether
 * the page was refreshed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/RomList.h"
#include "sound/RomMediaCommands.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::ScriptedHost;
using test::TempDir;
using test::WriteFile;

// A program folder and a rom folder whose list holds two roms whose names differ only in
// letter case, the second one current.
class RomMediaCommandsTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so host and dir exist before state and list take them.
  // The Db folder lets the database be saved; the failed-write test later replaces it with a file.
  RomMediaCommandsTest() : state(host), list(state) {
    state.appDir = dir.Folder();
    fs::create_directories(dir.Path() / "roms");
    fs::create_directories(dir.Path() / "Db");
    state.currentFolder = dir.Folder() + "roms/";
    // The database belongs to the rom folder, which is also the folder whose database file the
    // no-item test expects never to be written.
    list.database.SetPath(state.currentFolder);
    // Added one by one: the database's own AddItem takes names that differ only in letter
    // case for the same file.
    for (const char* name : {"game.smc", "GAME.SMC"}) {
      const int item = list.database.AddItemIndirect();
      list.database.SetItemFilename(item, name);
      list.database.SetItemRomName(item, std::string("Game ") + name);
      list.database.SetItemScreenShot(item, std::string("/old/") + name + ".png");
      list.database.SetItemSoundPath(item, std::string("/old/") + name + ".wav");
      // Every item starts with 2 loops, which is why the count questions below expect "2" as the
      // proposed answer and as the value kept on cancel.
      list.database.SetItemSoundLoops(item, 2);
      list.database.SetItemGroupNum(item, 6);
    }
    list.database.MakeSearchString();
    list.loaded = true;
    // The current entry names item 1 both by number and by file name; the screenshot-clearing test
    // shows that the number decides.
    state.currentItem.databaseItem = kCurrent;
    state.currentItem.fileName = "GAME.SMC";
  }

  // The item as the database file on disk holds it now.
  ItemRecord Stored(int item) {
    // A separate database object loaded from the same folder, so the result reflects the file and
    // not list.database's memory.
    clsZdFileDatabase fresh(state);
    fresh.SetPath(state.currentFolder);
    fresh.Load();
    EXPECT_TRUE(fresh.InRange(item));
    // Out of range, the failed expectation is already recorded and an empty record is returned
    // instead of indexing past the end.
    return fresh.InRange(item) ? fresh.Items()[item] : ItemRecord{};
  }

  static constexpr int kCurrent = 1;
  ScriptedHost host;
  TempDir dir;
  AppState state;
  RomList list;
  int selectedAgain = 0;
  // Declared last so that it is built after the state and list it is given; the callback only
  // counts.
  RomMediaCommands media{state, list, [this] { ++selectedAgain; }};
};

TEST_F(RomMediaCommandsTest, AChosenScreenshotIsStoredWrittenAndShownAndItsFolderRemembered) {
  // The dialog's answer is the chosen file; since no folder is remembered yet, the first dialog
  // opens in the rom folder.
  host.AnswerDialog("/pictures/snes/shot.png");
  media.mnuMediaScreenshot_Click();
  ASSERT_EQ(host.dialogRequests.size(), 1u);
  EXPECT_EQ(host.dialogRequests[0].title, "Select screenshot");
  EXPECT_EQ(host.dialogRequests[0].filter,
            "Image files (*.bmp, *.gif, *.jpg, *.png)|*.bmp;*.gif;*.jpg;*.png|All files "
            "(*.*)|*.*|");
  EXPECT_EQ(host.dialogRequests[0].initialFolder, state.currentFolder);
  EXPECT_FALSE(host.dialogRequests[0].save);
  EXPECT_EQ(list.database.GetItemScreenshot(kCurrent), "/pictures/snes/shot.png");
  EXPECT_EQ(Stored(kCurrent).ScreenShotPath, "/pictures/snes/shot.png");
  EXPECT_EQ(Stored(0).ScreenShotPath, "/old/game.smc.png");
  EXPECT_EQ(selectedAgain, 1);
  // The remembered folder is the chosen path up to and including its last slash:
  // "/pictures/snes/shot.png" gives "/pictures/snes/".
  EXPECT_EQ(media.LastScreenshotFolder(), "/pictures/snes/");

  // The next dialog opens where the last screenshot was; Cancel changes nothing.
  host.AnswerDialog("");
  // An empty dialog answer acts as Cancel: the dialog opens in the remembered folder, nothing is
  // stored and the callback is not called.
  media.mnuMediaScreenshot_Click();
  EXPECT_EQ(host.dialogRequests[1].initialFolder, "/pictures/snes/");
  EXPECT_EQ(Stored(kCurrent).ScreenShotPath, "/pictures/snes/shot.png");
  EXPECT_EQ(selectedAgain, 1);
  // Choosing a screenshot leaves the sound dialog's folder empty.
  EXPECT_EQ(media.LastSoundFolder(), "") << "each kind keeps its own folder";
}

TEST_F(RomMediaCommandsTest, DontUseAScreenshotClearsTheCurrentItemByItsNumber) {
  // The entry's name matches the other item too when letter case is ignored, and in Mame
  // mode the entry's name is no item's file name at all: the number decides.
  for (const char* entryName : {"GAME.SMC", "sf2"}) {
    SCOPED_TRACE(entryName);
    state.currentItem.fileName = entryName;
    // Reset in memory only, so each round clears a set value; the callback runs once per round,
    // which gives the total of 2.
    list.database.SetItemScreenShot(kCurrent, "/old/shot.png");
    media.mnuMediaDisableScreenshot_Click();
    EXPECT_EQ(Stored(kCurrent).ScreenShotPath, "");
    EXPECT_EQ(Stored(0).ScreenShotPath, "/old/game.smc.png");
  }
  EXPECT_EQ(selectedAgain, 2);
}

// A chosen sound is stored and the callback runs in every case; only the loop count depends on the
// answer. An empty answer or Cancel in the count box keeps the stored 2, while "-1" is taken as a
// count like any other.
TEST_F(RomMediaCommandsTest, AChosenSoundAsksForTheCountAtOnce) {
  struct Case {
    const char* name;
    std::string answer;
    bool accepted;
    int16_t expectedLoops;
  };
  const Case cases[] = {
      {"a count", "3", true, 3},
      {"an empty answer keeps the old count", "", true, 2},
      {"Cancel keeps the old count", "9", false, 2},
      {"endless", "-1", true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the count each round so the proposed answer is always "2".
    list.database.SetItemSoundLoops(kCurrent, 2);
    host.AnswerDialog("/music/theme.ogg");
    host.AnswerInput(c.answer, c.accepted);
    const int before = selectedAgain;
    media.mnuMediaSound_Click();
    const FileDialogRequest& request = host.dialogRequests.back();
    EXPECT_EQ(request.title, "Select sound clip");
    EXPECT_EQ(request.filter,
              "Wave, Midi, MP3 and Ogg files (*.wav, *.mid, *.mp3, *.ogg)|*.wav;*.mid;*.mp3;*.ogg|"
              "Waveaudio files (*.wav)|*.wav|Midi files (*.mid)|*.mid|Mpeg Layer 3 files "
              "(*.mp3)|*.mp3|Ogg Vorbis files (*.ogg)|*.ogg|All files (*.*)|*.*|");
    EXPECT_EQ(host.inputPrompts.back(), "Number of loops to do?\r\n(-1 for infinite)");
    EXPECT_EQ(host.inputInitials.back(), "2");
    const ItemRecord stored = Stored(kCurrent);
    EXPECT_EQ(stored.SoundPath, "/music/theme.ogg");
    EXPECT_EQ(stored.SoundLoops, c.expectedLoops);
    EXPECT_EQ(selectedAgain, before + 1);
  }
  // Only the first dialog opens in the rom folder; each later one opens in "/music/", taken from
  // the previously chosen "/music/theme.ogg".
  EXPECT_EQ(host.dialogRequests.front().initialFolder, state.currentFolder);
  EXPECT_EQ(host.dialogRequests.back().initialFolder, "/music/");
  EXPECT_EQ(media.LastScreenshotFolder(), "");

  // Cancel in the dialog asks nothing and changes nothing.
  host.AnswerDialog("");
  media.mnuMediaSound_Click();
  // The number of count prompts equals the number of cases, so a cancelled dialog asked no count
  // question.
  EXPECT_EQ(host.inputPrompts.size(), std::size(cases));
  EXPECT_EQ(Stored(kCurrent).SoundPath, "/music/theme.ogg");
}

// Only the path is cleared; the loop count of 2 stays on disk, and item 0 is untouched.
TEST_F(RomMediaCommandsTest, DontPlaySoundsClearsTheSoundAndKeepsTheCount) {
  media.mnuMediaDisableSound_Click();
  EXPECT_EQ(Stored(kCurrent).SoundPath, "");
  EXPECT_EQ(Stored(kCurrent).SoundLoops, 2);
  EXPECT_EQ(Stored(0).SoundPath, "/old/game.smc.wav");
  EXPECT_EQ(selectedAgain, 1);
}

TEST_F(RomMediaCommandsTest, TheCountQuestion) {
  struct Input {
    std::string text;
    bool accepted = true;
  };
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::vector<int> retryAnswers;  // to "Sorry, that wasn't a number."
    int16_t expected;
    bool stored;
  };
  const Case cases[] = {
      {"an empty answer", {{""}}, {}, 2, false},
      {"Cancel", {{"7", false}}, {}, 2, false},
      {"letters, then Yes and a number", {{"abc"}, {"4"}}, {kIdYes}, 4, true},
      {"letters, then No", {{"abc"}}, {kIdNo}, 2, false},
      {"letters twice, then Cancel", {{"abc"}, {"12abc"}, {"", false}}, {kIdYes, kIdYes}, 2, false},
      {"2.5 rounds to the even 2", {{"2.5"}}, {}, 2, true},
      {"3.5 rounds to the even 4", {{"3.5"}}, {}, 4, true},
      {"one hundred thousand", {{"100000"}}, {}, 32767, true},
      {"1e400", {{"1e400"}}, {}, 32767, true},
      {"-1e400", {{"-1e400"}}, {}, -32768, true},
      {"endless", {{"-1"}}, {}, -1, true},
      {"0x10 is no number", {{"0x10"}}, {kIdNo}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.database.SetItemSoundLoops(kCurrent, 2);
    // Writes the reset count to disk, so Stored shows only what this round changed.
    list.database.Save();
    for (const Input& input : c.inputs) host.AnswerInput(input.text, input.accepted);
    for (int answer : c.retryAnswers) host.Answer(answer);
    const size_t promptsBefore = host.inputInitials.size();
    const int before = selectedAgain;
    media.mnuMediaSoundLoop_Click();
    // Every round proposes the stored count again.
    ASSERT_EQ(host.inputInitials.size(), promptsBefore + c.inputs.size());
    for (size_t i = promptsBefore; i < host.inputInitials.size(); ++i)
      EXPECT_EQ(host.inputInitials[i], "2");
    const std::vector<test::RecordedMessage> messages = host.TakeMessages();
    // One retry message per queued Yes/No answer, each with the same text and a Yes/No question
    // style.
    ASSERT_EQ(messages.size(), c.retryAnswers.size());
    for (const test::RecordedMessage& message : messages) {
      EXPECT_EQ(message.text, "Sorry, that wasn't a number.\n\nDo you want to enter it again?");
      EXPECT_EQ(message.style, kMbYesNo | kMbQuestion);
    }
    EXPECT_EQ(list.database.GetItemSoundLoops(kCurrent), c.expected);
    EXPECT_EQ(Stored(kCurrent).SoundLoops, c.expected);
    // The callback runs only when a count was stored.
    EXPECT_EQ(selectedAgain, before + (c.stored ? 1 : 0));
  }
}

TEST_F(RomMediaCommandsTest, TheLocalesDecimalSeparatorCountsToo) {
  // With a comma as separator, "3,5" is read as 3.5, which rounds half to even to 4.
  media.decimalSeparator = ',';
  host.AnswerInput("3,5");
  media.mnuMediaSoundLoop_Click();
  EXPECT_EQ(Stored(kCurrent).SoundLoops, 4);
}

// Entries that do not point at a usable database item: no number, a drive tag, a number past the
// items, and an item whose file name is "*AddEmu*". For each, HasItem is false and all five
// commands do nothing.
TEST_F(RomMediaCommandsTest, AnEntryWithoutADatabaseItemHasNoMediaCommands) {
  ItemRecord addEntry;
  addEntry.FileName = "*AddEmu*";
  const int addItem = list.database.AddItem(addEntry);
  struct Case {
    const char* name;
    int item;
  };
  const Case cases[] = {
      {"nothing clicked or a folder", -1},
      {"a drive", kDriveTag},
      {"beyond the database", 7},
      {"the arcade add entry", addItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.currentItem.databaseItem = c.item;
    EXPECT_FALSE(media.HasItem());
    // No dialog, question or change: the scripted host fails on any request.
    media.mnuMediaScreenshot_Click();
    media.mnuMediaDisableScreenshot_Click();
    media.mnuMediaSound_Click();
    media.mnuMediaDisableSound_Click();
    media.mnuMediaSoundLoop_Click();
  }
  EXPECT_EQ(selectedAgain, 0);
  // No command wrote the database, so its file for the rom folder was never created.
  EXPECT_FALSE(fs::exists(list.database.GetDbFilename(state.currentFolder)));
  state.currentItem.databaseItem = 0;
  // Item 0 makes HasItem true, so the refusals above came from the item number alone.
  EXPECT_TRUE(media.HasItem());
}

// In arcade mode the change is saved into the current arcade set file rather than the rom folder's
// database. Reloading that set shows item 1 cleared and item 0 kept. The set's folder is created
// first so the write can succeed.
TEST_F(RomMediaCommandsTest, InArcadeModeTheChangeGoesIntoTheArcadeSet) {
  state.listMode = kListModeArcade;
  state.currentArcadeFile = dir.File("Configuration/Arcade/fighters.zdArcade");
  fs::create_directories(dir.Path() / "Configuration/Arcade");
  media.mnuMediaDisableSound_Click();
  clsZdFileDatabase set(state);
  set.Load(state.currentArcadeFile);
  ASSERT_TRUE(set.InRange(kCurrent));
  EXPECT_EQ(set.GetItemSoundPath(kCurrent), "");
  EXPECT_EQ(set.GetItemSoundPath(0), "/old/game.smc.wav");
}

TEST_F(RomMediaCommandsTest, AFailedWriteIsReportedAndThePageStillShowsTheChange) {
  // A file where the database folder belongs: the database cannot be written.
  fs::remove_all(dir.Path() / "Db");
  // A regular file named Db stands where the database folder is expected, so saving fails.
  WriteFile(dir.File("Db"), "not a folder");
  media.mnuMediaDisableScreenshot_Click();
  const std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  // The single message names the menu command that failed.
  EXPECT_NE(messages[0].text.find("frmMain.mnuMediaDisableScreenshot"), std::string::npos)
      << messages[0].text;
  // The in-memory item is still cleared and the callback still runs, so the page shows the change
  // even though it was not written.
  EXPECT_EQ(list.database.GetItemScreenshot(kCurrent), "");
  EXPECT_EQ(selectedAgain, 1);
}

}  // namespace
}  // namespace zd
