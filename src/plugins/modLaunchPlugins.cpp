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

const Emulator* LaunchingEmulator(const AppState& state) {
  const int group = state.launch.launchingGroup;
  const int index = state.launch.launchingEmulator;
  if (group < 0 || group >= static_cast<int>(state.setup.emulatorLists.size()) || index < 0)
    return nullptr;
  const EmulatorList& list = state.setup.emulatorLists[group];
  return index < static_cast<int>(list.Emulators.size()) ? &list.Emulators[index] : nullptr;
}

// What a run about the launched rom tells the plug-in; the folder only before the start.
PluginData RunData(const AppState& state, const Emulator& emulator, bool withFolder) {
  return {withFolder ? EmulatorFolder(emulator) : "", state.currentItem.fileName,
          state.currentFolder, kModeRom, emulator.ExeName};
}

}  // namespace

std::optional<std::string> RunLaunchPlugins(AppState& state, std::vector<int>& ran) {
  ran.clear();
  const Emulator* emulator = LaunchingEmulator(state);
  if (!emulator) return std::nullopt;
  std::optional<std::string> addParams;
  for (int index :
       EnabledPlugins(state, state.launch.launchingGroup, state.launch.launchingEmulator)) {
    RunStep(state, kLaunchRomLocation,
            [&] { WritePluginData(state, RunData(state, *emulator, true)); });
    ran.push_back(index);
    RunPlugin(state, state.setup.plugins[index].ProgramPath, kSwitchLaunch);
    RunStep(state, kLaunchRomLocation, [&] {
      if (std::optional<std::string> written = ReadAddParams(state)) addParams = written;
    });
  }
  return addParams;
}

void RunPostProcessPlugins(AppState& state, const std::vector<int>& ran) {
  const Emulator* emulator = LaunchingEmulator(state);
  if (!emulator) return;
  for (int index : ran) {
    RunStep(state, kLaunchRomLocation,
            [&] { WritePluginData(state, RunData(state, *emulator, false)); });
    RunPlugin(state, state.setup.plugins[index].ProgramPath, kSwitchPostProcess);
  }
}

std::string FindLauncher(const AppState& state, const std::string& frontEndPath) {
  const std::string own = state.appDir + "Launch/" + kUserLauncherName;
  if (IsExecutableFile(own)) return own;
  return FolderOf(frontEndPath) + kOwnLauncherName;
}

bool HandOff(AppState& state, const LaunchCommand& command, const LaunchRecord* play,
             const std::vector<int>& ran, const std::string& frontEndPath) {
  const Emulator* emulator = LaunchingEmulator(state);
  if (!emulator) return false;
  const ShellingOptions options = ReadShellingOptions(state);
  PostProcessFile file;
  file.shelling = options;
  file.frontEndPath = frontEndPath;
  file.shutdownWinamp = state.currentItem.group != kGroupText;
  for (int index : ran)
    file.plugins.push_back(
        {index, state.setup.plugins[index].ProgramPath, RunData(state, *emulator, false)});
  file.emulatorFolder = RemoveTrailingSlash(command.folder);
  file.exeName = emulator->ExeName;
  file.command = command;
  if (play) file.play = *play;
  if (!RunStep(state, kLaunchRomLocation, [&] { WritePostProcessFile(state, file); })) return false;

  LaunchCommand launcher;
  launcher.folder = GetLaunchFolder(state);
  launcher.program = FindLauncher(state, frontEndPath);
  launcher.arguments = {kLauncherSwitch};
  state.launch.launchInProgress = true;
  const int pid = ShellEmulator(state, launcher, options, "");
  if (pid <= 0) return false;
  const ProcessState ready = WaitUntilReady(state, pid);
  // The launcher outlives us; whoever is left reaps it.
  StopWatching(pid);
  return ready.running || (!ready.signalled && ready.exitStatus == 0);
}

void InstallPluginHooks(AppState& state, LaunchHooks& hooks, const std::string& frontEndPath) {
  auto ran = std::make_shared<std::vector<int>>();
  hooks.runLaunchPlugins = [&state, ran] { return RunLaunchPlugins(state, *ran); };
  hooks.runPostProcessPlugins = [&state, ran] {
    RunPostProcessPlugins(state, *ran);
    ran->clear();
  };
  hooks.handOff = [&state, ran, frontEndPath](const LaunchCommand& command,
                                              const LaunchRecord* play) {
    return HandOff(state, command, play, *ran, frontEndPath);
  };
}

}  // namespace zd
