// zdtool db, run as a user runs it.
#include <gtest/gtest.h>

#include "RunZdtool.h"
#include "TempDir.h"
#include "browser/modDatabaseFile.h"

namespace zd {
namespace {

TEST(ToolDatabase, PrintsEveryRecordUnderAHeaderLine) {
  test::TempDir dir;
  ItemRecord game;
  game.RomName = "Tab\there";
  game.FileName = "game.smc";
  game.GroupNum = 6;
  game.EmuNum = -1;
  // Two records: one with a tab inside its rom name, a group and an emulator number of -1, and one
  // left at defaults, so the output shows both a filled and an empty row.
  EncodeDatabaseFile("/roms/", {game, ItemRecord{}}).SaveTo(dir.File("list.zddata"));
  std::string whole = test::ReadFile(dir.File("list.zddata"));
  // The file is cut by its last byte. The tool still prints the first record before exiting with
  // 1.
  test::WriteFile(dir.File("cut.zddata"), whole.substr(0, whole.size() - 1));
  test::WriteFile(dir.File("other.zddata"), "not a database");

  const std::string header =
      "Index\tRomName\tFileName\tIconPath\tSmallIconPath\tScreenShotPath\tSoundPath\tSoundLoops\t"
      "IconNum\tGroupNum\tEmuNum\tExtraHTML\tMisc\tArcadeProfile\tArcadeEmu\tArcadeParamOrder\n";
  // The tab inside the rom name prints as backslash-t so it cannot split a column. Empty texts
  // print as nothing.
  const std::string first = "0\tTab\\there\tgame.smc\t\t\t\t\t0\t0\t6\t-1\t\t\t\t\t\n";
  struct Case {
    std::string file;
    int exitCode;
    std::string out;
  } cases[] = {
      {"list.zddata", 0, header + first + "1\t\t\t\t\t\t\t0\t0\t0\t0\t\t\t\t\t\n"},
      {"cut.zddata", 1, header + first},
      {"other.zddata", 1, ""},
      {"missing.zddata", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::ToolRun run = test::RunZdtool("db '" + dir.File(c.file) + "'");
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
  }
}

}  // namespace
}  // namespace zd
