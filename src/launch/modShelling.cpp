#include "launch/modShelling.h"

#include <chrono>
#include <csignal>
#include <fstream>

#include "launch/modCommandLine.h"
#include "shell/modFolders.h"
#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPluginStep{150};
// How long an ended program's process group gets to be reaped.
constexpr milliseconds kReapTime{1000};
constexpr milliseconds kArchiverStep{500};
constexpr milliseconds kNoLimit = milliseconds::max();
// A start counts as good when the program still runs after this, or has ended by then.
constexpr milliseconds kReadyTime{500};
constexpr milliseconds kReadyStep{50};

// Waits for a started process in steps, letting the windows paint between them, until it ends
// or `limit` has passed; every step ends as soon as the process does.
ProcessState WaitWithEvents(AppState& state, int pid, milliseconds step, milliseconds limit,
                            const std::function<bool()>& keepWaiting) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  auto left = [&] {
    if (limit == kNoLimit) return kNoLimit;
    return std::max(milliseconds(0),
                    limit - std::chrono::duration_cast<milliseconds>(Clock::now() - start));
  };
  Host& host = state.GetHost();
  ProcessState end = WaitForProcess(pid, std::min(step, left()));
  while (end.running && left() > milliseconds(0) && (!keepWaiting || keepWaiting())) {
    host.DoEvents();
    end = WaitForProcess(pid, std::min(step, left()));
  }
  host.DoEvents();
  return end;
}

WaitedRun RunAndWait(AppState& state, const ProcessRequest& request, const std::string& location,
                     milliseconds step, milliseconds limit = kNoLimit,
                     const std::function<bool()>& keepWaiting = {}) {
  WaitedRun run;
  const StartedProcess started = StartProcess(request);
  if (started.pid <= 0) {
    run.startError = started.error;
    ReportStartFailure(state, location, request.program, started.error);
    return run;
  }
  run.started = true;
  Host& host = state.GetHost();
  host.SetMainWindowEnabled(false);
  run.end = WaitWithEvents(state, started.pid, step, limit, keepWaiting);
  if (run.end.running) {
    run.timedOut = true;
    EndProcessGroup(started.pid, SIGKILL);
    run.end = WaitForProcess(started.pid, kReapTime);
  }
  host.SetMainWindowEnabled(true);
  return run;
}

}  // namespace

ShellingOptions ReadShellingOptions(AppState& state) {
  ShellingOptions options;
  options.priority = ReadSettingText(state, kSettingPriority);
  options.setHighPriorityThread = ReadSettingText(state, kSettingSetHighPriorityThread);
  options.resetPriority = ReadSettingText(state, kSettingResetPriority);
  options.closeProcess = ReadSettingText(state, kSettingCloseProcess);
  options.forceExclusive = ReadSettingText(state, kSettingForceExclusive);
  return options;
}

int ShellingOptions::Nice() const {
  return NiceForPriority(std::to_string(ChoiceFromText(kSettingPriority, priority)));
}

std::string EmulatorLogPath(const AppState& state) {
  return GetLaunchFolder(state) + "emulator.log";
}

std::string LastLogLine(const std::string& logPath) {
  std::ifstream in(logPath, std::ios::binary);
  if (!in) return "";
  // Only the log's end matters; an emulator may write megabytes.
  constexpr std::streamoff kTail = 4096;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(size > kTail ? size - kTail : 0);
  std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string last;
  size_t start = 0;
  while (start <= tail.size()) {
    size_t end = tail.find('\n', start);
    if (end == std::string::npos) end = tail.size();
    std::string line = tail.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    if (!line.empty()) last = line;
    start = end + 1;
  }
  return last;
}

int ShellEmulator(AppState& state, const LaunchCommand& command, const ShellingOptions& options,
                  const std::string& logFile) {
  state.launch.processId = -1;
  ProcessRequest request;
  request.program = command.program;
  request.arguments = command.arguments;
  request.workingFolder = command.folder;
  request.outputFile = logFile;
  // The launcher needs it, and an emulator's own helper scripts may use it as plug-ins do.
  request.environment.emplace_back("ZEPHYRDECK_HOME", RemoveTrailingSlash(state.appDir));
  request.nice = options.Nice();
  DebugLog(DescribeCommand(command.program, command.arguments));
  const StartedProcess started = StartProcess(request);
  if (started.pid <= 0) {
    ReportStartFailure(state, "modShelling.ShellEmulator", request.program, started.error);
    return -1;
  }
  // The thread priority has no counterpart here; the class is set again on every thread.
  if (options.ResetPriority() && request.nice != kNoNiceChange)
    SetProcessNice(started.pid, request.nice);
  state.launch.processId = started.pid;
  return started.pid;
}

WaitedRun ShellAndWait(AppState& state, const ProcessRequest& request) {
  // No pause before the first look: the window keeps painting and its timers run from the
  // start, and a quick plug-in costs no more than it takes.
  return RunAndWait(state, request, "ShellAndWait", kPluginStep);
}

WaitedRun ShellAndWait(AppState& state, const ProcessRequest& request, milliseconds limit) {
  return RunAndWait(state, request, "ShellAndWait", kPluginStep, limit);
}

ProcessState WaitUntilReady(AppState& state, int pid) {
  const auto deadline = std::chrono::steady_clock::now() + kReadyTime;
  ProcessState now = PollProcess(pid);
  while (now.running && std::chrono::steady_clock::now() < deadline) {
    state.GetHost().DoEvents();
    now = WaitForProcess(pid, kReadyStep);
  }
  return now;
}

WaitedRun ShellAndWaitForever(AppState& state, const ProcessRequest& request) {
  return RunAndWait(state, request, "modShelling.ShellAndWaitForever", kArchiverStep);
}

WaitedRun ShellAndWaitForever(AppState& state, const ProcessRequest& request,
                              const std::function<bool()>& keepWaiting) {
  return RunAndWait(state, request, "modShelling.ShellAndWaitForever", kArchiverStep, kNoLimit,
                    keepWaiting);
}

}  // namespace zd
