/*
 * Tests SelectItem, which turns a clicked list entry into an ItemSelection. The result covers the
 * page to show, the current group and emulator, detail fields, menu states and the sound to play.
 * The fixture builds an AppState on a scripted host, and the host records sound events, busy
 * changes and messages for checking. A file database holds the records, with 13 groups set up and
 * three SNES emulators. File adds a record and returns an entry whose tag is the item number as
 * text. Select supplies a reader that logs each path it is given and returns canned text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DamagedZip.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/clsZdFileDatabase.h"
#include "details/modItemDetails.h"
#include "details/modItemSelection.h"
#include "shell/modFileFunctions.h"

namespace zd {
namespace {

using Page = ItemSelection::Page;

class SelectItemTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so host exists before state and state before database.
  // The constructor body runs after every member, which is why it can already use folder.
  SelectItemTest() : state(host), database(state) {
    // Both vectors are sized before the kGroup constants index them, so each assignment lands in
    // an existing slot.
    state.setup.groups.resize(13);
    state.setup.emulatorLists.resize(21);
    state.setup.groups[kGroupText].Extensions = " diz txt doc me ";
    state.setup.groups[kGroupArchive].Extensions = " zip rar arj lzh lha ";
    state.setup.groups[kGroupSnes].Extensions = " smc swc fig sfc ";
    state.setup.groups[kGroupSnes].Name = "Super Nintendo Entertainment System";
    EmulatorList& snes = state.setup.emulatorLists[kGroupSnes];
    snes.Emulators.assign(3, Emulator{});
    snes.Emulators[0].Name = "Snes9X";
    snes.Emulators[1].Name = "ZSNES";
    snes.Emulators[2].Name = "bsnes";
    // Rom and text files are looked up under currentFolder, here the temporary folder.
    state.currentFolder = folder.Folder();
    state.listMode = kListModeNormal;
  }

  // Adds a file to the folder database and returns its list entry.
  ListEntry File(const std::string& fileName, int group, int emulator = -1,
                 const std::string& size = "1049088") {
    ItemRecord record;
    record.FileName = fileName;
    record.RomName = "Name of " + fileName;
    record.GroupNum = static_cast<int16_t>(group);
    record.EmuNum = static_cast<int16_t>(emulator);
    // AddItem's item number becomes the entry's tag. Tests parse it back with std::stoi to change
    // the stored record later.
    int item = database.AddItem(record);
    // Picture 19 has no notice heading. The size string is what later shows up as sizeBytes.
    return ListEntry{record.RomName, fileName, size, 19, std::to_string(item)};
  }

  // Tests set textFileContents before selecting, and readPaths then shows which files the
  // selection read.
  ItemSelection Select(const ListEntry& entry, bool emulatorRunning = false) {
    return SelectItem(state, database, entry, media, emulatorRunning,
                      [this](const std::string& path) {
                        readPaths.push_back(path);
                        return textFileContents;
                      });
  }

  test::ScriptedHost host;
  AppState state;
  clsZdFileDatabase database;
  test::TempDir folder;
  MediaSettings media;
  std::string textFileContents;
  std::vector<std::string> readPaths;
};

// An entry tagged kDriveItemTag, selected while no folder is current, shows the drive summary.
// Header information stays off and no click sound is played.
TEST_F(SelectItemTest, ADriveShowsItsSummaryWithoutTheClickSound) {
  state.currentFolder.clear();
  ItemSelection selection = Select({"Home", "/home/ann/", "", 4, kDriveItemTag});
  EXPECT_EQ(selection.page, Page::DriveSummary);
  EXPECT_EQ(selection.driveRoot, "/home/ann/");
  EXPECT_EQ(selection.driveName, "Home");
  EXPECT_EQ(selection.currentGroup, kGroupFolder);
  EXPECT_FALSE(selection.headerInformationEnabled);
  EXPECT_TRUE(host.soundEvents.empty());
}

// Picture 8 has no heading, so that entry shows nothing. Yet all six selections, including that
// one, play the click sound.
TEST_F(SelectItemTest, FoldersAndDrivesInAFolderListGetTheirNoticeByPicture) {
  struct Row {
    int picture;
    const char* heading;
  };
  const Row rows[] = {{9, "Folder"},        {1, "Removable disk"}, {5, "Fixed disk"},
                      {6, "Network drive"}, {3, "Cd rom"},         {8, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.picture);
    ItemSelection selection = Select({"roms", "roms", "", row.picture, ""});
    EXPECT_EQ(selection.page, *row.heading ? Page::Notice : Page::Nothing);
    EXPECT_EQ(selection.noticeHeading, row.heading);
    EXPECT_EQ(selection.noticeHtml, *row.heading ? "Double click to change the path." : "");
    EXPECT_EQ(selection.currentGroup, kGroupFolder);
    EXPECT_TRUE(selection.emulatorMenu.empty());
  }
  EXPECT_EQ(host.soundEvents, std::vector<int>(6, kSoundEventClickListItem));
}

// A stored emulator of 1 is kept. Values of -1, 3 and 9 fall outside the three emulators, so the
// current emulator becomes -1 and the name falls back to the default. The menu has four items, and
// when current is -1 none is checked. Each of the four selections turns busy on and then off.
TEST_F(SelectItemTest, ARomGetsItsEmulatorSizeAndHeaderEntry) {
  struct Row {
    int stored;
    int current;
    const char* name;
  };
  // Without an emulator of its own the rom plays on the group's default (Snes9X here).
  const Row rows[] = {{1, 1, "ZSNES"},
                      {-1, -1, "Snes9X (group default)"},
                      {3, -1, "Snes9X (group default)"},
                      {9, -1, "Snes9X (group default)"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    ItemSelection selection =
        Select(File("smw" + std::to_string(row.stored) + ".smc", kGroupSnes, row.stored));
    EXPECT_EQ(selection.page, Page::Details);
    EXPECT_EQ(selection.currentGroup, kGroupSnes);
    EXPECT_EQ(selection.currentEmulator, row.current);
    EXPECT_EQ(selection.details.emulatorName, row.name);
    ASSERT_EQ(selection.emulatorMenu.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(selection.emulatorMenu[i].checked, i == row.current);
    EXPECT_EQ(selection.details.sizeBytes, 1049088);
    EXPECT_EQ(selection.details.groupNumber, kGroupSnes);
    EXPECT_TRUE(selection.rebuildPluginMenu);
    EXPECT_TRUE(selection.headerInformationEnabled);
    EXPECT_FALSE(selection.propertiesAndDeleteEnabled);
  }
  EXPECT_EQ(host.busyChanges,
            (std::vector<bool>{true, false, true, false, true, false, true, false}));
}

// A stored emulator that is out of range falls back to the default. The default in turn falls back
// to "No emulator selected" when it is out of range, negative, or has no name.
TEST_F(SelectItemTest, ThePaneNamesTheEmulatorThatPlaysTheRom) {
  struct Row {
    const char* what;
    int stored;           // the rom's own emulator, -1 for none
    int defaultEmulator;  // the group's default
    int emulatorCount;    // 0: the group has none set up
    const char* name;
  };
  const Row rows[] = {
      {"its own", 2, 0, 3, "bsnes"},
      {"its own, which is also the default", 1, 1, 3, "ZSNES"},
      {"none of its own", -1, 2, 3, "bsnes (group default)"},
      {"its own no longer in the list", 7, 1, 3, "ZSNES (group default)"},
      {"a default outside the list", -1, 5, 3, "No emulator selected"},
      {"a negative default", -1, -1, 3, "No emulator selected"},
      {"a group without emulators", -1, 0, 0, "No emulator selected"},
  };
  EmulatorList& snes = state.setup.emulatorLists[kGroupSnes];
  const std::vector<Emulator> all = snes.Emulators;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A group with no emulators is modelled as one unnamed record, so its row rests on that empty
    // name.
    snes.Emulators = row.emulatorCount > 0 ? all : std::vector<Emulator>{Emulator{}};
    snes.DefaultEmulator = static_cast<int16_t>(row.defaultEmulator);
    // Each row uses its own file name and so adds a fresh database record.
    ItemSelection selection = Select(File(std::string(row.what) + ".smc", kGroupSnes, row.stored));
    EXPECT_EQ(selection.details.emulatorName, row.name);
  }
  // A default whose record has no name plays nothing either.
  snes.Emulators = all;
  snes.Emulators[1].Name.clear();
  snes.DefaultEmulator = 1;
  EXPECT_EQ(Select(File("unnamed.smc", kGroupSnes)).details.emulatorName, "No emulator selected");
}

// Every group is tried. Only SNES has emulators set up, so every other group names none.
TEST_F(SelectItemTest, HeaderInformationIsForGenesisGameboyAndSnesOnly) {
  for (int group = 0; group < 13; ++group) {
    SCOPED_TRACE(group);
    ItemSelection selection = Select(File("rom" + std::to_string(group) + ".bin", group));
    EXPECT_EQ(selection.headerInformationEnabled,
              group == kGroupGenesis || group == kGroupGameboy || group == kGroupSnes);
    if (group != kGroupSnes) {
      EXPECT_EQ(selection.details.emulatorName, "No emulator selected");
    }
  }
}

// The reader gets the full path in the folder, and "README.TXT" counts as text because the
// extension key is lowercased. "notes.md" is not read, since md is missing from " diz txt doc me
// ", so readPaths stays at two.
TEST_F(SelectItemTest, TextFilesShowTheirContentsOrTheUnreadableNote) {
  textFileContents = "<b>Hello</b>";
  ItemSelection read = Select(File("README.TXT", kGroupText));
  EXPECT_EQ(readPaths, std::vector<std::string>{folder.File("README.TXT")});
  EXPECT_EQ(read.details.commentsHtml, TextFileComments("<b>Hello</b>"));

  textFileContents.clear();
  ItemSelection unreadable = Select(File("gone.txt", kGroupText));
  EXPECT_EQ(unreadable.details.commentsHtml,
            "Text file contains (First 32k):<p>-Could not load the file's contents!-");

  Select(File("notes.md", kGroupText));  // not in the text group's list: not read
  EXPECT_EQ(readPaths.size(), 2u);
}

// With the real ReadTextFileCut as reader, a 100000-character file is expected to show exactly its
// first 65536 characters.
TEST_F(SelectItemTest, ALongTextFileShowsItsFirst65536Characters) {
  std::string text;
  for (int line = 0; text.size() < 100000; ++line) text += "line " + std::to_string(line) + "\r\n";
  text.resize(100000);
  test::WriteFile(folder.File("long.txt"), text);
  ListEntry entry = File("long.txt", kGroupText);
  ItemSelection selection =
      SelectItem(state, database, entry, media, false,
                 [](const std::string& path) { return ReadTextFileCut(path, false); });
  EXPECT_EQ(selection.details.commentsHtml, TextFileComments(text.substr(0, 65536)));
}

// A real zip from the test data is read from its own folder, and its "dir/" entry is listed like a
// file. Sixty-four 'x' bytes give the broken note. A .7z file is not in the archive list, so it
// gets no comments at all.
TEST_F(SelectItemTest, ArchivesWithAKnownExtensionListTheirMembers) {
  std::string zip = test::TestData("archives/test_read_format_zip.zip");
  state.currentFolder = std::filesystem::path(zip).parent_path().string() + "/";
  ItemSelection listed = Select(File("test_read_format_zip.zip", kGroupArchive));
  EXPECT_EQ(listed.details.commentsHtml, ArchiveComments({"dir/", "file1", "file2"}));

  std::filesystem::create_directories(folder.Path());
  test::WriteFile(folder.File("broken.zip"), std::string(64, 'x'));
  test::WriteFile(folder.File("other.7z"), "7z");
  state.currentFolder = folder.Folder();
  EXPECT_EQ(Select(File("broken.zip", kGroupArchive)).details.commentsHtml,
            ArchiveComments({"*No files found in archive, might be broken!"}));
  EXPECT_EQ(Select(File("other.7z", kGroupArchive)).details.commentsHtml, "");
}

// A zip cut inside its first member still lists that member, followed by the damage note.
TEST_F(SelectItemTest, ADamagedArchiveSaysSoUnderTheMembersFound) {
  test::WriteFile(folder.File("cut.zip"), test::ZipCutInsideItsFirstMember("game.smc"));
  EXPECT_EQ(Select(File("cut.zip", kGroupArchive)).details.commentsHtml,
            "This archive contains:<p>game.smc<br>"
            "*This archive is damaged, so the list may be incomplete!<br></p>");
}

// An archive that is missing still gives the details page with empty comments. Exactly one host
// message names "frmMain.lvwRoms_ItemClick".
TEST_F(SelectItemTest, AnArchiveThatCannotBeOpenedIsReportedAndThePageStillShown) {
  ItemSelection selection = Select(File("missing.zip", kGroupArchive));
  EXPECT_EQ(selection.page, Page::Details);
  EXPECT_EQ(selection.details.commentsHtml, "");
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("frmMain.lvwRoms_ItemClick"), std::string::npos);
}

// With the media folder on, jpg beats bmp. The extra HTML is the sound markup, built from the
// record's loop count, followed by the record's own extra HTML. While an emulator is running there
// is no sound, and only the stored HTML remains.
TEST_F(SelectItemTest, TheMediaFolderSuppliesScreenshotAndSoundByName) {
  test::TempDir mediaFolder;
  media = {true, mediaFolder.Folder()};
  test::WriteFile(mediaFolder.File("smw.jpg"), "jpg");
  test::WriteFile(mediaFolder.File("smw.bmp"), "bmp");
  test::WriteFile(mediaFolder.File("smw.wav"), "wav");
  ListEntry entry = File("smw.smc", kGroupSnes);
  database.SetItemSoundLoops(std::stoi(entry.tag), -1);
  database.SetItemExtraHTML(std::stoi(entry.tag), "<p>mine</p>");

  ItemSelection selection = Select(entry);
  EXPECT_EQ(selection.details.screenshotPath, mediaFolder.File("smw.jpg"));
  EXPECT_EQ(selection.soundPath, mediaFolder.File("smw.wav"));
  EXPECT_EQ(selection.details.extraHtml,
            SoundExtraHtml(mediaFolder.File("smw.wav"), -1) + "<p>mine</p>");

  ItemSelection whileRunning = Select(entry, true);
  EXPECT_EQ(whileRunning.soundPath, "");
  EXPECT_EQ(whileRunning.details.extraHtml, "<p>mine</p>");

  // A stored screenshot wins while it exists; once deleted, the media folder's is shown.
  test::TempDir pictures;
  test::WriteFile(pictures.File("shot.png"), "png");
  // The stored screenshot is shown only while its file exists. Once it is removed, the media
  // folder's jpg is shown again.
  database.SetItemScreenShot(std::stoi(entry.tag), pictures.File("shot.png"));
  EXPECT_EQ(Select(entry).details.screenshotPath, pictures.File("shot.png"));
  std::filesystem::remove(pictures.File("shot.png"));
  EXPECT_EQ(Select(entry).details.screenshotPath, mediaFolder.File("smw.jpg"));

  // With media turned off, zelda.gif is ignored even though it exists.
  media.enabled = false;
  ListEntry other = File("zelda.smc", kGroupSnes);
  test::WriteFile(mediaFolder.File("zelda.gif"), "gif");
  EXPECT_EQ(Select(other).details.screenshotPath, "");
}

// Pictures and sounds kept beside the roms (the media folder is the rom folder), named with
// the letter case of the system they were made on.
TEST_F(SelectItemTest, MediaBesideTheRomIsFoundWhateverTheCaseOfItsExtension) {
  // An exact lowercase name beats an uppercase one for the same extension, and gif beats Jpg by
  // extension order. An uppercase base name matches nothing.
  struct Row {
    std::vector<std::string> beside;  // files next to smw.smc
    const char* screenshot;           // "" for none
    const char* sound;
  };
  const Row rows[] = {
      {{"smw.PNG", "smw.WAV"}, "smw.PNG", "smw.WAV"},
      {{"smw.png", "smw.PNG", "smw.Mid", "smw.mid"}, "smw.png", "smw.mid"},
      {{"smw.Jpg", "smw.gif", "smw.OGG"}, "smw.gif", "smw.OGG"},
      {{"SMW.PNG", "Smw.wav"}, "", ""},
  };
  media.enabled = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.beside.front());
    test::TempDir roms;
    state.currentFolder = roms.Folder();
    media.folder = roms.Folder();
    test::WriteFile(roms.File("smw.smc"), "rom");
    for (const std::string& name : row.beside) test::WriteFile(roms.File(name), name);
    ItemSelection selection = Select(File("smw.smc", kGroupSnes));
    EXPECT_EQ(selection.details.screenshotPath, *row.screenshot ? roms.File(row.screenshot) : "");
    EXPECT_EQ(selection.soundPath, *row.sound ? roms.File(row.sound) : "");
  }
}

// In MAME mode the entry still takes the file path. Its size string "-1" becomes sizeBytes -1.
TEST_F(SelectItemTest, AMameEntryTakesTheFileStepsWithSizeMinusOne) {
  state.listMode = kListModeMame;
  ItemSelection selection = Select(File("sf2", 9, -1, "-1"));
  EXPECT_EQ(selection.page, Page::Details);
  EXPECT_EQ(selection.details.fileName, "sf2");
  EXPECT_EQ(selection.details.sizeBytes, -1);
}

// The entry named kArcadeAddEntryFileName gives a notice with properties and delete turned off.
// Other arcade entries show details: the stored screenshot path is passed on as given, the
// emulator is "Arcade", and an empty size gives 0.
TEST_F(SelectItemTest, ArcadeEntriesShowTheirDetailsAndTheAddEntryItsNotice) {
  state.listMode = kListModeArcade;
  ListEntry add = File(kArcadeAddEntryFileName, 0, -1, "");
  ItemSelection notice = Select(add);
  EXPECT_EQ(notice.page, Page::Notice);
  EXPECT_EQ(notice.noticeHeading, "Add arcade");
  EXPECT_EQ(notice.noticeHtml, "Double click to add an arcade emulator to the menu.");
  EXPECT_FALSE(notice.propertiesAndDeleteEnabled);

  ListEntry game = File("pacman", 0, -1, "");
  database.SetItemScreenShot(std::stoi(game.tag), "/shots/pacman.png");
  ItemSelection details = Select(game);
  EXPECT_EQ(details.page, Page::Details);
  EXPECT_EQ(details.details.fileName, "pacman");
  EXPECT_EQ(details.details.romName, "Name of pacman");
  EXPECT_EQ(details.details.screenshotPath, "/shots/pacman.png");
  EXPECT_EQ(details.details.emulatorName, "Arcade");
  EXPECT_EQ(details.details.sizeBytes, 0);
  EXPECT_TRUE(details.propertiesAndDeleteEnabled);
}

}  // namespace
}  // namespace zd
