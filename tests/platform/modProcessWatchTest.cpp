// Watching started programs: how they ended, waiting with a time-out, letting go of them,
// ending them, and changing their priority while they run.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "RecorderRun.h"
#include "platform/modProcess.h"

namespace zd {
namespace {

using test::TempDir;

// A recorder that waits for the file "release" in its folder before it records and ends.
struct HeldRecorder {
  // The child stays alive until Release writes the file named in ZD_RECORDER_HOLD. pid is -1 if
  // the start failed, which the tests check.
  explicit HeldRecorder(const TempDir& folder, int exitStatus = 0) : folder(folder) {
    ProcessRequest request = test::RecorderRequest(folder);
    request.environment.push_back({"ZD_RECORDER_HOLD", folder.File("release")});
    request.environment.push_back({"ZD_RECORDER_EXIT", std::to_string(exitStatus)});
    pid = StartProcess(request).pid;
  }
  void Release() const { test::WriteFile(folder.File("release"), ""); }

  // Held by reference, so the TempDir must outlive this object.
  const TempDir& folder;
  int pid = -1;
};

// The state letter of /proc/<pid>/stat ('Z' for a zombie), or 0 once the pid is gone.
char ProcessStateLetter(int pid) {
  // A missing /proc entry leaves the text empty; rfind then gives npos and the function returns 0.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name in parentheses may itself hold ')', so the last one is taken. For "1234 (emu) S 1",
  // ')' is at index 9 and the letter 'S' is at index 11.
  size_t nameEnd = text.rfind(')');
  return nameEnd == std::string::npos || nameEnd + 2 >= text.size() ? 0 : text[nameEnd + 2];
}

// Covers normal exits, including 255, and deaths by signal. Asking again with PollProcess, or with
// a zero wait, must return the same description, which shows the reaped status is kept.
TEST(WatchProcess, HowTheChildEndedIsReportedAndKept) {
  struct Row {
    const char* label;
    std::vector<std::pair<std::string, std::string>> environment;
    bool signalled;
    int exitStatus;
    int signal;
    const char* description;
  };
  const Row rows[] = {
      {"status 0", {}, false, 0, 0, "exit status 0"},
      {"status 3", {{"ZD_RECORDER_EXIT", "3"}}, false, 3, 0, "exit status 3"},
      {"status 255", {{"ZD_RECORDER_EXIT", "255"}}, false, 255, 0, "exit status 255"},
      {"crash",
       {{"ZD_RECORDER_SIGNAL", "11"}},
       true,
       0,
       SIGSEGV,
       "ended by signal 11 (Segmentation fault)"},
      {"killed", {{"ZD_RECORDER_SIGNAL", "9"}}, true, 0, SIGKILL, "ended by signal 9 (Killed)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir folder;
    ProcessRequest request = test::RecorderRequest(folder);
    request.environment.insert(request.environment.end(), row.environment.begin(),
                               row.environment.end());
    StartedProcess started = StartProcess(request);
    ASSERT_GT(started.pid, 0);
    ProcessState state = WaitForProcess(started.pid, std::chrono::minutes(2));
    EXPECT_FALSE(state.running);
    EXPECT_EQ(state.signalled, row.signalled);
    EXPECT_EQ(state.exitStatus, row.exitStatus);
    EXPECT_EQ(state.signal, row.signal);
    EXPECT_EQ(DescribeExit(state), row.description);
    // Asked again after the end, the answer stays the same.
    EXPECT_EQ(DescribeExit(PollProcess(started.pid)), row.description);
    EXPECT_EQ(DescribeExit(WaitForProcess(started.pid, std::chrono::milliseconds(0))),
              row.description);
  }
  // A default ProcessState describes itself as "running".
  EXPECT_EQ(DescribeExit(ProcessState{}), "running");
}

// The held child exits with status 5. Polls and waits of 0 ms and 30 ms all report it running
// until the release.
TEST(WatchProcess, WaitingEndsAtTheTimeOutOrWhenTheChildEnds) {
  TempDir folder;
  HeldRecorder held(folder, 5);
  ASSERT_GT(held.pid, 0);
  EXPECT_TRUE(PollProcess(held.pid).running);
  EXPECT_TRUE(WaitForProcess(held.pid, std::chrono::milliseconds(0)).running);
  EXPECT_TRUE(WaitForProcess(held.pid, std::chrono::milliseconds(30)).running);
  held.Release();
  // No time-out at all: only the child's end lets this return.
  ProcessState state = WaitForProcess(held.pid, std::chrono::milliseconds::max());
  EXPECT_FALSE(state.running);
  EXPECT_EQ(state.exitStatus, 5);
}

// A child that is no longer watched is reaped without our help, so its /proc entry disappears
// rather than staying as a zombie. Its status must not be handed to another pid.
TEST(WatchProcess, AChildNoLongerWatchedIsReapedAndTakesNoOthersStatus) {
  TempDir firstFolder;
  TempDir secondFolder;
  HeldRecorder first(firstFolder, 4);
  HeldRecorder second(secondFolder, 6);
  ASSERT_GT(first.pid, 0);
  ASSERT_GT(second.pid, 0);

  StopWatching(first.pid);
  first.Release();
  // WaitUntil retries the check until it holds, since the reaping happens asynchronously.
  EXPECT_TRUE(test::WaitUntil([&] { return ProcessStateLetter(first.pid) == 0; }))
      << "still there as '" << ProcessStateLetter(first.pid) << "'";

  // The second one ends unseen and waits as a zombie; asking about pids that are not a
  // child, or letting go of them, must not reap it.
  second.Release();
  ASSERT_TRUE(test::WaitUntil([&] { return ProcessStateLetter(second.pid) == 'Z'; }));
  // 0, -1 and a negative pid are not child pids. Polling them or letting them go must leave the
  // second child's zombie in place.
  for (int pid : {0, -1, -second.pid}) {
    EXPECT_FALSE(PollProcess(pid).running);
    StopWatching(pid);
  }
  EXPECT_EQ(ProcessStateLetter(second.pid), 'Z');
  // Only a wait on the real pid reaps it, giving status 6 and removing it from /proc.
  ProcessState state = WaitForProcess(second.pid, std::chrono::minutes(2));
  EXPECT_EQ(DescribeExit(state), "exit status 6");
  EXPECT_EQ(ProcessStateLetter(second.pid), 0);
}

TEST(WatchProcess, LettingGoOfAChildThatHasEndedForgetsIt) {
  TempDir folder;
  ProcessRequest request = test::RecorderRequest(folder);
  request.environment.push_back({"ZD_RECORDER_EXIT", "2"});
  StartedProcess started = StartProcess(request);
  ASSERT_GT(started.pid, 0);
  EXPECT_EQ(WaitForProcess(started.pid, std::chrono::minutes(2)).exitStatus, 2);
  // The child was already reaped by the wait, so letting go only forgets it; its /proc entry is
  // already gone.
  StopWatching(started.pid);
  EXPECT_EQ(ProcessStateLetter(started.pid), 0);
}

TEST(WatchProcess, EndingTheGroupEndsTheChild) {
  TempDir folder;
  HeldRecorder held(folder);
  ASSERT_GT(held.pid, 0);
  // Since the child leads its own session, its group id is its pid, so signalling the group
  // reaches it.
  EndProcessGroup(held.pid, SIGTERM);
  ProcessState state = WaitForProcess(held.pid, std::chrono::minutes(2));
  EXPECT_TRUE(state.signalled);
  EXPECT_EQ(state.signal, SIGTERM);
}

// The recorder runs three extra threads, four in all, matching the four expected nices. The ready
// file makes sure they exist before the nice changes, and the hold keeps them alive until
// afterwards.
TEST(WatchProcess, ANewNiceReachesEveryThreadOfARunningChild) {
  struct Row {
    const char* label;
    int nice;
  };
  const Row rows[] = {{"idle", 19}, {"lower", 7}, {"high", -5}, {"no change", kNoNiceChange}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir folder;
    ProcessRequest request = test::RecorderRequest(folder);
    request.environment.push_back({"ZD_RECORDER_THREADS", "3"});
    request.environment.push_back({"ZD_RECORDER_READY", folder.File("ready")});
    request.environment.push_back({"ZD_RECORDER_HOLD", folder.File("release")});
    StartedProcess started = StartProcess(request);
    ASSERT_GT(started.pid, 0);
    ASSERT_TRUE(test::WaitForFile(folder.File("ready")));

    SetProcessNice(started.pid, row.nice);
    test::WriteFile(folder.File("release"), "");
    ASSERT_EQ(DescribeExit(WaitForProcess(started.pid, std::chrono::minutes(2))), "exit status 0");
    test::Recording recording = test::ReadRecording(folder.File("record"));
    EXPECT_EQ(recording.ThreadNices(), std::vector<int>(4, test::ExpectedNice(row.nice)))
        << recording.Field("threadnices");
  }
}

}  // namespace
}  // namespace zd
