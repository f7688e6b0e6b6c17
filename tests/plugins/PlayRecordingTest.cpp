// Launches go into the play history: the front end writes a launch's start and its end; after
// a hand-off the launcher program writes the end of the launch the front end started.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "PluginLaunchFixture.h"
#include "history/Sqlite.h"
#include "history/modPlayHistory.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::kRomName;

// Adds a play history store opened on the test's app folder and a recordPlay hook that writes each
// record to the store and also keeps a copy.
class PlayRecordingTest : public test::PluginLaunchFixture {
 public:
  PlayRecordingTest() {
    store = OpenPlayHistory(state);
    // The copies in told let tests count the calls: a start with no secondsPlayed, then an end
    // with them.
    hooks.recordPlay = [this](LaunchRecord& play) {
      RecordPlay(state, store.get(), play);
      told.push_back(play);
    };
  }
  // One column of the store's launches, one line a launch.
  std::string Launches(const std::string& columns) {
    sqlite::Connection connection(state.appDir + kHistoryFileName, 2000);
    sqlite::Statement rows(connection, ("SELECT " + columns + " FROM launches").c_str());
    std::string text;
    while (rows.Step()) {
      // The column count is the number of commas plus one, so "ticket, path, exit_status,
      // seconds_played IS NOT NULL" gives 4 columns; a column expression containing a comma would
      // break it.
      for (int column = 0;
           column < static_cast<int>(std::count(columns.begin(), columns.end(), ',')) + 1; ++column)
        text += (column ? "|" : "") + (rows.IsNull(column) ? "NULL" : rows.Text(column));
      text += "\n";
    }
    return text;
  }
  bool LogGets(const std::string& text) {
    // 1000 tries of 10 ms allow about ten seconds.
    for (int tries = 0; tries < 1000; ++tries) {
      if (Log().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  std::unique_ptr<HistoryStore> store;
  std::vector<LaunchRecord> told;
};

TEST_F(PlayRecordingTest, TheFrontEndWritesALaunchsStartAndItsEnd) {
  ::setenv("ZD_EXIT", "3", 1);
  const LaunchOutcome outcome = LaunchRom(state, hooks);
  EXPECT_TRUE(outcome.started);
  // One launch gives two calls sharing one ticket: the start, then the end with seconds played and
  // ZD_EXIT's status 3.
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].ticket, told[1].ticket);
  EXPECT_FALSE(told[0].secondsPlayed) << "the start";
  ASSERT_TRUE(told[1].secondsPlayed) << "the end";
  EXPECT_GE(*told[1].secondsPlayed, 0);
  EXPECT_EQ(told[1].exitStatus, 3);
  EXPECT_EQ(Launches("path, group_number, group_name, emulator, exit_status"),
            romFolder + kRomName + "|6|Super Nintendo Entertainment System|First|3\n");
  const std::vector<PlayedRom> recent = store->Recent(10);
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0].name, "Super Mario World");
  EXPECT_EQ(recent[0].playCount, 1);
  EXPECT_EQ(recent[0].identity, IdentifyRom(romFolder + kRomName));
  // An emulator that cannot be started: nothing was played.
  state.setup.emulatorLists[kGroupSnes].Emulators[0].ProgramPath = "/nonexistent/emulator";
  told.clear();
  // The start fails, so the hook is never called. The error message is taken off the host, and the
  // earlier play count of 1 stays.
  LaunchRom(state, hooks);
  host.TakeMessages();
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(store->Recent(10)[0].playCount, 1);
}

TEST_F(PlayRecordingTest, AfterAHandOffTheLauncherProgramWritesTheEnd) {
#ifndef ZD_LAUNCHER_PATH
  GTEST_SKIP() << "no launcher program in this build";
#else
  test::WriteFile(state.appDir + "Appearances.ini", "[Shelling]\r\nCloseProcess=1\r\n");
  fs::create_directories(state.appDir + "Launch/");
  fs::create_directories(dir.Folder() + "bin");
  // The real launcher program, beside a front end that notes its start.
  fs::create_symlink(ZD_LAUNCHER_PATH, dir.Folder() + "bin/zephyrdeck-launch");
  test::WriteExecutable(dir.Folder() + "bin/zephyrdeck",
                        "#!/bin/sh\necho \"frontend $*\" >> \"$ZD_LOG\"\n");
  ::setenv("ZD_EXIT", "5", 1);
  const LaunchOutcome outcome = LaunchRom(state, hooks);
  EXPECT_TRUE(outcome.started);
  // The front end records only the start; the end belongs to the launcher program.
  ASSERT_EQ(told.size(), 1u) << "the start, written before the hand-off";
  EXPECT_FALSE(told[0].secondsPlayed);

  // The test expects the store to hold the launcher's end row by the time the restarted front end
  // has logged.
  ASSERT_TRUE(LogGets("frontend --home")) << Log();
  EXPECT_NE(Log().find("emulator 1\n[" + romFolder + kRomName + "]"), std::string::npos) << Log();
  // "seconds_played IS NOT NULL" reads as 1 once the end is written.
  const std::string ended = Launches("ticket, path, exit_status, seconds_played IS NOT NULL");
  EXPECT_EQ(ended, told[0].ticket + "|" + romFolder + kRomName + "|5|1\n");
  // Start and end share a ticket, so they make one row and one play, not two.
  EXPECT_EQ(store->Recent(10).at(0).playCount, 1) << "one launch, its end over its start";
#endif
}

}  // namespace
}  // namespace zd
