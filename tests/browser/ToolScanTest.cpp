// zdtool scan, run as a user runs it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "RomBuilders.h"
#include "RunTool.h"
#include "RunZdtool.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "TestPaths.h"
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

TEST(ToolScan, ANameThatIsNotUtf8PrintsTheSameOnEveryScan) {
  // Its bytes read as Windows-1252, as the database's texts do, on the first scan and on the
  // one that takes the name from the database.
  test::TempDir home, roms;
  test::WriteFile(roms.File("Bad\xFF\xFEname.nes"), "rom");
  const std::string arguments = "scan '" + roms.Folder() + "' --home '" + home.Folder() + "'";
  for (const char* scan : {"first", "from the database"}) {
    SCOPED_TRACE(scan);
    const test::ToolRun run = test::RunZdtool(arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Bad\xC3\xBF\xC3\xBEname\tBad\xC3\xBF\xC3\xBEname.nes\t3\tnes\n");
  }
}

// The folder's database as a save leaves it, and the names in its folder besides it.
struct DatabaseFolder {
  std::string file, bytes;
  std::vector<std::string> others;
};

DatabaseFolder ReadDatabaseFolder(const test::TempDir& home, const test::TempDir& roms) {
  test::ScriptedHost host;
  AppState state(host);
  state.appDir = home.Folder();
  DatabaseFolder found;
  found.file = clsZdFileDatabase(state).GetDbFilename(roms.Folder());
  found.bytes = test::ReadFile(found.file);
  const std::filesystem::path file(found.file);
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    if (entry.path() != file) found.others.push_back(entry.path().filename().string());
  return found;
}

// A scan killed while it saved left its temporary file in Db/; a save that fails (here a file
// size limit, as a full disk would) keeps the old database whole, says why and fails the scan.
TEST(ToolScan, SavesClearKilledSavesLeftoversAndAFailedSaveFailsTheScan) {
  test::TempDir home, roms;
  test::WriteFile(roms.File("first.nes"), "rom");
  const std::vector<std::string> scan = {"scan", roms.Folder(), "--home", home.Folder()};
  ASSERT_EQ(test::RunZdtoolWithoutShell(scan).exitCode, 0);
  const DatabaseFolder first = ReadDatabaseFolder(home, roms);
  ASSERT_TRUE(first.others.empty());
  const std::filesystem::path file(first.file);
  const std::string leftover =
      (file.parent_path() / ("." + file.filename().string() + ".k1LLed")).string();
  test::WriteFile(leftover, std::string(65536, 'x'));
  std::filesystem::last_write_time(
      leftover, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

  test::WriteFile(roms.File("second.nes"), "rom");
  const test::ToolResult cleared = test::RunZdtoolWithoutShell(scan);
  EXPECT_EQ(cleared.exitCode, 0) << cleared.err;
  const DatabaseFolder second = ReadDatabaseFolder(home, roms);
  EXPECT_EQ(second.others, std::vector<std::string>{});
  EXPECT_GT(second.bytes.size(), first.bytes.size());

  for (int i = 0; i < 200; ++i)
    test::WriteFile(roms.File("more" + std::to_string(i) + ".nes"), "rom");
  // Four blocks of 512 bytes: room for the database of two roms, not for that of 202.
  std::string command = "trap '' XFSZ; ulimit -f 4; exec '" + std::string(ZD_ZDTOOL_PATH) + "'";
  for (const std::string& word : scan) command += " '" + word + "'";
  const test::ToolResult full = test::RunProgram("/bin/sh", {"-c", command});
  EXPECT_EQ(full.exitCode, 1) << full.err;
  EXPECT_NE(full.err.find("File too large"), std::string::npos) << full.err;
  const DatabaseFolder kept = ReadDatabaseFolder(home, roms);
  EXPECT_EQ(kept.bytes, second.bytes);
  EXPECT_EQ(kept.others, std::vector<std::string>{});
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
