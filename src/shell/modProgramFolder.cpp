#include "shell/modProgramFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "DataFolders.h"
#include "shell/ZdError.h"
#include "shell/modFolders.h"
#include "shell/modPathNames.h"
#include "shell/modSeedManifest.h"

namespace fs = std::filesystem;

namespace zd {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw ZdError::FromErrno(error.value(), folder.string());
}

// Copies one file into place under a temporary name first, so the target is either
// missing or complete.
void CopyIntoPlace(const fs::path& source, const fs::path& target) {
  fs::path partial = target;
  partial += ".seeding-" + std::to_string(::getpid());
  std::error_code error;
  fs::copy_file(source, partial, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(partial, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw ZdError::FromErrno(error.value(), target.string());
  }
}

}  // namespace

std::string ResolveProgramFolder(const ProgramFolderInputs& inputs) {
  if (!inputs.homeSwitch.empty()) return AddBackslash(inputs.homeSwitch);
  if (!inputs.homeVariable.empty()) return AddBackslash(inputs.homeVariable);
  if (inputs.portableMarker && !inputs.executableFolder.empty())
    return AddBackslash(inputs.executableFolder);
  std::string dataHome = inputs.xdgDataHome;
  // The base directory rules ignore a relative $XDG_DATA_HOME.
  if (dataHome.empty() || dataHome.front() != '/')
    dataHome = AddBackslash(inputs.userHome) + ".local/share";
  return AddBackslash(dataHome) + "zephyrdeck/";
}

ProgramFolderInputs ProgramFolderInputsFromSystem(const std::string& homeSwitch,
                                                  const std::string& executableFolder) {
  ProgramFolderInputs inputs;
  inputs.homeSwitch = homeSwitch;
  inputs.homeVariable = Environment("ZEPHYRDECK_HOME");
  inputs.executableFolder = executableFolder;
  std::error_code ignored;
  inputs.portableMarker = !executableFolder.empty() &&
                          fs::is_regular_file(fs::path(executableFolder) / "portable.txt", ignored);
  inputs.xdgDataHome = Environment("XDG_DATA_HOME");
  inputs.userHome = GetUserHomeFolder();
  return inputs;
}

std::string FindDefaultDataFolder(const std::string& executableFolder) {
  std::vector<fs::path> candidates;
  if (!executableFolder.empty())
    candidates.push_back(fs::path(executableFolder) / ".." / "share" / "zephyrdeck");
  candidates.push_back(ZD_SOURCE_DATA_DIR);
  candidates.push_back(ZD_INSTALLED_DATA_DIR);
  for (const fs::path& candidate : candidates) {
    if (IsFolder(candidate.string())) return AddBackslash(fs::weakly_canonical(candidate).string());
  }
  return "";
}

namespace {

// Whether the default at `source` is to be copied over `destination`, which exists. Only a
// regular file still equal to what seeding last put there is; one seeded before the manifest
// was kept, and equal to the default, is recorded so that later defaults reach it.
bool TakesNewerDefault(const fs::path& source, const fs::path& destination, const std::string& name,
                       SeedManifest& manifest, bool& manifestChanged) {
  std::error_code status;
  if (!fs::is_regular_file(fs::symlink_status(destination, status))) return false;
  const std::string sourceHash = FileSha256(source.string());
  const auto recorded = manifest.find(name);
  if (recorded == manifest.end()) {
    if (FileSha256(destination.string()) == sourceHash) {
      manifest[name] = sourceHash;
      manifestChanged = true;
    }
    return false;
  }
  if (recorded->second == sourceHash) return false;
  if (FileSha256(destination.string()) != recorded->second) return false;  // the user's edit
  recorded->second = sourceHash;
  manifestChanged = true;
  return true;
}

}  // namespace

int SeedProgramFolder(const std::string& dataFolder, const std::string& appDir) {
  if (dataFolder.empty() || !IsFolder(dataFolder)) return 0;
  const fs::path root(dataFolder);
  const fs::path target(appDir);
  MakeFolder(target);
  const std::string manifestPath = (target / kSeedManifestName).string();
  SeedManifest manifest = ReadSeedManifest(manifestPath);
  bool manifestChanged = false;
  int copied = 0;
  std::error_code error;
  fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error);
  if (error) throw ZdError::FromErrno(error.value(), dataFolder);
  for (auto end = fs::recursive_directory_iterator(); walk != end; walk.increment(error)) {
    if (error) throw ZdError::FromErrno(error.value(), dataFolder);
    const fs::path relative = walk->path().lexically_relative(root);
    const fs::path destination = target / relative;
    std::error_code status;
    if (walk->is_directory(status)) {
      if (!fs::exists(fs::symlink_status(destination, status))) MakeFolder(destination);
      continue;
    }
    if (!walk->is_regular_file(status)) continue;
    const std::string name = relative.generic_string();
    // Anything already there (a file, a folder, even a dangling link) belongs to the user,
    // unless it is a seeded file nobody changed.
    if (fs::exists(fs::symlink_status(destination, status))) {
      if (!TakesNewerDefault(walk->path(), destination, name, manifest, manifestChanged)) continue;
    } else {
      MakeFolder(destination.parent_path());
      manifest[name] = FileSha256(walk->path().string());
      manifestChanged = true;
    }
    CopyIntoPlace(walk->path(), destination);
    ++copied;
  }
  if (manifestChanged) WriteSeedManifest(manifestPath, manifest);
  return copied;
}

// "web" is also the template folder of the default skin, whose folder is the program
// folder: one folder for both, in the letter case the skins use.
const std::vector<std::string>& ApplicationFolderNames() {
  static const std::vector<std::string> names = {
      "HtmlProfiles",         "Data",     "Plugins", "Skins",
      "TempRender",           "web",      "Db",      "Configuration",
      "Configuration/Arcade", "AutoRead", "Help",    "Launch"};
  return names;
}

void CreateApplicationFolders(const std::string& appDir) {
  MakeFolder(appDir);
  for (const std::string& name : ApplicationFolderNames()) {
    const fs::path folder = fs::path(appDir) / name;
    std::error_code error;
    if (!IsFolder(folder.string())) {
      fs::create_directory(folder, error);
      if (error) throw ZdError::FromErrno(error.value(), folder.string());
    }
  }
}

}  // namespace zd
