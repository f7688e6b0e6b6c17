/*
 * Tests for clsZdFileDatabase, the per-folder list of item records that is saved as a binary file
 * under the application folder's "Db/" directory. Each test builds its files by hand through
 * HandMadeFile and HandMadeRecord, so the encoder's output and the loader's input are both checked
 * against bytes laid out independently of the code under test. The fixture points AppState at a
 * temporary folder, and ScriptedHost captures message boxes so that warnings can be read back with
 * TakeMessages. Most tests follow the same order: SetPath or an explicit file, then AddItem or the
 * setters, then Save, then Load into a fresh instance and compare.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <random>

#include "LittleEndian.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/ItemSearchIndex.h"
#include "browser/clsZdFileDatabase.h"
#include "browser/modDatabaseFile.h"
#include "shell/AppState.h"
#include "shell/RecordReader.h"
#include "shell/ZdError.h"

namespace zd {
namespace {

using test::Le16;
using test::Le16Text;
using test::Le32;

std::string Zeros(size_t n) { return std::string(n, '\0'); }

// A database file laid out by hand: header, path, count, records.
std::string HandMadeFile(const std::string& folder, int highestIndex, const std::string& records) {
  // The header text fills the first 29 bytes and is padded to 256. The folder then takes bytes 256
  // to 351, and the 16-bit highest index sits at 352. The 158 zeros that follow end the header at
  // byte 512.
  std::string header = "Zephyrdeck database file v0.6";
  std::string file = header + Zeros(256 - header.size());
  file += folder + Zeros(96 - folder.size());
  file += Le16(highestIndex) + Zeros(158);
  return file + records;
}

// The empty texts and zero numbers here are what a default record holds. Only the names, the icon
// fields, group 6 and the emulator number differ between records.
std::string HandMadeRecord(const std::string& rom, const std::string& file, int emu) {
  return Le16Text(rom) + Le16Text(file) + Le16Text("n19") + Le16Text("n119") + Le16Text("") +
         Le16Text("") + Le16(0) + Le16(19) + Le16(6) + Le16(emu) + Le16Text("") + Le16Text("misc") +
         Le16Text("") + Le16Text("") + Le16Text("") + Le16Text("") + Le16Text("") + Le32(0) +
         Le32(0) + Le16(0);
}

// EmuNum -1 is the stored value that the getter reports as 0, as the round-trip test shows.
ItemRecord Item(const std::string& rom, const std::string& file, int16_t group = 6) {
  ItemRecord item;
  item.RomName = rom;
  item.FileName = file;
  item.IconPath = "n19";
  item.IconNum = 19;
  item.GroupNum = group;
  item.EmuNum = -1;
  return item;
}

class DatabaseTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: dir, host, state, then db. AppState needs host and the
  // database needs state, so reordering the fields would hand them unbuilt objects. appDir is
  // redirected so that every "Db/" file lands in the temporary folder.
  DatabaseTest() : state(host), db(state) { state.appDir = dir.Folder(); }
  std::string DbFile(const std::string& name) { return dir.Folder() + "Db/" + name; }
  using SearchCheck = std::function<void(const std::string& probe, int indexFinds)>;
  // Runs 300 rounds from a fixed seed. Each round writes a file of random names, loads it, builds
  // an ItemSearchIndex from the loaded names, and passes each probe with what that index finds for
  // it.
  void SearchRandomLists(uint32_t seed, const SearchCheck& check);

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state;
  clsZdFileDatabase db;
};

// The expected names show the mapping: "_" is prefixed, "/" becomes "-", ":" becomes "#", and
// ".zddata" is appended. The root folder "/" gives "_-.zddata".
TEST_F(DatabaseTest, FileNamesFollowTheFolderPath) {
  struct Case {
    const char* folder;
    const char* file;
  } cases[] = {
      {"/home/ann/roms/snes/", "_-home-ann-roms-snes-.zddata"},
      {"/", "_-.zddata"},
      {"C:/Roms/", "_C#-Roms-.zddata"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(db.GetDbFilename(c.folder), DbFile(c.file));
  }
  // GetDbFilename creates the "Db" folder as a side effect, so it exists after the calls above
  // even though nothing was saved.
  EXPECT_TRUE(std::filesystem::is_directory(dir.Folder() + "Db"));
  db.SetPath("/home/ann/roms");
  // SetPath appends the missing trailing slash.
  EXPECT_EQ(db.Path(), "/home/ann/roms/");
}

TEST_F(DatabaseTest, AFolderWithALongPathKeepsItsDatabase) {
  // Deep folders with names in a script of three bytes a character pass the length a file
  // name may have long before a path does.
  std::string deep = "/home/ann/roms/";
  for (int level = 0; level < 6; ++level)
    deep += "\xe3\x82\xb9\xe3\x83\xbc\xe3\x83\x91\xe3\x83\xbc" + std::string(30, 'x') + "/";
  const std::string folders[] = {deep + "one/", deep + "two/"};
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    clsZdFileDatabase saved(state);
    saved.SetPath(folder);
    // substr(size - 4, 3) takes "one" or "two" from the folder, so each file name belongs to its
    // own folder and a mix-up shows as a wrong name.
    ItemRecord game = Item("Named by hand", folder.substr(folder.size() - 4, 3) + ".smc");
    saved.AddItem(game);
    ASSERT_NO_THROW(saved.Save());
  }
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    clsZdFileDatabase loaded(state);
    loaded.SetPath(folder);
    loaded.Load();
    ASSERT_EQ(loaded.numItems(), 1);
    EXPECT_EQ(loaded.GetItemFilename(0), folder.substr(folder.size() - 4, 3) + ".smc");
    // rfind with position 0 is a prefix test. The file name still starts with the folder's mapped
    // path even when the whole path cannot fit in one file name.
    EXPECT_EQ(loaded.GetDbFilename(folder).rfind(DbFile("_-home-ann-roms-\xe3\x82\xb9"), 0), 0u);
  }
}

TEST_F(DatabaseTest, AnEmptyRecordIs44BytesAndTheHeaderSitsAtItsOffsets) {
  std::string folder(120, 'x');
  // The folder is 122 bytes with its slashes. Only 96 bytes fit, so the expected header holds "/"
  // and the first 95 x's. Two records give a highest index of 1.
  RecordWriter writer = EncodeDatabaseFile("/" + folder + "/", {ItemRecord{}, ItemRecord{}});
  std::string expected = HandMadeFile("/" + folder.substr(0, 95), 1, Zeros(0));
  // 13 texts, five 16-bit numbers and two 32-bit numbers make 44 bytes when an empty text takes
  // two bytes (13 × 2 + 5 × 2 + 2 × 4 = 44).
  std::string emptyRecord = Zeros(44);
  EXPECT_EQ(writer.Bytes(), expected + emptyRecord + emptyRecord);
}

TEST_F(DatabaseTest, SavedRecordsReadBackUnchangedWithTheCountAt352) {
  db.SetPath(dir.Folder() + "roms");
  ItemRecord full = Item("Super Mario World", "smw.smc");
  full.SmallIconPath = "n119";
  full.ScreenShotPath = "/pics/smw.png";
  full.SoundPath = "/snd/smw.ogg";
  full.SoundLoops = -1;
  full.ExtraHTML = "<b>Pokémon</b>";
  full.Misc = "m";
  full.ArcadeProfile = "p";
  full.ArcadeEmu = "/usr/games/mame";
  full.ArcadeParamOrder = "%rom%";
  full.EmuNum = 3;
  // AddItem can rewrite the record it is given, as the reset test shows, so a copy is passed in
  // and full stays the expected value.
  ItemRecord copy = full;
  db.AddItem(copy);
  db.SetItemSoundPath(0, full.SoundPath);
  db.SetItemSoundLoops(0, full.SoundLoops);
  db.SetItemExtraHTML(0, full.ExtraHTML);
  db.SetItemArcadeProfile(0, full.ArcadeProfile);
  db.SetItemArcadeEmu(0, full.ArcadeEmu);
  db.SetItemArcadeParamOrder(0, full.ArcadeParamOrder);
  // The second record carries only a file name. That keeps it from being blank, so compaction on
  // save does not drop it.
  int second = db.AddItemIndirect();
  db.SetItemFilename(second, "b.smc");
  db.SetItemEmuNum(second, -1);
  db.Save();

  std::string bytes = test::ReadFile(db.GetDbFilename(db.Path()));
  RecordReader reader(bytes);
  EXPECT_EQ(reader.ReadBytes(29), "Zephyrdeck database file v0.6");
  // 352 is 256 bytes of header text plus 96 bytes of folder. Two records store a highest index of
  // 1.
  EXPECT_EQ(reader.Int16At(352), 1);
  EXPECT_EQ(bytes.substr(256, db.Path().size()), db.Path());

  clsZdFileDatabase again(state);
  again.SetPath(db.Path());
  again.Load();
  ASSERT_EQ(again.numItems(), 2);
  EXPECT_EQ(again.Items()[0], full);
  // The lookup is case-insensitive: "B.SMC" finds "b.smc".
  EXPECT_EQ(again.FindItem("B.SMC"), 1);
  // The getter reports the stored emulator number plus one: a stored 3 reads as 4, and a stored -1
  // reads as 0.
  EXPECT_EQ(again.GetItemEmuNum(0), 4);
  EXPECT_EQ(again.GetItemEmuNum(1), 0);
}

// Rounds of a few lists of random names (either case, twice, cutting the search string with
// "/" and "|"), each written to a file and loaded; `check` is given each name of the list and
// a few more, with what the index of the loaded names finds for them.
void DatabaseTest::SearchRandomLists(uint32_t seed, const SearchCheck& check) {
  // Short parts, and long ones that put "/" and "|" at every place of a longer name.
  const std::vector<std::string> parts = {"a",    "A",  "b",           "\xC3\xA9", "\xC3\x89",
                                          "1",    "/",  "|",           ".smc",     "/2",
                                          "long", "-x", "Longer-Part", "tail-name"};
  std::mt19937 random(seed);
  auto name = [&] {
    std::string out;
    // Each name has 0 to 6 parts, so empty names occur. Repeated parts and parts holding "/" or
    // "|" test the cases where names can hide one another in the search string.
    for (int i = static_cast<int>(random() % 7); i > 0; --i) out += parts[random() % parts.size()];
    return out;
  };
  const std::string path = dir.File("set.zdArcade");
  for (int round = 0; round < 300; ++round) {
    // Between 1 and 8 records are written, so the highest index in the header is count - 1.
    const int count = 1 + static_cast<int>(random() % 8);
    std::string records;
    for (int i = 0; i < count; ++i) records += HandMadeRecord("Rom", name(), -1);
    test::WriteFile(path, HandMadeFile("/roms/", count - 1, records));
    db.Load(path);
    ASSERT_EQ(db.numItems(), count);
    std::vector<std::string> names;
    for (const ItemRecord& item : db.Items()) names.push_back(item.FileName);
    ItemSearchIndex index;
    index.Rebuild(names);
    std::vector<std::string> probes = names;
    // Six extra random names are usually absent from the list, which exercises the not-found
    // answers too.
    for (int i = 0; i < 6; ++i) probes.push_back(name());
    for (const std::string& probe : probes) {
      SCOPED_TRACE(probe + " in " + index.Text());
      check(probe, index.Find(probe));
    }
  }
}

// The first search after a load reads the records' names instead of making the index; it
// finds what the index finds, names in either case, twice or cutting the search string
// ("/" and "|" in names) included.
TEST_F(DatabaseTest, TheFirstSearchAfterALoadFindsWhatTheIndexFinds) {
  SearchRandomLists(38, [&](const std::string& probe, int indexFinds) {
    db.MakeSearchString();
    // MakeSearchString runs before every probe, so this first lookup each time comes before an
    // index exists.
    EXPECT_EQ(db.FindItem(probe), indexFinds);  // read from the records
    EXPECT_EQ(db.FindItem(probe), indexFinds);  // from the index made now
  });
}

// Every search of a list just loaded, looked up without the index, finds what the index finds.
TEST_F(DatabaseTest, SearchesWithoutTheIndexFindWhatTheIndexFinds) {
  SearchRandomLists(3838, [&](const std::string& probe, int indexFinds) {
    EXPECT_EQ(db.FindItemUnindexed(probe), indexFinds);
  });
}

TEST_F(DatabaseTest, LoadsAFileWrittenByHand) {
  std::string path = dir.File("set.zdArcade");
  test::WriteFile(path, HandMadeFile("C:\\Roms\\", 1,
                                     HandMadeRecord("Zelda", "zelda.smc", -1) +
                                         HandMadeRecord("Caf\xE9", "cafe.smc", 2)));
  db.Load(path);
  ASSERT_EQ(db.numItems(), 2);
  EXPECT_EQ(db.GetItemRomName(0), "Zelda");
  // A byte that is not valid UTF-8, such as the single 0xE9 here, is converted to UTF-8 on load.
  EXPECT_EQ(db.GetItemRomName(1), "Café");
  EXPECT_EQ(db.GetItemMisc(1), "misc");
  EXPECT_EQ(db.GetItemSmallIconPath(0), "n119");
  EXPECT_EQ(db.GetItemGroupNum(1), 6);
  // A stored 2 reads as 3 because of the one-added emulator numbers.
  EXPECT_EQ(db.GetItemEmuNum(1), 3);
  // The search string joins "|name/index" for each record and ends with "|". Names keep their
  // case.
  EXPECT_EQ(db.SearchString(), "|zelda.smc/0|cafe.smc/1|");

  // A file in this program's own encoding is written back byte for byte.
  std::string utf8 = HandMadeFile(
      "/roms/", 1,
      HandMadeRecord("Zelda", "zelda.smc", -1) + HandMadeRecord("Caf\xC3\xA9", "cafe.smc", 2));
  test::WriteFile(path, utf8);
  // Save writes Path() into the header, so the path must match the hand-made "/roms/" for the copy
  // to equal the original byte for byte.
  db.SetPath("/roms/");
  db.Load(path);
  db.Save(dir.File("copy.zdArcade"));
  EXPECT_EQ(test::ReadFile(dir.File("copy.zdArcade")), utf8);
}

TEST_F(DatabaseTest, ListsOverThirtyTwoThousandRecordsKeepEveryRecord) {
  struct Case {
    int count;
    int storedHighest;
    int longHighest;
  } cases[] = {{32767, 32766, 0}, {32768, 32767, 0}, {40000, 32767, 39999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<ItemRecord> records;
    for (int i = 0; i < c.count; ++i)
      records.push_back(Item("Game " + std::to_string(i), "game" + std::to_string(i) + ".zip", 9));
    std::string path = dir.File("Mame.zdData");
    EncodeDatabaseFile("", records).SaveTo(path);
    std::string bytes = test::ReadFile(path);
    RecordReader reader(bytes);
    EXPECT_EQ(reader.Int16At(352), c.storedHighest);
    EXPECT_EQ(reader.Int32At(356), c.longHighest);

    clsZdFileDatabase list(state);
    list.Load(path);
    ASSERT_EQ(list.numItems(), c.count);
    EXPECT_EQ(list.Items(), records);
    // Only the 40000-record list contains game39999.zip. Finding it proves that records beyond the
    // 16-bit count were kept.
    EXPECT_EQ(list.FindItem("GAME39999.ZIP"), c.count == 40000 ? 39999 : -1);
  }
}

TEST_F(DatabaseTest, TheSizeWarningNeedsALargeFileWithMoreThanTwiceTheRecordsTheFilesExplain) {
  // Three records; the folder's file count decides whether they are growth without roms.
  const std::string records = HandMadeRecord("A", "a.smc", 0) + HandMadeRecord("B", "b.smc", 0) +
                              HandMadeRecord("C", "c.smc", 0);
  struct Case {
    size_t length;
    size_t filesInFolder;
    bool warned;
  } cases[] = {
      {66560, 0, false},  // not beyond 65 KB
      {66561, 0, true},   {66561, 1, true},
      {66561, 2, false},  // three records for two files: no more than twice
      {200000, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " bytes, " + std::to_string(c.filesInFolder) +
                 " files");
    std::string file = HandMadeFile("", 2, records);
    // Padding with zeros reaches the exact length without adding records, because the loader stops
    // at the declared count.
    file += Zeros(c.length - file.size());  // bytes after the last record are not read
    test::WriteFile(db.GetDbFilename("/roms/"), file);
    db.SetPath("/roms/");
    db.Load();
    EXPECT_EQ(db.numItems(), 3);
    EXPECT_TRUE(host.TakeMessages().empty());  // loading alone never warns
    db.WarnIfGrownBeyond(c.filesInFolder);
    auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), c.warned ? 1u : 0u);
    if (!c.warned) continue;
    EXPECT_EQ(messages[0].title, "Warning!");
    EXPECT_EQ(messages[0].style, kMbOk | kMbCritical);
    // 66561 / 1024 = 65.0009765625, which is the size the text prints.
    EXPECT_EQ(messages[0].text,
              "Warning! The database for the folder \"/roms/\" has grown larger than 65kb, and is "
              "at 65.0009765625kb at the moment.\r\n\r\nEither you have a huge number of roms, or "
              "you've found a bug in Zephyrdeck's database class.\r\n\r\nIf the database size "
              "continutes to grow without you adding more roms to the folder, please send me an "
              "email!");
  }
  // A database that could not be loaded has no size to warn about.
  db.SetPath("/elsewhere/");
  db.Load();
  // No file exists for "/elsewhere/", so there is no size to compare.
  db.WarnIfGrownBeyond(0);
  EXPECT_TRUE(host.TakeMessages().empty());
}

TEST_F(DatabaseTest, AnotherFormatIsReportedDeletedAndReplacedByOneFreshRecord) {
  db.SetPath("/roms/");
  std::string path = db.GetDbFilename("/roms/");
  // A header whose version text differs is another format, whatever follows it.
  test::WriteFile(path, "Zephyrdeck database file v0.5" + Zeros(600));
  db.Load();
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Warning! This database was saved with a different file format, which i can't "
            "read!\r\n\r\nI have to overwrite the database. This means that any screenshots, and "
            "media will loose associations with their relevant listitems.\r\n\r\nIf you want to "
            "back up the database folder, do so before clicking the OK button!");
  EXPECT_EQ(messages[0].style, kMbOk | kMbCritical);
  EXPECT_EQ(messages[0].title, "Zephyrdeck");
  EXPECT_EQ(db.numItems(), 1);
  // The replacement record is a default ItemRecord. The unreadable file has already been deleted.
  EXPECT_EQ(db.Items()[0], ItemRecord{});
  EXPECT_FALSE(std::filesystem::exists(path));
  // The fresh record is blank: the next save compacts it away and writes an empty list.
  db.Save();
  // Save compacts first. A single blank record is removed, and the empty list reports -1.
  EXPECT_EQ(db.numItems(), -1);

  // Letter case of the header does not matter.
  test::WriteFile(path, HandMadeFile("", 0, HandMadeRecord("A", "a.smc", 0)));
  std::string upper = test::ReadFile(path);
  // The 29 bytes are the header text. Upper-casing them must still match.
  for (size_t i = 0; i < 29; ++i) upper[i] = static_cast<char>(std::toupper(upper[i]));
  test::WriteFile(path, upper);
  db.Load();
  EXPECT_EQ(db.numItems(), 1);
}

TEST_F(DatabaseTest, ACutFileLoadsItsWholeRecordsAndSaysSo) {
  std::string three = HandMadeRecord("A", "a.smc", 0) + HandMadeRecord("B", "b.smc", 0) +
                      HandMadeRecord("C", "c.smc", 0);
  std::string whole = HandMadeFile("", 2, three);
  struct Case {
    const char* name;
    std::string bytes;
    int loaded;
    const char* counts;
  } cases[] = {
      {"inside the third record", whole.substr(0, whole.size() - 5), 2, "2 of its 3 records"},
      {"inside the header", whole.substr(0, 300), -1, "ends before its first record"},
      {"empty file", "", -1, "ends before its first record"},
      {"count larger than the records", HandMadeFile("", 30000, three), 3, "3 of its 30001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.File("cut.zddata");
    test::WriteFile(path, c.bytes);
    db.Load(path);
    EXPECT_EQ(db.numItems(), c.loaded);
    auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find(c.counts), std::string::npos) << messages[0].text;
    EXPECT_NE(messages[0].text.find(path), std::string::npos);
    // Unlike a file of another format, a cut file stays on disk unchanged.
    EXPECT_EQ(test::ReadFile(path), c.bytes);  // nothing is deleted
  }
}

TEST_F(DatabaseTest, MissingFilesAndEmptyPathsLoadNothing) {
  db.Load();  // no path: nothing happens
  EXPECT_EQ(db.numItems(), -1);
  db.AddItemIndirect();
  // Save needs either a path or an explicit file name. With neither, the temporary folder stays
  // empty.
  db.Save();  // no path and no forced name: nothing is written
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  db.SetPath("/roms/");
  db.Load();
  EXPECT_EQ(db.numItems(), -1);
  EXPECT_EQ(db.SearchString(), "");
}

TEST_F(DatabaseTest, ASaveThatFailsKeepsTheOldFile) {
  db.SetPath("/roms/");
  ItemRecord a = Item("A", "a.smc");
  db.AddItem(a);
  db.Save();
  std::string saved = test::ReadFile(db.GetDbFilename("/roms/"));
  // A file size limit below the new file's size makes the write fail half-way.
  ItemRecord b = Item(std::string(2000, 'B'), "b.smc");
  db.AddItem(b);
  // Past the size limit the kernel sends SIGXFSZ, whose default action ends the process. Ignoring
  // it makes the write fail with an error instead, which Save turns into ZdError.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit limited = before;
  // 1024 bytes is enough for the header but not for the 2000-character rom name, so the write
  // stops partway.
  limited.rlim_cur = 1024;
  setrlimit(RLIMIT_FSIZE, &limited);
  EXPECT_THROW(db.Save(), ZdError);
  // The limit is restored before anything else writes a file.
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(test::ReadFile(db.GetDbFilename("/roms/")), saved);
  // One entry in "Db" means the failed save left no temporary file behind, and the old file was
  // kept.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Folder() + "Db"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(DatabaseTest, CompactionFillsBlankRecordsFromTheEnd) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // "" is a blank record
    std::vector<std::string> after;
  } cases[] = {
      {"only the last is set", {"", "", "", "d"}, {"d"}},
      {"every record blank", {"", ""}, {}},
      {"blanks in between", {"a", "", "c", "", "e", "f"}, {"a", "f", "c", "e"}},
      {"nothing blank", {"a", "b"}, {"a", "b"}},
  };
  auto filesOf = [](const clsZdFileDatabase& list) {
    std::vector<std::string> files;
    for (const ItemRecord& r : list.Items()) files.push_back(r.FileName);
    return files;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clsZdFileDatabase list(state);
    // AddItemIndirect returns the new record's index, and the empty file names leave those records
    // blank.
    for (const std::string& file : c.files) list.SetItemFilename(list.AddItemIndirect(), file);
    list.CompactDB();
    EXPECT_EQ(filesOf(list), c.after);
    // A save compacts the list first, and the file holds what is left.
    clsZdFileDatabase saved(state);
    saved.SetPath("/home/ann/roms/compacted/");
    for (const std::string& file : c.files) saved.SetItemFilename(saved.AddItemIndirect(), file);
    saved.Save();
    EXPECT_EQ(filesOf(saved), c.after);
    clsZdFileDatabase loaded(state);
    loaded.SetPath(saved.Path());
    loaded.Load();
    EXPECT_EQ(filesOf(loaded), c.after);
  }
  // A record with only an arcade emulator is not blank.
  clsZdFileDatabase arcade(state);
  // Only the arcade emulator is set here. The record still counts as not blank, so it survives
  // compaction.
  arcade.SetItemArcadeEmu(arcade.AddItemIndirect(), "/usr/games/mame");
  arcade.CompactDB();
  EXPECT_EQ(arcade.numItems(), 1);
}

TEST_F(DatabaseTest, AddingAKnownFileReplacesItsRecord) {
  ItemRecord a = Item("Game", "game.smc");
  EXPECT_EQ(db.AddItem(a), 0);
  ItemRecord b = Item("Other", "other.smc");
  EXPECT_EQ(db.AddItem(b), 1);
  db.SetItemScreenShot(0, "/pics/game.png");
  db.SetItemEmuNum(0, 2);
  // The file name matches "game.smc" regardless of case, so record 0 is replaced in place.
  // kKeepNumber for the group and the emulator keeps the old values, and the empty screenshot
  // keeps the stored path.
  ItemRecord again = Item("Game (E)", "GAME.SMC", kKeepNumber);
  again.EmuNum = kKeepNumber;
  EXPECT_EQ(db.AddItem(again), 0);
  EXPECT_EQ(db.numItems(), 2);
  EXPECT_EQ(db.GetItemRomName(0), "Game (E)");
  EXPECT_EQ(db.GetItemFilename(0), "GAME.SMC");
  EXPECT_EQ(db.GetItemGroupNum(0), 6);                   // kept
  EXPECT_EQ(db.GetItemEmuNum(0), 3);                     // kept
  EXPECT_EQ(db.GetItemScreenshot(0), "/pics/game.png");  // an empty argument keeps it
  // The search string takes the new file name's case.
  EXPECT_EQ(db.SearchString(), "|GAME.SMC/0|other.smc/1|");
  EXPECT_EQ(db.FindItem("game.smc"), 0);
}

TEST_F(DatabaseTest, OutOfRangeNumbersAreIgnored) {
  ItemRecord a = Item("Game", "game.smc");
  db.AddItem(a);
  // With one record, indices -1 and 1 are both out of range. Setters change nothing, and getters
  // return empty or zero values, except GetItemGroupNum for kKeepNumber.
  for (int number : {-1, 1, kKeepNumber}) {
    SCOPED_TRACE(number);
    db.SetItemRomName(number, "x");
    db.SetItemIconNum(number, 5);
    db.SetItemFilename(number, "x");
    EXPECT_EQ(db.GetItemRomName(number), "");
    EXPECT_EQ(db.GetItemIconNum(number), 0);
    EXPECT_EQ(db.GetItemEmuNum(number), 0);
    EXPECT_EQ(db.GetItemGroupNum(number), number == kKeepNumber ? 11 : 0);
  }
  EXPECT_EQ(db.GetItemRomName(0), "Game");
}

TEST_F(DatabaseTest, AReloadAfterResetGivesBackWhatTheUserSet) {
  db.SetPath("/roms/");
  ItemRecord a = Item("Typed name", "game.smc");
  db.AddItem(a);
  ItemRecord b = Item("B", "b.smc");
  db.AddItem(b);
  db.SetItemScreenShot(0, "/pics/game.png");
  db.SetItemSoundPath(0, "/snd/game.ogg");
  db.SetItemSoundLoops(0, 3);
  db.SetItemExtraHTML(0, "<i>x</i>");
  db.SetItemEmuNum(0, 1);
  db.SetItemIconPath(1, "/icons/b.png");
  db.Save();

  // ResetDB deletes the file and empties the list, but keeps the old records aside. A later
  // AddItem of a known file name takes its user-set fields back from them.
  db.ResetDB();
  EXPECT_TRUE(db.IsPreserved());
  EXPECT_EQ(db.numItems(), -1);
  EXPECT_FALSE(std::filesystem::exists(db.GetDbFilename("/roms/")));
  EXPECT_EQ(db.PreservedSearchString(), "|game.smc/0|b.smc/1|");

  ItemRecord scanned = Item("Name From Header", "game.smc", 6);
  scanned.IconNum = 30;
  // The scanned record is rewritten with the preserved name, media, HTML and emulator. The scan's
  // icon number 30 is still what the list stores.
  EXPECT_EQ(db.AddItem(scanned), 0);
  EXPECT_EQ(scanned.RomName, "Typed name");
  EXPECT_EQ(scanned.ScreenShotPath, "/pics/game.png");
  EXPECT_EQ(scanned.SoundPath, "/snd/game.ogg");
  EXPECT_EQ(scanned.SoundLoops, 3);
  EXPECT_EQ(scanned.ExtraHTML, "<i>x</i>");
  EXPECT_EQ(scanned.EmuNum, 1);
  EXPECT_EQ(scanned.IconPath, "n19");  // a built-in icon follows the scan
  EXPECT_EQ(db.GetItemIconNum(0), 30);
  EXPECT_EQ(db.GetItemRomName(0), "Typed name");

  ItemRecord other = Item("B", "b.smc");
  db.AddItem(other);
  // An icon path the user set wins over the scan's built-in icon.
  EXPECT_EQ(other.IconPath, "/icons/b.png");  // a picture the user chose stays
  EXPECT_EQ(db.GetItemIconPath(1), "/icons/b.png");

  // Once the preserved records are freed, their search string is empty again.
  db.FreePreserved();
  EXPECT_FALSE(db.IsPreserved());
  EXPECT_EQ(db.PreservedSearchString(), "");
}

}  // namespace
}  // namespace zd
