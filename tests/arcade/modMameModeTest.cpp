// Mame mode: the rom folders Mame names, matching its games against them, and LoadMame with
// the installed Mame on a HOME of the test's own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <csignal>
#include <filesystem>

#include "../browser/RecordingRomListWindow.h"
#include "AllocationCount.h"
#include "MameTestSupport.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "arcade/modMameMode.h"
#include "arcade/modMameRomFolders.h"
#include "browser/modLoadedList.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

void Touch(const std::string& path) { test::WriteFile(path, ""); }

void WriteScript(const std::string& path, const std::string& body) {
  test::WriteFile(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
}

TEST(MameRomFoldersTest, RompathFromShowConfig) {
  struct Case {
    std::string name, text, rompath;
  } cases[] = {
      {"Debian's",
       "# CORE SEARCH PATH OPTIONS\nhomepath                  .\nrompath                   "
       "$HOME/mame/roms;/usr/share/games/mame/roms\nhashpath                  x\n",
       "$HOME/mame/roms;/usr/share/games/mame/roms"},
      {"CR LF and a quoted value", "rompath  \"/my roms;roms\"\r\nsamplepath x\r\n",
       "/my roms;roms"},
      {"no rompath", "samplepath x\nrompathx y\n", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RompathFromShowConfig(c.text), c.rompath);
  }
}

TEST(MameRomFoldersTest, RompathEntriesExpanded) {
  auto variable = [](const std::string& name) -> std::string {
    if (name == "HOME") return "/home/ann";
    if (name == "GAMES") return "/srv/games";
    return "";
  };
  struct Case {
    std::string rompath;
    std::vector<std::string> folders;
  } cases[] = {
      {"$HOME/mame/roms;/usr/share/games/mame/roms",
       {"/home/ann/mame/roms/", "/usr/share/games/mame/roms/"}},
      {"${GAMES}/mame;~/roms;~", {"/srv/games/mame/", "/home/ann/roms/", "/home/ann/"}},
      {"roms;./more", {"/opt/mame/roms/", "/opt/mame/./more/"}},
      {";;/a;", {"/a/"}},
      {"$UNSET/x;$/y;${OPEN", {"/x/", "/opt/mame/$/y/", "/opt/mame/${OPEN/"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rompath);
    EXPECT_EQ(ExpandRompath(c.rompath, "/opt/mame/", variable), c.folders);
  }
}

TEST(MameRomFoldersTest, EachRealFolderOnce) {
  test::TempDir dir;
  const std::string mame = dir.Folder() + "mame/";
  fs::create_directories(mame + "ROMS");
  fs::create_directories(mame + "roms");
  fs::create_directories(dir.Folder() + "shared");
  fs::create_symlink(dir.Folder() + "shared", dir.Folder() + "link");
  Touch(mame + "Roms");  // a file, not a folder
  std::vector<std::string> folders =
      MameRomFolders(mame, {mame + "roms/", dir.Folder() + "shared/", dir.Folder() + "link/",
                            dir.Folder() + "missing/", mame});
  std::sort(folders.begin() + 1, folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{mame, mame + "ROMS/", mame + "roms/",
                                               dir.Folder() + "shared/"}));
}

TEST(MameRomFoldersTest, MatchingAgainstTheRomSets) {
  test::TempDir dir;
  const std::string mame = dir.Folder() + "mame/";
  const std::string roms = mame + "roms/";
  fs::create_directories(roms + "galaga");
  fs::create_directories(mame + "dkong");
  Touch(roms + "PUCKMAN.ZIP");
  Touch(mame + "mspacman.zip");
  Touch(roms + "1942.7z");
  Touch(roms + "xpacman.zip");
  Touch(roms + "pacman2.zip");
  Touch(roms + "pacman.zip.bak");
  Touch(roms + "digdug");  // a file without the set's ending
  Touch(roms + "frogger.rar");
  fs::create_symlink(roms + "PUCKMAN.ZIP", roms + "bzone.zip");
  const std::vector<MameGame> games{
      {"1942", "1942"},
      {"bzone", "Battle Zone"},
      {"digdug", "Dig Dug"},
      {"dkong", "Donkey Kong"},
      {"frogger", "Frogger"},
      {"galaga", "Galaga"},
      {"mspacman", "Ms. Pac-Man"},
      {"pacman", "Pac-Man"},
      {"puckman", "Puck Man"},
  };
  const std::vector<size_t> listed = MatchMameGames(games, RomSetNames(MameRomFolders(mame, {})));
  std::vector<std::string> names;
  for (size_t index : listed) names.push_back(games[index].name);
  // A folder in either place, a zip or 7z in any case, a link to a zip; never a name inside
  // a longer one, a file without the ending, or another archive.
  EXPECT_EQ(names,
            (std::vector<std::string>{"1942", "bzone", "dkong", "galaga", "mspacman", "puckman"}));
}

// Games from a cache come in any order and letter case, and a set can lie in two places: each
// game whose set is there is listed once, in the order of the games.
TEST(MameRomFoldersTest, MatchingGamesInAnyOrderAndCase) {
  test::TempDir dir;
  const std::string one = dir.Folder() + "one/";
  const std::string two = dir.Folder() + "two/";
  fs::create_directories(one + "Galaga");
  fs::create_directories(two + "galaga");
  Touch(one + "aaa.zip");
  Touch(two + "AAA.7z");
  Touch(one + "pacman.zip");
  Touch(two + "zzz.zip");
  Touch(one + "mid.zip");
  struct Case {
    const char* name;
    std::vector<MameGame> games;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"sorted",
       {{"aaa", "A"}, {"galaga", "G"}, {"mid", "M"}, {"pacman", "P"}, {"zzz", "Z"}},
       {"aaa", "galaga", "mid", "pacman", "zzz"}},
      {"backwards",
       {{"zzz", "Z"}, {"pacman", "P"}, {"nope", "N"}, {"galaga", "G"}, {"aaa", "A"}},
       {"zzz", "pacman", "galaga", "aaa"}},
      {"capitals that sort before the small letters",
       {{"Mid", "M"}, {"PACMAN", "P"}, {"Zzz", "Z"}, {"aaa", "A"}, {"gAlAgA", "G"}, {"lost", "L"}},
       {"Mid", "PACMAN", "Zzz", "aaa", "gAlAgA"}},
      {"a game listed twice",
       {{"aaa", "A"}, {"aaa", "A2"}, {"mid", "M"}, {"mid", "M2"}},
       {"aaa", "aaa", "mid", "mid"}},
      {"names between and after the sets",
       {{"a", "1"}, {"mi", "2"}, {"midd", "3"}, {"zzzz", "4"}},
       {}},
  };
  const auto romSets = RomSetNames({one, two});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> listed;
    for (size_t index : MatchMameGames(c.games, romSets)) listed.push_back(c.games[index].name);
    EXPECT_EQ(listed, c.listed);
  }
}

