#pragma once
// The plug-ins around a launch: " /launch" before the emulator starts (their "AddParams"
// joins its parameters), " /postprocess" after it, and the hand-off of the whole run to the
// launcher program.
#include <memory>
#include <string>
#include <vector>

#include "launch/modLaunchRom.h"

namespace zd {

inline constexpr const char* kLauncherSwitch = "/startemu";
// The launcher the user may put in place of ours: AppDir + "Launch/launch".
inline constexpr const char* kUserLauncherName = "launch";
inline constexpr const char* kOwnLauncherName = "zephyrdeck-launch";

// Runs " /launch" for every plug-in enabled for the launch's group and emulator, PluginData.ini
// written before each; returns the "AddParams" that stands at the end (a plug-in that writes no
// such key leaves the earlier value), nullopt when none wrote one. `ran` gets the plug-ins run.
std::optional<std::string> RunLaunchPlugins(AppState& state, const PreparedLaunch& launch,
                                            std::vector<int>& ran);
// Runs " /postprocess" for the plug-ins in `ran`, in that order.
void RunPostProcessPlugins(AppState& state, const PreparedLaunch& launch,
                           const std::vector<int>& ran);

// The launcher program: the user's own when present, else ours beside the front end.
std::string FindLauncher(const AppState& state, const std::string& frontEndPath);
// PostProcess.ini for the run, then the launcher started through ShellEmulator; true when it
// is ready (the front end then ends and the launcher owns the run).
bool HandOff(AppState& state, const PreparedLaunch& launch, const LaunchCommand& command,
             const LaunchRecord* play, const std::vector<int>& ran,
             const std::string& frontEndPath);

// Fills the hooks' plug-in runs and hand-off. `frontEndPath` is the program the launcher
// starts again.
void InstallPluginHooks(AppState& state, LaunchHooks& hooks, const std::string& frontEndPath);

}  // namespace zd
