// zdtool setup, run as a user runs it.
#include <gtest/gtest.h>

#include "RunZdtool.h"
#include "TempDir.h"
#include "emulators/modSetupFiles.h"

namespace zd {
namespace {

TEST(ToolSetup, PrintsGroupsEmulatorsPluginsAndArchiversWithoutChangingFiles) {
  test::TempDir home;
  // Twenty-one group lists. Only group 6 gets an emulator, Snes9x in slot 0, which is the
  // "6\t0\t..." line expected below.
  std::vector<EmulatorList> lists(21);
  lists[6].Emulators[0] = {"Snes9x", "/usr/games/snes9x", "snes9x", "%rom%", ""};
  ArchiverTable archivers;
  archivers.ProgramPaths[kArchiverRar] = "/usr/bin/unrar";
  EncodeEmulatorsFile(lists, archivers).SaveTo(home.File("Emulators.zdData"));
  Plugin plugin;
  plugin.Name = "Keys";
  plugin.Group = 6;
  EncodePluginsFile({plugin}).SaveTo(home.File("Plugins.zdData"));

  // The folder is quoted because RunZdtool takes the whole command as one string.
  test::ToolRun run = test::RunZdtool("setup '" + home.Folder() + "'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("[groups]\nGroup\tName\tShortName\t"), std::string::npos);
  EXPECT_NE(run.out.find("\n6\tSuper Nintendo Entertainment System\tsnes\t smc swc fig sfc 1 078 "
                         "058 \tTrue\tn19\tn19\t19\t-3\t-3\tFalse\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("\n6\t0\tTrue\tSnes9x\t/usr/games/snes9x\tsnes9x\t%rom%\t\n"),
            std::string::npos);
  // The plugin's line carries its name Keys and its group 6.
  EXPECT_NE(run.out.find("\n0\tKeys\t\t6\t"), std::string::npos);
  EXPECT_NE(run.out.find("\nRAR\t/usr/bin/unrar\t\n"), std::string::npos);

  // A setup file of another version is reported, not deleted.
  test::WriteFile(home.File("Emulators.zdData"), "Zephyrdeck Setup data file v0.1");
  run = test::RunZdtool("setup '" + home.Folder() + "'");
  EXPECT_EQ(test::ReadFile(home.File("Emulators.zdData")), "Zephyrdeck Setup data file v0.1");
  // Without a folder argument, setup exits with code 2.
  EXPECT_EQ(test::RunZdtool("setup").exitCode, 2);
}

}  // namespace
}  // namespace zd