// Set names of every shape and case in a folder: names alike but for their case, endings in any
// case, names that are no sets (an ending alone, other archives, a link to nothing, a pipe),
// names longer than a few words, high bytes beside the capitals' codes, and signs just outside
// the letters. Games match in ASCII letters of any case, never in accented letters.
TEST(MameRomFoldersTest, SetNamesOfEveryShape) {
  test::TempDir dir;
  const std::string folder = dir.Folder() + "roms/";
  fs::create_directories(folder + "PacMan");
  for (const char* name :
       {"Pacman.zip", "PACMAN.7z", "a.zip.zip", "b.ZiP", "c.7Z", ".zip", ".7z", "d.tar",
        "\xc3\x89"
        "clair.zip",
        "verylongsetnamebeyondsixteen.zip", "two words.zip", "x.7z.bak", ".hid.zip",
        "MiXeD8byt.zip", "exactly8.zip", "\xc1x.zip", "@[.zip"})
    Touch(folder + name);
  fs::create_symlink(dir.Folder() + "nowhere.zip", folder + "gone.zip");
  fs::create_directories(dir.Folder() + "elsewhere");
  fs::create_symlink(dir.Folder() + "elsewhere", folder + "linkdir");
  ASSERT_EQ(::mkfifo((folder + "pipe.zip").c_str(), 0644), 0);
  const std::vector<MameGame> games{
      {"pacman", ""},
      {"PACMAN", ""},
      {"a.zip", ""},
      {"a", ""},
      {"b", ""},
      {"c", ""},
      {"", ""},
      {".zip", ""},
      {"d", ""},
      {"d.tar", ""},
      {"\xc3\x89"
       "clair",
       ""},
      {"\xc3\x89"
       "CLAIR",
       ""},
      {"\xc3\xa9"
       "clair",
       ""},
      {"VeryLongSetNameBeyondSixteen", ""},
      {"verylongsetnamebeyondsixtee", ""},
      {"verylongsetnamebeyondsixteenx", ""},
      {"two words", ""},
      {"gone", ""},
      {"linkdir", ""},
      {"pipe", ""},
      {"x.7z", ""},
      {"x", ""},
      {".hid", ""},
      {"mixed8byt", ""},
      {"mixed8by", ""},
      {"EXACTLY8", ""},
      {"exactly", ""},
      {"exactly8x", ""},
      {"\xc1X", ""},
      {"\xe1x", ""},
      {"@[", ""},
      {"`{", ""},
  };
  std::vector<std::string> listed;
  for (size_t index : MatchMameGames(games, RomSetNames({folder})))
    listed.push_back(games[index].name);
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "pacman",
                        "PACMAN",
                        "a.zip",
                        "b",
                        "c",
                        "\xc3\x89"
                        "clair",
                        "\xc3\x89"
                        "CLAIR",
                        "VeryLongSetNameBeyondSixteen",
                        "two words",
                        "linkdir",
                        ".hid",
                        "mixed8byt",
                        "EXACTLY8",
                        "\xc1X",
                        "@[",
                    }));
}

