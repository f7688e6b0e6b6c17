/*
 * Reads and writes the files the front end and a plug-in trade, and finds plug-in programs and
 * their info files in a folder. WritePluginData and ReadAddParams work on the same PluginData.ini
 * in the Plugins folder: it is written before a run, and the plug-in's AddParams is read from it
 * afterwards.
 */
#include "plugins/modPluginFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "emulators/modSetupData.h"
#include "platform/modProgramSearch.h"
#include "shell/AppState.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modPathNames.h"
#include "shell/modPrivateProfile.h"
#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

constexpr const char* kExportSection = "Export";
constexpr const char* kAddParamsKey = "AddParams";

bool IsPassedOver(const std::string& name) {
  // Hidden names and editor backups, such as ".config" or "run~", are never offered as plug-ins.
  return name.empty() || name.front() == '.' || name.back() == '~';
}

bool IsWholeNumber(const std::string& text) {
  // At most nine characters, so std::stoi in PluginGroupNumber cannot overflow an int; a lone "-"
  // is refused.
  if (text.empty() || text.size() > 9) return false;
  size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return false;
  return std::all_of(text.begin() + static_cast<long>(start), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string PluginsFolder(const AppState& state) { return state.appDir + "Plugins/"; }

std::string EncodePluginData(const PluginData& data) {
  std::string text;
  // Each ProfileStore returns the text with one more key stored, so the keys go under [Plugin ID]
  // and then [Configuration].
  text = ProfileStore(text, "Plugin ID", "ID", kPluginDataId);
  text = ProfileStore(text, "Configuration", "CfgPath", data.cfgPath);
  text = ProfileStore(text, "Configuration", "RomName", data.romName);
  text = ProfileStore(text, "Configuration", "RomPath", data.romPath);
  text = ProfileStore(text, "Configuration", "Mode", data.mode);
  text = ProfileStore(text, "Configuration", "EmulatorEXE", data.emulatorExe);
  return text;
}

void WritePluginData(AppState& state, const PluginData& data) {
  ReplaceFileAtomically(PluginsFolder(state) + kPluginDataFileName,
                        EncodeFileText(EncodePluginData(data), false));
}

std::optional<std::string> ReadAddParams(AppState& state) {
  std::optional<std::string> bytes =
      ReadFileBytesIfPresent(PluginsFolder(state) + kPluginDataFileName);
  // A missing file gives nullopt, just as a file without the key does.
  if (!bytes) return std::nullopt;
  return ProfileLookup(DecodeFileTextKeepingCodePage(*bytes).text, kExportSection, kAddParamsKey);
}

std::vector<std::string> ListPluginPrograms(const std::string& folder) {
  std::vector<std::string> programs;
  std::error_code error;
  // With the error_code overload an unreadable folder yields no entries instead of throwing;
  // `folder` must end in "/" for the joined path.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (IsPassedOver(name)) continue;
    const std::string path = folder + name;
    if (IsExecutableFile(path)) programs.push_back(path);
  }
  std::sort(programs.begin(), programs.end());
  return programs;
}

std::vector<std::string> FindPluginInfoFiles(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (EqualsNoCase(name, kPluginInfoFileName)) found.push_back(folder + name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

int PluginGroupNumber(const std::vector<EmuGroup>& groups, const std::string& emuGroup) {
  // A number picks the group by index: "6" gives 6 when there are at least seven groups, else -1,
  // and "-1" gives -1.
  if (IsWholeNumber(emuGroup)) {
    const int number = std::stoi(emuGroup);
    return number >= 0 && number < static_cast<int>(groups.size()) ? number : -1;
  }
  if (emuGroup.empty()) return -1;
  return FindGroup(groups, emuGroup);
}

std::string EmulatorFolder(const Emulator& emulator) {
  const std::string& program = emulator.ProgramPath;
  // A path holding "/" gives its own folder; a bare name is first looked up with FindProgram.
  if (program.find('/') != std::string::npos) return FolderOf(program);
  return FolderOf(FindProgram(program));
}

}  // namespace zd
