/*
 * Finds the plug-in programs and asks each one to identify itself, building the plug-in table from
 * the info file each program writes. For every program, ReadPlugins deletes the old info files,
 * runs the program with the identify switch under a time limit, then reads the [Plugin] section of
 * the first info file found. Programs that give no usable answer are collected and named together
 * in one message after the loop. Each accepted record gets its program path, then its settings
 * through ReadPluginSettings.
 */
#include "plugins/modReadPlugins.h"

#include <filesystem>

#include "plugins/modPluginFiles.h"
#include "plugins/modPluginRun.h"
#include "shell/SettingTable.h"
#include "shell/TextEncoding.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modPrivateProfile.h"
#include "shell/modReplaceFile.h"

namespace zd {

namespace {

constexpr const char* kInfoSection = "Plugin";

void DeletePluginInfo(const std::string& folder) {
  for (const std::string& path : FindPluginInfoFiles(folder)) {
    // Removal errors are ignored, so a file that cannot be deleted does not stop the scan.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

// The plug-in's answer, or nullopt when it wrote no name.
std::optional<Plugin> ReadPluginInfo(const std::string& folder,
                                     const std::vector<EmuGroup>& groups) {
  const std::vector<std::string> files = FindPluginInfoFiles(folder);
  if (files.empty()) return std::nullopt;
  std::string text;
  try {
    // Only the first file found is read; a read that throws ZdError counts as no answer, like a
    // missing name.
    text = DecodeFileTextKeepingCodePage(ReadFileBytes(files.front())).text;
  } catch (const ZdError&) {
    return std::nullopt;
  }
  auto read = [&](const char* key) { return ProfileLookup(text, kInfoSection, key); };
  const std::optional<std::string> name = read("Name");
  if (!name || name->empty()) return std::nullopt;
  Plugin plugin;
  plugin.Name = *name;
  // The EmuGroup text is turned into a group number through PluginGroupNumber; a missing key
  // passes "".
  plugin.Group = static_cast<int16_t>(PluginGroupNumber(groups, read("EmuGroup").value_or("")));
  plugin.Author = read("Author").value_or("");
  plugin.Version = read("Version").value_or("");
  plugin.Comments = read("Comments").value_or("");
  return plugin;
}

}  // namespace

void ReadPluginSettings(AppState& state, Plugin& plugin) {
  plugin.EmulatorSwitches = ReadSettingText(state, kSettingPluginEmulators, plugin.Name);
  plugin.Misc = ReadSettingText(state, kSettingPluginMisc, plugin.Name);
}

std::vector<Plugin> ReadPlugins(AppState& state, const std::vector<EmuGroup>& groups,
                                std::chrono::milliseconds limit) {
  const std::string folder = PluginsFolder(state);
  DebugLog("Plugin path: " + folder);
  std::vector<Plugin> table;
  std::vector<std::string> leftOut;
  const std::vector<std::string> programs = ListPluginPrograms(folder);
  DebugLog("Number of plugins: " + std::to_string(static_cast<int>(programs.size()) - 1));
  for (const std::string& program : programs) {
    // A plug-in that writes nothing must not take the previous one's answers.
    DeletePluginInfo(folder);
    const WaitedRun run = RunPlugin(state, program, kSwitchIdentify, limit);
    std::optional<Plugin> plugin;
    // A plug-in that failed to start or ran past the limit is not read, even if it left a file.
    if (run.started && !run.timedOut) plugin = ReadPluginInfo(folder, groups);
    if (!plugin) {
      leftOut.push_back(FileNameOf(program));
      continue;
    }
    plugin->ProgramPath = program;
    ReadPluginSettings(state, *plugin);
    table.push_back(std::move(*plugin));
  }
  if (!leftOut.empty()) {
    std::string text = kTextPluginsLeftOut;
    text += "\r\n";
    // The message is the heading, a blank line, then one program file name per line, joined with
    // CR LF.
    for (const std::string& name : leftOut) text += "\r\n" + name;
    ShowMessage(state, text, kMbOk | kMbExclamation);
  }
  return table;
}

}  // namespace zd
