/*
 * Starts outside programs for the launcher. The emulator is started without waiting and its output
 * goes to a log file. Plug-ins and archivers are started and waited for. ReadShellingOptions reads
 * the priority and process options from the appearances profile. ShellEmulator turns the priority
 * into a nice value and records the new process id in state.launch. Both waiting runs go through
 * RunAndWait, which disables the main window, polls the process in timed steps while pumping
 * events, then enables the window again. LastLogLine reads back the last non-blank line of the log
 * that EmulatorLogPath names.
 */
#include "emulators/modShelling.h"

#include <chrono>
#include <fstream>

#include "emulators/modCommandLine.h"
#include "shell/modFolders.h"
#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "skin/modListviewAppearance.h"

namespace zd {

namespace {

using std::chrono::milliseconds;

// ShellAndWait first polls after a second and then every 150 ms; ShellAndWaitForever polls every
// 500 ms from the start.
constexpr milliseconds kPluginPause{1000};
constexpr milliseconds kPluginStep{150};
constexpr milliseconds kArchiverStep{500};

// appDir is joined with no separator added, so it must already end with one.
std::string AppearancesFile(const AppState& state) { return state.appDir + kAppearancesFileName; }

// Waits for a started process in steps, letting the windows paint between them. The first
// step may be longer (a plug-in gets a second before its window is looked for); every step
// ends as soon as the process does.
ProcessState WaitWithEvents(AppState& state, int pid, milliseconds firstStep, milliseconds step) {
  Host& host = state.GetHost();
  ProcessState end = WaitForProcess(pid, firstStep);
  // Each WaitForProcess call returns as soon as the process ends, so a quick process costs at most
  // one step.
  while (end.running) {
    host.DoEvents();
    end = WaitForProcess(pid, step);
  }
  // One last round of events after the end lets the windows repaint before the caller goes on.
  host.DoEvents();
  return end;
}

WaitedRun RunAndWait(AppState& state, const ProcessRequest& request, const std::string& location,
                     milliseconds firstStep, milliseconds step) {
  WaitedRun run;
  const StartedProcess started = StartProcess(request);
  // A pid of zero or below means the start failed: run.started stays false, startError holds the
  // error, and the window is never disabled.
  if (started.pid <= 0) {
    run.startError = started.error;
    ReportApiError(state, location, started.error);
    return run;
  }
  run.started = true;
  Host& host = state.GetHost();
  // The main window stays disabled for the whole wait and is enabled again once the process has
  // ended.
  host.SetMainWindowEnabled(false);
  run.end = WaitWithEvents(state, started.pid, firstStep, step);
  host.SetMainWindowEnabled(true);
  return run;
}

}  // namespace

ShellingOptions ReadShellingOptions(AppState& state) {
  const std::string file = AppearancesFile(state);
  // Every option comes from the shelling section of the appearances file.
  auto read = [&](const char* key) { return ReadProfileKey(state, file, kShellingSection, key); };
  ShellingOptions options;
  options.priority = read(kPriorityKey);
  options.setHighPriorityThread = read(kSetHighPriorityThreadKey);
  options.resetPriority = read(kResetPriorityKey);
  options.closeProcess = read(kCloseProcessKey);
  options.forceExclusive = read(kForceExclusiveKey);
  return options;
}

std::string EmulatorLogPath(const AppState& state) {
  return GetLaunchFolder(state) + "emulator.log";
}

// Returns "" when the log cannot be opened or holds no non-blank line. For example, a tail of
// "a\r\nb \n\n" gives the lines "a", "b" and "" after trimming, so "b" is returned.
std::string LastLogLine(const std::string& logPath) {
  std::ifstream in(logPath, std::ios::binary);
  if (!in) return "";
  // Only the log's end matters; an emulator may write megabytes.
  constexpr std::streamoff kTail = 4096;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // In a file larger than 4096 bytes, only the last 4096 bytes are read. A last line longer than
  // that comes back with only its end.
  in.seekg(size > kTail ? size - kTail : 0);
  std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string last;
  size_t start = 0;
  // The `<=` lets a final line with no newline be read; the pass after the last newline sees an
  // empty line and skips it.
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
  // Cleared first, so a failed start leaves the id at -1.
  state.launch.processId = -1;
  ProcessRequest request;
  request.program = command.program;
  request.arguments = command.arguments;
  request.workingFolder = command.folder;
  request.outputFile = logFile;
  request.nice = NiceForPriority(options.priority);
  DebugLog(DescribeCommand(command.program, command.arguments));
  const StartedProcess started = StartProcess(request);
  // On failure the error is reported and -1 returned; only a started process's id reaches
  // state.launch.
  if (started.pid <= 0) {
    ReportApiError(state, "modShelling.ShellEmulator", started.error);
    return -1;
  }
  // The thread priority has no counterpart here; the class is set again on every thread.
  if (options.ResetPriority() && request.nice != kNoNiceChange)
    SetProcessNice(started.pid, request.nice);
  state.launch.processId = started.pid;
  return started.pid;
}

WaitedRun ShellAndWait(AppState& state, const ProcessRequest& request) {
  // The location text passed here is what the error report names when the start fails.
  return RunAndWait(state, request, "ShellAndWait", kPluginPause, kPluginStep);
}

WaitedRun ShellAndWaitForever(AppState& state, const ProcessRequest& request) {
  return RunAndWait(state, request, "modShelling.ShellAndWaitForever", kArchiverStep,
                    kArchiverStep);
}

}  // namespace zd
