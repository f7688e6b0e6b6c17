/*
 * Tests the decisions made at start. It covers parsing the switches and --home from the arguments,
 * reading the stored last mode, and keeping a start folder or skin pointer only if an existence
 * callback accepts it. It also covers deciding from today's date and the last recorded check
 * whether to ask the Saturday question.
 */
#include <gtest/gtest.h>

#include "shell/modStartup.h"

namespace zd {
namespace {

using namespace std::chrono;

// The table expects /silent and /lomem to be found in any letter case, even inside a longer
// argument such as "x/Silentium". A bare "silent" without a slash or dashes switches nothing on.
// The value of --home, whether given separately or after "=", never counts as a switch.
TEST(ParseCommandLine, FindsTheSwitchesAnywhereInAnyCase) {
  struct Case {
    std::vector<std::string> args;
    bool silent;
    bool lowMemory;
  } cases[] = {
      {{}, false, false},
      {{"/silent"}, true, false},
      {{"/SILENT"}, true, false},
      {{"x/Silentium"}, true, false},  // inside a longer word still counts
      {{"--silent"}, true, false},
      {{"/lomem", "/silent"}, true, true},
      {{"--lomem"}, false, true},
      {{"/LoMem"}, false, true},
      {{"silent"}, false, false},
      {{"--home", "/data/silent/lomem"}, false, false},  // a folder name switches nothing on
      {{"--home=/x/silent", "/lomem"}, false, true},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& a : c.args) trace += a + " ";
    SCOPED_TRACE(trace);
    CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.silent, c.silent);
    EXPECT_EQ(line.lowMemory, c.lowMemory);
    EXPECT_EQ(line.error, "");
  }
}

TEST(ParseCommandLine, ReadsHomeHelpAndVersion) {
  CommandLine line = ParseCommandLine({"--home", "/srv/zd", "--version"});
  EXPECT_EQ(line.home, "/srv/zd");
  EXPECT_TRUE(line.version);
  EXPECT_FALSE(line.help);
  EXPECT_EQ(ParseCommandLine({"--home=/a b"}).home, "/a b");
  EXPECT_TRUE(ParseCommandLine({"-h"}).help);
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  // --home with no value, given either way, must set an error rather than an empty home.
  EXPECT_NE(ParseCommandLine({"--home"}).error, "");
  EXPECT_NE(ParseCommandLine({"--home="}).error, "");
}

TEST(ParseCommandLine, UnknownSwitchesAreAnErrorThatNamesThem) {
  // The error names the first unknown argument exactly as typed. "--homer" is unknown, and
  // "--Silent" is reported although "/SILENT" is accepted. An argument that follows --home is its
  // value, and a lone "-" is not an error.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown switch --bogus"},
      {{"/silent", "-x"}, "unknown switch -x"},
      {{"--home", "/a", "--Silent"}, "unknown switch --Silent"},
      {{"--homer", "/a"}, "unknown switch --homer"},
      {{"--home", "-dash-folder"}, ""},  // the value of --home is a folder, not a switch
      {{"-"}, ""},
      {{"/SILENT", "--lomem", "-h"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
  }
}

// Only "2" and "4", with surrounding spaces trimmed, give those modes. Every other text, including
// "3", "0", "42", "-2" and "2x", gives 1. LastModeText writes 0 as "1".
TEST(ParseLastMode, OnlyTwoAndFourLeaveNormalMode) {
  struct Case {
    const char* text;
    int mode;
  } cases[] = {{"1", 1},      {"2", 2},  {"4", 4},  {"3", 1},   {"0", 1}, {"", 1},
               {"arcade", 1}, {"-2", 1}, {"42", 1}, {" 4 ", 4}, {"2x", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseLastMode(c.text), c.mode);
  }
  EXPECT_EQ(LastModeText(0), "1");
  EXPECT_EQ(LastModeText(4), "4");
}

TEST(StartFolder, ForgetsAFolderThatIsGone) {
  // The callback stands in for a folder-existence check. A folder it rejects is replaced by an
  // empty string, and an empty folder stays empty.
  auto onlyRoms = [](const std::string& path) { return path == "/home/ann/roms/"; };
  EXPECT_EQ(StartFolder("/home/ann/roms/", onlyRoms), "/home/ann/roms/");
  EXPECT_EQ(StartFolder("/home/ann/deleted/", onlyRoms), "");
  EXPECT_EQ(StartFolder("", onlyRoms), "");
}

TEST(ResolveSkinPointer, FallsBackToTheProgramFoldersVisuals) {
  // A skin file that exists is split into its folder and file name. A missing file or an empty
  // value falls back to Visuals.ini in the program folder passed in.
  auto exists = [](const std::string& path) { return path == "/zd/Skins/Blue/Blue.skn"; };
  struct Case {
    const char* value;
    const char* folder;
    const char* file;
  } cases[] = {
      {"/zd/Skins/Blue/Blue.skn", "/zd/Skins/Blue/", "Blue.skn"},
      {"/zd/Skins/Gone/Gone.skn", "/zd/", "Visuals.ini"},
      {"", "/zd/", "Visuals.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SkinPointer pointer = ResolveSkinPointer(c.value, "/zd/", exists);
    EXPECT_EQ(pointer.folder, c.folder);
    EXPECT_EQ(pointer.fileName, c.file);
  }
}

TEST(DecideSaturdayQuestion, AsksAtMostOnceASaturdayAndAlwaysRecordsTheDate) {
  const year_month_day saturday = 2026y / December / 12d;
  const year_month_day friday = 2026y / December / 11d;
  ASSERT_EQ(weekday(sys_days(saturday)), Saturday);
  // The date text is month-day-year with zero-padded month and day. 6 March 2027 gives
  // "03-06-2027".
  EXPECT_EQ(CheckDateText(saturday), "12-12-2026");
  EXPECT_EQ(CheckDateText(2027y / March / 6d), "03-06-2027");

  struct Case {
    const char* name;
    year_month_day today;
    const char* lastCheck;
    bool ask;
    bool record;
  } cases[] = {
      {"first start on a Saturday", saturday, "", true, true},
      {"last Saturday recorded", saturday, "12-05-2026", true, true},
      {"already asked today", saturday, "12-12-2026", false, true},
      {"not a Saturday", friday, "", false, false},
  };
  // The question is asked on a Saturday only when the recorded check is not today, as with a date
  // a week old. The date is recorded on every Saturday, even when the question was already asked,
  // and never on other days.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaturdayDecision decision = DecideSaturdayQuestion(c.today, c.lastCheck);
    EXPECT_EQ(decision.ask, c.ask);
    EXPECT_EQ(decision.recordDate, c.record);
  }
}

}  // namespace
}  // namespace zd
