// zdtool history and zdtool favourite, run as a user runs them, on a real store.
#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "RunZdtool.h"
#include "history/PlayTexts.h"

namespace zd {
namespace {

using test::LaunchOf;
using test::RunZdtoolArgs;
using test::TempDir;
using test::ToolRun;
using test::WriteRom;

// a plays 3900 and then 60 seconds, 3960 in total, shown as "1 h 06 min"; b's 59 seconds round
// down to "0 min". Each text line ends with plays, time, favourite, name and path, separated by
// tabs. The quoted name is printed as is in the text output and escaped in the JSON.
TEST(ToolHistory, ListsTheRecentRomsWithTheirPlaysAndTimes) {
  TempDir dir;
  const std::string a = WriteRom(dir, "a.smc", 1);
  const std::string b = WriteRom(dir, "b \"quoted\".smc", 2);
  {
    HistoryStore store(dir.File(kHistoryFileName));
    store.RecordLaunch(LaunchOf(a, 1000, 3600 + 5 * 60));
    store.RecordLaunch(LaunchOf(a, 2000, 60));
    store.RecordLaunch(LaunchOf(b, 3000, 59));
  }
  const ToolRun text = RunZdtoolArgs({"history", dir.Path().string()});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  const std::string lineB = "\t1\t0 min\tno\tRom b \"quoted\".smc\t" + b + "\n";
  const std::string lineA = "\t2\t1 h 06 min\tno\tRom a.smc\t" + a + "\n";
  ASSERT_NE(text.out.find(lineB), std::string::npos) << text.out;
  ASSERT_NE(text.out.find(lineA), std::string::npos) << text.out;
  EXPECT_LT(text.out.find(lineB), text.out.find(lineA)) << "the most recent first";

  const ToolRun json = RunZdtoolArgs({"history", dir.Path().string(), "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find("\"name\": \"Rom b \\\"quoted\\\".smc\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"playCount\": 2, \"secondsPlayed\": 3960, \"lastPlayed\": 2000"),
            std::string::npos)
      << json.out;
  EXPECT_EQ(json.out.front(), '[');
}

// After each command, the home folder's favourites are listed. Adding a missing file fails with 1
// and leaves fav.gb listed, an unknown subcommand gives 2, and a home folder that does not exist
// gives 1.
TEST(ToolHistory, FavouritesAreAddedListedAndRemoved) {
  TempDir dir;
  const std::string home = dir.Path().string();
  const std::string rom = WriteRom(dir, "fav.gb", 5);
  struct Step {
    std::vector<std::string> words;
    int exitCode;
    bool listed;
  };
  const Step steps[] = {
      {{"favourite", home, "add", rom}, 0, true},
      {{"favourite", home, "add", dir.File("missing.gb")}, 1, true},
      {{"favourite", home, "remove", rom}, 0, false},
      {{"favourite", home, "sort"}, 2, false},
      {{"favourite", dir.File("no folder"), "list"}, 1, false},
  };
  for (const Step& step : steps) {
    // words[2] is the subcommand, used to name each step in failure messages.
    SCOPED_TRACE(step.words[2]);
    const ToolRun run = RunZdtoolArgs(step.words);
    EXPECT_EQ(run.exitCode, step.exitCode) << run.err;
    const ToolRun list = RunZdtoolArgs({"favourite", home, "list"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out.find("\tyes\tfav.gb\t" + rom + "\n") != std::string::npos, step.listed)
        << list.out;
  }
  EXPECT_NE(
      RunZdtoolArgs({"favourite", home, "add", dir.File("missing.gb")}).err.find("missing.gb"),
      std::string::npos);
}

// A damaged store does not fail the command: the tool exits 0 and reports on stderr the name the
// file was set aside under.
TEST(ToolHistory, ADamagedStoreIsNamedWithTheNameItWasSetAsideUnder) {
  TempDir dir;
  test::WriteFile(dir.File(kHistoryFileName), "not a store");
  const ToolRun run = RunZdtoolArgs({"history", dir.Path().string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("The play history " + dir.File(kHistoryFileName) +
                         " could not be read; it was set aside as " + dir.File("History.damaged-")),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("and a new one was started."), std::string::npos) << run.err;
}

// Play time counts whole minutes only, and a negative time is shown as 0 min.
TEST(PlayTexts, PlayTimeAndLastPlayedReadAsWords) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  for (const Case& each :
       {Case{0, "0 min"}, Case{59, "0 min"}, Case{45 * 60, "45 min"}, Case{3600, "1 h 00 min"},
        Case{2 * 3600 + 5 * 60 + 30, "2 h 05 min"}, Case{-5, "0 min"}}) {
    SCOPED_TRACE(each.seconds);
    EXPECT_EQ(FormatPlayTime(each.seconds), each.text);
  }
  std::tm noon{};
  noon.tm_year = 2024 - 1900;
  noon.tm_mon = 2;
  noon.tm_mday = 31;
  noon.tm_hour = 0;
  noon.tm_min = 30;
  // -1 lets mktime decide whether daylight saving applies. now is half past midnight local time,
  // so one hour earlier falls on the previous day.
  noon.tm_isdst = -1;
  const std::int64_t now = std::mktime(&noon);  // 2024-03-31 00:30, local time
  EXPECT_EQ(FormatLastPlayed(now - 10 * 60, now), "today");
  EXPECT_EQ(FormatLastPlayed(now - 3600, now), "yesterday");
  EXPECT_EQ(FormatLastPlayed(now - 2 * 86400, now), "2024-03-29");
  // A time of 0 is shown as never played.
  EXPECT_EQ(FormatLastPlayed(0, now), "never");
}

}  // namespace
}  // namespace zd