// Reading a large folder's set names and matching a list against them makes no text of its own
// for each name.
TEST(MameRomFoldersTest, SetNamesReadWithoutATextEach) {
  test::TempDir dir;
  const std::string folder = dir.Folder() + "roms/";
  fs::create_directories(folder);
  constexpr size_t kSets = 2000;
  std::vector<MameGame> games;
  for (size_t i = 0; i < kSets; ++i) {
    const std::string name = "a_set_name_longer_than_sixteen_" + std::to_string(10000 + i);
    Touch(folder + name + ".zip");
    games.push_back({name, ""});
  }
  const MameGameList list(games);
  const test::AllocationCount allocations;
  const std::vector<size_t> listed = MatchMameGames(list, RomSetNames({folder}));
  const size_t made = allocations.Made();
  EXPECT_EQ(listed.size(), kSets);
  EXPECT_LT(made, kSets / 20);
}

// A Mame row shows the game's description and short name, the marker of no file size, the
// Mame picture and group, and the game's item; whatever the texts' lengths.
TEST(MameRowsTest, RowsOfTheGamesTexts) {
  test::ScriptedHost host;
  AppState state(host);
  clsZdFileDatabase database(state);
  const std::string longName = "a_short_name_over_sixteen_bytes";
  const std::string longDescription(300, 'D');
  const std::vector<MameGame> games{
      {"005", "005"}, {"Caps", ""}, {longName, longDescription}, {"q", "Quote \"q\" \xc2\xa3"}};
  const std::vector<RomListRow> rows = AddMameRows(database, games, {3, 0, 2, 1});
  const std::vector<RomListRow> expected{
      {"Quote \"q\" \xc2\xa3", "q", "-1", 12, 9, 0, "q", "", false, false},
      {"005", "005", "-1", 12, 9, 1, "005", "", false, false},
      {longDescription, longName, "-1", 12, 9, 2, longName, "", false, false},
      {"", "Caps", "-1", 12, 9, 3, "Caps", "", false, false},
  };
  EXPECT_EQ(rows, expected);
}

