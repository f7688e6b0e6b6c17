#pragma once
// The launcher program's run: it starts the emulator that the front end handed over in
// Launch/PostProcess.ini, waits for it, follows it up with the listed plug-ins and starts the
// front end again once the copy that handed over has gone.
#include <chrono>
#include <string>

namespace zd {

struct AppState;

inline constexpr std::chrono::milliseconds kFrontEndExitWait{30000};

struct LauncherOptions {
  // The front end's single-instance lock; the restart waits until it is free.
  std::string lockPath;
  std::chrono::milliseconds lockWait = kFrontEndExitWait;
};

struct LauncherRun {
  bool emulatorStarted = false;
  int frontEndPid = -1;  // -1 when the front end could not be started again
};

// Runs the hand-off described by the program folder's PostProcess.ini. A failed start (a
// runner that has gone since the hand-off is named) is reported and the front end is started
// again all the same.
LauncherRun RunLauncher(AppState& state, const LauncherOptions& options);
// The launcher program's exit status: 0 when the emulator and the front end both started,
// else 1.
int LauncherExitStatus(const LauncherRun& run);

}  // namespace zd
