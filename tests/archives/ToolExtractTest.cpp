// zdtool extract and zdtool archiver, run as a user runs them.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>

#include "ArchiveBuilders.h"
#include "DamagedZip.h"
#include "ExtractionFixtures.h"
#include "RunTool.h"
#include "RunZdtool.h"
#include "TempDir.h"
#include "TestPaths.h"

namespace zd {
namespace {

using test::RunZdtoolArgs;
using test::WrittenMember;

TEST(ToolExtract, WritesPrintsAndExitsAsTheOutcomeSays) {
  test::TempDir folder;
  const std::string home = folder.File("home");
  const std::string out = folder.File("out");
  test::WriteFile(folder.File("set.zip"),
                  test::WriteArchive("zip", {{"a.bin", "new"}, {"../evil", "x"}}));
  test::WriteFile(folder.File("locked.zip"), test::WriteArchive("zip", {{"one.bin", "1"}}, "pw"));
  test::WriteFile(folder.File("plain.zip"), test::WriteArchive("zip", {{"a.bin", "new"}}));
  struct Case {
    std::vector<std::string> words;
    int exitCode;
    std::string out;
    std::string err;
  };
  // The cases share the out folder and run in order: the --keep case finds the a.bin written by
  // the cases before it, and any member left out makes the exit code 1.
  const std::vector<Case> cases = {
      {{"extract", folder.File("set.zip"), out, "--home", home},
       1,
       "a.bin\n",
       "left out: ../evil: a \"..\" in the name would climb out of the folder\n"},
      // The existing file: overwritten, or kept with --keep.
      {{"extract", folder.File("plain.zip"), out, "--home", home}, 0, "a.bin\n", ""},
      {{"extract", folder.File("plain.zip"), out, "--home", home, "--keep"},
       1,
       "",
       "left out: a.bin: the file that was there is kept\n"},
      {{"extract", folder.File("locked.zip"), out, "--home", home, "--password", "pw"},
       0,
       "one.bin\n",
       ""},
      {{"extract", folder.File("locked.zip"), out, "--home", home, "--password", "bad"},
       1,
       "",
       "left out: one.bin: no password opened it\n"},
      {{"extract", folder.File("set.zip")}, 2, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.size() > 1 ? c.words[1] : c.words[0]);
    const test::ToolRun run = RunZdtoolArgs(c.words);
    // run.err is printed on a failed check to show why the exit code differs.
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    // The exit-2 case gives no output folder; its error text is not checked.
    if (c.exitCode != 2) {
      EXPECT_EQ(run.err, c.err);
    }
  }
  EXPECT_EQ(test::ReadFile(out + "/a.bin"), "new");
  // From out, "../evil" would land in the test folder itself, so this checks nothing was written
  // outside out.
  EXPECT_FALSE(std::filesystem::exists(folder.File("evil")));
}

TEST(ToolExtract, HostileZipsAreLeftOutAndTheExitSaysSo) {
  test::TempDir folder;
  const std::string home = folder.File("home");
  // Twenty members each 5,000 folders deep: a few hundred kilobytes that would make 100,000
  // folders.
  std::string deep;
  // Each level adds two bytes, so every name is over 10,000 bytes and 5,000 levels deep, far past
  // the 64-level limit the error names.
  for (int level = 0; level < 5000; ++level) deep += "d/";
  std::vector<WrittenMember> bomb;
  for (int i = 0; i < 20; ++i) bomb.push_back({deep + "m" + std::to_string(i), "x"});
  test::WriteFile(folder.File("deep.zip"), test::WriteArchive("zip", bomb));
  test::WriteFile(folder.File("shared.zip"),
                  test::BuildZipSharingOneHeader({"one.bin", "two.bin", "three.bin"}, "data"));
  test::WriteFile(folder.File("cut.zip"), test::ZipCutInsideItsFirstMember("game.bin"));
  struct Case {
    const char* archive;
    std::string errContains;
    size_t errLines;
  };
  const Case cases[] = {
      {"deep.zip", ": it lies more than 64 levels deep\n", 20},
      {"shared.zip", "left out: two.bin: it shares its data with another member\n", 3},
      {"cut.zip", "left out: game.bin: ", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    // A fresh output folder per archive lets the last check see only what that case wrote.
    const std::string out = folder.File(std::string("out-") + c.archive);
    const test::ToolRun run =
        RunZdtoolArgs({"extract", folder.File(c.archive), out, "--home", home});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "");
    // Only part of the error is matched; the line count fixes the number of messages, such as 20
    // for the 20 deep members.
    EXPECT_NE(run.err.find(c.errContains), std::string::npos) << run.err;
    EXPECT_EQ(static_cast<size_t>(std::count(run.err.begin(), run.err.end(), '\n')), c.errLines)
        << run.err;
    // No member of these archives is written: standard output is empty and the output folder holds
    // no path.
    EXPECT_TRUE(test::PathsUnder(out).empty());
  }
}

TEST(ToolExtract, TheArchiverTableIsSetAndUsed) {
  test::TempDir folder;
  const std::string home = folder.File("home");
  std::filesystem::create_directories(home);
  std::filesystem::copy_file(test::TestData("archives/test_read_format_lha_header1.lzh"),
                             folder.File("old.lzh"));
  // Without an LHA archiver the user is told where to set one.
  test::ToolRun run =
      RunZdtoolArgs({"extract", folder.File("old.lzh"), folder.File("out"), "--home", home});
  // Without an LHA entry in the archiver table the run fails with exit 1 and points to the Setup
  // page.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Choose the LHA program on the Archivers page of Setup."),
            std::string::npos)
      << run.err;

