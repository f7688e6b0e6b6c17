// zdtool archive, run as a user runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ArchiveBuilders.h"
#include "DamagedZip.h"
#include "RunZdtool.h"
#include "TempDir.h"

namespace zd {
namespace {

using test::RunZdtool;

TEST(ToolArchive, PrintsNamesWithControlCharactersEscaped) {
  test::TempDir folder;
  // The C1 name is split after \xC2\x9B because a hex escape takes every hex digit that follows,
  // so "31" would otherwise join it.
  test::WriteFile(folder.File("names.zip"), test::BuildZip({{"plain name;1.txt", ""},
                                                            {"esc\x1B[2J\x1B]0;title\x07.bin", ""},
                                                            {"csi\xC2\x9B"
                                                             "31m.bin",
                                                             ""},
                                                            {"line\nbreak", ""}}));
  struct Case {
    std::string arguments;
    int exitCode;
    std::string out;
  };
  const Case cases[] = {
      {"archive '" + folder.File("names.zip") + "'", 0,
       "plain name;1.txt\n"
       "esc\\x1b[2J\\x1b]0;title\\x07.bin\n"
       "csi\\u009b31m.bin\n"
       "line\\nbreak\n"},
      {"archive '" + test::TestData("archives/lhasa-badterm.lzh") + "'", 0,
       "/tmp/\\x1b]2;malicious\\x07\\n\n"},
      {"archive '" + folder.File("notes.txt") + "'", 0, "-None-\n"},
      {"archive '" + folder.File("missing.zip") + "'", 1, ""},
      {"archive", 2, ""},
  };
  // RunZdtool takes one command string, so each path in the cases is wrapped in single quotes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const test::ToolRun run = RunZdtool(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(ToolArchive, ADamagedZipIsToldOnStandardError) {
  test::TempDir folder;
  test::WriteFile(folder.File("cut.zip"), test::ZipCutInsideItsFirstMember("game.smc"));
  test::WriteFile(folder.File("whole.zip"), test::BuildZip({{"game.smc", "rom"}}));
  struct Case {
    const char* file;
    std::string err;
  };
  const Case cases[] = {
      {"cut.zip", "*This archive is damaged, so the list may be incomplete!\n"},
      {"whole.zip", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The damage warning goes only to standard error; standard output and the exit code are the
    // same for both files, since the cut zip still names game.smc.
    const test::ToolRun run = test::RunZdtoolArgs({"archive", folder.File(c.file)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "game.smc\n");
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
}  // namespace zd
