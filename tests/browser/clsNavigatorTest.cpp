/*
 * Tests the navigator that moves the rom list between folders, the computer level of drives,
 * extracted archives and arcade files. The fixture builds a roms tree holding snes/rpg, a rom and
 * a text file. Nav() creates the navigator lazily, with hooks that fake a drive table (snes
 * mounted as a CD), count scratch-folder deletions and record arcade loads and Go menu changes.
 * Tests that need other hooks reset the pointer and build their own. Results are read from the
 * shared AppState, the RomList rows, the recording window and the scripted host's messages and
 * dialogs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DamagedZip.h"
#include "RecordingRomListWindow.h"
#include "ScopedEnvironment.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "archives/modUnArchive.h"
#include "browser/clsNavigator.h"
#include "browser/modItemRecord.h"
#include "emulators/modSetupData.h"
#include "shell/modFolders.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

class NavigatorTest : public ::testing::Test {
 protected:
  // state is built from host, and list from state, so the members must stay declared in that
  // order. The app folder then points at the temporary home, so settings are written there.
  NavigatorTest() : state(host), list(state) {
    state.appDir = home.Folder();
    CompleteBuiltInGroups(state.setup.groups);
    fs::create_directories(roms.Path() / "snes" / "rpg");
    test::WriteFile(roms.File("super mario.nes"), std::string(40976, 'x'));
    test::WriteFile(roms.File("readme.txt"), "text");
  }

  // The navigator is built on first use, so a test can change state or hooks beforehand. After
  // navigator.reset(), the next call builds a fresh one that reads the same settings.
  clsNavigator& Nav() {
    if (!navigator) {
      NavigatorHooks hooks;
      // This table gives / as a fixed ext4 disk and the roms' snes folder as an iso9660 CD, with
      // no device removable. With Home first, that makes three drives, and the third is snes.
      hooks.readDrives = [this] {
        return clsDriveList(
            "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
            "2 1 8:2 / " +
                roms.Path().string() + "/snes rw - iso9660 /dev/sr0 ro\n",
            "/home/ann/", [](const std::string&) { return false; });
      };
      hooks.deleteScratchFolder = [this] { ++scratchDeletions; };
      hooks.loadArcade = [this](const std::string& file) { arcadeLoads.push_back(file); };
      hooks.goMenuChanged = [this](const GoMenu& menu) { goMenus.push_back(menu); };
      navigator = std::make_unique<clsNavigator>(state, list, window, hooks);
    }
    return *navigator;
  }
  // Every folder path ends in a slash: Folder() is the roms root, and Folder("snes") appends
  // "snes/".
  std::string Folder(const std::string& relative = "") const {
    return relative.empty() ? roms.Folder() : roms.Folder() + relative + "/";
  }
  // A missing name records a failure but still returns 0, so the test runs on.
  size_t RowOf(const std::string& name) const {
    for (size_t i = 0; i < list.rows.size(); ++i)
      if (list.rows[i].name == name) return i;
    ADD_FAILURE() << name << " not listed";
    return 0;
  }

  test::TempDir home;
  test::TempDir roms;
  test::ScriptedHost host;
  AppState state;
  RomList list;
  test::RecordingRomListWindow window;
  std::unique_ptr<clsNavigator> navigator;
  int scratchDeletions = 0;
  std::vector<std::string> arcadeLoads;
  std::vector<GoMenu> goMenus;
};

TEST_F(NavigatorTest, BackAFolderGoesUpAndFromTheRootToTheComputerLevel) {
  struct Case {
    std::string from;
    std::string to;
    std::string selected;  // the item left, selected where the list goes
  } cases[] = {
      {Folder("snes/rpg"), Folder("snes"), "rpg"},
      // the root of a mount point goes to the folder it is in
      {Folder("snes"), Folder(), "snes"},
      {"/", "", "/"},
  };
  // Each case sets currentFolder directly rather than continuing from the previous case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    state.currentFolder = c.from;
    // Clearing calls lets the last recorded call be checked as the selection made after the new
    // list is shown.
    window.calls.clear();
    Nav().BackAFolder();
    EXPECT_EQ(state.currentFolder, c.to);
    ASSERT_FALSE(window.calls.empty());
    // The item just left is selected. Going back from snes/rpg selects the row named rpg in snes,
    // and from / the drive row named /.
    EXPECT_EQ(window.calls.back(), "select " + std::to_string(RowOf(c.selected)));
    host.statusTexts.clear();
    host.soundEvents.clear();
  }
  // At the computer level the list holds the drives.
  EXPECT_EQ(list.rows, window.rows);
  // The last case ended at the computer level: three drives from the fake table, with snes as a CD
  // (icon 3), and the database path emptied.
  ASSERT_EQ(list.rows.size(), 3u);
  EXPECT_EQ(list.rows[0].text, "Home");
  EXPECT_EQ(list.rows[2].fileName, Folder("snes"));
  EXPECT_EQ(list.rows[2].icon, 3);
  EXPECT_EQ(list.database.Path(), "");
}

TEST_F(NavigatorTest, BackAFolderRefusals) {
  const std::string notNow = "Sorry, this isn't available at the moment.";
  struct Case {
    const char* name;
    int mode;
    std::string folder;
    std::vector<std::string> timed;
    std::string message;
  } cases[] = {
      {"arcade mode", kListModeArcade, Folder(), {notNow}, ""},
      {"Mame mode", kListModeMame, Folder(), {notNow}, ""},
      {"computer level",
       kListModeNormal,
       "",
       {},
       "You can't go back from the 'My Computer' directory level."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // listMode and currentFolder persist on the fixture's state between cases, so each case sets
    // both.
    state.listMode = c.mode;
    state.currentFolder = c.folder;
    Nav().BackAFolder();
    // No refusal moves the list. Arcade and Mame modes answer with a timed message, and the
    // computer level with a modal information box.
    EXPECT_EQ(state.currentFolder, c.folder);
    EXPECT_EQ(host.timedMessages, c.timed);
    host.timedMessages.clear();
    std::vector<test::RecordedMessage> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), c.message.empty() ? 0u : 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(messages[0].text, c.message);
      EXPECT_EQ(messages[0].style, kMbInformation);
    }
  }
}

TEST_F(NavigatorTest, ScannedFoldersGoToTheRecentListAndRecentFoldersOpen) {
  // The rom list passes the scan's folders on as the main window does.
  window.recent.clear();
  // The folder is opened without its trailing slash. It is stored with one and passed to the
  // window's recent list, as a scan passes its folders.
  Nav().OpenRecentFolder(Folder("snes").substr(0, Folder("snes").size() - 1));
  EXPECT_EQ(state.currentFolder, Folder("snes"));
  ASSERT_EQ(window.recent, std::vector<std::string>{Folder("snes")});
  Nav().AddRecentFolder(window.recent[0]);
  Nav().AddRecentFolder("");  // the computer level is not remembered
  // Adding snes again leaves one entry, and the empty computer level adds nothing, so slot 1 stays
  // empty.
  EXPECT_EQ(Nav().RecentFolders().GetRecentFile(0), Folder("snes"));
  EXPECT_EQ(Nav().RecentFolders().GetRecentFile(1), "");
  // Exactly one Go menu change was reported across these calls; its first folder item carries
  // index 0, the path and true.
  ASSERT_EQ(goMenus.size(), 1u);
  EXPECT_EQ(goMenus[0].folders[0], (GoMenuItem{0, Folder("snes"), true}));

  // A folder that is gone: the notice, and the entry stays.
  Nav().AddRecentFolder(Folder("gone"));
  // A folder that no longer exists gives a timed notice and leaves the list in snes. The entry
  // added just before stays first.
  Nav().OpenRecentFolder(Folder("gone"));
  EXPECT_EQ(host.timedMessages,
            std::vector<std::string>{"Sorry, that folder doesn't seem to exist!"});
  EXPECT_EQ(state.currentFolder, Folder("snes"));
  EXPECT_EQ(Nav().RecentFolders().GetRecentFile(0), Folder("gone"));

  host.timedMessages.clear();
  // A missing arcade file gives the notice. An existing file goes to loadArcade whatever its
  // extension, since readme.txt is loaded.
  Nav().OpenRecentArcadeFile(roms.File("missing.zda"));
  Nav().OpenRecentArcadeFile(roms.File("readme.txt"));
  EXPECT_EQ(host.timedMessages,
            std::vector<std::string>{"Sorry, that arcade file didn't seem to exist!"});
  EXPECT_EQ(arcadeLoads, std::vector<std::string>{roms.File("readme.txt")});
}

// The second navigator reads both lists back, so they are written to the settings under the
// temporary home and read from there.
TEST_F(NavigatorTest, RecentListsAreKeptInTheSettingsFile) {
  Nav().AddRecentFolder("/roms/a/");
  Nav().AddRecentArcadeFile("/arcade/set.zda");
  navigator.reset();
  Nav();
  EXPECT_EQ(Nav().RecentFolders().GetRecentFile(0), "/roms/a/");
  EXPECT_EQ(Nav().RecentArcade().GetRecentFile(0), "/arcade/set.zda");
}

TEST_F(NavigatorTest, ChangeFolderScansThePickedFolder) {
  // An empty answer is a cancel: no scan, and the list stays at the computer level.
  host.AnswerDialog("");
  Nav().ChangeFolder();
  EXPECT_EQ(state.currentFolder, "");
  ASSERT_EQ(host.dialogRequests.size(), 1u);
  EXPECT_EQ(host.dialogRequests[0].title, "Pick a folder");
  // The picked folder comes without a trailing slash, and it is scanned and stored with one.
  host.AnswerDialog(Folder("snes/rpg").substr(0, Folder("snes/rpg").size() - 1));
  Nav().ChangeFolder();
  EXPECT_EQ(state.currentFolder, Folder("snes/rpg"));
  // The dialog opens where the list is, not in the program's working folder.
  host.AnswerDialog("");
  Nav().ChangeFolder();
  ASSERT_EQ(host.dialogRequests.size(), 3u);
  // The first dialog opened at the computer level with an empty initial folder; the third opened
  // in the folder the list showed.
  EXPECT_EQ(host.dialogRequests[0].initialFolder, "");  // the computer level
  EXPECT_EQ(host.dialogRequests[2].initialFolder, Folder("snes/rpg"));
}

TEST_F(NavigatorTest, StartingFolderAndDriveItemsEntersThem) {
  Nav().ShowFolder(Folder());
  const RomListRow folder = list.rows[RowOf("snes")];
  const RomListRow rom = list.rows[RowOf("super mario.nes")];
  // OpenItem returns true when it handled the row. A folder row is entered, while a rom row
  // returns false and the list stays put.
  EXPECT_TRUE(Nav().OpenItem(folder));
  EXPECT_EQ(state.currentFolder, Folder("snes"));
  EXPECT_FALSE(Nav().OpenItem(rom));  // roms are the launcher's
  EXPECT_EQ(state.currentFolder, Folder("snes"));

  // A folder removed since the scan: nothing happens.
  RomListRow gone = list.rows[RowOf("rpg")];
  fs::remove(roms.Path() / "snes" / "rpg");
  // A folder row whose folder has vanished is still handled, but the list does not move.
  EXPECT_TRUE(Nav().OpenItem(gone));
  EXPECT_EQ(state.currentFolder, Folder("snes"));

  Nav().MyComputer();
  EXPECT_EQ(state.currentFolder, "");
  // At the computer level, row 2 is the snes mount from the fake table, and opening a drive row
  // enters its root.
  EXPECT_TRUE(Nav().OpenItem(list.rows[2]));
  EXPECT_EQ(state.currentFolder, Folder("snes"));
}

TEST_F(NavigatorTest, LeavingAnExtractedArchiveReturnsToItsFolder) {
  // With no archive entered, LeaveArchive returns false and deletes nothing.
  EXPECT_FALSE(Nav().LeaveArchive());
  Nav().ShowFolder(Folder());
  // EnterArchive takes the folder to return to. The test then marks the list as an extracted
  // archive itself.
  Nav().EnterArchive(Folder());
  list.showsExtractedArchive = true;
  Nav().ShowFolder(Folder("snes"));  // stands in for the scratch folder
  window.recent.clear();
  // Back a folder and My Computer both leave the archive first.
  Nav().MyComputer();
  EXPECT_EQ(state.currentFolder, Folder());
  EXPECT_FALSE(list.showsExtractedArchive);
  EXPECT_EQ(scratchDeletions, 1);
  EXPECT_EQ(window.recent, std::vector<std::string>{Folder()});
  // A second LeaveArchive finds nothing to leave, so the deletion count stays 1.
  EXPECT_FALSE(Nav().LeaveArchive());
  EXPECT_EQ(scratchDeletions, 1);
}

TEST_F(NavigatorTest, AnUnpackedArchiveIsShownWithoutAnOldDatabaseAndKeepsTheFirstReturn) {
  test::TempDir temp;
  // TMPDIR is set to a fresh temporary folder for the rest of the test, before the scratch folder
  // is looked up.
  test::ScopedEnvironment tmpdir("TMPDIR", temp.Path().c_str());
  const std::string scratch = GetScratchFolder();
  Nav().ShowFolder(Folder("snes"));
  // A database left from an earlier archive would name the new member after the old one.
  const std::string database = list.database.GetDbFilename(scratch);
  std::vector<std::string> unpacked;
  auto unpack = [&](const std::string& archive) {
    unpacked.push_back(archive);
    CreateScratchFolder();
    test::WriteFile(scratch + "game.smc", std::string(0x8000, '\0'));
    EXPECT_FALSE(std::filesystem::exists(database));
    test::WriteFile(database, "an older archive's database");
    return true;
  };
  // After unpacking, the list shows the scratch folder and is marked as an extracted archive.
  Nav().OpenArchive(Folder("snes") + "games.zip", unpack);
  EXPECT_EQ(state.currentFolder, scratch);
  EXPECT_TRUE(list.showsExtractedArchive);
  EXPECT_EQ(unpacked, std::vector<std::string>{Folder("snes") + "games.zip"});

  // QuickLinks says no while the archive is shown.
  EXPECT_FALSE(Nav().GoMenuAvailable());
  EXPECT_EQ(host.timedMessages.back(), "Sorry, this isn't available in archive mode.");

  // An archive inside: Back a folder still returns to where the first was opened.
  std::filesystem::remove(database);
  Nav().OpenArchive(scratch + "inner.zip", unpack);
  EXPECT_EQ(state.currentFolder, scratch);
  // The inner archive kept the first return folder, so one Back a folder goes straight to snes.
  // The scratch folder is deleted once, and the stale database is gone.
  Nav().BackAFolder();
  EXPECT_EQ(state.currentFolder, Folder("snes"));
  EXPECT_FALSE(list.showsExtractedArchive);
  EXPECT_EQ(scratchDeletions, 1);
  EXPECT_FALSE(std::filesystem::exists(database));
  EXPECT_TRUE(Nav().GoMenuAvailable());

  // Unpacking that did not happen leaves the list where it was.
  Nav().OpenArchive(Folder("snes") + "gone.zip", [](const std::string&) { return false; });
  EXPECT_EQ(state.currentFolder, Folder("snes"));
  EXPECT_FALSE(list.showsExtractedArchive);
}

TEST_F(NavigatorTest, ADamagedArchiveLeavesTheListWhereItWas) {
  test::TempDir temp;
  test::ScopedEnvironment tmpdir("TMPDIR", temp.Path().c_str());
  // The zip is cut inside its first member, so the member cannot be unpacked whole.
  test::WriteFile(roms.File("snes/cut.zip"), test::ZipCutInsideItsFirstMember("game.smc"));
  Nav().ShowFolder(Folder("snes"));
  const std::vector<RomListRow> before = list.rows;
  // As the front end opens an archive: unpacked into the scratch folder by ExtractToScratch.
  Nav().OpenArchive(Folder("snes") + "cut.zip",
                    [this](const std::string& path) { return ExtractToScratch(state, path); });
  ASSERT_EQ(host.TakeMessages().size(), 1u);  // what was left out, and why
  EXPECT_EQ(state.currentFolder, Folder("snes"));
  EXPECT_FALSE(list.showsExtractedArchive);
  EXPECT_TRUE(list.rows == before);
  // The rows equal those taken before, and the Go menu is available, so the list never entered
  // archive mode.
  EXPECT_TRUE(Nav().GoMenuAvailable());
}

TEST_F(NavigatorTest, RefreshIgnoringDatabaseKeepsTheUsersNamesAndMedia) {
  Nav().ShowFolder(Folder());
  size_t mario = RowOf("super mario.nes");
  // A rom row allows label edits. AfterLabelEdit stores the name in the database item named by the
  // row's tag.
  ASSERT_TRUE(Nav().BeforeLabelEdit(list.rows[mario]));
  Nav().AfterLabelEdit(mario, "Fighter");
  const int tag = list.rows[mario].tag;
  EXPECT_EQ(list.database.GetItemRomName(tag), "Fighter");
  list.database.SetItemScreenShot(tag, "/shots/fighter.png");
  list.database.SetItemSoundPath(tag, "/sounds/fighter.wav");
  list.database.SetItemExtraHTML(tag, "<b>mine</b>");

  // Answering No to the warning leaves the database as it was.
  host.Answer(kIdNo);
  Nav().RefreshIgnoringDatabase();
  std::vector<test::RecordedMessage> asked = host.TakeMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text,
            "Warning! Zephyrdeck will delete your database file, and reindex everything.\n\n"
            "Zephyrdeck will try to preserve your screenshot, database name, html and sound data, "
            "but this might slip up.\n\n"
            "Are you sure you want to do this?");
  EXPECT_EQ(asked[0].style, kMbYesNo | kMbQuestion);
  EXPECT_EQ(list.database.GetItemRomName(tag), "Fighter");

  // Yes rebuilds the list, and the tag may change, so the row and its new tag are looked up again.
  // The name, screenshot, sound and HTML carry over.
  host.Answer(kIdYes);
  Nav().RefreshIgnoringDatabase();
  host.TakeMessages();
  mario = RowOf("super mario.nes");
  const int newTag = list.rows[mario].tag;
  EXPECT_EQ(list.rows[mario].text, "Fighter");
  EXPECT_EQ(list.database.GetItemRomName(newTag), "Fighter");
  EXPECT_EQ(list.database.GetItemScreenshot(newTag), "/shots/fighter.png");
  EXPECT_EQ(list.database.GetItemSoundPath(newTag), "/sounds/fighter.wav");
  EXPECT_EQ(list.database.GetItemExtraHTML(newTag), "<b>mine</b>");
  EXPECT_FALSE(list.database.IsPreserved());

  // The stored name survives a plain refresh too: the database is saved and read again.
  Nav().Refresh();
  EXPECT_EQ(list.rows[RowOf("super mario.nes")].text, "Fighter");

  // Outside normal mode, the command refuses with one modal message.
  state.listMode = kListModeArcade;
  Nav().RefreshIgnoringDatabase();
  asked = host.TakeMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Sorry, this only works in normal mode.");
}

TEST_F(NavigatorTest, LabelEditsAreRefusedForFoldersTextFilesArchivesAndDrives) {
  Nav().ShowFolder(Folder());
  RomListRow rom = list.rows[RowOf("super mario.nes")];
  RomListRow text = list.rows[RowOf("readme.txt")];
  // The archive row is the rom row with only its group changed to kGroupArchive.
  RomListRow archive = rom;
  archive.group = kGroupArchive;
  Nav().MyComputer();
  RomListRow drive = list.rows[0];
  struct Case {
    const char* name;
    RomListRow row;
    int mode;
    bool allowed;
  } cases[] = {
      {"rom", rom, kListModeNormal, true},
      {"rom in arcade mode", rom, kListModeArcade, false},
      {"rom in Mame mode", rom, kListModeMame, false},
      {"folder", list.rows[0], kListModeNormal, false},
      {"text file", text, kListModeNormal, false},
      {"archive", archive, kListModeNormal, false},
      {"drive", drive, kListModeNormal, false},
  };
  // The folder case copied list.rows[0], which is now the Home drive, so its tag and group are
  // changed to make a folder row.
  cases[3].row.tag = kKeepNumber;
  cases[3].row.group = kGroupFolder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.listMode = c.mode;
    EXPECT_EQ(Nav().BeforeLabelEdit(c.row), c.allowed);
  }
  // An edit of a drive item changes nothing.
  state.listMode = kListModeNormal;
  // Row 0 is the Home drive, and a label edit on it changes nothing.
  Nav().AfterLabelEdit(0, "Renamed");
  EXPECT_EQ(list.rows[0].text, "Home");
}

TEST_F(NavigatorTest, ArcadeItemPropertiesAndDelete) {
  // In normal mode, properties refuse with a message and open no wizard.
  Nav().RomProperties(0);
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Sorry, this only works in arcade mode.");

  state.listMode = kListModeArcade;
  state.currentArcadeFile = roms.File("set.zda");
  for (const char* name : {"pacman", "galaga"}) {
    ItemRecord item;
    item.RomName = item.FileName = name;
    list.database.AddItem(item);
  }
  // The emulator number is set so that `before` holds a non-default field for the wizard's check.
  list.database.SetItemEmuNum(0, 3);
  const ItemRecord before = list.database.Items()[0];
  int wizardRuns = 0;
  bool confirm = false;
  // The navigator is rebuilt with an editArcadeItem hook. The hook checks that it gets the item
  // unchanged and returns `confirm`.
  navigator.reset();
  NavigatorHooks hooks;
  hooks.loadArcade = [this](const std::string& file) { arcadeLoads.push_back(file); };
  hooks.editArcadeItem = [&](ItemRecord& record) {
    ++wizardRuns;
    EXPECT_EQ(record, before);
    return confirm;
  };
  navigator = std::make_unique<clsNavigator>(state, list, window, hooks);

  // A cancel writes no arcade file and loads nothing.
  Nav().RomProperties(0);  // cancelled
  EXPECT_TRUE(arcadeLoads.empty());
  EXPECT_FALSE(fs::exists(state.currentArcadeFile));
  confirm = true;
  Nav().RomProperties(0);  // confirmed without changes
  EXPECT_EQ(wizardRuns, 2);
  EXPECT_EQ(list.database.Items()[0], before);
  // Confirming saves the arcade file and loads it through loadArcade, even with no changes.
  EXPECT_TRUE(fs::exists(state.currentArcadeFile));
  EXPECT_EQ(arcadeLoads, std::vector<std::string>{state.currentArcadeFile});

  host.Answer(kIdNo);
  // The question names the item, and No keeps both items.
  Nav().RomDelete(0);
  messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            std::string("Are you sure you want to remove this item?") + "\r\n\r\n(pacman)");
  EXPECT_EQ(list.database.numItems(), 2);
  host.Answer(kIdYes);
  // Yes removes item 0, leaving galaga, and the arcade file is loaded a second time.
  Nav().RomDelete(0);
  host.TakeMessages();
  EXPECT_EQ(list.database.numItems(), 1);
  EXPECT_EQ(list.database.GetItemFilename(0), "galaga");
  EXPECT_EQ(arcadeLoads.size(), 2u);
}

TEST_F(NavigatorTest, TheAddEntryItemAddsWhatTheWizardFinishes) {
  state.listMode = kListModeArcade;
  state.currentArcadeFile = roms.File("set.zdArcade");
  ItemRecord pacman;
  pacman.RomName = pacman.FileName = "pacman";
  list.database.AddItem(pacman);
  // The wizard of a new entry starts on an empty record, whatever the last run left in it.
  Nav().WizardRecord().RomName = "left over";
  bool confirm = false;
  std::vector<ItemRecord> opened;
  navigator.reset();
  NavigatorHooks hooks;
  hooks.loadArcade = [this](const std::string& file) { arcadeLoads.push_back(file); };
  hooks.editArcadeItem = [&](ItemRecord& record) {
    opened.push_back(record);
    record.RomName = "Galaga";
    record.FileName = "galaga";
    record.IconPath = record.SmallIconPath = "n7";
    record.ArcadeEmu = "/games/mame";
    return confirm;
  };
  navigator = std::make_unique<clsNavigator>(state, list, window, hooks);

  Nav().AddArcadeEntry();  // cancelled
  ASSERT_EQ(opened.size(), 1u);
  // The wizard saw an empty record. The cancel added nothing, wrote no file and loaded nothing.
  EXPECT_EQ(opened[0], ItemRecord{});
  EXPECT_EQ(list.database.numItems(), 1);
  EXPECT_FALSE(fs::exists(state.currentArcadeFile));
  EXPECT_TRUE(arcadeLoads.empty());

  confirm = true;
  // Once confirmed, the entry is appended after pacman, and the arcade file is saved and loaded
  // once.
  Nav().AddArcadeEntry();
  ASSERT_EQ(list.database.numItems(), 2);
  EXPECT_EQ(list.database.Items()[0], pacman);
  EXPECT_EQ(list.database.Items()[1].RomName, "Galaga");
  EXPECT_EQ(list.database.Items()[1].FileName, "galaga");
  EXPECT_EQ(list.database.Items()[1].IconPath, "n7");
  EXPECT_EQ(list.database.Items()[1].ArcadeEmu, "/games/mame");
  EXPECT_EQ(arcadeLoads, std::vector<std::string>{state.currentArcadeFile});
  // The file holds the new entry too.
  clsZdFileDatabase saved(state);
  // A separate database reads the file back, showing that the save holds both entries in order.
  saved.Load(state.currentArcadeFile);
  ASSERT_EQ(saved.numItems(), 2);
  EXPECT_EQ(saved.GetItemFilename(1), "galaga");

  // Properties without a current item opens nothing and adds nothing.
  Nav().RomProperties(-1);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(list.database.numItems(), 2);
}

TEST(ItemRecordTest, StoringAnUnchangedRecordLeavesTheItemAsItWas) {
  test::ScriptedHost host;
  AppState state(host);
  clsZdFileDatabase database(state);
  // Aggregate initialization in field order, with each text and number set away from its default.
  ItemRecord item{"Pac", "pacman", "n3",       "n103", "/s.png",  "/s.wav",     2,      3,
                  0,     -1,       "<i>x</i>", "misc", "profile", "/mame/mame", "%rom%"};
  database.AddItem(item);
  database.SetItemEmuNum(0, 4);
  const ItemRecord before = database.Items()[0];

  ItemRecord record;
  LoadItemRecord(database, 0, record);
  EXPECT_EQ(record, before);
  // Storing the unchanged record must leave the item exactly as it was.
  StoreItemRecord(database, 0, record);
  EXPECT_EQ(database.Items()[0], before);

  record.FileName = "galaga";
  record.EmuNum = 2;
  StoreItemRecord(database, 0, record);
  EXPECT_EQ(database.Items()[0], record);
  // FindItem looks items up by file name, so the stored change makes "galaga" give 0 and "pacman"
  // give -1.
  EXPECT_EQ(database.FindItem("galaga"), 0);
  EXPECT_EQ(database.FindItem("pacman"), -1);

  ClearItemRecord(record);
  EXPECT_EQ(record, ItemRecord{});
  // Loading an index outside the database leaves the record as it was, empty after the clear.
  LoadItemRecord(database, 5, record);
  EXPECT_EQ(record, ItemRecord{});
  StoreItemRecord(database, 5, before);  // out of range: nothing
  EXPECT_EQ(database.numItems(), 1);
}

}  // namespace
}  // namespace zd
