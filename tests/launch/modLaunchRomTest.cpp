// Starting the current item with real processes: a recorder script stands in for the emulator
// and writes down the arguments it was given.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "ScopedEnvironment.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/FileGroups.h"
#include "launch/modLaunchRom.h"
#include "setup/SetupOptions.h"
#include "shell/SoundEvents.h"
#include "skin/modListviewAppearance.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;
using test::WriteProgram;

// Records its arguments (NUL after each) into $ZD_RECORD, prints a line, then ends as
// $ZD_EXIT says: a number is its exit status, "segv" the segmentation fault signal.
constexpr char kRecorder[] = R"(#!/bin/sh
for a in "$@"; do printf '%s\0' "$a"; done > "$ZD_RECORD"
echo "recorder ran in $PWD"
case "$ZD_EXIT" in
  segv) kill -SEGV $$ ;;
  '') ;;
  *) echo "last words $ZD_EXIT"; exit "$ZD_EXIT" ;;
esac
)";

// The name has blanks, brackets, a semicolon and "$(...)" in it; the tests expect the recorder to
// receive it byte for byte as a single argument.
constexpr char kRomName[] = "Sonic [!] (UE); $(touch x).bin";

// Splits the recorder's output into words, each ending at a NUL: "a\0b c\0" gives {"a", "b c"}.
// Bytes after the last NUL are dropped, which loses nothing here because the recorder ends every
// argument with a NUL.
std::vector<std::string> SplitNul(const std::string& bytes) {
  std::vector<std::string> words;
  std::string word;
  for (char c : bytes) {
    if (c == '\0') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// An MS-DOS program's header: "MZ" and data in the reserved words (a Windows program has none).
std::string DosProgramHeader() {
  std::string header(64, '\0');
  header[0] = 'M';
  header[1] = 'Z';
  // The ten bytes land at offsets 34 to 43, inside the range that the KindOfProgram table counts
  // as MS-DOS data.
  header.replace(34, 10, "old header");
  return header;
}

class LaunchRomTest : public ::testing::Test {
 public:
  // The emulator folder name contains a blank and the rom folder name contains non-ASCII UTF-8
  // bytes, so every launch goes through paths that need careful argument handling.
  LaunchRomTest() {
    state.appDir = dir.Folder() + "home/";
    fs::create_directories(state.appDir);
    emulatorFolder = dir.Folder() + "emu dir/";
    romFolder = dir.Folder() + "roms \xc3\xb6/";
    fs::create_directories(emulatorFolder);
    fs::create_directories(romFolder);
    WriteProgram(emulatorFolder + "recorder", kRecorder);
    WriteFile(romFolder + kRomName, std::string(512, 'x'));
    // ZD_RECORD is inherited by the recorder, which writes its arguments there. Clearing ZD_EXIT
    // makes it exit with status 0 unless a test sets ZD_EXIT.
    record = dir.File("record.bin");
    ::setenv("ZD_RECORD", record.c_str(), 1);
    ::unsetenv("ZD_EXIT");

    state.setup.groups = BuiltInGroupTable();
    state.setup.emulatorLists.resize(kMinEmulatorLists);
    // The Emulator fields go in the same order in every table here: display name, program path,
    // executable name, parameter template, then an empty field.
    SetEmulators(kGroupGenesis, {{"Recorder", emulatorFolder + "recorder", "recorder",
                                  "--rom %rompath%%rom% %params%", ""}});
    state.currentFolder = romFolder;
    state.currentItem.group = kGroupGenesis;
    state.currentItem.emulator = 0;
    state.currentItem.fileName = kRomName;
    state.currentItem.caption = "Sonic";
    hooks.wait = [](int) {};
    // Counts the runs, so tests can check that post-process plug-ins ran once after a start, or
    // did not run on a refusal or an arcade start.
    hooks.runPostProcessPlugins = [this](const PreparedLaunch&) { ++postProcessRuns; };
  }
  // Clears ZD_EXIT again, so a failure case that set it cannot reach the tests that run after this
  // one.
  ~LaunchRomTest() override { ::unsetenv("ZD_EXIT"); }

  // Replaces a group's emulators. An empty list gets one default-constructed Emulator, so the list
  // is never empty; the "no emulators" case relies on that blank entry to produce its message. The
  // default index is stored as int16_t and is not range-checked here.
  void SetEmulators(int group, std::vector<Emulator> emulators, int defaultEmulator = 0) {
    EmulatorList& list = state.setup.emulatorLists[group];
    list.Emulators = std::move(emulators);
    if (list.Emulators.empty()) list.Emulators.push_back(Emulator{});
    list.DefaultEmulator = static_cast<int16_t>(defaultEmulator);
  }
  // A rom with a short MS-DOS name, made current.
  void WriteFile8dot3Rom() {
    WriteFile(romFolder + "SONIC.BIN", std::string(512, 'x'));
    state.currentItem.fileName = "SONIC.BIN";
  }
  // Returns an empty list when the recorder never ran, so refusals compare as no arguments.
  std::vector<std::string> RecordedArguments() const {
    return fs::exists(record) ? SplitNul(ReadFile(record)) : std::vector<std::string>{};
  }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state{host};
  std::string emulatorFolder;
  std::string romFolder;
  std::string record;
  LaunchHooks hooks;
  int postProcessRuns = 0;
};

// Nothing is added after the rom path because params and both hooks are empty. The log line's
// folder is compared without its trailing slash because the shell's $PWD has none. The process's
// own working folder must be unchanged afterwards.
TEST_F(LaunchRomTest, StartsTheEmulatorWithTheRomAsOneArgumentAndFollowsItUp) {
  const fs::path ownFolder = fs::current_path();
  const LaunchOutcome outcome = LaunchRom(state, hooks);
  EXPECT_TRUE(outcome.started);
  EXPECT_FALSE(outcome.end.running);
  EXPECT_EQ(outcome.end.exitStatus, 0);
  EXPECT_EQ(RecordedArguments(), (std::vector<std::string>{"--rom", romFolder + kRomName}));
  EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventLaunch});
  EXPECT_EQ(postProcessRuns, 1);
  EXPECT_FALSE(state.launch.launchInProgress);
  // The emulator ran in its own folder, and what it printed went to the log.
  EXPECT_EQ(ReadFile(state.appDir + "Launch/emulator.log"),
            "recorder ran in " + emulatorFolder.substr(0, emulatorFolder.size() - 1) + "\n");
  EXPECT_EQ(fs::current_path(), ownFolder);
}

