// What a started program finds at its start, as the recorder program reports it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "RecorderRun.h"
#include "platform/modProcess.h"

namespace zd {
namespace {

using test::TempDir;

// Each argument must reach the child unchanged as one argv entry. If any shell-like text were
// interpreted, it would create a ran-* file in the row's folder, and the check after the run looks
// for those files.
TEST(StartProcess, EveryArgumentArrivesAsOneWordAndRunsNothing) {
  struct Row {
    const char* label;
    std::vector<std::string> arguments;
  };
  const Row rows[] = {
      {"blanks", {"Super Mario World.smc", "two  blanks ", " "}},
      {"quotes", {"\"quoted\"", "it's", "\"", "'single'"}},
      {"shell words",
       {"a;touch ran-semicolon", "$(touch ran-substitution)", "`touch ran-tick`",
        "| touch ran-pipe", "> ran-redirect", "*"}},
      {"leading dash", {"-fullscreen", "--", "-"}},
      {"UTF-8", {"Pokémon – ポケモン.gb"}},
      {"not UTF-8", {"\xff\xfe\x80 rom.nes", "caf\xe9"}},
      {"empty arguments", {"", "middle", ""}},
      {"none", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // A fresh folder per row keeps a trace file from one row from showing up in another.
    TempDir folder;
    test::Recording recording = test::RunRecorder(test::RecorderRequest(folder, row.arguments));
    // The child's argv[0] is expected to be the program path exactly as requested, followed by the
    // row's arguments in order.
    std::vector<std::string> expected{ZD_RECORDER_PATH};
    expected.insert(expected.end(), row.arguments.begin(), row.arguments.end());
    EXPECT_EQ(recording.argv, expected);
    for (const char* trace :
         {"ran-semicolon", "ran-substitution", "ran-tick", "ran-pipe", "ran-redirect"})
      EXPECT_FALSE(std::filesystem::exists(folder.File(trace))) << trace;
  }
}

// The child must run in the requested folder and lead its own session, so its sid equals its pid.
// Its standard input must also be /dev/null.
TEST(StartProcess, TheChildHasItsFolderItsOwnSessionAndNoInput) {
  const std::filesystem::path ourFolder = std::filesystem::current_path();
  const char* folders[] = {"plain", "with  blanks", "Jeux vidéo – ゲーム", "-dash"};
  for (const char* name : folders) {
    SCOPED_TRACE(name);
    TempDir record;
    TempDir parent;
    const std::filesystem::path folder = parent.Path() / name;
    std::filesystem::create_directory(folder);
    ProcessRequest request = test::RecorderRequest(record);
    request.workingFolder = folder.string();
    test::Recording recording = test::RunRecorder(request);
    // The expected folder is resolved with canonical(), so a temporary path reached through a link
    // still matches what the child reports.
    EXPECT_EQ(recording.Field("pwd"), std::filesystem::canonical(folder).string());
    EXPECT_EQ(recording.Field("sid"), recording.Field("pid"));
    EXPECT_EQ(recording.Field("stdin"), "/dev/null");
  }
  // The front end's own current folder is unchanged afterwards, so the working folder is set only
  // in the child.
  EXPECT_EQ(std::filesystem::current_path(), ourFolder);
}

// The child inherits our environment, and the request's entries replace variables of the same name
// or add new ones. The value with "$(not run)" must arrive literally, and an empty value must
// still define the variable.
TEST(StartProcess, TheChildGetsOurEnvironmentWithTheRequestsVariablesOnTop) {
  TempDir folder;
  ::setenv("ZD_TEST_OURS", "from the front end", 1);
  ::setenv("ZD_TEST_REPLACED", "old", 1);
  ProcessRequest request = test::RecorderRequest(folder);
  request.environment.push_back({"ZD_TEST_REPLACED", "new value; $(not run)"});
  request.environment.push_back({"ZD_TEST_ADDED", ""});
  // The variables can be removed right after the run, because the recording already holds what the
  // child saw.
  test::Recording recording = test::RunRecorder(request);
  ::unsetenv("ZD_TEST_OURS");
  ::unsetenv("ZD_TEST_REPLACED");

  EXPECT_EQ(recording.Variable("ZD_TEST_OURS"), "from the front end");
  EXPECT_EQ(recording.Variable("ZD_TEST_REPLACED"), "new value; $(not run)");
  EXPECT_EQ(recording.Variable("ZD_TEST_ADDED"), "");
  EXPECT_EQ(recording.Variable("PATH"), std::string(::getenv("PATH")));
  // Counts the entries that begin with "ZD_TEST_REPLACED=", so both the old and the new value
  // being present would fail the check.
  int replacedCount = 0;
  for (const std::string& entry : recording.environment)
    if (entry.rfind("ZD_TEST_REPLACED=", 0) == 0) ++replacedCount;
  EXPECT_EQ(replacedCount, 1);
}

// Both the leaked file and the pipe stay open while the child starts. The child must still see
// only descriptors 0, 1 and 2.
TEST(StartProcess, OnlyTheStandardDescriptorsReachTheChild) {
  TempDir folder;
  // Opened the careless way, without close-on-exec, as a library in the front end might.
  int leaked = ::open(folder.File("open-in-parent").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(leaked, 0);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  test::Recording recording = test::RunRecorder(test::RecorderRequest(folder));
  ::close(leaked);
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  EXPECT_EQ(recording.Descriptors(), (std::vector<int>{0, 1, 2})) << recording.Field("fds");
}

// Blocks some signals in this thread and ignores others for as long as it lives.
class SignalsTakenAway {
 public:
  // Saves the old mask and the old actions so the destructor can restore them. pthread_sigmask
  // affects only this thread, whereas sigaction changes the handlers for the whole process.
  SignalsTakenAway() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int sig : {SIGUSR1, SIGCHLD, SIGTERM, SIGALRM}) sigaddset(&blocked, sig);
    pthread_sigmask(SIG_BLOCK, &blocked, &oldMask_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    for (size_t i = 0; i < std::size(kIgnored); ++i) sigaction(kIgnored[i], &ignore, &old_[i]);
  }
  ~SignalsTakenAway() {
    // Undoes the setup in reverse: the handlers first, then the thread's mask.
    for (size_t i = 0; i < std::size(kIgnored); ++i) sigaction(kIgnored[i], &old_[i], nullptr);
    pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
  }

 private:
  static constexpr int kIgnored[] = {SIGPIPE, SIGUSR2, SIGHUP, SIGINT, SIGQUIT};
  sigset_t oldMask_;
  // Holds one saved action per entry of kIgnored, at the same index.
  struct sigaction old_[std::size(kIgnored)];
};

// SigBlk and SigIgn are the child's blocked and ignored sets. Both must be zero even though the
// starting thread blocks four signals and ignores five.
TEST(StartProcess, TheChildBlocksAndIgnoresNoSignals) {
  // Both ways of starting: straight, and through the thread that carries a nice value.
  for (int nice : {kNoNiceChange, 19}) {
    SCOPED_TRACE(nice);
    TempDir folder;
    ProcessRequest request = test::RecorderRequest(folder);
    request.nice = nice;
    test::Recording recording;
    {
      // The inner scope restores our signals before the expectations run.
      SignalsTakenAway taken;
      recording = test::RunRecorder(request);
    }
    // The field is hexadecimal, so it is parsed in base 16.
    EXPECT_EQ(std::stoull(recording.Field("SigBlk"), nullptr, 16), 0u) << recording.Field("SigBlk");
    EXPECT_EQ(std::stoull(recording.Field("SigIgn"), nullptr, 16), 0u) << recording.Field("SigIgn");
  }
}

// Only the exact strings "0" to "3" map to a nice value. "", "7" and "01" all give kNoNiceChange,
// so the priority is matched as a string rather than read as a number.
TEST(StartProcess, ThePrioritySettingGivesTheChildItsNice) {
  struct Row {
    const char* priority;
    int nice;
  };
  const Row rows[] = {{"0", 0},
                      {"1", 19},
                      {"2", -5},
                      {"3", -10},
                      {"", kNoNiceChange},
                      {"7", kNoNiceChange},
                      {"01", kNoNiceChange}};
  // Our own nice is read once and compared after each start, to show the child's setting never
  // touches the calling thread.
  const int ours = test::OwnNice();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.priority);
    EXPECT_EQ(NiceForPriority(row.priority), row.nice);
    TempDir folder;
    ProcessRequest request = test::RecorderRequest(folder);
    request.nice = NiceForPriority(row.priority);
    test::Recording recording = test::RunRecorder(request);
    // The child's reported nice is compared with ExpectedNice of the row's value rather than with
    // the value itself.
    EXPECT_EQ(recording.Field("nice"), std::to_string(test::ExpectedNice(row.nice)));
    EXPECT_EQ(test::OwnNice(), ours);  // the front end's own thread is left alone
  }
}

// Each failure must give pid -1 and the errno of the failed step. A mode of 0644 or a folder gives
// EACCES, and a script without "#!" gives ENOEXEC. A missing program, an empty name, a missing
// working folder or an output file in a missing folder gives ENOENT.
TEST(StartProcess, AFailedStartReturnsTheErrorNumber) {
  TempDir folder;
  test::WriteFile(folder.File("not-executable"), "#!/bin/sh\ntouch ran\n");
  ::chmod(folder.File("not-executable").c_str(), 0644);
  // Without "#!" the system cannot run it; a shell must not be tried in its place.
  test::WriteProgram(folder.File("no-interpreter-line"), "touch ran\n");
  std::filesystem::create_directory(folder.File("a-folder"));

  struct Row {
    const char* label;
    std::string program;
    std::string workingFolder;
    std::string outputFile;
    int error;
  };
  const Row rows[] = {
      {"missing program", folder.File("missing"), "", "", ENOENT},
      {"empty program", "", "", "", ENOENT},
      {"not executable", folder.File("not-executable"), "", "", EACCES},
      {"no interpreter line", folder.File("no-interpreter-line"), "", "", ENOEXEC},
      {"a folder", folder.File("a-folder"), "", "", EACCES},
      {"missing working folder", ZD_RECORDER_PATH, folder.File("gone"), "", ENOENT},
      {"output into a missing folder", ZD_RECORDER_PATH, "", folder.File("gone/out.txt"), ENOENT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    ProcessRequest request;
    request.program = row.program;
    // An empty workingFolder in a row means the temporary folder, where "ran" would appear.
    request.workingFolder = row.workingFolder.empty() ? folder.Path().string() : row.workingFolder;
    request.outputFile = row.outputFile;
    StartedProcess started = StartProcess(request);
    EXPECT_EQ(started.pid, -1);
    EXPECT_EQ(started.error, row.error) << std::strerror(started.error);
    // No "ran" file means neither script body was run by any fallback.
    EXPECT_FALSE(std::filesystem::exists(folder.File("ran")));
  }
}

// The earlier text is longer than any later output, so a file that was not emptied would keep a
// leftover tail. Each run writes its text to stdout and "err:" plus its text to stderr, and both
// must land in the one file, in that order.
TEST(StartProcess, OutputGoesToAFileThatIsEmptiedAtEachStart) {
  TempDir folder;
  const std::string output = folder.File("output.txt");
  test::WriteFile(output, "what an earlier run left, longer than what follows\n");
  for (const char* text : {"first run", "2nd"}) {
    SCOPED_TRACE(text);
    ProcessRequest request = test::RecorderRequest(folder);
    request.outputFile = output;
    request.environment.push_back({"ZD_RECORDER_PRINT", text});
    test::Recording recording = test::RunRecorder(request);
    EXPECT_EQ(test::ReadFile(output), std::string(text) + "\nerr:" + text + "\n");
    EXPECT_EQ(recording.Descriptors(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(recording.Field("stdin"), "/dev/null");
  }
}

// Mame's list goes to one file and its complaints to another, each emptied first.
TEST(StartProcess, ErrorOutputGoesToAFileOfItsOwn) {
  // With errorFile set, stdout and stderr are split: each file holds only its own stream, and the
  // errors file's longer old text is gone.
  TempDir folder;
  const std::string output = folder.File("output.txt");
  const std::string errors = folder.File("errors.txt");
  test::WriteFile(errors, "what an earlier run left, longer than what follows\n");
  ProcessRequest request = test::RecorderRequest(folder);
  request.outputFile = output;
  request.errorFile = errors;
  request.environment.push_back({"ZD_RECORDER_PRINT", "listed"});
  test::Recording recording = test::RunRecorder(request);
  EXPECT_EQ(test::ReadFile(output), "listed\n");
  EXPECT_EQ(test::ReadFile(errors), "err:listed\n");
  EXPECT_EQ(recording.Descriptors(), (std::vector<int>{0, 1, 2}));

  // The same request is reused with only errorFile changed, so the error comes from the missing
  // folder alone.
  request.errorFile = folder.File("gone/errors.txt");
  StartedProcess started = StartProcess(request);
  EXPECT_EQ(started.pid, -1);
  EXPECT_EQ(started.error, ENOENT);
}

}  // namespace
}  // namespace zd