// Each listed game gets its item as AddItem gives it, whether the data file knew it or not.
TEST(MameRowsTest, ItemsAddedOrKeptAsAddItemLeavesThem) {
  test::ScriptedHost host;
  AppState state(host);
  const MameGame pacman{"pacman", "Pac-Man (Midway)"};
  ItemRecord stored;
  stored.RomName = "pacman";
  stored.FileName = "Pac-Man (Midway)";
  stored.IconNum = 23;
  stored.GroupNum = 9;
  stored.ScreenShotPath = "/pictures/pacman.png";
  ItemRecord storedOld = stored;
  storedOld.RomName = "pacmanold";
  storedOld.Misc = "left by an older list";
  storedOld.EmuNum = 2;
  struct Case {
    std::string name;
    std::vector<ItemRecord> before;
    int item;
  } cases[] = {
      {"new game", {}, 0},
      {"stored as it would be", {ItemRecord{}, stored}, 1},
      {"stored with other fields", {storedOld}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clsZdFileDatabase database(state);
    for (ItemRecord record : c.before) database.AddItem(record);
    const std::vector<RomListRow> rows = AddMameRows(database, {{"005", "005"}, pacman}, {1});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].tag, c.item);
    EXPECT_EQ(rows[0].text, "Pac-Man (Midway)");
    const ItemRecord& item = database.Items()[static_cast<size_t>(c.item)];
    EXPECT_EQ(item.RomName, "pacman");
    EXPECT_EQ(item.Misc, "");
    EXPECT_EQ(item.EmuNum, 0);
    EXPECT_EQ(item.IconNum, 23);
    EXPECT_EQ(item.GroupNum, 9);
    EXPECT_EQ(item.ScreenShotPath, c.before.empty() ? "" : "/pictures/pacman.png");
  }
}

// Entering Mame mode again finds every game's item, also one whose title starts a longer
// title followed by "/" ("PC" beside "PC/AT 5170"), so the data file does not grow an entry.
TEST(MameRowsTest, EnteringAgainAddsNoItem) {
  test::ScriptedHost host;
  AppState state(host);
  const std::vector<std::vector<MameGame>> lists = {
      {{"ibm5170", "PC/AT 5170"}, {"kaypropc", "PC"}},
      {{"a", "A|B"}, {"b", "B"}, {"c", "C/D/E"}, {"d", "C/D"}, {"e", "C"}},
      {{"kaypropc", "PC"}, {"pcat", "pc/at"}},
  };
  for (const std::vector<MameGame>& games : lists) {
    SCOPED_TRACE(games.front().description);
    std::vector<size_t> all(games.size());
    for (size_t i = 0; i < games.size(); ++i) all[i] = i;
    clsZdFileDatabase database(state);
    const std::vector<RomListRow> first = AddMameRows(database, games, all);
    const size_t items = database.Items().size();
    for (int entry = 0; entry < 3; ++entry) {
      const std::vector<RomListRow> again = AddMameRows(database, games, all);
      EXPECT_EQ(database.Items().size(), items);
      EXPECT_EQ(again, first);
    }
    for (const RomListRow& row : first)
      EXPECT_EQ(database.Items()[static_cast<size_t>(row.tag)].RomName, row.fileName);
  }
}

class LoadMameTest : public ::testing::Test {
 protected:
  LoadMameTest() : homeVariable("HOME", userHome.Folder()), state(host), list(state) {
    state.appDir = appDir.Folder();
    roms = userHome.Folder() + "mame/roms/";
    fs::create_directories(roms);
  }

  MameLoad Enter(const std::string& program = test::kInstalledMame) {
    window = {};
    return LoadMame(state, list, window, program);
  }
  // What switching to normal mode does with the list.
  void Leave() {
    SaveLoadedList(state, list);
    list.loaded = false;
    state.listMode = kListModeNormal;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const RomListRow& row : window.rows) captions.push_back(row.text);
    return captions;
  }

  test::TempDir userHome;
  test::TempDir appDir;
  test::ScopedEnvironment homeVariable;
  test::ScriptedHost host;
  AppState state;
  RomList list;
  test::RecordingRomListWindow window;
  std::string roms;
};

