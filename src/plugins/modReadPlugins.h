#pragma once
// Finding and identifying the plug-ins, as the setup dialog does each time it opens.
#include <chrono>
#include <string>
#include <vector>

#include "shell/SetupRecords.h"

namespace zd {

struct AppState;

// How long a plug-in may take to answer " /identify".
inline constexpr std::chrono::milliseconds kIdentifyLimit{10000};
inline constexpr const char* kTextPluginsLeftOut =
    "These plug-ins did not identify themselves and were left out:";

// Runs every plug-in program of the "Plugins" folder with " /identify" (plugininfo.ini is
// deleted before each run) and returns their records, each with its switches and Misc from
// Plugins.ini. A plug-in that did not start, ran past `limit` or wrote no "Name" is left
// out; all such are named in one message. Returns an empty table when the folder holds no
// program.
std::vector<Plugin> ReadPlugins(AppState& state, const std::vector<EmuGroup>& groups,
                                std::chrono::milliseconds limit = kIdentifyLimit);

// [Name] "Emulators" and "Misc" of Plugins.ini into the record.
void ReadPluginSettings(AppState& state, Plugin& plugin);

}  // namespace zd