TEST_F(LaunchRomTest, ParametersFromConfigurationAndPlugInsJoinTheTemplate) {
  // Configuration parameters come first and plug-in parameters second where %params% stands. They
  // are split into words while a quoted "two words" is kept as a single argument.
  hooks.configurationParameters = [](const PreparedLaunch&) { return std::string("-video.fs 1"); };
  hooks.runLaunchPlugins = [](const PreparedLaunch&) {
    return std::optional<std::string>("\"two words\" -x");
  };
  LaunchRom(state, hooks);
  EXPECT_EQ(RecordedArguments(), (std::vector<std::string>{"--rom", romFolder + kRomName,
                                                           "-video.fs", "1", "two words", "-x"}));
}

// The rom is handed to the launch, and the configuration, the plug-ins and the hand-off learn
// the group, the emulator and the rom from the launch itself: nothing is read from, or left
// in, the rom list's current item.
TEST_F(LaunchRomTest, TheHooksReceiveThePreparedLaunchOfTheRomHandedOver) {
  // The group default is index 1, so only a rom that stores -1 picks "Second".
  SetEmulators(kGroupGenesis,
               {{"First", emulatorFolder + "recorder", "recorder", "first %rom% %params%", ""},
                {"Second", emulatorFolder + "recorder", "recorder", "second %rom% %params%", ""}},
               1);
  // CloseProcess=1 turns the hand-off on; the setup-options test below checks that the hand-off
  // hook runs only when this option is on.
  test::WriteFile(state.appDir + "Appearances.ini", "[Shelling]\r\nCloseProcess=1\r\n");
  state.currentItem = {};
  state.currentFolder.clear();
  struct Case {
    const char* name;
    int stored;  // the rom's own emulator
    int emulatorIndex;
    std::string emulatorName;
    bool groupDefault;
  } cases[] = {
      {"its own emulator", 0, 0, "First", false},
      {"the group's default", -1, 1, "Second", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, PreparedLaunch>> seen;
    hooks.configurationParameters = [&](const PreparedLaunch& launch) {
      seen.emplace_back("configuration", launch);
      return std::string("-cfg");
    };
    hooks.runLaunchPlugins = [&](const PreparedLaunch& launch) {
      seen.emplace_back("launch plug-ins", launch);
      return std::optional<std::string>("-plug");
    };
    // Returning false lets the launch go on by itself, which is why the recorder's arguments are
    // still there to check.
    hooks.handOff = [&](const PreparedLaunch& launch, const LaunchCommand&, const LaunchRecord*) {
      seen.emplace_back("hand-off", launch);
      return false;
    };
    hooks.runPostProcessPlugins = [&](const PreparedLaunch& launch) {
      seen.emplace_back("post-process plug-ins", launch);
    };
    fs::remove(record);
    // The rom's folder comes from the RomToLaunch and not from state.currentFolder; `c.stored` is
    // the emulator index kept with the rom.
    const RomToLaunch rom{{kGroupGenesis, c.stored, 4, kRomName, "Sonic"}, romFolder, false};
    EXPECT_TRUE(LaunchRom(state, rom, hooks).started);
    const std::string name = c.emulatorIndex == 0 ? "first" : "second";
    EXPECT_EQ(RecordedArguments(), (std::vector<std::string>{name, kRomName, "-cfg", "-plug"}));
    std::vector<std::string> order;
    for (const auto& [hook, launch] : seen) {
      SCOPED_TRACE(hook);
      order.push_back(hook);
      EXPECT_EQ(launch.group, kGroupGenesis);
      EXPECT_EQ(launch.emulatorIndex, c.emulatorIndex);
      EXPECT_EQ(launch.emulator.Name, c.emulatorName);
      EXPECT_EQ(launch.defaultEmulatorUsed, c.groupDefault);
      EXPECT_EQ(launch.rom.folder, romFolder);
      EXPECT_EQ(launch.rom.item.fileName, kRomName);
      EXPECT_EQ(launch.rom.item.caption, "Sonic");
      EXPECT_EQ(launch.inputs.paramOrder, name + " %rom% %params%");
    }
    // The hand-off and what follows see the parameters the command was built with.
    EXPECT_EQ(order, (std::vector<std::string>{"launch plug-ins", "configuration", "hand-off",
                                               "post-process plug-ins"}));
    ASSERT_EQ(seen.size(), 4u);
    // By the hand-off, params holds the configuration's "-cfg" and the plug-ins' "-plug" joined
    // with a blank, in that order, even though plug-ins ran first.
    EXPECT_EQ(seen[2].second.inputs.params, "-cfg -plug");
    EXPECT_TRUE(state.currentItem.Empty());
    EXPECT_TRUE(state.currentFolder.empty());
  }
}

// The default is index 2. A stored -1, an index of 3 just past the three emulators, and 200 all
// fall back to "Third" and show a timed notice. The stored index is left as it was, and the
// configuration hook sees defaultEmulatorUsed as true.
TEST_F(LaunchRomTest, AnItemWithoutItsOwnEmulatorUsesTheGroupsDefaultAndKeepsHavingNone) {
  SetEmulators(kGroupGenesis,
               {{"First", emulatorFolder + "recorder", "recorder", "first %rom%", ""},
                {"Second", emulatorFolder + "recorder", "recorder", "second %rom%", ""},
                {"Third", emulatorFolder + "recorder", "recorder", "third %rom%", ""}},
               2);
  // The rom's configuration is the group's default one.
  bool defaultConfiguration = false;
  hooks.configurationParameters = [&](const PreparedLaunch& launch) {
    defaultConfiguration = launch.defaultEmulatorUsed;
    return std::string();
  };
  for (int stored : {-1, 3, 200}) {
    SCOPED_TRACE(stored);
    state.currentItem.emulator = stored;
    host.timedMessages.clear();
    defaultConfiguration = false;
    LaunchRom(state, hooks);
    EXPECT_EQ(RecordedArguments(), (std::vector<std::string>{"third", kRomName}));
    EXPECT_EQ(host.timedMessages,
              std::vector<std::string>{"Zephyrdeck is using the default emulator: Third"});
    EXPECT_EQ(state.currentItem.emulator, stored);
    EXPECT_TRUE(defaultConfiguration);
  }
}

TEST_F(LaunchRomTest, ASecondStartWhileOneIsUnderWayIsIgnored) {
  // The flag is set by hand, so this call must do nothing, and it must not clear the flag it did
  // not set.
  state.launch.launchInProgress = true;
  const LaunchOutcome outcome = LaunchRom(state, hooks);
  EXPECT_FALSE(outcome.started);
  EXPECT_FALSE(fs::exists(record));
  EXPECT_TRUE(host.soundEvents.empty());
  EXPECT_TRUE(state.launch.launchInProgress);
}

TEST_F(LaunchRomTest, FoldersArchivesAndInvalidGroupsAreOpenedOrRefusedInsteadOfStarted) {
  fs::create_directories(romFolder + "sub folder");
  WriteFile(romFolder + "pack.zip", "PK");
  std::vector<std::string> shown;
  std::vector<std::string> opened;
  // Folder items are shown and archives are opened through these hooks, so nothing is started for
  // them.
  hooks.showFolder = [&](const std::string& folder) { shown.push_back(folder); };
  hooks.openArchive = [&](const std::string& archive) { opened.push_back(archive); };

  // The folder given to showFolder is the rom folder with the item's name joined on and a trailing
  // '/' added.
  state.currentItem = {kGroupFolder, -1, -1, "sub folder", "sub folder"};
  LaunchRom(state, hooks);
  EXPECT_EQ(shown, std::vector<std::string>{romFolder + "sub folder/"});

  // A folder item whose folder does not exist shows nothing, so the count stays at 1.
  state.currentItem = {kGroupFolder, -1, -1, "gone", "gone"};
  LaunchRom(state, hooks);
  EXPECT_EQ(shown.size(), 1u);

  state.currentItem = {kGroupArchive, -1, 3, "pack.zip", "pack.zip"};
  // The host's scripted answer to the "Decompress archive?" question decides it: No leaves the
  // archive closed and Yes opens it by its full path.
  host.Answer(kIdNo);
  LaunchRom(state, hooks);
  EXPECT_TRUE(opened.empty());
  host.Answer(kIdYes);
  LaunchRom(state, hooks);
  EXPECT_EQ(opened, std::vector<std::string>{romFolder + "pack.zip"});
  for (const test::RecordedMessage& message : host.TakeMessages()) {
    EXPECT_EQ(message.text, "Decompress archive?");
    EXPECT_EQ(message.style, kMbYesNo | kMbQuestion);
  }

  // Group -1 is invalid: the user gets one critical message and the error sound, and the emulator
  // and post-process plug-ins do not run.
  state.currentItem = {-1, -1, 3, kRomName, "Sonic"};
  LaunchRom(state, hooks);
  const std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Sorry, that group number was invalid!");
  EXPECT_EQ(messages[0].style, kMbOk | kMbCritical);
  EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventError});
  EXPECT_FALSE(fs::exists(record));
  EXPECT_EQ(postProcessRuns, 0);
}

