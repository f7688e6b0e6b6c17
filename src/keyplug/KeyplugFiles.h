#pragma once
// The files the plug-in reads and writes: where they are, and each loaded and written whole,
// so that one save is one rewrite.
#include <optional>
#include <string>

namespace zd::keyplug {

inline constexpr const char* kConfigurationsFile = "configurations.ini";
inline constexpr const char* kSnes9xFile = "snes9x.ini";

// An INI file's text, kept with the code page its bytes were in.
struct IniFile {
  std::string path;
  std::string text;
  bool windows1252 = false;

  // A missing file is empty; one that cannot be read throws a ZdError.
  static IniFile Load(const std::string& path);
  // Writes the whole text beside the file and renames it over it; throws a ZdError.
  void Save() const;
};

// The front end's folder and its "Plugins" folder, each ending with "/".
struct PluginFolders {
  std::string appDir;
  std::string plugins;
};

// The folders, or why there are none. The front end names its folder in ZEPHYRDECK_HOME for
// the run; else [Information] AppDir of zd3x.ini in `configFolder` names it. Either must be
// an absolute path: a relative one would put the files wherever the plug-in was started.
struct FolderLookup {
  std::optional<PluginFolders> folders;
  std::string problem;
};
FolderLookup FindPluginFolders(const std::string& homeVariable, const std::string& configFolder);
// The same from this process's environment ($XDG_CONFIG_HOME, else ~/.config/).
FolderLookup FindPluginFoldersFromSystem();

// The file of that name in the folder: the name itself when it exists, else an entry that
// spells it in other letters (Snes9X.ini), else the name as given.
std::string FileInFolder(const std::string& folder, const std::string& name);

// What PluginData.ini says about the run; empty values when it is missing.
struct PluginRun {
  std::string id;
  std::string cfgPath;
  std::string romName;
  std::string mode;
};
PluginRun ReadPluginRun(const PluginFolders& folders);

// Snes9X's configuration in the emulator's folder.
std::string Snes9xIniPath(const std::string& cfgPath);
std::string ConfigurationsPath(const PluginFolders& folders);

// A folder text that names a place on its own: absolute.
bool IsAbsoluteFolder(const std::string& folder);
// A rom name that can head a section of its own: not empty, no line break.
bool IsUsableRomName(const std::string& romName);
// Two paths to one file, as far as their texts tell.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace zd::keyplug
