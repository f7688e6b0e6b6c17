#include "plugins/modLauncher.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

#include "history/modPlayHistory.h"
#include "launch/modLaunchRefusals.h"
#include "launch/modShelling.h"
#include "platform/modProcess.h"
#include "platform/modProgramSearch.h"
#include "plugins/modPluginRun.h"
#include "plugins/modPostProcessFile.h"
#include "shell/TextEncoding.h"
#include "shell/modFolders.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modReplaceFile.h"

namespace zd {

namespace {

using std::chrono::milliseconds;
constexpr const char* kLauncherLocation = "Launch.RunLauncher";
constexpr milliseconds kLockStep{50};
constexpr milliseconds kWatchStep{1000};

// Whether another process holds the lock file (a missing file is held by no one).
bool LockHeld(const std::string& lockPath) {
  const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

void WaitForLock(const LauncherOptions& options) {
  const auto deadline = std::chrono::steady_clock::now() + options.lockWait;
  while (LockHeld(options.lockPath) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(kLockStep);
}

}  // namespace

LauncherRun RunLauncher(AppState& state, const LauncherOptions& options) {
  LauncherRun run;
  PostProcessFile file;
  RunStep(state, kLauncherLocation, [&] {
    const std::string path = GetLaunchFolder(state) + kPostProcessFileName;
    file = ParsePostProcessText(DecodeFileTextKeepingCodePage(ReadFileBytes(path)).text);
  });

  const LaunchCommand& command = file.command;
  // DOSBox or wine may have gone since the front end found it: named as the launch names it.
  if (!command.runner.empty() && !IsExecutableFile(command.program)) {
    state.GetHost().PlaySoundEvent(kSoundEventError);
    ShowMessage(
        state,
        MissingRunnerMessage(AddBackslash(file.emulatorFolder) + file.exeName, command.runner),
        kMbOk | kMbExclamation);
  } else if (!command.program.empty()) {
    const auto started = std::chrono::steady_clock::now();
    const int pid = ShellEmulator(state, command, file.shelling, EmulatorLogPath(state));
    run.emulatorStarted = pid > 0;
    ProcessState end;
    if (pid > 0)
      while (end.running) end = WaitForProcess(pid, kWatchStep);
    // The front end wrote the launch's start before it handed over; its end is ours to write.
    if (pid > 0 && file.play) {
      FinishPlay(*file.play, std::chrono::steady_clock::now() - started, end);
      RecordPlay(state, OpenPlayHistory(state).get(), *file.play);
    }
  }

  for (const PostProcessPlugin& plugin : file.plugins) {
    RunStep(state, kLauncherLocation, [&] { WritePluginData(state, plugin.data); });
    RunPlugin(state, plugin.exe, kSwitchPostProcess);
  }

  // The copy that handed over may still be on its way out; a copy started now would find it
  // and quit at once.
  WaitForLock(options);
  if (file.frontEndPath.empty()) return run;
  ProcessRequest request;
  request.program = file.frontEndPath;
  request.arguments = {"--home", RemoveTrailingSlash(state.appDir)};
  request.workingFolder = state.appDir;
  const StartedProcess started = StartProcess(request);
  if (started.pid <= 0) {
    ReportStartFailure(state, kLauncherLocation, request.program, started.error);
    return run;
  }
  StopWatching(started.pid);
  run.frontEndPid = started.pid;
  return run;
}

int LauncherExitStatus(const LauncherRun& run) {
  return run.emulatorStarted && run.frontEndPid > 0 ? 0 : 1;
}

}  // namespace zd