TEST_F(LaunchRomTest, AnArcadeEntryStartsItsOwnEmulatorWithoutPlugIns) {
  // The set's entry names the emulator by path or by name alone (found as setup finds it).
  hooks.findProgram = [this](const std::string& name) {
    return name == "recorder" ? emulatorFolder + "recorder" : std::string();
  };
  hooks.configurationParameters = [](const PreparedLaunch&) { return std::string("-video.fs 1"); };
  int launchPluginRuns = 0;
  hooks.runLaunchPlugins = [&](const PreparedLaunch&) {
    ++launchPluginRuns;
    return std::optional<std::string>("-x");
  };
  // The entry's rom is a text in the folder shown, or a path of its own used as it stands.
  const std::string elsewhere = dir.Folder() + "elsewhere/pacman.zip";
  // A rom without a folder of its own takes the folder on display. A rom that has its own path is
  // used as it stands, and %rompath% is then replaced by nothing, as "-path %rompath% -rom" giving
  // "-path", "-rom" shows. Upper-case %ROM% is replaced too.
  struct Case {
    const char* name;
    ArcadeEntryProgram entry;
    std::string rom;
    std::vector<std::string> arguments;
  } cases[] = {
      {"full path",
       {emulatorFolder + "recorder", "%rompath%%rom% %params%"},
       kRomName,
       {romFolder + kRomName}},
      {"name on the search path",
       {"recorder", "-game %ROM% %params% -fast"},
       kRomName,
       {"-game", kRomName, "-fast"}},
      {"rom with a path of its own",
       {emulatorFolder + "recorder", "%rompath%%rom% %params%"},
       elsewhere,
       {elsewhere}},
      {"rom with a path of its own, the folder token alone",
       {emulatorFolder + "recorder", "-path %rompath% -rom %rom%"},
       elsewhere,
       {"-path", "-rom", elsewhere}},
  };
  bool openedInstead = false;
  hooks.openArcadeItem = [&](const RomToLaunch&) { return openedInstead; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks.arcadeEntry = [&](const RomToLaunch&) { return c.entry; };
    state.currentItem = {kGroupArcade, -1, 23, c.rom, "Sonic"};
    fs::remove(record);
    EXPECT_TRUE(LaunchRom(state, hooks).started);
    EXPECT_EQ(RecordedArguments(), c.arguments);
  }
  // Neither kind of plug-in runs for an arcade entry. The configuration's "-video.fs 1" is missing
  // from every recorded argument list as well, though the launch sound plays once for each case.
  EXPECT_EQ(launchPluginRuns, 0);
  EXPECT_EQ(postProcessRuns, 0);
  EXPECT_EQ(host.soundEvents, std::vector<int>(std::size(cases), kSoundEventLaunch));

  // A set or the add-entry item is opened instead; an entry without an emulator is reported.
  openedInstead = true;
  fs::remove(record);
  EXPECT_FALSE(LaunchRom(state, hooks).started);
  EXPECT_FALSE(fs::exists(record));
  openedInstead = false;
  // An entry with no program is not started, and the one message it shows names
  // "frmMain.LaunchRom".
  hooks.arcadeEntry = [](const RomToLaunch&) { return ArcadeEntryProgram{"", "%rom%"}; };
  EXPECT_FALSE(LaunchRom(state, hooks).started);
  const std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("frmMain.LaunchRom"), std::string::npos) << messages[0].text;
  EXPECT_FALSE(fs::exists(record));
  EXPECT_FALSE(state.launch.launchInProgress);
}

