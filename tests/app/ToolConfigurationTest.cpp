/*
 * Runs zdtool's zdconfig and params subcommands as separate processes on files written by
 * EncodeZdConfig, and checks the exact standard output, standard error, exit status and whether
 * the emulator's config file changed. The fixture gives each params test an emulator profile whose
 * ConfigPath points at emu.cfg in the test's folder, and a settings file holding kChoices.
 */
#include <gtest/gtest.h>

#include "RunTool.h"
#include "TempDir.h"
#include "launch/modZdConfigFile.h"

namespace zd {
namespace {

using test::ReadFile;
using test::RunZdtoolWithoutShell;
using test::WriteFile;

// The text with a tab tests the listing's escaping. The option text starting with a bar becomes a
// config entry rather than a command-line word. The unchecked chkLevel keeps "-level" out of the
// parameters.
const std::vector<SettingRecord> kChoices{
    {"chkFs", RecordVariant::Boolean(true), "", "|SDL.Fullscreen|1|0"},
    {"chkName", RecordVariant::Boolean(true), "", "-name"},
    {"txtName", RecordVariant::Text("Ann\tLee"), "", ""},
    {"chkLevel", RecordVariant::Boolean(false), "", "-level"},
    {"txtLevel", RecordVariant::Int16(3), "", ""},
};

TEST(ToolZdconfig, ListsTheRecords) {
  test::TempDir dir;
  WriteFile(dir.File("rom.zdconfig"), EncodeZdConfig(kChoices).Bytes());
  test::ToolResult result = RunZdtoolWithoutShell({"zdconfig", dir.File("rom.zdconfig")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The tab inside the value is printed as a backslash and t, so the columns stay tab-separated.
  EXPECT_EQ(result.out,
            "Index\tName\tType\tValue\tOptionText\n"
            "0\tchkFs\t11\tTrue\t|SDL.Fullscreen|1|0\n"
            "1\tchkName\t11\tTrue\t-name\n"
            "2\ttxtName\t8\tAnn\\tLee\t\n"
            "3\tchkLevel\t11\tFalse\t-level\n"
            "4\ttxtLevel\t2\t3\t\n");
}

TEST(ToolZdconfig, ADamagedFileListsWhatIsWholeAndFails) {
  test::TempDir dir;
  const std::string bytes = EncodeZdConfig(kChoices).Bytes();
  // Cutting the last 4 bytes damages the fifth record only.
  WriteFile(dir.File("rom.zdconfig"), bytes.substr(0, bytes.size() - 4));
  test::ToolResult result = RunZdtoolWithoutShell({"zdconfig", dir.File("rom.zdconfig")});
  EXPECT_EQ(result.exitCode, 1);
  // Five lines: the header line and the four whole records.
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 5);
  EXPECT_EQ(result.err, "zdtool: " + dir.File("rom.zdconfig") +
                            " is damaged (record 5 of 5: Input past end of file)\n");
}

class ToolParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ConfigPath's %emupath% is filled from the --emupath that Params passes, which is the test's
    // folder.
    WriteFile(dir.File("emu.htm"),
              "<html><!--\n[Zephyrdeck Info]\nName=Emu\nMode=3\nConfigPath=%emupath%emu.cfg\n"
              "ConfigStyle=1\n-->\n</html>\n");
    WriteFile(dir.File("rom.zdconfig"), EncodeZdConfig(kChoices).Bytes());
  }
  test::ToolResult Params(std::vector<std::string> extra) {
    std::vector<std::string> words{"params", dir.File("emu.htm"), dir.File("rom.zdconfig"),
                                   "--emupath", dir.Folder()};
    words.insert(words.end(), extra.begin(), extra.end());
    return RunZdtoolWithoutShell(words);
  }
  test::TempDir dir;
};

TEST_F(ToolParamsTest, ShowsTheParametersAndEntriesAndWritesOnlyWhenAsked) {
  WriteFile(dir.File("emu.cfg"), "SDL.Fullscreen = 0\nSDL.Sound = 1\n");
  test::ToolResult shown = Params({});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  // The command line comes first; each config entry follows as file, an empty field, key and
  // value. The checked chkFs gives 1 from "|SDL.Fullscreen|1|0".
  EXPECT_EQ(shown.out, "-name \"Ann\tLee\"\n" + dir.File("emu.cfg") + "\t\tSDL.Fullscreen\t1\n");
  // Without --write the file keeps its bytes.
  EXPECT_EQ(ReadFile(dir.File("emu.cfg")), "SDL.Fullscreen = 0\nSDL.Sound = 1\n");

  test::ToolResult written = Params({"--write"});
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(written.out, shown.out);
  // Only the fullscreen line changes; SDL.Sound stays as it was.
  EXPECT_EQ(ReadFile(dir.File("emu.cfg")), "SDL.Fullscreen = 1\nSDL.Sound = 1\n");
}

TEST_F(ToolParamsTest, RefusalsGoToStandardErrorWithExitStatusOne) {
  // emu.cfg is not yet written in this test, so --write is refused and the file is not created.
  test::ToolResult missing = Params({"--write"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err,
            "zdtool: " + dir.File("emu.cfg") + " does not exist, so nothing is written into it.\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("emu.cfg")));

  std::vector<SettingRecord> quoted = kChoices;
  quoted[2].Value = RecordVariant::Text("say \"hi\"");
  WriteFile(dir.File("rom.zdconfig"), EncodeZdConfig(quoted).Bytes());
  // An existing empty emu.cfg leaves the quote as the only cause of refusal.
  WriteFile(dir.File("emu.cfg"), "");
  test::ToolResult refused = Params({});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "zdtool: The value of txtName holds a double quote, which no command line can pass; "
            "it is left out.\n");

  // Leaving out the settings file is a usage error, with status 2.
  EXPECT_EQ(RunZdtoolWithoutShell({"params", dir.File("emu.htm")}).exitCode, 2);
}

}  // namespace
}  // namespace zd
