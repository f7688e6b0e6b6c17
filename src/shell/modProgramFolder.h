#pragma once
// Where the program keeps its files (the program folder, AppDir) and how a new one is
// filled from the installed default content.
#include <string>
#include <vector>

namespace zd {

// What decides the program folder, gathered from the command line and the environment.
struct ProgramFolderInputs {
  std::string homeSwitch;    // value of --home, "" when not given
  std::string homeVariable;  // $ZEPHYRDECK_HOME
  std::string executableFolder;
  bool portableMarker = false;  // the executable's folder holds "portable.txt"
  std::string xdgDataHome;      // $XDG_DATA_HOME
  std::string userHome;         // $HOME, else the password database's home
};

// The program folder, always absolute-as-given and ending with "/": --home, then
// $ZEPHYRDECK_HOME, then the executable's folder in portable mode, then
// $XDG_DATA_HOME/zephyrdeck/ (~/.local/share/zephyrdeck/).
std::string ResolveProgramFolder(const ProgramFolderInputs& inputs);

// The same inputs read from this process's environment and the file system.
ProgramFolderInputs ProgramFolderInputsFromSystem(const std::string& homeSwitch,
                                                  const std::string& executableFolder);

// The folder of default content to seed from: beside an installed program
// (<bin>/../share/zephyrdeck), else the source tree's data/ when run from a build, else the
// configured installation folder. "" when none exists.
std::string FindDefaultDataFolder(const std::string& executableFolder);

// Copies every file of `dataFolder` that `appDir` lacks, keeping the folder structure, and
// brings newer defaults to files seeding copied before: a file still equal to the hash the
// manifest (kSeedManifestName) recorded for it is replaced by a changed default; a file the
// user changed, or one not recorded and unlike the default, is never touched. Each copy is
// written beside its target and renamed into place, so an interrupted start never leaves a
// half-copied file behind. Returns the number of files copied or replaced; throws ZdError when
// a folder or file cannot be made.
int SeedProgramFolder(const std::string& dataFolder, const std::string& appDir);

// The application folders made at every start, in the order they are made.
const std::vector<std::string>& ApplicationFolderNames();
// Makes each application folder under `appDir` that is missing.
void CreateApplicationFolders(const std::string& appDir);

}  // namespace zd
