#pragma once
// The launcher program's run: it starts the emulator that the front end handed over in
// Launch/PostProcess.ini, waits for it, follows it up with the listed plug-ins and starts the
// front end again once the copy that handed over has gone.
#include <chrono>
#include <string>

#include "shell/AppState.h"

namespace zd {

inline constexpr std::chrono::milliseconds kFrontEndExitWait{30000};

struct LauncherOptions {
  // The front end's single-instance lock; the restart waits until it is free.
  std::string lockPath;
  std::chrono::milliseconds lockWait = kFrontEndExitWait;
};

// Runs the hand-off described by the program folder's PostProcess.ini. A failed start is
// reported and the front end is started again all the same. Returns the front end's process
// id, -1 when it could not be started.
int RunLauncher(AppState& state, const LauncherOptions& options);

}  // namespace zd
