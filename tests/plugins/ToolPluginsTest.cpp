// zdtool plugins: identification from the command line, and --save as setup's OK.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RunZdtool.h"
#include "SamplePlugin.h"
#include "TempDir.h"
#include "TestPaths.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// "zdtool plugins home" prints a tab-separated table with a header line and names left-out
// plug-ins on stderr. Without --save it writes no Plugins.zdData.
TEST(ToolPluginsTest, IdentifiesPrintsAndSavesAsSetupDoes) {
  test::TempDir dir;
  const std::string home = dir.Folder() + "home/";
  const std::string plugins = home + "Plugins/";
  fs::create_directories(plugins);
  ::setenv("ZD_ZDTOOL", ZD_ZDTOOL_PATH, 1);
  test::SamplePluginAnswers keys;
  keys.name = "Keys";
  test::WriteExecutable(plugins + "keys", test::SamplePluginScript(keys));
  test::WriteExecutable(plugins + "mute", test::SamplePluginScript({}));
  test::WriteFile(home + "Plugins.ini", "[Keys]\r\nEmulators=|emu0|=True;\r\nMisc=m\r\n");

  const std::string table =
      "Index\tName\tProgramPath\tGroup\tAuthor\tVersion\tComments\tEmulatorSwitches\tMisc\n"
      "0\tKeys\t" +
      plugins + "keys\t6\tAnn\t1.0\tTests the protocol\t|emu0|=True;\tm\n";
  // "mute" has no name, so it is left out, and only "Keys" gets row 0. Its group 6 comes from the
  // default "snes" answer.
  test::ToolRun run = test::RunZdtoolArgs({"plugins", home});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, table);
  EXPECT_NE(run.err.find("left out:\n\nmute"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(home + "Plugins.zdData"));

  run = test::RunZdtoolArgs({"plugins", home, "--save"});
  EXPECT_EQ(run.exitCode, 0);
  // What was saved is what setup reads back.
  const test::ToolRun setup = test::RunZdtoolArgs({"setup", home});
  EXPECT_NE(setup.out.find("[plugins]\n" + table + "\n"), std::string::npos);

  // With no plug-in left, OK removes the table's file.
  fs::remove(plugins + "keys");
  fs::remove(plugins + "mute");
  run = test::RunZdtoolArgs({"plugins", home, "--save"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(fs::exists(home + "Plugins.zdData"));

  // Without a folder argument, the tool exits with code 2.
  EXPECT_EQ(test::RunZdtoolArgs({"plugins"}).exitCode, 2);
}

}  // namespace
}  // namespace zd
