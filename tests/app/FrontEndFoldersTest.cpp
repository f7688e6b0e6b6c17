#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "RunZdtool.h"
#include "TempDir.h"
#include "TestPaths.h"

namespace zd {
namespace {

// The front end started as a user starts it, asked where its folders are: without $HOME it
// must find the user's home in the password database, wherever it was started from.
TEST(FrontEndFolders, AStartWithoutHomeUsesThePasswordDatabasesHome) {
#ifndef ZD_ZEPHYRDECK_PATH
  GTEST_SKIP() << "the front end is not built";
#else
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  std::string home = user->pw_dir;
  if (home.back() != '/') home += '/';
  const std::string noVariables =
      "env -u HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u ZEPHYRDECK_HOME ";
  struct Case {
    const char* name;
    std::string prefix;
    std::string arguments;
    std::string expected;
  } cases[] = {
      {"no variables", noVariables, "",
       "Program folder: " + home + ".local/share/zephyrdeck/\nSettings for plug-ins: " + home +
           ".config/zd3x.ini\n"},
      {"a relative HOME counts for nothing", noVariables + "HOME=relative ", "",
       "Program folder: " + home + ".local/share/zephyrdeck/\nSettings for plug-ins: " + home +
           ".config/zd3x.ini\n"},
      {"XDG folders", noVariables + "XDG_CONFIG_HOME=/cfg XDG_DATA_HOME=/data ", "",
       "Program folder: /data/zephyrdeck/\nSettings for plug-ins: /cfg/zd3x.ini\n"},
      {"--home", noVariables, "--home /srv/zd",
       "Program folder: /srv/zd/\nSettings for plug-ins: " + home + ".config/zd3x.ini\n"},
  };
  test::TempDir startFolder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::ToolRun run =
        test::RunShellCommand("cd '" + startFolder.Folder() + "' && " + c.prefix + "'" +
                              ZD_ZEPHYRDECK_PATH + "' --print-folders " + c.arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, c.expected);
  }
  // Asking writes nothing, neither where it was started nor anywhere else it names.
  EXPECT_TRUE(std::filesystem::is_empty(startFolder.Folder()));
#endif
}

// A switch the program does not know is a mistake in the command line: the usage goes to
// standard error and the program does not start, whatever else the line holds.
TEST(FrontEndFolders, AnUnknownSwitchPrintsTheUsageAndEndsWithStatusTwo) {
#ifndef ZD_ZEPHYRDECK_PATH
  GTEST_SKIP() << "the front end is not built";
#else
  test::TempDir home;
  for (const char* arguments : {"--bogus", "/silent --Home x", "-x --print-folders"}) {
    SCOPED_TRACE(arguments);
    const test::ToolRun run = test::RunShellCommand(
        "QT_QPA_PLATFORM=offscreen '" + std::string(ZD_ZEPHYRDECK_PATH) + "' --home '" +
        home.Folder() + "' " + arguments + " 2>&1 >/dev/null");  // standard error only
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("unknown switch"), std::string::npos);
    EXPECT_NE(run.out.find("Usage: zephyrdeck"), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_empty(home.Folder())) << "nothing was started";
#endif
}

}  // namespace
}  // namespace zd