  // The arguments are the program folder, the format, the program to run and its arguments; setup
  // then prints the entry as one tab-separated line.
  EXPECT_EQ(RunZdtoolArgs({"archiver", home, "lha", "lha", "x"}).exitCode, 0);
  run = RunZdtoolArgs({"setup", home});
  EXPECT_NE(run.out.find("LHA\tlha\tx\n"), std::string::npos) << run.out;
  run = RunZdtoolArgs({"extract", folder.File("old.lzh"), folder.File("out"), "--home", home});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Folders are printed with a trailing slash, in archive order.
  EXPECT_EQ(run.out, "dir/\ndir2/\ndir2/symlink1\ndir2/symlink2\nfile1\nfile2\n");
  // An unknown format is refused with exit code 2.
  EXPECT_EQ(RunZdtoolArgs({"archiver", home, "zoo", "zoo"}).exitCode, 2);
}

// A program folder `home` whose ARJ archiver is arj with "x -y", and a folder "src" beside it.
bool SetUpArj(const test::TempDir& folder, const std::string& home) {
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(folder.File("src"));
  // When arj is not installed the table is left unset, and the callers' ASSERT_TRUE fails the test
  // instead of skipping it.
  return test::HaveProgram("arj") &&
         RunZdtoolArgs({"archiver", home, "arj", "arj", "x", "-y"}).exitCode == 0;
}

TEST(ToolExtract, ATerminatedRunEndsTheArchiverGroupAndLeavesNoPrivateFolder) {
  test::TempDir folder;
  const std::string home = folder.File("home");
  const std::string out = folder.File("out");
  ASSERT_TRUE(SetUpArj(folder, home));
  // arj goes round for ever on a member named "..\x".
  const std::string loop = folder.File("loop.arj");
  const std::string arj = test::ArjWithStoredName(folder.File("src"), "ab_x", "..\\x");
  ASSERT_FALSE(arj.empty());
  test::WriteFile(loop, arj);

  // The guard is checked at the end to have not fired, so the stop must come from the SIGTERM sent
  // below.
  test::RunawayGuard guard(loop, 30);
  bool terminated = false;
  test::RunOptions options;
  // Called while zdtool runs: once a process other than zdtool names the archive, the archiver has
  // started, and SIGTERM goes to zdtool rather than to it; the flag stops a second signal.
  options.whileRunning = [&](pid_t zdtool) {
    if (terminated) return;
    for (pid_t pid : test::ProcessesNaming(loop))
      if (pid != zdtool) terminated = ::kill(zdtool, SIGTERM) == 0;
  };
  const test::ToolResult run =
      test::RunProgram(ZD_ZDTOOL_PATH, {"extract", loop, out, "--home", home}, options);
  ASSERT_TRUE(terminated);
  // No process naming the archive may outlive zdtool, so zdtool must end the archiver it started.
  EXPECT_TRUE(test::ProcessesNaming(loop).empty());
  EXPECT_FALSE(guard.Fired());
  // zdtool reports the signal the shell way, 128 plus its number: 143 for SIGTERM's 15.
  EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.err;
  EXPECT_NE(run.err.find("Unpacking stopped: Zephyrdeck was asked to stop."), std::string::npos)
      << run.err;
  EXPECT_TRUE(test::PathsUnder(out).empty());
}

TEST(ToolExtract, ThePasswordOpensAnEncryptedArj) {
  test::TempDir folder;
  const std::string home = folder.File("home");
  const std::string out = folder.File("out");
  ASSERT_TRUE(SetUpArj(folder, home));
  test::WriteFile(folder.File("src/SECRET.TXT"), "secret data");
  // arj's -g switch garbles the member with the password "open".
  ASSERT_TRUE(test::RunIn(folder.File("src"), "arj a -gopen ../locked.arj SECRET.TXT"));
  struct Case {
    std::string password;
    int exitCode;
    std::string out;
  };
  // The wrong password runs first, so the file checked after the loop can only come from the right
  // one.
  const std::vector<Case> cases = {{"shut", 1, ""}, {"open", 0, "SECRET.TXT\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    const test::ToolRun run = RunZdtoolArgs(
        {"extract", folder.File("locked.arj"), out, "--home", home, "--password", c.password});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
  }
  EXPECT_EQ(test::ReadFile(out + "/SECRET.TXT"), "secret data");
}

TEST(ToolExtract, AMemberTheArchiverFailedOnReplacesNoFile) {
  ASSERT_TRUE(test::HaveProgram("lha"));
  test::TempDir folder;
  const std::string home = folder.File("home");
  const std::string out = folder.File("out");
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(out);
  ASSERT_EQ(RunZdtoolArgs({"archiver", home, "lha", "lha", "x"}).exitCode, 0);
  const std::string lzh =
      test::BuildLzh(0, {{"GOOD.TXT", "", "good"}, {"BIG.BIN", "", std::string(5000, 'b')}});
  // Cut off inside BIG.BIN: lha writes the 2,048 bytes it finds, which replace nothing.
  test::WriteFile(folder.File("cut.lzh"), lzh.substr(0, lzh.size() - 1 - (5000 - 2048)));
  // The file already there has the lower-case name the extraction prints.
  test::WriteFile(out + "/big.bin", "precious");
  const test::ToolRun run = RunZdtoolArgs({"extract", folder.File("cut.lzh"), out, "--home", home});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "good.txt\n");
  EXPECT_NE(run.err.find("left out: big.bin: the archiver reported it damaged\n"),
            std::string::npos)
      << run.err;
  // The partial file lha wrote must not have replaced it.
  EXPECT_EQ(test::ReadFile(out + "/big.bin"), "precious");
}

}  // namespace
}  // namespace zd
