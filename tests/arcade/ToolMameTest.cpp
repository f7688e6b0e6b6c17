// zdtool mame list and zdtool mame scan, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "MameTestSupport.h"
#include "RunZdtool.h"
#include "TempDir.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// The listing's header line is skipped. A control byte prints as \x1b and a tab as \t, a
// description keeps its inner quotes, and ab_device does not appear. A listing with no games, a
// missing listing or a missing program ends with 1; missing words or an unknown subcommand end
// with 2.
TEST(ToolMame, ListFromAListingFile) {
  test::TempDir dir;
  test::WriteFile(dir.File("list.txt"),
                  "Name:             Description:\r\n005               \"005\"\r\n"
                  "bad\x1b[31m \"Esc\tName\"\r\ncc10              \"Chess Challenger \"10\"\"\r\n"
                  "qsound            \"QSound\"\r\nab_device \"A Device\"\r\n");
  test::WriteFile(dir.File("empty.txt"), "Name:             Description:\n");
  struct Case {
    std::vector<std::string> words;
    int exitCode;
    std::string out;
  } cases[] = {
      {{"mame", "list", "--listing", dir.File("list.txt")},
       0,
       "005\t005\nbad\\x1b[31m\tEsc\\tName\ncc10\tChess Challenger \"10\"\nqsound\tQSound\n"},
      {{"mame", "list", "--listing", dir.File("empty.txt")}, 1, ""},
      {{"mame", "list", "--listing", dir.File("missing.txt")}, 1, ""},
      {{"mame", "list", "--listing"}, 2, ""},
      {{"mame", "list"}, 2, ""},
      {{"mame", "list", "/no/such/mame"}, 1, ""},
      {{"mame", "frobnicate"}, 2, ""},
      {{"mame"}, 2, ""},
  };
  for (const Case& c : cases) {
    // Traces with the third word, the listing or program, when there is one.
    SCOPED_TRACE(c.words.size() > 2 ? c.words[2] : c.words.back());
    const test::ToolRun run = test::RunZdtoolArgs(c.words);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(ToolMame, ListFromTheInstalledMame) {
  test::TempDir home;
  test::ScopedEnvironment homeVariable("HOME", home.Folder());
  // Found by name where Debian installs it, as setup and every start look.
  test::ScopedEnvironment programFolders("ZEPHYRDECK_PROGRAM_FOLDERS", "/usr/games");
  // The program is given by bare name and found through ZEPHYRDECK_PROGRAM_FOLDERS; qsound is
  // absent from the installed Mame's list.
  const test::ToolRun run = test::RunZdtoolArgs({"mame", "list", "mame"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, 8), "005\t005\n");
  EXPECT_NE(run.out.find("\npacman\tPac-Man (Midway)\n"), std::string::npos);
  EXPECT_EQ(run.out.find("\nqsound\t"), std::string::npos);
}

TEST(ToolMame, ScanListsTheGamesTheUserHas) {
  test::TempDir home;
  test::TempDir appDir;
  test::ScopedEnvironment homeVariable("HOME", home.Folder());
  // Sets are looked for under HOME/mame/roms, where a folder or a .zip each names a set.
  // PUCKMAN.ZIP matches puckman, and qsound gets no line. Lines are sorted by description.
  const std::string roms = home.Folder() + "mame/roms/";
  fs::create_directories(roms + "galaga");
  for (const char* set : {"pacman.zip", "qsound.zip", "PUCKMAN.ZIP"})
    test::WriteFile(roms + set, "");
  const std::string expected =
      "Galaga (Namco rev. B)\tgalaga\nPac-Man (Midway)\tpacman\nPuck Man (Japan set 1)\tpuckman\n";
  // Twice: Mame is asked the first time, the cache serves the second.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const test::ToolRun run =
        test::RunZdtoolArgs({"mame", "scan", test::kInstalledMame, "--home", appDir.Folder()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    // Both cache files exist after each pass.
    EXPECT_TRUE(fs::is_regular_file(appDir.Folder() + "Db/Mame.zdCache"));
    EXPECT_TRUE(fs::is_regular_file(appDir.Folder() + "Db/Mame.zdData"));
  }

  // A Mame that fails, with a rom set in its own folder's roms.
  const std::string notMame = appDir.Folder() + "notmame";
  // The script writes an error and exits 3, so asking this program for its games fails.
  test::WriteFile(notMame, "#!/bin/sh\necho 'not Mame at all' >&2\nexit 3\n");
  ::chmod(notMame.c_str(), 0755);
  fs::create_directories(appDir.Folder() + "roms");
  test::WriteFile(appDir.Folder() + "roms/pacman.zip", "");
  // otherApp holds no cache, so a failing program there leaves nothing to list.
  const std::string otherApp = appDir.Folder() + "other/";
  // With appDir's cache, games are still listed from it, but only the set found in the program's
  // own roms folder, pacman. A warning says the list is another Mame's, and the run ends with 1.
  struct Case {
    const char* name;
    std::vector<std::string> words;
    int exitCode;
    std::string errorPart;
    std::string out;
  } cases[] = {
      {"no cache", {"mame", "scan", notMame, "--home", otherApp}, 1, "not Mame at all", ""},
      // The installed Mame's list is shown, but it is not this Mame's.
      {"another Mame's cache",
       {"mame", "scan", notMame, "--home", appDir.Folder()},
       1,
       "not Mame at all\nzdtool mame: the games listed are the cache's, from another Mame",
       "Pac-Man (Midway)\tpacman\n"},
      {"no program",
       {"mame", "scan", "/no/such/mame", "--home", otherApp},
       1,
       "no such program",
       ""},
      {"usage", {"mame", "scan"}, 2, "usage", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::ToolRun run = test::RunZdtoolArgs(c.words);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // Each case checks only a part of stderr; the usage case needs just the word usage.
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    EXPECT_EQ(run.out, c.out);
  }
}

}  // namespace
}  // namespace zd
