/*
 * Works out the program's folders from the environment, the password database and the application
 * folder, each ending in "/". GetScratchFolder names the scratch folder only when it is missing or
 * is a real folder of this user's. CreateScratchFolder makes it with mode 0700 and checks
 * ownership again afterwards. The folders under the application folder and the skin's web folder
 * are made on demand, and a failure to make one is thrown as a ZdError.
 */
#include "shell/modFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "shell/ZdError.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"

namespace zd {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string MadeFolder(const std::string& folder) {
  std::error_code error;
  // A folder that already exists is no error, so each call only checks it.
  std::filesystem::create_directories(folder, error);
  if (error) throw ZdError::FromErrno(error.value(), folder);
  return folder;
}

// True when the path is a real folder (not a link) owned by this user.
bool IsOwnFolder(const std::string& path) {
  struct stat info;
  // The real user id is compared, the same id the scratch folder's name is built from.
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

}  // namespace

std::string GetUserHomeFolder() {
  std::string home = Environment("HOME");
  // A HOME that is set but relative, such as "home/x", is treated as unset.
  if (home.empty() || home[0] != '/') {
    const passwd* user = ::getpwuid(::getuid());
    home = user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "/";
  }
  return AddBackslash(home);
}

std::string GetWindowsFolder() {
  std::string config = Environment("XDG_CONFIG_HOME");
  // XDG base directories must be absolute: a relative one is ignored.
  if (!config.empty() && config[0] == '/') return AddBackslash(config);
  return GetUserHomeFolder() + ".config/";
}

std::string GetTempFolder() {
  std::string temp = Environment("TMPDIR");
  return temp.empty() ? "/tmp/" : AddBackslash(temp);
}

std::string GetScratchFolder() {
  std::string folder = GetTempFolder() + "Zphrdck-" + std::to_string(::getuid());
  struct stat info;
  // Only a missing name is offered for making; any other lstat failure, such as a denied search
  // permission, refuses.
  if (::lstat(folder.c_str(), &info) != 0) return errno == ENOENT ? folder + "/" : "";
  return IsOwnFolder(folder) ? folder + "/" : "";
}

std::string CreateScratchFolder() {
  std::string folder = GetScratchFolder();
  if (folder.empty()) return "";
  // EEXIST is accepted because the folder may remain from an earlier run; the ownership check
  // below decides.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "";
  // Someone may have put something there between the look and the making.
  return IsOwnFolder(folder) ? folder : "";
}

std::string GetDbFolder(const AppState& state) { return MadeFolder(state.appDir + "Db/"); }

std::string GetTempRenderFolder(const AppState& state) {
  return MadeFolder(state.appDir + "TempRender/");
}

std::string GetLaunchFolder(const AppState& state) { return MadeFolder(state.appDir + "Launch/"); }

std::string GetWebFolder(AppState& state) {
  std::string folder = state.SkinFolder + "web/";
  std::error_code error;
  // is_directory follows links, so a link to a folder also counts as present.
  if (std::filesystem::is_directory(folder, error)) return folder;
  ShowMessage(state, kTextWebFolderMissing, kMbOk | kMbCritical, kTitleFilesMissing);
  return MadeFolder(folder);
}

}  // namespace zd