TEST_F(LoadMameTest, GamesOfTheInstalledMameMatchedAndTheirMediaKept) {
  Touch(roms + "pacman.zip");
  Touch(roms + "qsound.zip");
  Touch(roms + "PUCKMAN.ZIP");
  fs::create_directories(roms + "galaga");

  ASSERT_EQ(Enter(), MameLoad::Shown);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Galaga (Namco rev. B)", "Pac-Man (Midway)",
                                                  "Puck Man (Japan set 1)"}));
  ASSERT_EQ(window.rows.size(), 3u);
  const RomListRow& pacman = window.rows[1];
  EXPECT_EQ(pacman.fileName, "pacman");
  EXPECT_EQ(pacman.name, "pacman");
  EXPECT_EQ(pacman.sizeText, "-1");
  EXPECT_EQ(pacman.icon, 12);
  EXPECT_EQ(pacman.group, 9);
  EXPECT_EQ(list.database.GetItemRomName(pacman.tag), "pacman");
  EXPECT_EQ(list.database.GetItemFilename(pacman.tag), "Pac-Man (Midway)");
  EXPECT_EQ(list.database.GetItemIconNum(pacman.tag), 23);
  EXPECT_EQ(list.database.GetItemGroupNum(pacman.tag), 9);
  EXPECT_EQ(window.calls.front(), "disable");
  EXPECT_EQ(window.calls.back(), "select");
  EXPECT_EQ(host.statusTexts,
            (std::vector<std::string>{"Loading Mame index...", "Saving database...",
                                      "Reading filenames...", "Comparing filenames", "Done!"}));
  EXPECT_EQ(host.soundEvents, (std::vector<int>{4, 5}));
  EXPECT_EQ(state.listMode, kListModeMame);
  EXPECT_EQ(state.currentMameFile, appDir.Folder() + "Db/Mame.zdData");
  EXPECT_TRUE(fs::exists(appDir.Folder() + "Db/Mame.zdCache"));
  EXPECT_FALSE(fs::exists(appDir.Folder() + "Db/mameroms.txt"));
  EXPECT_FALSE(fs::exists(userHome.Folder() + ".mame"));

  // Media given to a game stay through leaving Mame mode and coming back.
  list.database.SetItemScreenShot(pacman.tag, "/pictures/pacman.png");
  list.database.SetItemSoundPath(pacman.tag, "/sounds/waka.ogg");
  Leave();
  fs::remove(roms + "PUCKMAN.ZIP");
  ASSERT_EQ(Enter(), MameLoad::Shown);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Galaga (Namco rev. B)", "Pac-Man (Midway)"}));
  const int tag = window.rows[1].tag;
  EXPECT_EQ(list.database.GetItemScreenshot(tag), "/pictures/pacman.png");
  EXPECT_EQ(list.database.GetItemSoundPath(tag), "/sounds/waka.ogg");
  // Puck Man's item stays in the data file though it is not listed.
  EXPECT_EQ(list.database.numItems(), 3);
}

