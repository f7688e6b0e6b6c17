/*
 * Finds the keyboard plug-in shipped with the program and links it into an app folder's Plugins
 * folder.
 */
#include "shell/modBundledPlugins.h"

#include <filesystem>

#include "shell/ZdError.h"
#include "shell/modPathNames.h"

namespace fs = std::filesystem;

namespace zd {

std::string FindBundledKeyboardPlugin(const std::string& executableFolder) {
  // An empty executable folder yields "", which the loop skips. The build-tree path is a candidate
  // only when ZD_KEYPLUG_BUILD_PATH is defined, and the first existing file wins.
  std::string candidates[] = {
      executableFolder.empty() ? "" : AddBackslash(executableFolder) + kKeyboardPluginName,
#ifdef ZD_KEYPLUG_BUILD_PATH
      ZD_KEYPLUG_BUILD_PATH,
#endif
  };
  for (const std::string& candidate : candidates)
    if (!candidate.empty() && IsFile(candidate)) return fs::absolute(candidate).string();
  return "";
}

bool LinkBundledPlugin(const std::string& program, const std::string& appDir) {
  if (program.empty()) return false;
  const fs::path link = fs::path(appDir) / "Plugins" / kKeyboardPluginName;
  std::error_code error;
  // symlink_status does not follow links, so a dangling link of that name also counts as taken.
  if (fs::exists(fs::symlink_status(link, error))) return false;
  fs::create_directories(link.parent_path(), error);
  if (!error) fs::create_symlink(program, link, error);
  if (error) throw ZdError::FromErrno(error.value(), link.string());
  return true;
}

}  // namespace zd
