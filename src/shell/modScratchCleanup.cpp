#include "shell/modScratchCleanup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "shell/modMessages.h"

namespace fs = std::filesystem;

namespace zd {

namespace {

// Call point for the shared folder getter and tree deletion: these two stand in until the
// shared helpers provide GetScratchFolder and DelTree.
std::string ScratchFolder() {
  const char* temp = std::getenv("TMPDIR");
  std::string folder = (temp && *temp) ? temp : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder + "Zphrdck-" + std::to_string(::getuid()) + "/";
}

void DeleteTree(AppState& state, const std::string& folder) {
  if (ShowMessage(state, "About to deltree: " + folder + "\r\n\r\nProceed?",
                  kMbYesNo | kMbQuestion) != kIdYes)
    return;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace

void DeleteScratchFolderOnExit(AppState& state) {
  const std::string folder = ScratchFolder();
  if (folder.empty()) return;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  if (error || !fs::is_directory(status)) return;
  if (fs::directory_iterator(folder, error) == fs::directory_iterator()) return;
  DeleteTree(state, folder);
}

}  // namespace zd
