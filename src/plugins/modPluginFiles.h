#pragma once
// The files the front end and a plug-in exchange: PluginData.ini before a run, plugininfo.ini
// after " /identify", [Export] "AddParams" after " /launch", and the plug-in programs of the
// "Plugins" folder themselves.
#include <optional>
#include <string>
#include <vector>

#include "shell/PluginProtocol.h"
#include "shell/SetupRecords.h"

namespace zd {

struct AppState;

struct PluginData {
  std::string cfgPath;
  std::string romName;  // the name on disk
  std::string romPath;
  std::string mode;
  std::string emulatorExe;
  bool operator==(const PluginData&) const = default;
};

// AppDir + "Plugins/".
std::string PluginsFolder(const AppState& state);
// The text of PluginData.ini for a run.
std::string EncodePluginData(const PluginData& data);
// Writes PluginData.ini anew (beside the old one, then renamed over it); failures are thrown.
void WritePluginData(AppState& state, const PluginData& data);
// [Export] "AddParams" of PluginData.ini; nullopt when the plug-in wrote no such key.
std::optional<std::string> ReadAddParams(AppState& state);

// The plug-in programs of a folder: executable regular files (links followed), sorted by
// name; hidden files and backups ending in "~" are passed over.
std::vector<std::string> ListPluginPrograms(const std::string& folder);
// Every "plugininfo.ini" of the folder, whatever its letter case.
std::vector<std::string> FindPluginInfoFiles(const std::string& folder);

// The group an "EmuGroup" value names: a number is that group (-1 when there is no such
// group), a name is matched against the groups' long and short names.
int PluginGroupNumber(const std::vector<EmuGroup>& groups, const std::string& emuGroup);

// The emulator's folder, ending in "/": the folder of its program, found on PATH when the
// program has none.
std::string EmulatorFolder(const Emulator& emulator);

}  // namespace zd
