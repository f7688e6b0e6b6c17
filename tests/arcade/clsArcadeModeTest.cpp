// Switching the list between modes and the arcade-file commands of the Roms menu.
#include <gtest/gtest.h>

#include "../browser/RecordingRomListWindow.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "arcade/clsArcadeMode.h"
#include "arcade/modArcadeSet.h"
#include "arcade/modAutoScan.h"
#include "browser/modDatabaseFile.h"
#include "shell/RecordReader.h"

namespace zd {
namespace {

// Fixture that builds a clsArcadeMode whose hooks record what the mode asks for. Loading a set
// goes through LoadArcade into the recording window. Showing a folder resets the list mode to
// normal and counts the call. The Mame and menu hooks read or write the fields below.
class ArcadeModeTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so host exists before state takes it, and state exists
  // before list takes it.
  ArcadeModeTest() : state(host), list(state) {
    // Sets land in the temporary folder, and the file dialogs start below it; the first test
    // expects home.Folder() + "Db/".
    state.appDir = home.Folder();
    ArcadeModeHooks hooks;
    // No recent-file callback is passed, so loads made through the mode add nothing to a recent
    // list here.
    hooks.loadArcade = [this](const std::string& file) {
      return LoadArcade(state, list, window, file, nullptr);
    };
    // A test reads shownFolders to check that the fallback to the folder view happened once per
    // SelectMode call.
    hooks.showFolder = [this] {
      state.listMode = kListModeNormal;
      shownFolders++;
    };
    // The hooks capture this and read the fields when they are called, so a test can set
    // mameProgram after construction and the mode sees it. An empty program counts as a Mame group
    // with no emulator.
    hooks.mameProgram = [this] { return mameProgram; };
    // The program asked for is recorded, and the answer comes from mameExists, so a test can make
    // that program missing.
    hooks.loadMame = [this](const std::string& program) {
      mameLoaded = program;
      return mameExists;
    };
    // checked starts at -1, so a test can tell whether any mode entry was ticked at all.
    hooks.checkModeEntry = [this](int index) { checked = index; };
    hooks.enableArcadeCommands = [this](bool on) { arcadeCommands = on; };
    // The mode is built last, after every hook it is given has been set.
    mode = std::make_unique<clsArcadeMode>(state, hooks);
  }

  test::TempDir home;
  test::ScriptedHost host;
  AppState state;
  RomList list;
  test::RecordingRomListWindow window;
  std::unique_ptr<clsArcadeMode> mode;
  int shownFolders = 0;
  std::string mameProgram;
  std::string mameLoaded;
  bool mameExists = true;
  int checked = -1;
  bool arcadeCommands = false;
};

// Each case points currentArcadeFile at a file that was never written, so the last set can't be
// reopened and the mode has to ask what to do.
TEST_F(ArcadeModeTest, ArcadeModeWithoutASetAsksAndFallsBackToNormalMode) {
  struct Case {
    std::string name;
    int answer;
    std::string dialogAnswer;  // "-" for no dialog
    std::string dialogTitle;
  } cases[] = {
      {"Cancel at the question", kIdCancel, "-", ""},
      {"empty name for a new set", kIdYes, "", "New arcade file"},
      {"empty name for a set to open", kIdNo, "", "Load arcade file"},
  };
  // All cases share one fixture, so shownFolders and the recorded dialog requests are reset at the
  // start of each case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.currentArcadeFile = home.File("gone.zdArcade");
    // Answer queues the reply to the Yes/No/Cancel question. AnswerDialog queues the file dialog's
    // reply, and it is skipped for Cancel because no dialog opens then.
    host.Answer(c.answer);
    if (c.dialogAnswer != "-") host.AnswerDialog(c.dialogAnswer);
    shownFolders = 0;
    host.dialogRequests.clear();
    mode->SelectMode(kModeEntryArcade);
    // TakeMessages empties the host's record, so each case counts only its own question.
    std::vector<test::RecordedMessage> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "You haven't opened a file using Arcade mode before, do you want to create a new "
              "arcade menu set?\r\n\r\n(Selecting No will make Zephyrdeck ask you for the "
              "filename of an arcade menu set)");
    EXPECT_EQ(messages[0].style, kMbYesNoCancel | kMbQuestion);
    // Whatever the reply, the tick moves back to Normal, arcade commands stay off and the folder
    // view is shown once.
    EXPECT_EQ(checked, kModeEntryNormal);
    EXPECT_FALSE(arcadeCommands);
    EXPECT_EQ(shownFolders, 1);
    EXPECT_EQ(state.listMode, kListModeNormal);
    // The Cancel case has no title, so the dialog checks run only for Yes (save) and No (open).
    if (!c.dialogTitle.empty()) {
      ASSERT_EQ(host.dialogRequests.size(), 1u);
      EXPECT_EQ(host.dialogRequests[0].title, c.dialogTitle);
      EXPECT_EQ(host.dialogRequests[0].filter,
                "Arcade data files (*.zdArcade)|*.zdArcade|All Files (*.*)|*.*|");
      EXPECT_EQ(host.dialogRequests[0].initialFolder, home.Folder() + "Db/");
      // A new set's dialog adds the extension itself, so its replace question names the file.
      const bool newSet = c.dialogTitle == "New arcade file";
      EXPECT_EQ(host.dialogRequests[0].save, newSet);
      // Only the save dialog carries a default suffix; the open dialog gets an empty one.
      EXPECT_EQ(host.dialogRequests[0].defaultSuffix, newSet ? "zdArcade" : "");
    }
  }
}

