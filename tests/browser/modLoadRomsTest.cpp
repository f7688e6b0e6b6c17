/*
 * Checks how LoadRoms scans a rom folder into a RomList. It names each file from its stored record
 * or its header, hands the rows to a window and saves the folder's database. The fixture gives
 * each test a temporary home and rom folder, a ScriptedHost that records messages, status texts,
 * busy changes, sounds and event calls, and a recording window. A second RomList built on the same
 * state stands for a restarted program that reads the saved database. Rows are found by file name
 * because the file system gives no fixed order.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "RecordingRomListWindow.h"
#include "RomBuilders.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/FileGroups.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "browser/modRomNameRetreival.h"
#include "emulators/modSetupData.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Group index that .nes files fall into, as the rows below show with group 4.
constexpr int kNesGroup = 4;

using RecordingWindow = test::RecordingRomListWindow;

class LoadRomsTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: state comes before list, so list is handed a state
  // that already exists. The rom folder is then created so every scan finds it.
  LoadRomsTest() : state(host), list(state) {
    state.appDir = home.Folder();
    CompleteBuiltInGroups(state.setup.groups);
    fs::create_directories(roms.Path());
  }

  void Write(const std::string& name, const std::string& bytes = "rom") {
    test::WriteFile(roms.File(name), bytes);
  }
  bool Scan(bool fromScratch = false) {
    return LoadRoms(state, list, window, roms.Folder(), fromScratch);
  }
  // The folder's database path; its parent folder need not exist until the scan makes it.
  std::string DbFile() const { return list.database.GetDbFilename(roms.Folder()); }
  // Rows by file name, so tests need not depend on the order the file system gives.
  const RomListRow* Row(const std::string& name) const {
    for (const RomListRow& row : list.rows)
      if (row.name == name) return &row;
    return nullptr;
  }
  // Sorted, so comparisons do not depend on listing order.
  std::vector<std::string> ListedNames() const {
    std::vector<std::string> names;
    for (const RomListRow& row : list.rows) names.push_back(row.name);
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir home;
  test::TempDir roms;
  test::ScriptedHost host;
  AppState state;
  RomList list;
  RecordingWindow window;
};

// An image built from a title alone; the row test below expects such an image to be 32768 bytes.
std::string SnesImage(const std::string& title) { return BuildSnesImage({.title = title}); }

TEST_F(LoadRomsTest, ListsOnlyVisibleFilesOfWantedExtensionsThenFolders) {
  // sys and swp are made wanted extensions, so pagefile.sys and win386.swp are left out only for
  // being system names.
  state.setup.groups[kGroupText].Extensions = " txt sys swp ";
  for (const char* name : {"Game.SMC", "pagefile.sys", "PAGEFILE.SYS", "win386.swp", "smc",
                           ".hidden.smc", "notes.txt", "image.", "photo.jpg", "a.b.gb"})
    Write(name);
  fs::create_directories(roms.Path() / "Sub folder");
  fs::create_directories(roms.Path() / ".hidden folder");

  EXPECT_TRUE(Scan());
  // Left out are a name with no dot, a hidden file, an empty extension and a photo of an unwanted
  // type; "a.b.gb" is kept by its last extension.
  EXPECT_EQ(ListedNames(),
            (std::vector<std::string>{"Game.SMC", "Sub folder", "a.b.gb", "notes.txt"}));
  ASSERT_EQ(list.rows.size(), 4u);
  // Folders come after all files.
  EXPECT_EQ(list.rows.back().name, "Sub folder");
  // The window receives exactly the rows the list holds.
  EXPECT_EQ(window.rows, list.rows);
}

TEST_F(LoadRomsTest, RowsCarryNameFileNameSizeIconGroupAndTag) {
  Write("super mario.nes", std::string(40976, 'x'));
  Write("zelda.smc", SnesImage("THE HIDDEN VALLEY"));
  fs::create_directories(roms.Path() / "More Roms");
  ASSERT_TRUE(Scan());
  struct Case {
    const char* name;
    RomListRow row;
  } cases[] = {
      {"super mario.nes",
       {"Super mario", "super mario.nes", "40976", 15, 4, 0, "super mario.nes", ""}},
      {"zelda.smc", {"The hidden valley", "zelda.smc", "32768", 19, 6, 0, "zelda.smc", ""}},
      {"More Roms",
       {"More Roms", "More Roms", "", kFolderIcon, kGroupFolder, kKeepNumber, "More Roms", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RomListRow* row = Row(c.name);
    ASSERT_NE(row, nullptr);
    RomListRow expected = c.row;
    // A folder has no record, so only a file's name, group and icon are checked against the
    // database.
    if (!row->IsFolder()) {
      expected.tag = list.database.FindItem(c.name);
      EXPECT_EQ(list.database.GetItemRomName(row->tag), expected.text);
      EXPECT_EQ(list.database.GetItemGroupNum(row->tag), expected.group);
      EXPECT_EQ(list.database.GetItemIconNum(row->tag), expected.icon);
      EXPECT_EQ(list.database.GetItemEmuNum(row->tag), 0);  // none chosen
    }
    EXPECT_EQ(*row, expected);
  }
  // Folders come last, so the first row is a file and its tag is a record index.
  EXPECT_EQ(list.rows.front().tag >= 0, true);
  EXPECT_TRUE(fs::exists(DbFile()));
}

TEST_F(LoadRomsTest, FileNamesShowAsOnDiskWhileRomNamesAreCapitalised) {
  struct Case {
    const char* file;
    const char* romName;
  } cases[] = {
      {"alpha.nes", "Alpha"},
      {"Alpha.nes", "Alpha"},
      {"iNTRO demo.pce", "Intro demo"},
      {"DEMO.PCE", "Demo"},
  };
  for (const Case& c : cases) Write(c.file);
  ASSERT_TRUE(Scan());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const RomListRow* row = Row(c.file);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->fileName, c.file);
    EXPECT_EQ(row->text, c.romName);
  }
}

// Remembers which folder was current when the scan made its first row current.
class FolderAtSelectWindow : public test::RecordingRomListWindow {
 public:
  explicit FolderAtSelectWindow(const AppState& state) : state_(state) {}
  // Records state.currentFolder at the moment the scan selects its first row; "unset" shows that
  // no selection was made.
  void SelectFirstItem() override { folderAtSelect = state_.currentFolder; }
  std::string folderAtSelect = "unset";

 private:
  const AppState& state_;
};

TEST_F(LoadRomsTest, TheFolderIsCurrentBeforeItsFirstRowIs) {
  // The first row's page reads its file (a text file's contents) from the current folder.
  Write("readme.txt", "hello");
  // A different folder is set first, so the check sees the scan switch folders before it selects a
  // row.
  state.currentFolder = "/somewhere/else/";
  FolderAtSelectWindow selecting(state);
  ASSERT_TRUE(LoadRoms(state, list, selecting, roms.Folder(), false));
  EXPECT_EQ(selecting.folderAtSelect, roms.Folder());
}

TEST_F(LoadRomsTest, LargeFoldersOpenWithoutTheSizeWarningUnlessRecordsOutgrowTheFiles) {
  for (int i = 0; i < 2000; ++i) Write("game" + std::to_string(i) + ".nes");
  Write("notes.doc");  // not listed, yet a file a record may belong to
  ASSERT_TRUE(Scan());
  // The database must be larger than the 65kb that the warning names, or the quiet reopenings
  // prove nothing.
  ASSERT_GT(fs::file_size(DbFile()), 65u * 1024);
  for (const char* pass : {"opened again", "refreshed"}) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(Scan());
    // TakeMessages empties the host's queue, so each pass sees only its own messages.
    EXPECT_TRUE(host.TakeMessages().empty());
  }
  // 2,000 records for 999 roms and a text file: more than twice what the files explain.
  for (int i = 999; i < 2000; ++i) fs::remove(roms.File("game" + std::to_string(i) + ".nes"));
  ASSERT_TRUE(Scan());
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Warning!");
  EXPECT_NE(messages[0].text.find("has grown larger than 65kb"), std::string::npos);
}

// 301 and 302 files sit on either side of where the extra remark starts.
TEST_F(LoadRomsTest, ManyFilesAddARemarkToTheStatusLine) {
  struct Case {
    int files;
    const char* status;
  } cases[] = {{301, "Retreiving names..."},
               {302, "Retreiving names... Whoa, that's a lot of roms!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    // Each case starts from an empty folder, so the file count is exact.
    fs::remove_all(roms.Path());
    fs::create_directories(roms.Path());
    for (int i = 0; i < c.files; ++i) Write("game" + std::to_string(i) + ".nes");
    // Status texts are cleared so that only this scan's sequence is compared.
    host.statusTexts.clear();
    ASSERT_TRUE(Scan());
    EXPECT_EQ(list.rows.size(), static_cast<size_t>(c.files));
    EXPECT_EQ(host.statusTexts,
              (std::vector<std::string>{"Loading base icons...", "Saving database...",
                                        "Loading database...", "Looking for filenames...", c.status,
                                        "Adding icons", "Done!"}));
  }
}

TEST_F(LoadRomsTest, HiddenFolderGroupListsRomsButNoSubfolders) {
  // With the folder group hidden, subfolders are not listed; with the Gameboy group hidden,
  // pocket.gb is not listed either.
  state.setup.groups[kGroupFolder].Displayed = false;
  state.setup.groups[kGroupGameboy].Displayed = false;
  Write("game.nes");
  Write("pocket.gb");
  fs::create_directories(roms.Path() / "Sub");
  ASSERT_TRUE(Scan());
  EXPECT_EQ(ListedNames(), std::vector<std::string>{"game.nes"});
}

TEST_F(LoadRomsTest, StoredNamesWinOverHeadersUnlessNamesAreMadeFromScratch) {
  Write("zelda.smc", SnesImage("THE HIDDEN VALLEY"));
  ASSERT_TRUE(Scan());
  list.database.SetItemRomName(Row("zelda.smc")->tag, "Super Mario World");
  list.database.SetItemEmuNum(Row("zelda.smc")->tag, 2);
  list.database.Save();

  RomList restarted(state);
  ASSERT_TRUE(LoadRoms(state, restarted, window, roms.Folder(), false));
  ASSERT_EQ(restarted.rows.size(), 1u);
  // The stored name beats the header's title, but as a row text it is capitalised like any rom
  // name.
  EXPECT_EQ(restarted.rows[0].text, "Super mario world");

  // "Refresh ignoring database": the caller empties the database first; the name the user
  // gave comes back from the preserved records, the header is read again.
  restarted.database.ResetDB();
  ASSERT_TRUE(LoadRoms(state, restarted, window, roms.Folder(), true));
  // After ResetDB and a scan from scratch, the name the user typed comes back from the preserved
  // records exactly as written.
  EXPECT_EQ(restarted.rows[0].text, "Super Mario World");
  EXPECT_EQ(restarted.database.GetItemEmuNum(restarted.rows[0].tag), 3);
}

TEST_F(LoadRomsTest, AFolderOfManyRomsGetsTheNamesItsDatabaseKeeps) {
  // Enough records for their search index to be made while the folder is read.
  constexpr int kFiles = 5000;
  auto fileName = [](int i) { return "game" + std::to_string(i) + ".nes"; };
  for (int i = 0; i < kFiles; ++i) Write(fileName(i));
  ASSERT_TRUE(Scan());
  for (int i = 0; i < kFiles; i += 7)
    list.database.SetItemRomName(Row(fileName(i))->tag, "Named " + std::to_string(i));
  list.database.Save();

  RomList restarted(state);
  for (const char* pass : {"at a start", "opened again"}) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(LoadRoms(state, restarted, window, roms.Folder(), false));
    ASSERT_EQ(restarted.rows.size(), size_t{kFiles});
    EXPECT_EQ(restarted.database.numItems(), kFiles);
    for (const RomListRow& row : restarted.rows) {
      // For "game123.nes", substr(4) gives "123.nes", and stoi stops at the dot, giving 123.
      const int i = std::stoi(row.name.substr(4));
      ASSERT_EQ(restarted.database.GetItemFilename(row.tag), row.name);
      if (i % 7 == 0) {
        EXPECT_EQ(row.text, "Named " + std::to_string(i));
      }
    }
  }
}

TEST_F(LoadRomsTest, AFirstScanOfManyFilesNamesEachAsItsHeaderSays) {
  // Enough files for half their headers to be read on another core; Genesis images, whose
  // reading may ask the user, and files that cannot be read among them.
  constexpr int kFiles = 1100;
  std::vector<std::string> names;
  for (int i = 0; i < kFiles; ++i) {
    const std::string n = std::to_string(i);
    // The files are split into thirds by i % 3: SNES images, Genesis images and Gameboy-style
    // images with a title in the bytes.
    if (i % 3 == 0) {
      names.push_back("snes" + n + ".smc");
      Write(names.back(), SnesImage("SNES GAME " + n));
    } else if (i % 3 == 1) {
      names.push_back("genesis" + n + ".bin");
      Write(names.back(), GenesisBin("GENESIS GAME " + n, "GENESIS"));
    } else {
      names.push_back("pocket" + n + ".gb");
      Write(names.back(), std::string(308, '\0') + "POCKET GAME " + n + std::string(64, '\0'));
    }
  }
  std::vector<std::string> unreadable;
  // Files lose all permissions only when not running as root, since root could still read them.
  if (::geteuid() != 0) {  // the superuser reads anything
    // Every 97th file is made unreadable, starting with the first: 12 of the 1100 files.
    for (int i = 0; i < kFiles; i += 97) {
      unreadable.push_back(names[static_cast<size_t>(i)]);
      ::chmod(roms.File(unreadable.back()).c_str(), 0);
    }
  }

  ASSERT_TRUE(Scan());
  ASSERT_EQ(list.rows.size(), names.size());
  // Permissions are restored so that the temporary folder can be removed.
  for (const std::string& name : unreadable) ::chmod(roms.File(name).c_str(), 0600);
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  // Each unreadable file gets exactly one message, even when its header is read on another core.
  ASSERT_EQ(messages.size(), unreadable.size());
  for (const std::string& name : unreadable) {
    SCOPED_TRACE(name);
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [&](const test::RecordedMessage& message) {
                              return message.text.find(name) != std::string::npos;
                            }),
              1);
    // An unreadable file is named from its file name alone.
    EXPECT_EQ(Row(name)->text, RomListName("", name));
  }
  for (const std::string& name : names) {
    if (std::find(unreadable.begin(), unreadable.end(), name) != unreadable.end()) continue;
    SCOPED_TRACE(name);
    const RomListRow* row = Row(name);
    ASSERT_NE(row, nullptr);
    // ScanName reads the header on this thread; the parallel scan must give the same name and
    // store it in the record.
    EXPECT_EQ(row->text, ScanName(state, state.setup.groups, roms.File(name)));
    EXPECT_EQ(list.database.GetItemRomName(row->tag), row->text);
  }
}

TEST_F(LoadRomsTest, KnownFileWithoutStoredNameIsNamedAgainAndKeepsItsEmulator) {
  Write("zelda.smc", SnesImage("THE HIDDEN VALLEY"));
  ASSERT_TRUE(Scan());
  // The record index is kept so the rescan can be checked to reuse this same record.
  const int tag = Row("zelda.smc")->tag;
  list.database.SetItemRomName(tag, "");
  list.database.SetItemEmuNum(tag, 4);
  list.database.SetItemGroupNum(tag, kGroupText);
  ASSERT_TRUE(Scan());
  ASSERT_EQ(list.rows.size(), 1u);
  // An empty stored name makes the scan read the header again. The group goes back to SNES, there
  // is still only one record, and the emulator number read back is checked.
  EXPECT_EQ(list.rows[0].text, "The hidden valley");
  EXPECT_EQ(list.rows[0].tag, tag);
  EXPECT_EQ(list.database.numItems(), 1);
  EXPECT_EQ(list.database.GetItemGroupNum(tag), kGroupSnes);
  EXPECT_EQ(list.database.GetItemEmuNum(tag), 5);
}

TEST_F(LoadRomsTest, EveryFileNameKeepsItsOneRecordAcrossScans) {
  // Names as a Linux folder can hold them: bytes that are not UTF-8 (a name copied from an
  // old Windows disk), a line break, a name that is plain.
  const std::string names[] = {"caf\xe9 \xff.nes", "two\nlines.nes", "plain.nes"};
  for (const std::string& name : names) Write(name);
  ASSERT_TRUE(Scan());
  for (const std::string& name : names)
    list.database.SetItemRomName(Row(name)->tag, "Mine " + name);
  list.database.Save();

  // Two scans, then "Refresh ignoring database", which gives back what the user had set.
  RomList restarted(state);
  for (bool fromScratch : {false, false, true}) {
    SCOPED_TRACE(fromScratch ? "refreshed" : "scanned again");
    // ResetDB empties the database before the scan from scratch, as the caller does for "Refresh
    // ignoring database".
    if (fromScratch) restarted.database.ResetDB();
    ASSERT_TRUE(LoadRoms(state, restarted, window, roms.Folder(), fromScratch));
    // Three records remain after every pass, so no name gained a second record.
    EXPECT_EQ(restarted.database.numItems(), 3);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const RomListRow* row = nullptr;
      for (const RomListRow& candidate : restarted.rows)
        if (candidate.name == name) row = &candidate;
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->text.substr(0, 5), "Mine ");
    }
  }
}

TEST_F(LoadRomsTest, ANameThatIsNotUtf8ShowsOneWayOnEveryVisit) {
  // Bytes that are not UTF-8 read as Windows-1252, as the database's own texts do, so the name
  // shown first is the name shown after the database went to its file and came back. The row
  // keeps the entry's bytes for opening and starting it.
  const std::string file = "Bad\xFF\xFEname.nes";
  const std::string folder = "Sub\xE9";
  Write(file);
  fs::create_directories(roms.Path() / folder);
  test::TempDir other;
  test::WriteFile(other.File("other.nes"), "rom");
  struct Expected {
    std::string name, text, fileName;
  } expected[] = {
      {file, "Bad\xC3\xBF\xC3\xBEname", "Bad\xC3\xBF\xC3\xBEname.nes"},
      {folder, "Sub\xC3\xA9", "Sub\xC3\xA9"},
  };
  RomList restarted(state);
  for (const char* visit : {"first visit", "back from another folder", "after a restart"}) {
    SCOPED_TRACE(visit);
    // The restart visit uses a new list that reads the saved file; the other visits reuse the
    // fixture's list.
    RomList& shown = std::string(visit) == "after a restart" ? restarted : list;
    if (std::string(visit) == "back from another folder") {
      // Loading another folder first makes this list save its database before it comes back.
      ASSERT_TRUE(LoadRoms(state, list, window, other.Folder(), false));
    }
    ASSERT_TRUE(LoadRoms(state, shown, window, roms.Folder(), false));
    for (const Expected& e : expected) {
      SCOPED_TRACE(e.fileName);
      const RomListRow* row = nullptr;
      for (const RomListRow& candidate : shown.rows)
        if (candidate.name == e.name) row = &candidate;
      ASSERT_NE(row, nullptr);
      // The shown texts are UTF-8, while row.name keeps the raw bytes, which is why rows are
      // looked up by name.
      EXPECT_EQ(row->text, e.text);
      EXPECT_EQ(row->fileName, e.fileName);
      if (!row->IsFolder()) {
        EXPECT_EQ(shown.database.GetItemRomName(row->tag), e.text);
      }
    }
    // Only the file has a record; the folder has none.
    EXPECT_EQ(shown.database.numItems(), 1);
  }
}

TEST_F(LoadRomsTest, ADatabaseThatCannotBeReadIsReportedAndKept) {
  Write("game.nes");
  // The database lives in a folder of its own, which must exist before it can be spoilt.
  fs::create_directories(fs::path(DbFile()).parent_path());
  struct Case {
    const char* name;
    std::function<void(const std::string&)> spoil;
    bool needsPermissions;
  } cases[] = {
      {"a named pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, false},
      {"a file without read permission",
       [](const std::string& path) {
         test::WriteFile(path, "the user's names and media");
         ::chmod(path.c_str(), 0);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPermissions && ::geteuid() == 0) continue;  // the superuser reads anything
    fs::remove(DbFile());
    c.spoil(DbFile());
    // symlink_status reads the path's own type, so the pipe is seen as a pipe.
    const fs::file_status before = fs::symlink_status(DbFile());

    RomList fresh(state);
    EXPECT_TRUE(LoadRoms(state, fresh, window, roms.Folder(), false));
    ASSERT_EQ(fresh.rows.size(), 1u);
    std::vector<test::RecordedMessage> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);  // the failed read, then the save that was not made
    EXPECT_NE(messages[0].text.find(DbFile()), std::string::npos) << messages[0].text;
    EXPECT_NE(messages[1].text.find("could not be read"), std::string::npos) << messages[1].text;
    // The type is unchanged, so the unreadable path was not replaced by a newly saved file.
    EXPECT_EQ(fs::symlink_status(DbFile()).type(), before.type());
    if (c.needsPermissions) {
      ::chmod(DbFile().c_str(), 0600);
      // Permissions are given back to check that the user's bytes are still there.
      EXPECT_EQ(test::ReadFile(DbFile()), "the user's names and media");
    }
  }
}

TEST_F(LoadRomsTest, DatabaseIsSavedOnlyWhenSomethingChanged) {
  Write("game.nes");
  ASSERT_TRUE(Scan());
  ASSERT_TRUE(fs::exists(DbFile()));
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // The write time is set an hour back, so any save will move it.
  fs::last_write_time(DbFile(), old);

  RomList restarted(state);
  ASSERT_TRUE(LoadRoms(state, restarted, window, roms.Folder(), false));
  // Opening an unchanged folder must not write the database.
  EXPECT_EQ(fs::last_write_time(DbFile()), old);

  Write("second.nes");
  RomList again(state);
  ASSERT_TRUE(LoadRoms(state, again, window, roms.Folder(), false));
  // A new file changes the records, so the database is saved.
  EXPECT_NE(fs::last_write_time(DbFile()), old);
  EXPECT_EQ(again.database.numItems(), 2);
}

TEST_F(LoadRomsTest, ALoadedListIsSavedBeforeTheNextFolder) {
  Write("game.nes");
  ASSERT_TRUE(Scan());
  list.database.SetItemRomName(Row("game.nes")->tag, "Renamed");
  test::TempDir other;
  // The other folder is empty, so the load fails, yet the renamed record must still have been
  // saved.
  ASSERT_FALSE(LoadRoms(state, list, window, other.Folder(), false));
  host.TakeMessages();  // none expected; the notice goes to the window

  RomList restarted(state);
  ASSERT_TRUE(LoadRoms(state, restarted, window, roms.Folder(), false));
  EXPECT_EQ(restarted.rows[0].text, "Renamed");
}

TEST_F(LoadRomsTest, FolderOfOnlySubfoldersListsThemAndSavesNothing) {
  fs::create_directories(roms.Path() / "B");
  fs::create_directories(roms.Path() / "A");
  ASSERT_TRUE(Scan());
  for (const RomListRow& row : list.rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.icon, kFolderIcon);
    // Folders have no records, so every tag stays kKeepNumber and no database file is made.
    EXPECT_EQ(row.tag, kKeepNumber);
  }
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(fs::exists(DbFile()));
  EXPECT_TRUE(list.loaded);
}

TEST_F(LoadRomsTest, EmptyOrUnreadableFolderShowsTheNotice) {
  fs::create_directories(roms.Path() / ".only hidden");
  Write("photo.jpg");
  // With only a hidden folder and an unwanted file, nothing is listed and the scan returns false.
  EXPECT_FALSE(Scan());
  EXPECT_EQ(window.notices, std::vector<std::string>{"No roms found|No roms were found in the "
                                                     "folder: <br>" +
                                                     roms.Folder() + "."});
  // The folder becomes current and joins the recent folders even though nothing was found.
  EXPECT_EQ(state.currentFolder, roms.Folder());
  EXPECT_FALSE(list.loaded);
  EXPECT_EQ(window.recent, std::vector<std::string>{roms.Folder()});

  // A name from outside cannot put markup into the page.
  const std::string missing = home.Folder() + "<b>gone</b>/";
  window.notices.clear();
  EXPECT_FALSE(LoadRoms(state, list, window, missing, false));
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  // A folder that does not exist is reported as an error naming frmMain.LoadRoms.
  EXPECT_NE(messages[0].text.find("frmMain.LoadRoms"), std::string::npos);
  ASSERT_EQ(window.notices.size(), 1u);
  // The folder name is not copied into the notice as markup.
  EXPECT_EQ(window.notices[0].find("<b>"), std::string::npos);
  // Each of the two calls sets busy on and then off.
  EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false, true, false}));
}

TEST_F(LoadRomsTest, ComputerLevelScansNothingButGoesToTheRecentFolders) {
  Write("game.nes");
  // An empty folder stands for the computer level: it scans nothing, shows no notice and is still
  // added to the recent folders.
  EXPECT_FALSE(LoadRoms(state, list, window, "", false));
  EXPECT_TRUE(list.rows.empty());
  EXPECT_TRUE(window.notices.empty());
  EXPECT_EQ(window.recent, std::vector<std::string>{""});
  EXPECT_EQ(host.soundEvents, (std::vector<int>{4, 5}));
}

TEST_F(LoadRomsTest, ExtractedArchiveLeavesTheRecentFoldersAlone) {
  Write("game.nes");
  list.showsExtractedArchive = true;
  ASSERT_TRUE(Scan());
  // A list showing an extracted archive does not add its folder to the recent folders.
  EXPECT_TRUE(window.recent.empty());
}

TEST_F(LoadRomsTest, WindowStepsComeInOrderWithEventsBetweenPhases) {
  Write("game.nes");
  state.listMode = kListModeArcade;
  ASSERT_TRUE(Scan());
  // The window is disabled and cleared, then gets icons and rows, and finally the first row is
  // selected.
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"disable", "clear", "icons", "rows", "select"}));
  // The scan resets the arcade list mode to normal.
  EXPECT_EQ(state.listMode, kListModeNormal);
  // Before and after clearing, after each of the seven status texts, before adding the rows.
  EXPECT_EQ(host.doEventsCalls, 10);
}

TEST_F(LoadRomsTest, UserGroupsGetTheirPictureFilesOrTheStandIn) {
  const std::string picture = home.File("cart.png");
  test::WriteFile(picture, "png");
  EmuGroup withPicture;
  withPicture.Extensions = " crt ";
  withPicture.Displayed = true;
  withPicture.LargeIconPath = picture;
  withPicture.SmallIconPath = home.File("missing.png");
  EmuGroup builtInForm = withPicture;
  builtInForm.Extensions = " dsk ";
  builtInForm.LargeIconPath = "n5";
  builtInForm.SmallIconPath = "n105";
  // These two user groups are appended at indexes 13 and 14, after the built-in groups.
  state.setup.groups.push_back(withPicture);
  state.setup.groups.push_back(builtInForm);
  Write("a.crt");
  Write("b.dsk");
  ASSERT_TRUE(Scan());

  ASSERT_EQ(window.icons.size(), 26u);
  EXPECT_EQ(window.icons[0], (BaseIcon{{1, ""}, {101, ""}}));
  EXPECT_EQ(window.icons[23], (BaseIcon{{24, ""}, {124, ""}}));
  EXPECT_EQ(window.icons[24], (BaseIcon{{0, picture}, {122, ""}}));
  EXPECT_EQ(window.icons[25], (BaseIcon{{22, ""}, {122, ""}}));
  // IconIndex counts from 1, so the 25th and 26th icons, at positions 24 and 25, belong to the two
  // user groups.
  EXPECT_EQ(state.setup.groups[13].IconIndex, 25);
  EXPECT_EQ(state.setup.groups[14].IconIndex, 26);
  EXPECT_EQ(Row("a.crt")->icon, 25);
  EXPECT_EQ(Row("b.dsk")->icon, 26);
}

TEST_F(LoadRomsTest, IconNumberBeyondTheImagesIsReportedAndReplaced) {
  // 99 is larger than the number of icons loaded.
  state.setup.groups[kNesGroup].IconIndex = 99;
  Write("game.nes");
  ASSERT_TRUE(Scan());
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Error!\r\ngame.nes had icon 99 which didn't exist!");
  EXPECT_EQ(messages[0].style, kMbOk);
  EXPECT_EQ(messages[0].title, "Zephyrdeck");
  // The error is shown once with OK only, and the row falls back to kMissingIcon.
  EXPECT_EQ(list.rows[0].icon, kMissingIcon);
}

}  // namespace
}  // namespace zd
