/*
 * Runs the plug-ins around a launch and hands the run to the launcher program. InstallPluginHooks
 * gives its three hooks one shared list of the plug-ins run: the launch hook fills it, the
 * hand-off copies it into PostProcess.ini, and the post-process hook reads it and then empties it,
 * so the launch hook must come first.
 */
#include "plugins/modLaunchPlugins.h"

#include "platform/modProgramSearch.h"
#include "plugins/modPluginFiles.h"
#include "plugins/modPluginMenu.h"
#include "plugins/modPluginRun.h"
#include "plugins/modPostProcessFile.h"
#include "shell/modFolders.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

// Plug-ins serve a group's emulators, never an arcade entry's own.
bool ServesPlugins(const PreparedLaunch& launch) {
  // Both indices must be set; a negative one makes each entry point below do nothing, with HandOff
  // returning false.
  return launch.group >= 0 && launch.emulatorIndex >= 0;
}

// What a run about the launched rom tells the plug-in; the folder only before the start.
PluginData RunData(const PreparedLaunch& launch, bool withFolder) {
  // In PluginData order: cfgPath, romName, romPath, mode, emulatorExe; without the folder, cfgPath
  // is empty.
  return {withFolder ? EmulatorFolder(launch.emulator) : "", launch.rom.item.fileName,
          launch.rom.folder, kModeRom, launch.emulator.ExeName};
}

}  // namespace

std::optional<std::string> RunLaunchPlugins(AppState& state, const PreparedLaunch& launch,
                                            std::vector<int>& ran) {
  ran.clear();
  if (!ServesPlugins(launch)) return std::nullopt;
  std::optional<std::string> addParams;
  for (int index : EnabledPlugins(state, launch.group, launch.emulatorIndex)) {
    // Rewritten before each plug-in, so the AddParams the one before may have written into it is
    // gone when this one runs.
    RunStep(state, kLaunchRomLocation, [&] { WritePluginData(state, RunData(launch, true)); });
    ran.push_back(index);
    RunPlugin(state, state.setup.plugins[index].ProgramPath, kSwitchLaunch);
    RunStep(state, kLaunchRomLocation, [&] {
      // A plug-in that writes no AddParams keeps the earlier value: if A writes "-x" and B writes
      // none, the result is "-x".
      if (std::optional<std::string> written = ReadAddParams(state)) addParams = written;
    });
  }
  return addParams;
}

void RunPostProcessPlugins(AppState& state, const PreparedLaunch& launch,
                           const std::vector<int>& ran) {
  if (!ServesPlugins(launch)) return;
  for (int index : ran) {
    RunStep(state, kLaunchRomLocation, [&] { WritePluginData(state, RunData(launch, false)); });
    RunPlugin(state, state.setup.plugins[index].ProgramPath, kSwitchPostProcess);
  }
}

std::string FindLauncher(const AppState& state, const std::string& frontEndPath) {
  const std::string own = state.appDir + "Launch/" + kUserLauncherName;
  // The user's launcher wins only when it can be executed; ours beside the front end is returned
  // without a check.
  if (IsExecutableFile(own)) return own;
  return FolderOf(frontEndPath) + kOwnLauncherName;
}

bool HandOff(AppState& state, const PreparedLaunch& launch, const LaunchCommand& command,
             const LaunchRecord* play, const std::vector<int>& ran,
             const std::string& frontEndPath) {
  if (!ServesPlugins(launch)) return false;
  const ShellingOptions options = ReadShellingOptions(state);
  PostProcessFile file;
  file.shelling = options;
  file.frontEndPath = frontEndPath;
  file.shutdownWinamp = launch.group != kGroupText;
  for (int index : ran)
    file.plugins.push_back({index, state.setup.plugins[index].ProgramPath, RunData(launch, false)});
  file.emulatorFolder = RemoveTrailingSlash(command.folder);
  file.exeName = launch.emulator.ExeName;
  file.command = command;
  if (play) file.play = *play;
  // A PostProcess.ini that cannot be written stops the hand-off before any launcher starts.
  if (!RunStep(state, kLaunchRomLocation, [&] { WritePostProcessFile(state, file); })) return false;

  LaunchCommand launcher;
  launcher.folder = GetLaunchFolder(state);
  launcher.program = FindLauncher(state, frontEndPath);
  launcher.arguments = {kLauncherSwitch};
  // Set before the start, and left set when the start fails or the launcher is not ready.
  state.launch.launchInProgress = true;
  const int pid = ShellEmulator(state, launcher, options, "");
  if (pid <= 0) return false;
  const ProcessState ready = WaitUntilReady(state, pid);
  // The launcher outlives us; whoever is left reaps it.
  StopWatching(pid);
  // Ready means still running, or already ended with status 0 and no signal; anything else is a
  // failure.
  return ready.running || (!ready.signalled && ready.exitStatus == 0);
}

void InstallPluginHooks(AppState& state, LaunchHooks& hooks, const std::string& frontEndPath) {
  // Shared so the hooks, which may outlive this call, hold one list between them.
  auto ran = std::make_shared<std::vector<int>>();
  hooks.runLaunchPlugins = [&state, ran](const PreparedLaunch& launch) {
    return RunLaunchPlugins(state, launch, *ran);
  };
  hooks.runPostProcessPlugins = [&state, ran](const PreparedLaunch& launch) {
    RunPostProcessPlugins(state, launch, *ran);
    ran->clear();
  };
  hooks.handOff = [&state, ran, frontEndPath](const PreparedLaunch& launch,
                                              const LaunchCommand& command,
                                              const LaunchRecord* play) {
    return HandOff(state, launch, command, play, *ran, frontEndPath);
  };
}

}  // namespace zd
