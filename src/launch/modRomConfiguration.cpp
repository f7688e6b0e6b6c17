/*
 * Locates, loads and saves a rom's stored choices for an emulator. Paths come from the app folder,
 * a file-system-safe emulator folder name and a length-fitted rom file name. LoadRomConfiguration
 * sets the path before reading, so a later save writes to the rom's own file even when the records
 * came from the default.
 */
#include "launch/modRomConfiguration.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "launch/modZdConfigFile.h"
#include "shell/ZdError.h"
#include "shell/modFileNameLength.h"
#include "shell/modMessages.h"

namespace zd {

namespace {

std::string DamagedText(const std::string& path, const std::string& damage) {
  return "The configuration file \"" + path + "\" is damaged (" + damage +
         "). The choices before that point are loaded; the rest are lost.";
}

std::string OverlongText(const std::vector<std::string>& names) {
  std::string text = "These choices are longer than 65,535 bytes and cannot be stored:";
  for (const std::string& name : names) text += "\n" + name;
  return text + "\nNothing was saved; shorten them and save again.";
}

}  // namespace

std::string ConfigurationFolderName(const std::string& emulatorName) {
  std::string name = emulatorName;
  for (char& c : name)
    if (c == '/') c = '_';
  if (name.empty() || name == "." || name == "..") name = "_" + name;
  return FitFileNameLength(name, 0);
}

std::string EmulatorConfigurationFolder(const AppState& state, const std::string& emulatorName) {
  return state.appDir + kConfigurationFolder + ConfigurationFolderName(emulatorName) + "/";
}

std::string RomConfigurationPath(const std::string& folder, const std::string& romFileName) {
  // The extension's length is passed so the fitting accounts for ".zdconfig" appended after the
  // name.
  const size_t extension = std::string(kRomConfigurationExtension).size();
  return folder + FitFileNameLength(romFileName, extension) + kRomConfigurationExtension;
}

std::string DefaultConfigurationPath(const std::string& folder) {
  return folder + kDefaultConfigurationFile;
}

void LoadRomConfiguration(AppState& state, RomConfiguration& configuration,
                          const std::string& folder, const std::string& romFileName, bool ask) {
  const std::string defaultPath = DefaultConfigurationPath(folder);
  configuration.path =
      configuration.useDefault ? defaultPath : RomConfigurationPath(folder, romFileName);
  // Cleared first, so a missing file leaves an empty list, not the previous rom's choices.
  configuration.records.clear();
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  // A folder that cannot be made throws, naming the folder, before any file is read.
  if (failure) throw ZdError::FromErrno(failure.value(), folder);

  std::string readFrom = configuration.path;
  std::optional<ZdConfigContents> contents = ReadZdConfigFile(configuration.path);
  // The offer is made only when the rom's file is missing or not marked configured, and either
  // that file exists or the default file does; answering no keeps the rom's contents.
  if (ask && !configuration.useDefault) {
    const bool notConfigured = !contents || !contents->configured;
    if (notConfigured && (contents || std::filesystem::exists(defaultPath)) &&
        ShowMessage(state, kTextStartFromDefault, kMbYesNo | kMbQuestion) == kIdYes) {
      readFrom = defaultPath;
      contents = ReadZdConfigFile(defaultPath);
    }
  }
  // With nothing read, records stay empty and a later save creates the file at the chosen path.
  if (!contents) return;
  configuration.records = std::move(contents->records);
  // The message names the file actually read, which may be the default.
  if (!contents->damage.empty())
    ShowMessage(state, DamagedText(readFrom, contents->damage), kMbOk | kMbExclamation);
}

bool SaveRomConfiguration(AppState& state, const RomConfiguration& configuration) {
  std::vector<std::string> overlong = OverlongSettings(configuration.records);
  if (!overlong.empty()) {
    ShowMessage(state, OverlongText(overlong), kMbOk | kMbExclamation);
    return false;
  }
  EncodeZdConfig(configuration.records).SaveTo(configuration.path);
  return true;
}

}  // namespace zd
