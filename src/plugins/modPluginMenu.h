#pragma once
// The main window's plug-in menu: which plug-ins serve the current item, which are switched on
// for its emulator, and running one with " /configurerom". Also which plug-ins a launch runs.
#include <functional>
#include <string>
#include <vector>

#include "shell/SetupRecords.h"

namespace zd {

struct AppState;

inline constexpr const char* kTextNoPlugins = "No plugins";
inline constexpr const char* kTitleNoEmulatorSelected = "No emulator selected";
inline constexpr const char* kTextNoEmulatorSelected =
    "You have to select an emulator before running a plugin. <BR>You must also make sure that "
    "the plugin is selected for the correct emulator.<Br><BR> Eg. Snes9X's keyboard config won't "
    "work properly if you select zsnes, then open it.";
inline constexpr const char* kPluginMenuLocation = "frmMain.mnuPlugins_click";

struct PluginMenuEntry {
  std::string caption;
  bool enabled = false;
  int plugin = -1;  // index in the plug-in table; -1 for "No plugins"
  bool operator==(const PluginMenuEntry&) const = default;
};

// Whether the plug-in's "emu" + index entry is "True" (any case); a negative index never is.
bool PluginSwitchedOn(const Plugin& plugin, int emulator);
// The plug-ins a launch of `emulator` of `group` runs, in table order, with their switches
// read again from Plugins.ini.
std::vector<int> EnabledPlugins(AppState& state, int group, int emulator);

// The menu for the current item: every named plug-in of its group, enabled when switched on
// for its emulator; "No plugins" (disabled) when none serves the group.
std::vector<PluginMenuEntry> BuildPluginMenu(AppState& state);

// Runs the plug-in with " /configurerom" for the current item. Without an emulator chosen for
// the item the notice page says so instead.
using ShowNoticeFunction = std::function<void(const std::string& title, const std::string& html)>;
void mnuPlugins_Click(AppState& state, int plugin, const ShowNoticeFunction& showNotice);

}  // namespace zd
