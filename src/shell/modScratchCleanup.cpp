/*
 * Deletes the scratch folder at exit only when it is a real directory with at least one entry;
 * otherwise nothing happens.
 */
#include "shell/modScratchCleanup.h"

#include <filesystem>
#include <system_error>

#include "shell/modFileFunctions.h"
#include "shell/modFolders.h"

namespace fs = std::filesystem;

namespace zd {

void DeleteScratchFolderOnExit(AppState& state) {
  const std::string folder = GetScratchFolder();
  if (folder.empty()) return;
  std::error_code error;
  // symlink_status does not follow links, so a link to a folder is not a directory, and a failed
  // directory listing reads as empty.
  const fs::file_status status = fs::symlink_status(folder, error);
  if (error || !fs::is_directory(status)) return;
  if (fs::directory_iterator(folder, error) == fs::directory_iterator()) return;
  DeleteScratchFolder(state);
}

}  // namespace zd
