/*
 * Finds the front end's program folder and its plug-in folder, reads the run's settings, and
 * resolves the INI files the plug-in edits. IniFile carries a file's decoded text and its code
 * page from Load to Save, so a rewrite keeps the original encoding. FindPluginFoldersFromSystem
 * feeds the environment into FindPluginFolders, whose folders then feed ReadPluginRun and
 * ConfigurationsPath.
 */
#include "keyplug/KeyplugFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "shell/PluginProtocol.h"
#include "shell/SettingTable.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modFolders.h"
#include "shell/modMainSettings.h"
#include "shell/modPathNames.h"
#include "shell/modPrivateProfile.h"
#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"

namespace zd::keyplug {

namespace fs = std::filesystem;

IniFile IniFile::Load(const std::string& path) {
  IniFile file;
  file.path = path;
  // The decoder reports whether the bytes were Windows-1252, and Save encodes the text back the
  // same way.
  FileText decoded = DecodeFileTextKeepingCodePage(ReadSettingsFileIfPresent(path).value_or(""));
  file.text = std::move(decoded.text);
  file.windows1252 = decoded.windows1252;
  return file;
}

void IniFile::Save() const { ReplaceFileAtomically(path, EncodeFileText(text, windows1252)); }

bool IsAbsoluteFolder(const std::string& folder) { return !folder.empty() && folder[0] == '/'; }

FolderLookup FindPluginFolders(const std::string& homeVariable, const std::string& configFolder) {
  FolderLookup lookup;
  std::string appDir = homeVariable;
  if (appDir.empty()) {
    const std::string info = AddBackslash(configFolder) + kAppDirInfoFile;
    if (!IsFile(info)) {
      lookup.problem = std::string(kHomeVariable) + " is not set and " + info + " does not exist";
      return lookup;
    }
    // A file that exists but cannot be read throws; the error becomes the lookup's problem instead
    // of escaping.
    try {
      appDir = ProfileLookup(IniFile::Load(info).text, kSettingAppDir.section, kSettingAppDir.key)
                   .value_or("");
    } catch (const ZdError& error) {
      lookup.problem = error.Description();
      return lookup;
    }
    if (appDir.empty()) {
      lookup.problem = info + " names no program folder ([Information] AppDir)";
      return lookup;
    }
  }
  // Checked for both sources, so an AppDir such as "games/fe" is refused, with its text in the
  // problem.
  if (!IsAbsoluteFolder(appDir)) {
    lookup.problem = "the program folder \"" + appDir + "\" is not an absolute path";
    return lookup;
  }
  appDir = AddBackslash(appDir);
  lookup.folders = PluginFolders{appDir, appDir + "Plugins/"};
  return lookup;
}

FolderLookup FindPluginFoldersFromSystem() {
  const char* home = std::getenv(kHomeVariable);
  return FindPluginFolders(home ? home : "", GetWindowsFolder());
}

std::string FileInFolder(const std::string& folder, const std::string& name) {
  const std::string exact = folder + name;
  std::error_code error;
  // symlink_status counts a dangling link as existing, so the exact name wins even when its target
  // is gone.
  if (fs::exists(fs::symlink_status(exact, error))) return exact;
  std::vector<std::string> others;
  // A missing or unreadable folder sets error, the loop runs zero times and the exact path comes
  // back.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string found = entry.path().filename().string();
    if (EqualsNoCase(found, name)) others.push_back(found);
  }
  if (others.empty()) return exact;
  // Sorting makes the pick repeatable: with Keys.ini and KEYS.INI both present, KEYS.INI sorts
  // first and is returned.
  std::sort(others.begin(), others.end());
  return folder + others.front();
}

PluginRun ReadPluginRun(const PluginFolders& folders) {
  const std::string text = IniFile::Load(folders.plugins + kPluginDataFileName).text;
  auto read = [&](const char* section, const char* key) {
    // Every key reads from the one loaded text, so the file is read once; an absent key gives "".
    return ProfileLookup(text, section, key).value_or("");
  };
  return {read("Plugin ID", "ID"), read("Configuration", "CfgPath"),
          read("Configuration", "RomName"), read("Configuration", "Mode")};
}

std::string Snes9xIniPath(const std::string& cfgPath) {
  return FileInFolder(AddBackslash(cfgPath), kSnes9xFile);
}

std::string ConfigurationsPath(const PluginFolders& folders) {
  return FileInFolder(folders.plugins, kConfigurationsFile);
}

bool IsUsableRomName(const std::string& romName) {
  return !romName.empty() && romName.find_first_of("\r\n") == std::string::npos;
}

bool SameFile(const std::string& a, const std::string& b) {
  // lexically_normal only folds ".", ".." and repeated separators; it follows no link and makes
  // nothing absolute, so a relative and an absolute path to one file compare unequal.
  return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

}  // namespace zd::keyplug