// Builds the full text of the error dialog: the function, the error number and the description,
// separated by CRLF blank lines.
std::string ErrorReport(const std::string& location, int number, const std::string& description) {
  return "An error has occured in Zephyrdeck\r\n\r\nDetails:\r\nFunction: " + location +
         "\r\n\r\nError Number: " + std::to_string(number) + "\r\n\r\nError Description:\r\n" +
         description + "\r\n";
}

// Every way a start can fail: what the user is told, and whether anything ran.
TEST_F(LaunchRomTest, FailedStartsSayWhyAndRunOnlyWhatTheyMust) {
  // `arrange` breaks one thing on the fixture. `message` is a function because most expected texts
  // hold fixture paths. `status` is compared only as a prefix of the single status text.
  struct Case {
    const char* name;
    std::function<void(LaunchRomTest&)> arrange;
    std::function<std::string(const LaunchRomTest&)> message;  // "" for none
    bool emulatorRan;
    bool launchSound;
    std::vector<std::string> timedMessages;
    std::string status;
  };
  // Both "no emulators" and a default index past the list give this message.
  const std::string genesisNoEmulator =
      "No emulator is set up for the group \"Sega Genesis\".\r\n\r\nAdd one with Setup in the "
      "program menu, then start the rom again.";
  const std::vector<Case> cases = {
      {"missing rom",
       [](LaunchRomTest& t) { fs::remove(t.romFolder + kRomName); },
       [](const LaunchRomTest& t) {
         return ErrorReport(
             "frmMain.LaunchRom", 53,
             "File not found (No such file or directory): " + t.romFolder + kRomName);
       },
       false,
       false,
       {},
       ""},
      {"no emulators",
       [](LaunchRomTest& t) { t.SetEmulators(kGroupGenesis, {}); },
       [&](const LaunchRomTest&) { return genesisNoEmulator; },
       false,
       false,
       {},
       ""},
      {"default past the list",
       [](LaunchRomTest& t) {
         // A default index of 4 with a single emulator, together with no emulator of the rom's own
         // (-1), leaves nothing to choose.
         t.SetEmulators(kGroupGenesis,
                        {{"Recorder", t.emulatorFolder + "recorder", "recorder", "%rom%", ""}}, 4);
         t.state.currentItem.emulator = -1;
       },
       [&](const LaunchRomTest&) { return genesisNoEmulator; },
       false,
       false,
       {},
       ""},
      {"missing program",
       [](LaunchRomTest& t) { fs::remove(t.emulatorFolder + "recorder"); },
       [](const LaunchRomTest& t) {
         return ErrorReport(
             "frmMain.LaunchRom", 53,
             "File not found (No such file or directory): " + t.emulatorFolder + "recorder");
       },
       false,
       false,
       {},
       ""},
      {"program without a folder that is nowhere",
       [](LaunchRomTest& t) {
         // A program name without a folder that the finder cannot find is refused, and the message
         // names both the program and the emulator.
         t.SetEmulators(kGroupGenesis, {{"Nowhere", "zd-no-such-emulator", "", "%rom%", ""}});
       },
       [](const LaunchRomTest&) {
         return std::string(
             "zd-no-such-emulator is not installed, and \"Nowhere\" needs it to play this rom. "
             "No program of that name was found on PATH or in /usr/games. Install it, or choose "
             "its program for the emulator in Setup, and try again.");
       },
       false,
       false,
       {},
       ""},
      {"mednafen not installed",
       [](LaunchRomTest& t) {
         t.SetEmulators(kGroupGenesis,
                        {{"Mednafen - Genesis", "mednafen", "mednafen", "%rom%", ""}});
         // A finder that finds nothing makes the launch refuse, and the message names a package to
         // install.
         t.hooks.findProgram = [](const std::string&) { return std::string(); };
       },
       [](const LaunchRomTest&) {
         return std::string(
             "mednafen is not installed, and \"Mednafen - Genesis\" needs it to play this rom. "
             "Install Debian's \"mednafen\" package and try again.");
       },
       false,
       false,
       {},
       ""},
      {"mupen64plus not installed: its package has another name",
       [](LaunchRomTest& t) {
         t.SetEmulators(kGroupGenesis,
                        {{"Mupen64Plus", "mupen64plus", "mupen64plus", "%rom%", ""}});
         t.hooks.findProgram = [](const std::string&) { return std::string(); };
       },
       [](const LaunchRomTest&) {
         return std::string(
             "mupen64plus is not installed, and \"Mupen64Plus\" needs it to play this rom. "
             "Install Debian's \"mupen64plus-ui-console\" package and try again.");
       },
       false,
       false,
       {},
       ""},
      {"not executable",
       [](LaunchRomTest& t) { ::chmod((t.emulatorFolder + "recorder").c_str(), 0644); },
       [](const LaunchRomTest& t) {
         return ErrorReport("frmMain.LaunchRom", 70,
                            "Not a program Zephyrdeck can start (neither executable nor an MS-DOS "
                            "or Windows program): " +
                                t.emulatorFolder + "recorder");
       },
       false,
       false,
       {},
       ""},
      {"script without #!",
       [](LaunchRomTest& t) { WriteProgram(t.emulatorFolder + "recorder", "echo hi\n"); },
       [](const LaunchRomTest& t) {
         return ErrorReport(
             "modShelling.ShellEmulator", 75,
             "Path/File access error (Exec format error): " + t.emulatorFolder + "recorder");
       },
       false,
       true,
       {},
       ""},
      {"runner missing",
       [](LaunchRomTest& t) {
         // The header makes the recorder an MS-DOS program and the rom gets a short name, so the
         // only thing missing is the runner.
         test::WriteFile(t.emulatorFolder + "recorder", DosProgramHeader());
         t.WriteFile8dot3Rom();
         t.hooks.findProgram = [](const std::string&) { return std::string(); };
       },
       [](const LaunchRomTest& t) {
         return "Zephyrdeck cannot start \"" + t.emulatorFolder +
                "recorder\": it is an MS-DOS program, which runs inside DOSBox, and no program "
                "\"dosbox\" was found. Install Debian's \"dosbox\" package and try again.";
       },
       false,
       false,
       {},
       ""},
      {"a rom name DOSBox would change",
       [](LaunchRomTest& t) {
         // The runner is found this time, but the long rom name is refused first, before any
         // runner starts.
         test::WriteFile(t.emulatorFolder + "recorder", DosProgramHeader());
         t.hooks.findProgram = [](const std::string&) { return std::string("/usr/bin/dosbox"); };
       },
       [](const LaunchRomTest& t) {
         return "DOSBox cannot give \"" + t.romFolder + kRomName +
                "\" to \"recorder\" under its own name: MS-DOS names have up to 8 characters, a "
                "dot and up to 3 more (such as \"MARIO.SMC\"), without blanks, accents or \"%\". "
                "Rename the file and try again.";
       },
       false,
       false,
       {},
       ""},
      {"exit 3 at once",
       [](LaunchRomTest&) { ::setenv("ZD_EXIT", "3", 1); },
       [](const LaunchRomTest&) { return std::string(); },
       true,
       true,
       {"For some reason, Zephyrdeck screwed up in starting the emulator!"},
       "Recorder: exit status 3 - last words 3"},
      {"segmentation fault",
       [](LaunchRomTest&) { ::setenv("ZD_EXIT", "segv", 1); },
       [](const LaunchRomTest&) { return std::string(); },
       true,
       true,
       {"For some reason, Zephyrdeck screwed up in starting the emulator!"},
       "Recorder: ended by signal 11 (Segmentation fault) - recorder ran in "},
  };
  // Every case starts from the fixture's working setup again: recorder, rom, emulators,
  // environment, finder and recorded host output. Earlier cases delete, chmod or overwrite the
  // recorder, and each case's arrange changes one thing after this reset.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchRomTest& t = *this;
    fs::remove(record);
    WriteProgram(emulatorFolder + "recorder", kRecorder);
    WriteFile(romFolder + kRomName, std::string(512, 'x'));
    SetEmulators(kGroupGenesis, {{"Recorder", emulatorFolder + "recorder", "recorder",
                                  "--rom %rompath%%rom% %params%", ""}});
    state.currentItem.emulator = 0;
    state.currentItem.fileName = kRomName;
    hooks.findProgram = nullptr;
    ::unsetenv("ZD_EXIT");
    // An empty finder leaves the launch to use its own search unless arrange installs a stub.
    hooks.findProgram = {};
    host.soundEvents.clear();
    host.timedMessages.clear();
    host.statusTexts.clear();
    c.arrange(t);
    LaunchRom(state, hooks);
    const std::vector<test::RecordedMessage> messages = host.TakeMessages();
    const std::string expected = c.message(t);
    if (expected.empty()) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].text, expected);
    }
    EXPECT_EQ(fs::exists(record), c.emulatorRan);
    EXPECT_EQ(std::count(host.soundEvents.begin(), host.soundEvents.end(), kSoundEventLaunch),
              c.launchSound ? 1 : 0);
    EXPECT_EQ(host.timedMessages, c.timedMessages);
    if (c.status.empty()) {
      EXPECT_TRUE(host.statusTexts.empty());
    } else {
      ASSERT_EQ(host.statusTexts.size(), 1u);
      EXPECT_EQ(host.statusTexts[0].substr(0, c.status.size()), c.status);
    }
    // Whatever failed, the in-progress flag must be cleared again.
    EXPECT_FALSE(state.launch.launchInProgress);
  }
}

