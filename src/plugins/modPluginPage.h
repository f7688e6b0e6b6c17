#pragma once
// The logic behind the setup dialog's plug-in page: the list texts, the group label, the
// emulator ticks, and the Configure and About buttons.
#include <string>
#include <vector>

#include "shell/SetupRecords.h"

namespace zd {

struct AppState;

inline constexpr const char* kTextNoPluginsInstalled = "No plugins are installed!";
inline constexpr const char* kTextSelectEmulatorFirst = "Select an emulator first!";

// Name + " ver: " + Version + " by: " + Author for every plug-in; none without a table.
std::vector<std::string> AddPlugins(const std::vector<Plugin>& plugins);
// The short label of a group number under "Emulator Group:" ("" for most numbers).
std::string PluginGroupShortLabel(int group);
// "6, (Snes)".
std::string PluginGroupLabel(int group);

struct PluginTick {
  std::string exeName;
  bool ticked = false;
  bool operator==(const PluginTick&) const = default;
};
// The emulators of the plug-in's group, each ticked when switched on; none for group -1.
std::vector<PluginTick> PluginEmulatorTicks(const Plugin& plugin,
                                            const std::vector<EmulatorList>& lists);
// Ticking or unticking emulator `index`.
void SetPluginTick(Plugin& plugin, int index, bool ticked);

// "Configure": runs the selected plug-in with " /configureglobal" for the first ticked
// emulator; `current` is the emulator last clicked in the dialog (its ExeName is passed on).
void ConfigurePlugin(AppState& state, const std::vector<Plugin>& plugins, int selected,
                     const std::vector<EmulatorList>& lists, const Emulator* current);
// "About": starts the selected plug-in without a switch and does not wait.
void AboutPlugin(AppState& state, const std::vector<Plugin>& plugins, int selected);

}  // namespace zd