TEST_F(ArcadeModeTest, ArcadeModeShowsTheLastSetOrTheOneChosen) {
  const std::string last = home.File("Last.zdArcade");
  // An empty set already saved at the last-used path is reopened with no question and no dialog.
  EncodeDatabaseFile("", {}).SaveTo(last);
  state.currentArcadeFile = last;
  mode->SelectMode(kModeEntryArcade);
  EXPECT_EQ(checked, kModeEntryArcade);
  EXPECT_TRUE(arcadeCommands);
  EXPECT_EQ(state.listMode, kListModeArcade);

  // A name typed without extension gets one.
  state.currentArcadeFile = "";
  // Yes asks for a new set. The dialog returns a name with no extension, and the stored path gets
  // ".zdArcade" added.
  host.Answer(kIdYes);
  host.AnswerDialog(home.File("Typed"));
  mode->SelectMode(kModeEntryArcade);
  // Only the outcome is checked here, so the question's message is dropped.
  host.TakeMessages();
  EXPECT_EQ(state.currentArcadeFile, home.File("Typed.zdArcade"));
  EXPECT_EQ(state.listMode, kListModeArcade);
}

// An extension is added only when the file name has none. An existing one is kept whatever its
// kind or letter case. A dot in a folder name doesn't count: "/my.sets/Games" becomes
// "/my.sets/Games.zdArcade". An empty name stays empty.
TEST_F(ArcadeModeTest, ChosenNamesGetTheExtensionOnlyWithoutOne) {
  struct Case {
    std::string chosen, result;
  } cases[] = {
      {"/sets/Games", "/sets/Games.zdArcade"},
      {"/sets/Games.zdArcade", "/sets/Games.zdArcade"},
      {"/sets/Games.ZDARCADE", "/sets/Games.ZDARCADE"},
      {"/sets/Games.old", "/sets/Games.old"},
      {"/my.sets/Games", "/my.sets/Games.zdArcade"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(WithArcadeExtension(c.chosen), c.result);
  }
}

// With mameProgram empty, the message says the group has no emulator, and the mode falls back to
// Normal. Once a program is named and mameExists stays true, that program is loaded and Mame stays
// ticked.
TEST_F(ArcadeModeTest, MameModeWithoutMameGoesBackToNormalMode) {
  mode->SelectMode(kModeEntryMame);
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Sorry, Mame isn't set up properly!\r\n\r\nMame mode runs the first emulator of the "
            "Mame group, and that group has none."
            "\r\n\r\nOpen Setup from the Program button's menu, choose the group \"Mame\" on the "
            "Emulators page, then press Auto, or point its emulator to Mame's program (Debian's "
            "mame package installs /usr/games/mame).");
  EXPECT_EQ(checked, kModeEntryNormal);
  EXPECT_EQ(shownFolders, 1);
  mameProgram = "/usr/games/mame";
  mode->SelectMode(kModeEntryMame);
  EXPECT_EQ(mameLoaded, "/usr/games/mame");
  EXPECT_EQ(checked, kModeEntryMame);
}