// Without a hook the launch finds a program named without a folder, and DOSBox, as setup's
// searches do: in the absolute folders of PATH and the program folders, never in the current
// folder and never in a list of its own.
TEST_F(LaunchRomTest, BareProgramsAndRunnersAreFoundWhereSetupLooks) {
  const std::string noPrograms = dir.Folder() + "no programs";
  const std::string programs = dir.Folder() + "program folder/";
  fs::create_directories(noPrograms);
  fs::create_directories(programs);
  WriteProgram(programs + "zd-bare-emulator", kRecorder);
  WriteProgram(programs + "dosbox", kRecorder);
  struct Case {
    const char* name;
    std::string path;
    std::string programFolders;
    Emulator emulator;
    bool dosProgram;
    std::string program;  // what would run; "" when the launch is refused
    std::string message;
  };
  const std::string dosProgram = emulatorFolder + "RECORDER.EXE";
  // The second row puts "." and the relative "emu dir" on PATH while the current folder is the
  // temporary folder, so honouring relative entries would find the recorder. The expected refusal
  // shows that they are skipped.
  const Case cases[] = {
      {"bare name in a program folder",
       noPrograms,
       programs,
       {"Bare", "zd-bare-emulator", "", "%rom%", ""},
       false,
       programs + "zd-bare-emulator",
       ""},
      {"bare name found by a relative PATH entry only",
       ".:emu dir",
       noPrograms,
       {"Nearby", "recorder", "", "%rom%", ""},
       false,
       "",
       "recorder is not installed, and \"Nearby\" needs it to play this rom. No program of that "
       "name was found on PATH or in /usr/games. Install it, or choose its program for the "
       "emulator in Setup, and try again."},
      {"DOSBox in a program folder",
       noPrograms,
       programs,
       {"Dos", dosProgram, "RECORDER.EXE", "%rom%", ""},
       true,
       programs + "dosbox",
       ""},
      {"DOSBox nowhere that is searched",
       noPrograms,
       noPrograms,
       {"Dos", dosProgram, "RECORDER.EXE", "%rom%", ""},
       true,
       "",
       "Zephyrdeck cannot start \"" + dosProgram +
           "\": it is an MS-DOS program, which runs inside DOSBox, and no program \"dosbox\" was "
           "found. Install Debian's \"dosbox\" package and try again."},
  };
  // From the temporary folder, where "emu dir" is the emulator's folder.
  struct BackToOwnFolder {
    // The destructor changes back to the original folder even when an ASSERT leaves the test
    // early, so later tests are not run from the temporary folder.
    fs::path own = fs::current_path();
    ~BackToOwnFolder() { fs::current_path(own); }
  } back;
  fs::current_path(dir.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both variables are scoped to one row and restored when it ends.
    test::ScopedEnvironment path("PATH", c.path.c_str());
    test::ScopedEnvironment folders("ZEPHYRDECK_PROGRAM_FOLDERS", c.programFolders.c_str());
    test::WriteFile(dosProgram, DosProgramHeader());
    WriteFile8dot3Rom();
    SetEmulators(kGroupGenesis, {c.emulator});
    std::optional<LaunchCommand> command;
    // Preparing and building without starting lets the row read the chosen program, or see a
    // refusal as an empty program and one message.
    if (std::optional<PreparedLaunch> launch =
            PrepareLaunch(state, CurrentRom(state), hooks, {}, true))
      command = BuildPreparedCommand(state, hooks, *launch);
    EXPECT_EQ(command ? command->program : std::string(), c.program);
    std::vector<std::string> messages;
    for (const test::RecordedMessage& message : host.TakeMessages())
      messages.push_back(message.text);
    EXPECT_EQ(messages,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// Every stored form of a yes/no option reads the same in Setup's check boxes, in the launch
// (the hand-off, DOSBox's full screen) and in the main window's rom list.
TEST_F(LaunchRomTest, SetupAndTheLaunchReadEveryStoredOptionAlike) {
  // With an MS-DOS header and a short rom name, the second launch below builds a runner command
  // that can carry -fullscreen.
  test::WriteFile(emulatorFolder + "RECORDER.EXE", DosProgramHeader());
  WriteFile8dot3Rom();
  bool handedOff = false;
  // Returning true reports that the hand-off took the launch.
  hooks.handOff = [&](const PreparedLaunch&, const LaunchCommand&, const LaunchRecord*) {
    handedOff = true;
    return true;
  };
  hooks.findProgram = [](const std::string& name) { return "/runners/" + name; };
  struct Row {
    std::optional<std::string> stored;  // nullopt: no such key
    bool on;                            // for an option that is off by default
  };
  const Row rows[] = {
      {"1", true},    {"2", true},   {"-1", true},          {" 1 ", true},         {"0", false},
      {"00", false},  {"", false},   {"True", true},        {"False", false},      {"true", false},
      {"yes", false}, {"on", false}, {"1 and more", false}, {std::nullopt, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored.value_or("(missing)"));
    std::string shelling = "[Shelling]\r\n";
    std::string listview = "[Listview]\r\n";
    std::string media = "[Media]\r\n";
    if (row.stored) {
      // The same stored text goes into every option read below, so each reader is checked against
      // the same rows.
      for (const char* key : {"CloseProcess", "ForceExclusive"})
        shelling += std::string(key) + "=" + *row.stored + "\r\n";
      for (const char* key : {"FlatBars", "Background"})
        listview += std::string(key) + "=" + *row.stored + "\r\n";
      media += "MediaDirEnabled=" + *row.stored + "\r\n";
    }
    test::WriteFile(state.appDir + "Appearances.ini", shelling + listview + media);
    const SetupOptions setup = ReadSetupOptions(state);
    EXPECT_EQ(setup.closeProcess, row.on);
    EXPECT_EQ(setup.forceExclusive, row.on);

    handedOff = false;
    SetEmulators(kGroupGenesis,
                 {{"Recorder", emulatorFolder + "recorder", "recorder", "%rom%", ""}});
    LaunchRom(state, hooks);
    // The hand-off happens exactly when CloseProcess reads as on.
    EXPECT_EQ(handedOff, setup.closeProcess);

    SetEmulators(kGroupGenesis,
                 {{"Dos", emulatorFolder + "RECORDER.EXE", "RECORDER.EXE", "%rom%", ""}});
    std::optional<LaunchCommand> command;
    if (std::optional<PreparedLaunch> launch =
            PrepareLaunch(state, CurrentRom(state), hooks, ReadShellingOptions(state), true))
      command = BuildPreparedCommand(state, hooks, *launch);
    ASSERT_TRUE(command);
    // -fullscreen must appear exactly once when ForceExclusive is on and not at all when it is
    // off.
    const bool fullScreen = std::count(command->arguments.begin(), command->arguments.end(),
                                       std::string("-fullscreen")) == 1;
    EXPECT_EQ(fullScreen, setup.forceExclusive);

    const ListviewAppearance appearance = ReadListviewAppearance(state);
    EXPECT_EQ(appearance.flatScrollBars, setup.flatBars);
    EXPECT_EQ(appearance.backgroundEnabled, setup.background);
    EXPECT_EQ(appearance.mediaDirEnabled, setup.mediaDirEnabled);
    // No row, not even a malformed value, may cause a message to the user.
    EXPECT_TRUE(host.TakeMessages().empty());
  }
}

// A Flatpak sees only the folders it was granted, most often the home folder: a rom started
// from elsewhere is named in the pane once. Made-up roots: the system's Flatpak exports, the
// user's, and the flatpak program itself, each a recorder.
TEST_F(LaunchRomTest, AFlatpakStartingARomOutsideTheHomeFolderIsToldOncePerFolder) {
  // Redirecting the discovery root and HOME places the system export, the user export and the
  // flatpak program under the temporary folder.
  const std::string root = dir.Folder() + "root/";
  const std::string home = dir.Folder() + "home of the user/";
  const std::string systemExport = root + "var/lib/flatpak/exports/bin/org.example.Emu";
  const std::string userExport = home + ".local/share/flatpak/exports/bin/org.example.Emu";
  const std::string flatpak = root + "usr/bin/flatpak";
  const std::string otherRoms = dir.Folder() + "other roms/";
  const std::string homeRoms = home + "Roms/";
  for (const std::string& file : {systemExport, userExport, flatpak}) {
    fs::create_directories(fs::path(file).parent_path());
    WriteProgram(file, kRecorder);
  }
  for (const std::string& folder : {otherRoms, homeRoms}) {
    fs::create_directories(folder);
    WriteFile(folder + kRomName, std::string(512, 'x'));
  }
  const test::ScopedEnvironment movedRoot("ZEPHYRDECK_DISCOVERY_ROOT", root);
  const test::ScopedEnvironment movedHome("HOME", home);
  std::vector<std::pair<std::string, std::string>> notices;
  hooks.showNotice = [&](const std::string& heading, const std::string& html) {
    notices.emplace_back(heading, html);
  };

  struct Row {
    const char* what;
    std::string program;
    std::string paramOrder;
    std::vector<std::string> romFolders;  // launched one after the other
    std::vector<std::string> told;        // the folders named, in order
  };
  // A folder is named at most once per row: otherRoms launched twice gives one notice and then
  // romFolder a second one. Roms under the home folder, programs that are not Flatpak, and the
  // flatpak program without "run" give no notice.
  const std::vector<Row> rows = {
      {"system export, outside the home",
       systemExport,
       "%rompath%%rom%",
       {otherRoms, otherRoms, romFolder},
       {otherRoms, romFolder}},
      {"user export, outside the home", userExport, "%rompath%%rom%", {romFolder}, {romFolder}},
      {"flatpak run",
       flatpak,
       "run --command=emu org.example.Emu %rompath%%rom%",
       {otherRoms},
       {otherRoms}},
      {"system export, in the home", systemExport, "%rompath%%rom%", {homeRoms, homeRoms}, {}},
      {"no Flatpak", emulatorFolder + "recorder", "%rompath%%rom%", {otherRoms}, {}},
      {"flatpak without run", flatpak, "--version %rompath%%rom%", {otherRoms}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The list of folders already told is cleared for each row, so each row counts its own
    // notices.
    state.launch.flatpakFoldersTold.clear();
    notices.clear();
    SetEmulators(kGroupGenesis, {{"Emu", row.program, "", row.paramOrder, ""}});
    for (const std::string& folder : row.romFolders) {
      state.currentFolder = folder;
      const LaunchOutcome outcome = LaunchRom(state, hooks);
      EXPECT_TRUE(outcome.started);
      // The emulator starts all the same: the Flatpak may have been granted the folder.
      EXPECT_EQ(RecordedArguments().back(), folder + kRomName);
    }
    ASSERT_EQ(notices.size(), row.told.size());
    for (size_t i = 0; i < notices.size(); ++i) {
      EXPECT_EQ(notices[i].first, kTitleFlatpakRomOutsideHome);
      EXPECT_EQ(notices[i].second, FlatpakRomOutsideHomeText("Emu", row.told[i]));
      // The notice must contain the folder without its trailing slash.
      EXPECT_NE(notices[i].second.find(row.told[i].substr(0, row.told[i].size() - 1)),
                std::string::npos);
    }
  }
  EXPECT_TRUE(host.TakeMessages().empty());
}

// A program named without a folder (an emulator's or a runner's) is found where the rules file
// of the program folder says, as Setup finds it; a step that starts it through the flatpak
// program is passed over, since the launch keeps the emulator's own parameter order.
TEST_F(LaunchRomTest, BareProgramNamesAreFoundByTheRulesFile) {
  const std::string root = dir.Folder() + "root/";
  const std::string path = dir.Folder() + "path/";
  const std::string appImage = root + "opt/Emu-2.0.AppImage";
  const std::string exported = root + "var/lib/flatpak/exports/bin/org.example.Emu";
  for (const std::string& file : {appImage, exported, path + "flatpak"}) {
    fs::create_directories(fs::path(file).parent_path());
    WriteProgram(file, kRecorder);
  }
  const test::ScopedEnvironment movedRoot("ZEPHYRDECK_DISCOVERY_ROOT", root);
  const test::ScopedEnvironment onlyPath("PATH", path);
  // Program folders point to a path that does not exist, so only the rules file and PATH can find
  // a bare name.
  const test::ScopedEnvironment noCommonFolders("ZEPHYRDECK_PROGRAM_FOLDERS", dir.File("none"));
  fs::create_directories(state.appDir + "Data");
  struct Row {
    const char* rules;
    std::string expected;  // the program that ran; "" when none was found
  };
  // In the first row "emu" is not on PATH, so the AppImage pattern finds it. In the second row the
  // flatpak-run step is skipped and the export under the discovery root runs. In the third row the
  // rules cover only another name, so "emu" is not found and the launch is refused with a message.
  const Row rows[] = {
      {"[emu]\npath=emu\nappimage=/opt/Emu*.AppImage\n", appImage},
      {"[emu]\nflatpak-run=org.example.Emu emu\nflatpak=org.example.Emu\n", exported},
      {"[other]\nappimage=/opt/Emu*.AppImage\n", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rules);
    WriteFile(state.appDir + "Data/ProgramRules.ini", row.rules);
    fs::remove(record);
    SetEmulators(kGroupGenesis, {{"Emu", "emu", "emu", "%rompath%%rom%", ""}});
    const LaunchOutcome outcome = LaunchRom(state, hooks);
    EXPECT_EQ(outcome.started, !row.expected.empty());
    if (row.expected.empty()) {
      EXPECT_FALSE(host.TakeMessages().empty()) << "the missing program is named";
      continue;
    }
    EXPECT_EQ(RecordedArguments(), std::vector<std::string>{romFolder + kRomName});
    EXPECT_EQ(ReadFile(state.appDir + "Launch/emulator.log"),
              "recorder ran in " + fs::path(row.expected).parent_path().string() + "\n");
    EXPECT_TRUE(host.TakeMessages().empty());
  }
}

}  // namespace
}  // namespace zd
