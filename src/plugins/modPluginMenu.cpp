/*
 * Chooses the plug-ins that serve an item's group and emulator, for the plug-in menu and for a
 * launch, and runs one from the menu. EnabledPlugins and BuildPluginMenu both reread each named
 * plug-in's settings before testing its switch, so the switches saved by setup are the ones used.
 */
#include "plugins/modPluginMenu.h"

#include "plugins/modPluginFiles.h"
#include "plugins/modPluginRun.h"
#include "plugins/modReadPlugins.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

bool HasPlugins(const std::vector<Plugin>& plugins) {
  for (const Plugin& plugin : plugins)
    if (!plugin.Name.empty()) return true;
  return false;
}

const Emulator* FindEmulator(const AppState& state, int group, int emulator) {
  // Both indices are checked against the setup tables, so a stale current item gives nullptr
  // rather than reading past a list.
  if (group < 0 || emulator < 0 || group >= static_cast<int>(state.setup.emulatorLists.size()))
    return nullptr;
  const EmulatorList& list = state.setup.emulatorLists[group];
  if (emulator >= static_cast<int>(list.Emulators.size())) return nullptr;
  return &list.Emulators[emulator];
}

}  // namespace

bool PluginSwitchedOn(const Plugin& plugin, int emulator) {
  if (emulator < 0) return false;
  // Switches are keyed by the emulator's index within its group: emulator 2 looks up "emu2".
  return EqualsNoCase(GetSetting(plugin.EmulatorSwitches, "emu" + std::to_string(emulator)),
                      "True");
}

std::vector<int> EnabledPlugins(AppState& state, int group, int emulator) {
  std::vector<int> enabled;
  for (size_t i = 0; i < state.setup.plugins.size(); ++i) {
    Plugin& plugin = state.setup.plugins[i];
    // Unnamed slots are skipped before any settings are read.
    if (plugin.Name.empty() || plugin.Group != group || group < 0) continue;
    ReadPluginSettings(state, plugin);
    if (PluginSwitchedOn(plugin, emulator)) enabled.push_back(static_cast<int>(i));
  }
  return enabled;
}

std::vector<PluginMenuEntry> BuildPluginMenu(AppState& state) {
  const std::vector<PluginMenuEntry> none = {{kTextNoPlugins, false, -1}};
  if (!HasPlugins(state.setup.plugins)) return none;
  std::vector<PluginMenuEntry> menu;
  const CurrentItem& item = state.currentItem;
  for (size_t i = 0; i < state.setup.plugins.size(); ++i) {
    Plugin& plugin = state.setup.plugins[i];
    if (plugin.Name.empty()) continue;
    // Unlike EnabledPlugins, this reads settings before the group test, so every named plug-in is
    // reread.
    ReadPluginSettings(state, plugin);
    if (plugin.Group != item.group || item.group < 0) continue;
    menu.push_back({plugin.Name, PluginSwitchedOn(plugin, item.emulator), static_cast<int>(i)});
  }
  // A group with no plug-ins gets the single disabled "No plugins" entry, even when other groups
  // have some.
  return menu.empty() ? none : menu;
}

void mnuPlugins_Click(AppState& state, int plugin, const ShowNoticeFunction& showNotice) {
  const CurrentItem& item = state.currentItem;
  const Emulator* emulator = FindEmulator(state, item.group, item.emulator);
  if (!emulator) {
    if (showNotice) showNotice(kTitleNoEmulatorSelected, kTextNoEmulatorSelected);
    return;
  }
  // An index outside the table does nothing and shows no notice.
  if (plugin < 0 || plugin >= static_cast<int>(state.setup.plugins.size())) return;
  RunStep(state, kPluginMenuLocation, [&] {
    WritePluginData(state, {EmulatorFolder(*emulator), item.fileName, state.currentFolder, kModeRom,
                            emulator->ExeName});
  });
  RunPlugin(state, state.setup.plugins[plugin].ProgramPath, kSwitchConfigureRom);
}

}  // namespace zd