// The cache decides whether Mame is asked: one from this Mame program is used as it is, one
// without a program or from another is rebuilt from Mame.
TEST_F(LoadMameTest, CacheUsedOnlyForTheSameMame) {
  Touch(roms + "pacman.zip");
  Touch(roms + "fakegame.zip");
  const std::string cacheFile = appDir.Folder() + "Db/Mame.zdCache";
  struct Case {
    std::string name;
    MameProgramStamp stamp;
    std::vector<std::string> captions;
  } cases[] = {
      {"same program", StampOfProgram(test::kInstalledMame), {"A Fake Game"}},
      {"no program noted", {}, {"Pac-Man (Midway)"}},
      {"another program", StampOfProgram("/bin/sh"), {"Pac-Man (Midway)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(appDir.Folder() + "Db");
    test::WriteFile(cacheFile, EncodeMameCache({{{"fakegame", "A Fake Game"}}, c.stamp}));
    ASSERT_EQ(Enter(), MameLoad::Shown);
    EXPECT_EQ(Captions(), c.captions);
    Leave();
  }
}

// The cache is written while the entry goes on: it is on the disk when the entry ends, and
// one that cannot be written is told once the games are listed, which stay listed as Mame's.
TEST_F(LoadMameTest, TheCacheIsWrittenByTheEntrysEndAndOneThatCannotBeIsTold) {
  Touch(roms + "pacman.zip");
  const std::string cacheFile = appDir.Folder() + "Db/Mame.zdCache";
  ASSERT_EQ(Enter(), MameLoad::Shown);
  const MameCacheRead written = DecodeMameCache(test::ReadFile(cacheFile));
  EXPECT_EQ(written.problem, MameCacheProblem::None);
  EXPECT_EQ(written.cache.program, StampOfProgram(test::kInstalledMame));
  EXPECT_EQ(EncodeMameCache(written.cache), test::ReadFile(cacheFile));
  bool pacmanCached = false;
  for (size_t i = 0; i < written.cache.games.size(); ++i)
    pacmanCached |= written.cache.games[i].name == "pacman";
  EXPECT_TRUE(pacmanCached);
  Leave();
  host.ExpectNoMoreMessages();

  // A disk that takes no file as large as the cache: the cache is read as before, and only
  // its write fails (the data file of one game is small enough).
  const struct rlimit unlimited = [] {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    return limit;
  }();
  struct rlimit small = unlimited;
  small.rlim_cur = 64 * 1024;
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  const MameLoad entered = Enter();
  ::setrlimit(RLIMIT_FSIZE, &unlimited);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(entered, MameLoad::Shown);
  EXPECT_EQ(Captions(), std::vector<std::string>{"Pac-Man (Midway)"});
  const auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find(cacheFile), std::string::npos) << messages[0].text;
  EXPECT_EQ(test::ReadFile(cacheFile), EncodeMameCache(written.cache));  // the old one whole
}

TEST_F(LoadMameTest, MissingProgramChangesNothing) {
  list.rows = {RomListRow{"kept", "kept.smc", "3", 1, 6, 0, "kept.smc", "", false, false}};
  state.listMode = kListModeNormal;
  for (const std::string& program :
       {std::string("/nowhere/mame"), std::string("no-such-mame"), std::string("")}) {
    SCOPED_TRACE(program);
    EXPECT_EQ(Enter(program), MameLoad::NoProgram);
    EXPECT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(state.listMode, kListModeNormal);
    EXPECT_TRUE(host.soundEvents.empty());
  }
}

TEST_F(LoadMameTest, BareProgramNameIsFound) {
  // Where Debian installs it, one of the folders setup and every start look in.
  test::ScopedEnvironment programFolders("ZEPHYRDECK_PROGRAM_FOLDERS", "/usr/games");
  Touch(roms + "pacman.zip");
  ASSERT_EQ(Enter("mame"), MameLoad::Shown);
  EXPECT_EQ(Captions(), std::vector<std::string>{"Pac-Man (Midway)"});
}

// A run that gives no list is told with how it ended and what it said; the list is empty.
TEST_F(LoadMameTest, RunWithoutGamesIsTold) {
  const std::string program = appDir.Folder() + "fakemame";
  WriteScript(program,
              "echo 'fakemame: error while loading shared libraries: libSDL2.so' >&2\nexit 127\n");
  Touch(roms + "pacman.zip");
  ASSERT_EQ(Enter(program), MameLoad::NoGameList);
  const auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Sorry, Mame gave Zephyrdeck no list of games.\r\n\r\n" + program +
                                  ": exit status 127.\r\n\r\nfakemame: error while loading "
                                  "shared libraries: libSDL2.so");
  EXPECT_TRUE(window.rows.empty());
  EXPECT_EQ(state.listMode, kListModeMame);
}

TEST(MameRunTest, RunPastItsLimitIsStopped) {
  test::TempDir dir;
  const std::string program = dir.Folder() + "slowmame";
  WriteScript(program, "echo started >&2\nexec sleep 30\n");
  MameRun run;
  run.program = program;
  run.argument = "-listfull";
  run.outputFile = dir.File("out.txt");
  run.errorFile = dir.File("err.txt");
  int events = 0;
  run.doEvents = [&events] { ++events; };
  run.limit = std::chrono::seconds(1);
  const MameRunResult result = RunMame(run);
  EXPECT_TRUE(result.stopped);
  EXPECT_GT(events, 0);
  EXPECT_EQ(result.errorOutput, "started");
  EXPECT_EQ(DescribeFailedMameRun(program, result),
            "Sorry, Mame gave Zephyrdeck no list of games.\r\n\r\n" + program +
                ": it was stopped after 1 s.\r\n\r\nstarted");
}

}  // namespace
}  // namespace zd
