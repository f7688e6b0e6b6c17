#pragma once
// One run of a plug-in: its program with one switch as its only argument, in the "Plugins"
// folder, with ZEPHYRDECK_HOME naming the program folder. The front end waits for it while
// its windows keep painting.
#include <chrono>
#include <string>

#include "launch/modShelling.h"
#include "platform/modProcess.h"

namespace zd {

struct AppState;

// `switchText` "" starts the program without an argument (the About button).
ProcessRequest PluginRequest(const AppState& state, const std::string& programPath,
                             const std::string& switchText);
// Runs the plug-in and waits for it to end; a failed start is reported as ShellAndWait does.
WaitedRun RunPlugin(AppState& state, const std::string& programPath, const std::string& switchText);
// The same, ending the plug-in (and what it started) when `limit` has passed.
WaitedRun RunPlugin(AppState& state, const std::string& programPath, const std::string& switchText,
                    std::chrono::milliseconds limit);

}  // namespace zd
