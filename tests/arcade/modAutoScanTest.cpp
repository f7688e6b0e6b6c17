// The auto-scan over emulator folders built here: a small script stands in for the emulator.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "arcade/modAutoScan.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Each test gets an app folder holding a profile and an empty AutoRead folder, plus an emulator
// buried three levels below games/.
class AutoScanTest : public ::testing::Test {
 protected:
  AutoScanTest() : state(host), set(state) {
    state.appDir = home.Folder() + "app/";
    fs::create_directories(state.appDir + "HtmlProfiles");
    fs::create_directories(state.appDir + "AutoRead");
    // The profile's keys sit inside an HTML comment. ExeName names the program to search for, and
    // ParamOrder is copied into each entry found.
    test::WriteFile(state.appDir + "HtmlProfiles/FakeArcade.htm",
                    "<html><!--\n[Zephyrdeck Info]\nName=Fake Arcade\nExeName=fakemame\n"
                    "ParamOrder=%rom% -skip_gameinfo\n-->\n</html>\n");
    // The emulator: deep in the tree, its games in folders beside it.
    emuFolder = home.Folder() + "games/arcade/fake/";
    fs::create_directories(emuFolder + "roms/pacman");
    fs::create_directories(emuFolder + "roms/galaga");
    test::WriteFile(emuFolder + "fakemame", "#!/bin/sh\nexit 0\n");
    // owner_all gives the owner read, write and execute rights on the script.
    fs::permissions(emuFolder + "fakemame", fs::perms::owner_all);
    // Only roms/pacman holds a zip. galaga.zip lies outside the emulator's tree, and the mode 1
    // cases rely on that.
    test::WriteFile(emuFolder + "roms/pacman/pacman.zip", "PK");
    fs::create_directories(home.Folder() + "games/elsewhere");
    test::WriteFile(home.Folder() + "games/elsewhere/galaga.zip", "PK");
  }

  // Every call writes the same path, so each scan file replaces the one before.
  std::string ScanFile(const std::string& text) {
    const std::string path = state.appDir + "AutoRead/test.sar";
    test::WriteFile(path, text);
    return path;
  }

  // Each run queues games/ as the start folder, checks the result, and returns the added entries
  // as "RomName=FileName".
  std::vector<std::string> Run(const std::string& scanFile, ScanResult expected) {
    host.AnswerDialog(home.Folder() + "games/");
    std::vector<ItemRecord> added;
    EXPECT_EQ(ProcessScanFile(state, set, scanFile, &added), expected);
    std::vector<std::string> entries;
    for (const ItemRecord& entry : added) entries.push_back(entry.RomName + "=" + entry.FileName);
    return entries;
  }

  test::TempDir home;
  test::ScriptedHost host;
  AppState state;
  clsZdFileDatabase set;
  std::string emuFolder;
};

// The profile is named in lower case, yet the entries record FakeArcade.htm, so the lookup ignores
// letter case.
const std::string kMode1Global =
    "[global]\nEmuName=Fake\nMode=1\nEmulatorProfile=fakearcade.htm\nLargeIconPath=n5\n"
    "SmallIconPath=n5\n";

