/*
 * Drives zdtool's ini subcommand as a separate process through get, set and remove in the three
 * styles --style selects, and checks the printed values, exit statuses and the finished files'
 * bytes. Success ends with status 0, a file that cannot be read or written with 1, and a malformed
 * command line with 2 and the usage line on standard error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RunTool.h"
#include "TempDir.h"

namespace zd {
namespace {

using test::RunZdtoolWithoutShell;

TEST(ToolIni, GetsSetsAndRemovesInEveryStyle) {
  test::TempDir dir;
  const std::string ini = dir.File("plugin.ini");
  const std::string flat = dir.File("emu.cfg");
  const std::string options = dir.File("emu.opt");
  // The steps run in order on three shared files, and each get reads what earlier steps wrote.
  struct Step {
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;
  } steps[] = {
      {{"ini", "get", ini, "Information", "AppDir"}, 0, ""},  // missing file: nothing
      {{"ini", "set", ini, "Information", "AppDir", "/home/ann/zd/"}, 0, ""},
      {{"ini", "get", ini, "INFORMATION", "appdir"}, 0, "/home/ann/zd/\n"},
      {{"ini", "get", ini, "Information", "Missing"}, 0, "\n"},
      {{"ini", "set", flat, "", "speed", "2", "--style", "1"}, 0, ""},
      {{"ini", "get", "--style", "1", flat, "", "speed"}, 0, "2\n"},
      {{"ini", "set", options, "Video", "fullscreen", "", "--style", "2"}, 0, ""},
      {{"ini", "set", options, "Video", "vsync", "1", "--style", "2"}, 0, ""},
      {{"ini", "get", options, "Video", "fullscreen", "--style", "2"}, 0, "True\n"},
      {{"ini", "remove", options, "Video", "fullscreen"}, 0, ""},
      {{"ini", "get", options, "Video", "fullscreen", "--style", "2"}, 0, "\n"},
  };
  // A get on a missing file prints nothing, while a missing key in an existing file prints an
  // empty line; sections and keys match regardless of case.
  for (const Step& step : steps) {
    // The trace names the action and the word after it.
    SCOPED_TRACE(step.arguments[1] + " " + step.arguments[2]);
    test::ToolResult result = RunZdtoolWithoutShell(step.arguments);
    EXPECT_EQ(result.exitCode, step.exitCode) << result.err;
    EXPECT_EQ(result.out, step.out);
  }
  // The ini style writes a section header and CRLF line ends.
  EXPECT_EQ(test::ReadFile(ini), "[Information]\r\nAppDir=/home/ann/zd/\r\n");
  // Style 1 has no sections and writes "key = value".
  EXPECT_EQ(test::ReadFile(flat), "speed = 2\r\n");
  // Style 2 writes "-key value"; a key set empty reads back as True, and the remove without
  // --style still took fullscreen out of this file.
  EXPECT_EQ(test::ReadFile(options), "\r\n\r\n[Video]\r\n-vsync 1\r\n");
}

TEST(ToolIni, UsageErrorsPrintTheUsageLineAndExit2) {
  // Each line is a usage error: too few words, --style without a value, a style of 3 or of a
  // non-number, --style given to remove, or the unknown action delete.
  const std::vector<std::vector<std::string>> wrong = {
      {"ini"},
      {"ini", "get", "f", "s"},
      {"ini", "set", "f", "s", "k"},
      {"ini", "get", "f", "s", "k", "--style"},
      {"ini", "get", "f", "s", "k", "--style", "3"},
      {"ini", "get", "f", "s", "k", "--style", "x"},
      {"ini", "remove", "f", "s", "k", "--style", "2"},
      {"ini", "delete", "f", "s", "k"},
  };
  for (const auto& arguments : wrong) {
    std::string line;
    for (const auto& word : arguments) line += word + " ";
    SCOPED_TRACE(line);
    test::ToolResult result = RunZdtoolWithoutShell(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // rfind from position 0 tests that the message begins with the usage line.
    EXPECT_EQ(result.err.rfind("usage: zdtool ini ", 0), 0u) << result.err;
  }
}

TEST(ToolIni, FailuresExit1AndLeaveTheFolderAlone) {
  test::TempDir dir;
  // A folder where the file should be makes both reading and writing fail.
  std::filesystem::create_directory(dir.File("folder.ini"));
  test::ToolResult get = RunZdtoolWithoutShell({"ini", "get", dir.File("folder.ini"), "A", "k"});
  EXPECT_EQ(get.exitCode, 1);
  EXPECT_NE(get.err.find("folder"), std::string::npos);
  test::ToolResult set =
      RunZdtoolWithoutShell({"ini", "set", dir.File("folder.ini"), "A", "k", "1"});
  EXPECT_EQ(set.exitCode, 1);
  EXPECT_NE(set.err.find("Windows config write failed! Error: "), std::string::npos);
  test::ToolResult flat =
      RunZdtoolWithoutShell({"ini", "set", dir.File("folder.ini"), "", "k", "1", "--style", "1"});
  EXPECT_EQ(flat.exitCode, 1);
  // The failed writes leave the folder in place rather than putting a file there.
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.ini")));
}

}  // namespace
}  // namespace zd
