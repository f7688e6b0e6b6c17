// zdtool scan, run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "RomBuilders.h"
#include "RunZdtool.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/FileGroups.h"
#include "browser/clsZdFileDatabase.h"
#include "browser/modRomImages.h"
#include "emulators/modSetupFiles.h"
#include "shell/AppState.h"

namespace zd {
namespace {

TEST(ToolScan, PrintsTheRowsAndKeepsTheFoldersDatabase) {
  test::TempDir home, roms;
  test::WriteFile(roms.File("zelda.smc"), BuildSnesImage({.title = "THE HIDDEN VALLEY"}));
  std::filesystem::create_directory(roms.Path() / "Sub");
  const std::string arguments = "scan '" + roms.Folder() + "' --home '" + home.Folder() + "'";

  test::ToolRun first = test::RunZdtool(arguments);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.out, "The hidden valley\tzelda.smc\t32768\tsnes\nSub\tSub\t\tfolder\n");

  // The name the user gave in the front end is what the next scan prints.
  test::ScriptedHost host;
  AppState state(host);
  state.appDir = home.Folder();
  clsZdFileDatabase database(state);
  database.SetPath(roms.Folder());
  database.Load();
  ASSERT_EQ(database.numItems(), 1);
  database.SetItemRomName(0, "My favourite");
  database.Save();
  EXPECT_EQ(test::RunZdtool(arguments).out,
            "My favourite\tzelda.smc\t32768\tsnes\nSub\tSub\t\tfolder\n");
}

TEST(ToolScan, CommandLineMistakesAndEmptyFolders) {
  test::TempDir home, roms, empty;
  test::WriteFile(roms.File("esc\x1B[2J.nes"), "rom");
  struct Case {
    std::string arguments;
    int exitCode;
    std::string out;
  } cases[] = {
      {"scan", 2, ""},
      {"scan '" + roms.Folder() + "' --home", 2, ""},
      {"scan a b", 2, ""},
      {"scan '" + empty.Folder() + "' --home '" + home.Folder() + "'", 0, ""},
      // A folder that cannot be read is a failure, not an empty folder.
      {"scan '" + empty.Folder() + "missing' --home '" + home.Folder() + "'", 1, ""},
      {"scan '" + roms.File("esc\x1B[2J.nes") + "' --home '" + home.Folder() + "'", 1, ""},
      {"scan '" + roms.Folder() + "' --home '" + home.Folder() + "'", 0,
       "Esc\\x1b[2j\tesc\\x1b[2J.nes\t3\tnes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    test::ToolRun run = test::RunZdtool(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(ToolScan, EveryColumnIsEscapedEvenTheGroupNameFromTheSetupData) {
  test::TempDir home, roms;
  test::WriteFile(roms.File("Tank.nes"), "rom");
  std::vector<EmuGroup> groups = BuiltInGroupTable();
  groups[4].ShortName =
      "n\x1B]0;owned\x07"
      "es";  // "\x07es" would read as one escape
  EncodeGroupsFile(groups).SaveTo(home.File(kGroupsFileName));
  test::ToolRun run =
      test::RunZdtool("scan '" + roms.Folder() + "' --home '" + home.Folder() + "'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "Tank\tTank.nes\t3\tn\\x1b]0;owned\\x07es\n");
}

}  // namespace
}  // namespace zd
