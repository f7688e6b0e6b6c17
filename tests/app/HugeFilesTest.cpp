// Files of gigabytes given where the program expects a database, a setup table, a sound scheme
// or a settings file: each reader looks at the header and the size first and reads no further
// than its records reach. The files are sparse, so they cost no disk space; what the test
// watches is the process's peak memory, which reading such a file whole would raise by
// gigabytes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "RunTool.h"
#include "Sanitizers.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "arcade/modMameListing.h"
#include "browser/modDatabaseFile.h"
#include "emulators/modSetupData.h"
#include "emulators/modSetupFiles.h"
#include "launch/modZdConfigFile.h"
#include "shell/AppState.h"
#include "shell/RecordReader.h"
#include "shell/ZdError.h"
#include "shell/clsCfgWriter.h"
#include "shell/modReplaceFile.h"
#include "sound/SoundSchemeFile.h"

namespace zd {
namespace {

constexpr off_t kHugeSize = off_t{2} << 30;  // 2 GiB
constexpr long kMostGrowthKb = 64 * 1024;    // far below the file, above any reader's buffers

long PeakResidentKb() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// `start` followed by zero bytes up to 2 GiB, without writing them.
void WriteHugeFile(const std::string& path, const std::string& start) {
  test::WriteFile(path, start);
  ASSERT_EQ(::truncate(path.c_str(), kHugeSize), 0);
}

ItemRecord OneItem() {
  ItemRecord item;
  item.RomName = "Alpha";
  item.FileName = "alpha.smc";
  item.GroupNum = 6;
  return item;
}

TEST(HugeFilesTest, EachReaderChecksHeaderAndSizeBeforeReadingMore) {
  struct Row {
    const char* name;
    std::string fileName;
    std::string start;  // the bytes in front of the zeros
    // Reads the file and checks what came of it.
    std::function<void(AppState&, test::ScriptedHost&, const std::string&)> readAndCheck;
  };
  const Row rows[] = {
      {"a database of another format", "_-x-.zddata", "not a database",
       [](AppState&, test::ScriptedHost&, const std::string& path) {
         EXPECT_FALSE(DecodeDatabaseFile(RecordReader::FromFile(path)).headerMatches);
       }},
      {"a database whose one record is followed by zeros", "_-y-.zddata",
       EncodeDatabaseFile("/roms/", {OneItem()}).Bytes(),
       [](AppState&, test::ScriptedHost&, const std::string& path) {
         DatabaseFileContents contents = DecodeDatabaseFile(RecordReader::FromFile(path));
         EXPECT_TRUE(contents.headerMatches);
         EXPECT_FALSE(contents.cut);
         ASSERT_EQ(contents.records.size(), 1u);
         EXPECT_EQ(contents.records[0].FileName, "alpha.smc");
       }},
      {"a sound scheme of another format", "Sounds.zdData", "not a scheme",
       [](AppState&, test::ScriptedHost&, const std::string& path) {
         EXPECT_FALSE(ReadSoundSchemeFile(path).headerMatches);
       }},
      {"a groups table whose records are zeros", kGroupsFileName, "",
       [](AppState& state, test::ScriptedHost&, const std::string&) {
         SetupTables tables = ReadSetupTables(state, false);
         EXPECT_EQ(tables.groups[6].ShortName, "snes");  // built-in groups filled in
       }},
      {"an emulators table of another format", kEmulatorsFileName, "Something else entirely",
       [](AppState& state, test::ScriptedHost& host, const std::string&) {
         ReadSetupTables(state, false);
         std::vector<test::RecordedMessage> shown = host.TakeMessages();
         ASSERT_EQ(shown.size(), 1u);
         EXPECT_NE(shown[0].text.find("another version"), std::string::npos);
       }},
      {"a settings file", "Zephyrdeck.ini", "[Preferences]\r\nLast Mode=1\r\n",
       [](AppState& state, test::ScriptedHost& host, const std::string& path) {
         clsCfgWriter writer(state);
         writer.FileName = path;
         writer.Header = "Preferences";
         writer.KeyName = "Last Mode";
         writer.KeyData = "kept from before";
         writer.GetData();
         EXPECT_EQ(writer.KeyData, "");
         writer.KeyData = "4";
         EXPECT_FALSE(writer.WriteData());
         std::vector<test::RecordedMessage> shown = host.TakeMessages();
         ASSERT_EQ(shown.size(), 2u);
         EXPECT_EQ(shown[0].text, SettingsFileTooLargeText(path));
         EXPECT_NE(shown[0].text.find(path), std::string::npos);
         EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(kHugeSize));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::TempDir dir;
    test::ScriptedHost host;
    AppState state(host);
    state.appDir = dir.Folder();
    const std::string path = dir.File(row.fileName);
    WriteHugeFile(path, row.start);
    const long before = PeakResidentKb();
    row.readAndCheck(state, host, path);
    EXPECT_LT(PeakResidentKb() - before, kMostGrowthKb);
  }
}

TEST(HugeFilesTest, ASettingsFileJustAtTheLimitIsStillRead) {
  test::TempDir dir;
  test::ScriptedHost host;
  AppState state(host);
  const std::string path = dir.File("big.ini");
  std::string text = "[Big]\r\nKey=value\r\n";
  text.resize(static_cast<size_t>(kLargestSettingsFile), ';');
  test::WriteFile(path, text);
  EXPECT_EQ(ReadSettingsFileIfPresent(path)->size(), text.size());
  test::WriteFile(path, text + ";");
  EXPECT_THROW(ReadSettingsFileIfPresent(path), ZdError);
  EXPECT_FALSE(ReadSettingsFileIfPresent(dir.File("missing.ini")).has_value());
}

// zdtool's readers of configuration files and Mame listings, run under an address-space cap far
// below the file's size: a reader that took the file whole could not even ask for the room.
TEST(HugeFilesTest, ZdtoolReadsHugeFilesUnderAMemoryCap) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "the address space cannot be limited under ASan";
  test::TempDir dir;
  const std::string zdconfig = dir.File("rom.zdconfig");
  WriteHugeFile(zdconfig,
                EncodeZdConfig({{"chkSound", RecordVariant::Boolean(true), "", "-sound"}}).Bytes());
  const std::string profile = dir.File("emu.htm");
  test::WriteFile(profile, "<html><!--\n[Zephyrdeck Info]\nName=Emu\nMode=1\n-->\n</html>\n");
  const std::string listing = dir.File("mameroms.txt");
  WriteHugeFile(listing, "Name:             Description:\n005               \"005\"\n");
  struct Row {
    const char* name;
    std::vector<std::string> words;
    int exitCode;
    std::string out;
    std::string errPart;  // "" when nothing is said
  };
  const Row rows[] = {
      {"zdconfig",
       {"zdconfig", zdconfig},
       0,
       "Index\tName\tType\tValue\tOptionText\n0\tchkSound\t11\tTrue\t-sound\n",
       ""},
      {"params", {"params", profile, zdconfig}, 0, "-sound\n", ""},
      {"mame list", {"mame", "list", "--listing", listing}, 1, "", listing + " is larger than"},
  };
  constexpr long kCapBytes = 512L << 20;  // a quarter of the file
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> words{"--as=" + std::to_string(kCapBytes), "--", ZD_ZDTOOL_PATH};
    words.insert(words.end(), row.words.begin(), row.words.end());
    const test::ToolResult run = test::RunProgram("/usr/bin/prlimit", words);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    EXPECT_EQ(run.out, row.out);
    if (row.errPart.empty())
      EXPECT_EQ(run.err, "");
    else
      EXPECT_NE(run.err.find(row.errPart), std::string::npos) << run.err;
  }
}

// A Mame listing of just the largest size is still read; one byte more is refused unread.
TEST(HugeFilesTest, AMameListingJustAtTheLimitIsStillRead) {
  test::TempDir dir;
  const std::string listing = dir.File("mameroms.txt");
  test::WriteFile(listing, "Name:             Description:\n005               \"005\"\n");
  ASSERT_EQ(::truncate(listing.c_str(), kLargestMameListing), 0);
  const test::ToolResult read = test::RunZdtoolWithoutShell({"mame", "list", "--listing", listing});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  EXPECT_EQ(read.out, "005\t005\n");
  ASSERT_EQ(::truncate(listing.c_str(), kLargestMameListing + 1), 0);
  const test::ToolResult refused =
      test::RunZdtoolWithoutShell({"mame", "list", "--listing", listing});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "zdtool mame: The Mame listing " + listing +
                " is larger than 64 MiB, far more than Mame lists. It was not read.\n");
}

}  // namespace
}  // namespace zd
