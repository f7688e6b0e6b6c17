/*
 * Turns the plug-in table and the emulator lists into what the setup page shows, and runs the
 * selected plug-in for its two buttons. Ticks are read and written as "emu" + index in the
 * plug-in's EmulatorSwitches, the same keys the menu and launches test, so a tick here decides
 * whether a launch of that emulator runs the plug-in.
 */
#include "plugins/modPluginPage.h"

#include "plugins/modPluginFiles.h"
#include "plugins/modPluginMenu.h"
#include "plugins/modPluginRun.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

constexpr const char* kPluginPageLocation = "frmSetup.cmdPluginConfigure_Click";

// A table counts as present when any slot has a name or a program path; an all-empty table means
// no plug-ins.
bool TableExists(const std::vector<Plugin>& plugins) {
  for (const Plugin& plugin : plugins)
    if (!plugin.Name.empty() || !plugin.ProgramPath.empty()) return true;
  return false;
}

const std::vector<Emulator>* GroupEmulators(const Plugin& plugin,
                                            const std::vector<EmulatorList>& lists) {
  // A group outside the emulator lists, such as a negative one, has no emulators and so no ticks.
  if (plugin.Group < 0 || plugin.Group >= static_cast<int>(lists.size())) return nullptr;
  return &lists[plugin.Group].Emulators;
}

}  // namespace

std::vector<std::string> AddPlugins(const std::vector<Plugin>& plugins) {
  std::vector<std::string> texts;
  if (!TableExists(plugins)) return texts;
  // Once any slot is filled, every slot gets a line, empty ones included, so line positions stay
  // the table's indices.
  for (const Plugin& plugin : plugins)
    texts.push_back(plugin.Name + " ver: " + plugin.Version + " by: " + plugin.Author);
  return texts;
}

std::string PluginGroupShortLabel(int group) {
  switch (group) {
    case 1:
      return "Genesis";
    case 2:
      return "Gameboy";
    case 3:
      return "SMS";
    case 4:
      return "Nes";
    case 5:
      return "Pce";
    case 6:
      return "Snes";
    case 7:
      return "Virtual Boy";
    case 8:
      return "N64";
    case 9:
      return "Mame";
    case 10:
      return "Text";
    case 100:
      return "Archive";
    case 101:
      return "Folder";
    default:
      return "";
  }
}

std::string PluginGroupLabel(int group) {
  // Group 6 gives "6, (Snes)"; a number without a short label gives, for example, "42, ()".
  return std::to_string(group) + ", (" + PluginGroupShortLabel(group) + ")";
}

std::vector<PluginTick> PluginEmulatorTicks(const Plugin& plugin,
                                            const std::vector<EmulatorList>& lists) {
  std::vector<PluginTick> ticks;
  const std::vector<Emulator>* emulators = GroupEmulators(plugin, lists);
  if (!emulators) return ticks;
  for (size_t i = 0; i < emulators->size(); ++i)
    ticks.push_back({(*emulators)[i].ExeName, PluginSwitchedOn(plugin, static_cast<int>(i))});
  return ticks;
}

void SetPluginTick(Plugin& plugin, int index, bool ticked) {
  SetSetting(plugin.EmulatorSwitches, "emu" + std::to_string(index), ticked ? "True" : "False");
}

void ConfigurePlugin(AppState& state, const std::vector<Plugin>& plugins, int selected,
                     const std::vector<EmulatorList>& lists, const Emulator* current) {
  if (!TableExists(plugins) || selected < 0 || selected >= static_cast<int>(plugins.size())) {
    ShowMessage(state, kTextNoPluginsInstalled, kMbOk | kMbExclamation);
    return;
  }
  const Plugin& plugin = plugins[selected];
  const std::vector<Emulator>* emulators = GroupEmulators(plugin, lists);
  const Emulator* ticked = nullptr;
  // The first ticked emulator in list order supplies the folder; `current` only supplies
  // EmulatorEXE.
  for (size_t i = 0; emulators && i < emulators->size() && !ticked; ++i)
    if (PluginSwitchedOn(plugin, static_cast<int>(i))) ticked = &(*emulators)[i];
  if (!ticked) {
    ShowMessage(state, kTextSelectEmulatorFirst, kMbOk);
    return;
  }
  RunStep(state, kPluginPageLocation, [&] {
    // Here the folder loses its trailing slash, unlike in the menu and launch runs; the ROM name
    // and path stay empty in global mode.
    WritePluginData(state, {RemoveTrailingSlash(EmulatorFolder(*ticked)), "", "", kModeGlobal,
                            current ? current->ExeName : ""});
  });
  RunPlugin(state, plugin.ProgramPath, kSwitchConfigureGlobal);
}

void AboutPlugin(AppState& state, const std::vector<Plugin>& plugins, int selected) {
  if (!TableExists(plugins) || selected < 0 || selected >= static_cast<int>(plugins.size())) {
    ShowMessage(state, kTextNoPluginsInstalled, kMbOk | kMbExclamation);
    return;
  }
  // An empty switch starts the plug-in without one; the process is not waited for, and it stops
  // being watched.
  const StartedProcess started =
      StartProcess(PluginRequest(state, plugins[selected].ProgramPath, ""));
  if (started.pid <= 0) {
    ReportStartFailure(state, "frmSetup.cmdPluginAbout_Click", plugins[selected].ProgramPath,
                       started.error);
    return;
  }
  StopWatching(started.pid);
}

}  // namespace zd