// Without a true IsInEmuFolder, nothing is added. Sections may skip numbers up to 9, and folders
// that don't exist (nothing, mspacman) are passed over. RomFolder matches "ROMS" regardless of
// case, and RomArg becomes the FileName. A Rom must sit below its RomFolder: PACMAN.ZIP matches
// pacman.zip there, but galaga.zip lies elsewhere. A folder named twice is added once.
TEST_F(AutoScanTest, Mode1AddsTheGamesFoundBelowTheEmulator) {
  struct Case {
    std::string name;
    std::string scan;
    std::vector<std::string> added;
  } cases[] = {
      {"IsInEmuFolder missing", kMode1Global + "[1]\nName=Pacman\nRomFolder=pacman\n", {}},
      {"IsInEmuFolder False",
       kMode1Global + "IsInEmuFolder=False\n[1]\nName=Pacman\nRomFolder=pacman\n",
       {}},
      {"sections with gaps up to 9",
       kMode1Global + "IsInEmuFolder=1\n[1]\nName=Pacman\nRomFolder=pacman\n[2]\nName=Nothing\n"
                      "RomFolder=nothing\n[4]\nName=Galaga\nRomFolder=galaga\n[5]\nName=Ms\n"
                      "RomFolder=mspacman\n[7]\nName=Zip\nRomFolder=roms\nRomArg=pacman.zip\n"
                      "[9]\nName=Ninth\nRomFolder=ROMS\nRomArg=ninth\n",
       {"Pacman=pacman", "Galaga=galaga", "Zip=pacman.zip", "Ninth=ninth"}},
      {"Rom below RomFolder and elsewhere",
       kMode1Global + "IsInEmuFolder=True\n[1]\nName=Pacman\nRomFolder=pacman\nRom=PACMAN.ZIP\n"
                      "[2]\nName=Galaga\nRomFolder=galaga\nRom=galaga.zip\n",
       {"Pacman=pacman"}},
      {"a game named twice",
       kMode1Global + "IsInEmuFolder=1\n[1]\nName=Pacman\nRomFolder=pacman\n[2]\nName=Again\n"
                      "RomFolder=pacman\n",
       {"Pacman=pacman"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading a file that doesn't exist empties the set between cases.
    set.Load(home.File("none.zdArcade"));
    host.statusTexts.clear();
    EXPECT_EQ(Run(ScanFile(c.scan), ScanResult::Done), c.added);
    EXPECT_EQ(host.statusTexts.back(), "Done!");
    EXPECT_EQ(host.busyChanges.back(), false);
  }
  // After the loop, the set holds the last case's entries, so the first one is Pacman.
  const ItemRecord& first = set.Items().front();
  EXPECT_EQ(first.ArcadeEmu, emuFolder + "fakemame");
  EXPECT_EQ(first.ArcadeParamOrder, "%rom% -skip_gameinfo");
  EXPECT_EQ(first.ArcadeProfile, state.appDir + "HtmlProfiles/FakeArcade.htm");
  EXPECT_EQ(first.IconPath, "n5");
  EXPECT_EQ(first.SmallIconPath, "n5");
}

// Mode 2 adds each folder beside the emulator. Its FileName keeps the folder's own spelling, and
// its name is capitalised: GALAGA gives Galaga, roms gives Roms. The hidden .config folder is
// skipped, and this mode adds no "Done!" status.
TEST_F(AutoScanTest, Mode2AddsEveryFolderBesideTheEmulatorOnce) {
  fs::create_directories(emuFolder + "GALAGA");
  fs::create_directories(emuFolder + ".config");
  const std::string scan = ScanFile(
      "[GLOBAL]\nEmuName=Fake\nMode=2\nEmulatorProfile=FakeArcade.htm\nLargeIconPath=n3\n");
  EXPECT_EQ(Run(scan, ScanResult::Done), (std::vector<std::string>{"Galaga=GALAGA", "Roms=roms"}));
  EXPECT_EQ(host.statusTexts, (std::vector<std::string>{"Reading data...", "Finding emulator...",
                                                        "Finding folders..."}));
  // The same scan again adds nothing.
  EXPECT_TRUE(Run(scan, ScanResult::Done).empty());
  // Folders that differ only in letter case are one game.
  fs::create_directories(emuFolder + "Galaga");
  // GALAGA and Galaga count as one game, so the three folders give two entries.
  set.Load(home.File("none.zdArcade"));
  EXPECT_EQ(Run(scan, ScanResult::Done).size(), 2u);
}

// host.stopWhen stands in for the Esc key and is polled while the searches run.
TEST_F(AutoScanTest, EscStopsATreeSearchAndKeepsWhatWasAdded) {
  const std::string mode1 =
      kMode1Global +
      "IsInEmuFolder=1\n[1]\nName=Pacman\nRomFolder=pacman\n[2]\nName=Galaga\n"
      "RomFolder=galaga\n";
  const std::string mode2 = "[global]\nMode=2\nEmulatorProfile=FakeArcade.htm\n";
  struct Case {
    std::string name;
    std::string scan;
    // Esc is pressed once this many entries were added and this many events ran.
    size_t entriesBefore;
    int eventsBefore;
    std::vector<std::string> added;
  } cases[] = {
      {"mode 1, looking for the emulator", mode1, 0, 2, {}},
      {"mode 1, looking for the second game", mode1, 1, 0, {"Pacman=pacman"}},
      {"mode 2, looking for the emulator", mode2, 0, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set.Load(home.File("none.zdArcade"));
    host.doEventsCalls = 0;
    // For example, (0, 2) stops after two events while the emulator is still being searched, so
    // nothing is added. (1, 0) stops as soon as Pacman is in.
    host.stopWhen = [&] {
      return set.Items().size() >= c.entriesBefore && host.doEventsCalls >= c.eventsBefore;
    };
    EXPECT_EQ(Run(ScanFile(c.scan), ScanResult::Stopped), c.added);
    EXPECT_EQ(set.Items().size(), c.added.size());
    EXPECT_EQ(host.statusTexts.back(), "Scan stopped: the entries found so far are kept.");
    EXPECT_EQ(host.busyChanges.back(), false);
  }
  // Without Esc the searches let events run at every folder they read.
  host.stopWhen = nullptr;
  host.doEventsCalls = 0;
  host.statusTexts.clear();
  set.Load(home.File("none.zdArcade"));
  EXPECT_EQ(Run(ScanFile(mode2), ScanResult::Done), std::vector<std::string>{"Roms=roms"});
  // The scan runs events more often than it changes the status, here at least three times more.
  EXPECT_GE(host.doEventsCalls, static_cast<int>(host.statusTexts.size()) + 3);
}

TEST_F(AutoScanTest, FailuresEndTheScanWithTheirMessage) {
  struct Case {
    std::string name;
    std::string scan;
    std::string message;
    int style;
  } cases[] = {
      {"unknown mode", "[global]\nEmuName=Fake\nMode=3\n",
       "Unrecognized scan mode! Zephyrdeck won't process this scan file!", kMbExclamation},
      {"mode 1 profile missing", "[global]\nMode=1\nEmulatorProfile=gone.htm\nIsInEmuFolder=1\n",
       "Scan failed!\n\nZephyrdeck couldn't find the profile that the AutoScan file specified!",
       kMbCritical},
      {"mode 2 without profile", "[global]\nMode=2\n",
       "Scan failed!\n\nZephyrdeck couldn't find the profile that the AutoScan file specified!",
       kMbCritical},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unknown mode fails before any start folder is asked for, so no dialog reply is queued
    // for it.
    if (c.name != "unknown mode") host.AnswerDialog(home.Folder());
    EXPECT_EQ(ProcessScanFile(state, set, ScanFile(c.scan)), ScanResult::Failed);
    std::vector<test::RecordedMessage> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.message);
    // Only the icon bits of the style are compared.
    EXPECT_EQ(messages[0].style & kMbIconMask, c.style);
  }
  // The emulator is not below the start folder.
  fs::remove(emuFolder + "fakemame");
  // With the script gone, the mode 1 search finds no emulator. The same text is shown as a message
  // and left as the status.
  const std::string mode1 = ScanFile(kMode1Global + "IsInEmuFolder=1\n");
  EXPECT_TRUE(Run(mode1, ScanResult::Failed).empty());
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Error! Couldn't find the emulator!");
  EXPECT_EQ(host.statusTexts.back(), "Error! Couldn't find the emulator!");
  const std::string mode2 = ScanFile("[global]\nMode=2\nEmulatorProfile=FakeArcade.htm\n");
  EXPECT_TRUE(Run(mode2, ScanResult::Failed).empty());
  messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Scan failed!\n\nZephyrdeck couldn't find the arcade emulator's exe file!");
  // No start folder: nothing happens.
  host.AnswerDialog("");
  // An empty start folder gives Cancelled rather than Failed.
  EXPECT_EQ(ProcessScanFile(state, set, mode2), ScanResult::Cancelled);
}

}  // namespace
}  // namespace zd