// A named but missing program is still handed to loadMame. That hook returns false, so the message
// quotes the path and the mode falls back to Normal.
TEST_F(ArcadeModeTest, MameModeWithAMissingProgramGoesBackToNormalMode) {
  mameProgram = "/gone/mame";
  mameExists = false;
  mode->SelectMode(kModeEntryMame);
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Sorry, Mame isn't set up properly!\r\n\r\nMame mode runs the first emulator of the "
            "Mame group: \"/gone/mame\", and there is no such program."
            "\r\n\r\nOpen Setup from the Program button's menu, choose the group \"Mame\" on the "
            "Emulators page, then press Auto, or point its emulator to Mame's program (Debian's "
            "mame package installs /usr/games/mame).");
  EXPECT_EQ(mameLoaded, "/gone/mame");
  EXPECT_EQ(checked, kModeEntryNormal);
  EXPECT_EQ(shownFolders, 1);
}

TEST_F(ArcadeModeTest, NewArcadeFileStartsEmptyButNeverErasesTheOpenSet) {
  ItemRecord game;
  game.RomName = "Pacman";
  game.FileName = "pacman";
  const std::string open = home.File("Open.zdArcade");
  EncodeDatabaseFile("", {game}).SaveTo(open);
  // The set is opened directly through LoadArcade, so it is the fixture's list that NewArcadeFile
  // has to protect.
  ASSERT_TRUE(LoadArcade(state, list, window, open, nullptr));

  // Choosing the set that is open now is refused with a message, and the listing is reloaded.
  host.AnswerDialog(open);
  mode->NewArcadeFile();
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Sorry, you can't erase this file, because it's open at the moment.\r\n\r\nZephyrdeck "
            "will reload the arcade listing.");
  // The two rows are Pacman and the add-emulator row that the loader appends to every set.
  ASSERT_EQ(window.rows.size(), 2u);
  EXPECT_EQ(window.rows[0].text, "Pacman");

  // Another existing set of that name is replaced by an empty one.
  const std::string old = home.File("Old.zdArcade");
  EncodeDatabaseFile("", {game}).SaveTo(old);
  // The typed name gets ".zdArcade" and so names the existing Old set. That set, which held a
  // game, is replaced by an empty one that shows only the add row.
  host.AnswerDialog(home.File("Old"));
  mode->NewArcadeFile();
  EXPECT_EQ(state.currentArcadeFile, old);
  ASSERT_EQ(window.rows.size(), 1u);
  EXPECT_EQ(window.rows[0].text, "Add emulator");
  // The open set was written back before it was replaced.
  EXPECT_EQ(DecodeDatabaseFile(RecordReader::FromFile(open)).records.size(), 2u);

  // A file that is no set is never deleted.
  const std::string notes = home.File("notes.txt");
  // notes.txt already has an extension, so it is used as chosen. Since it holds no set, it keeps
  // its contents and the current set stays Old.
  test::WriteFile(notes, "keep me");
  host.AnswerDialog(notes);
  mode->NewArcadeFile();
  host.TakeMessages();
  EXPECT_EQ(test::ReadFile(notes), "keep me");
  EXPECT_EQ(state.currentArcadeFile, old);
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

// The scan uses two more hooks. chooseScanFile counts how often the pick window would open and
// returns the chosen path. currentSet hands back the list's database, so found games go into the
// shown set.
TEST_F(ArcadeModeTest, ScanForArcadeRomsAddsToTheShownSetAndSavesIt) {
  namespace fs = std::filesystem;
  // No scan files: a notice, and the window is never opened.
  int windowsOpened = 0;
  ArcadeModeHooks hooks;
  std::string chosen;
  hooks.loadArcade = [this](const std::string& file) {
    return LoadArcade(state, list, window, file, nullptr);
  };
  hooks.chooseScanFile = [&] {
    ++windowsOpened;
    return chosen;
  };
  hooks.currentSet = [this]() -> clsZdFileDatabase& { return list.database; };
  // A second mode built with only these hooks; the fixture's own mode is not used in this test.
  clsArcadeMode scanning(state, hooks);
  // No scan file exists under appDir yet, so only a timed notice appears and the chooser never
  // opens.
  scanning.ScanForArcadeRoms();
  EXPECT_EQ(host.timedMessages,
            std::vector<std::string>{
                "Sorry, you don't seem to have any auto-scan macros in your AutoScan folder."});
  EXPECT_EQ(windowsOpened, 0);

  const std::string set = home.File("Scan.zdArcade");
  // Scan.zdArcade doesn't exist, yet loading succeeds with an empty set, which becomes the set the
  // scan adds to.
  ASSERT_TRUE(LoadArcade(state, list, window, set, nullptr));
  fs::create_directories(home.Folder() + "AutoRead");
  fs::create_directories(home.Folder() + "HtmlProfiles");
  // emu/pacman is the only folder beside the emulator, so this mode 2 scan finds one game.
  fs::create_directories(home.Folder() + "emu/pacman");
  test::WriteFile(home.Folder() + "emu/fakemame", "#!/bin/sh\n");
  test::WriteFile(home.Folder() + "HtmlProfiles/fake.htm", "[Zephyrdeck Info]\nExeName=fakemame\n");
  chosen = home.Folder() + "AutoRead/fake.sar";
  test::WriteFile(chosen, "[global]\nEmuName=Fake\nMode=2\nEmulatorProfile=fake.htm\n");
  // The window closed without a choice: nothing happens.
  const std::string picked = chosen;
  // An empty choice stands for the window closing without a pick. The chooser opens, but nothing
  // is scanned or asked.
  chosen = "";
  scanning.ScanForArcadeRoms();
  EXPECT_EQ(windowsOpened, 1);
  chosen = picked;
  // This is the start folder that the scan asks for before it searches for the emulator.
  host.AnswerDialog(home.Folder() + "emu/");
  scanning.ScanForArcadeRoms();
  // The add row stays first, where the empty set had it, and the found game comes after it.
  ASSERT_EQ(window.rows.size(), 2u);
  EXPECT_EQ(window.rows[0].text, "Add emulator");
  EXPECT_EQ(window.rows[1].text, "Pacman");
  // The set was saved after the scan: the add entry plus Pacman.
  EXPECT_EQ(DecodeDatabaseFile(RecordReader::FromFile(set)).records.size(), 2u);
}

// ChooseListedScanFile returns files[index]. An index of -1 means no line is selected, so it gives
// an empty path and one warning. Index 1 raises no message, because only one message is recorded
// in total.
TEST(ScanFileChoice, OkNeedsASelectedLine) {
  test::ScriptedHost host;
  AppState state(host);
  const std::vector<std::string> files = {"/a.sar", "/b.sar"};
  EXPECT_EQ(ChooseListedScanFile(state, files, 1), "/b.sar");
  EXPECT_EQ(ChooseListedScanFile(state, files, -1), "");
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Err, you do need to select a scanning file if you want to proceed.. :)");
  EXPECT_EQ(messages[0].style, kMbOk | kMbExclamation);
}

}  // namespace
}  // namespace zd
