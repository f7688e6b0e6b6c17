/*
 * Reads the two list folders from the settings file, then loads the index of their files through
 * the cache file in the program folder.
 */
#include "identify/modSoftwareLists.h"

#include <filesystem>

#include "shell/modMainSettings.h"

namespace zd {

ListFolders ReadListFolders(AppState& state) {
  ListFolders folders;
  folders.lists =
      ReadProfileKey(state, state.appDir + kSettingsFile, "Preferences", kSoftwareListFolderKey);
  // A missing or empty setting takes the default folder; the DAT folder stays "" for none.
  if (folders.lists.empty()) folders.lists = kDefaultSoftwareListFolder;
  folders.dats = ReadProfileKey(state, state.appDir + kSettingsFile, "Preferences", kDatFolderKey);
  return folders;
}

LoadedIndex LoadSoftwareLists(const std::string& appDir, const ListFolders& folders,
                              const StopRequested& stop) {
  std::string cachePath = appDir + kListIndexFile;
  std::error_code ignored;  // a folder that cannot be made shows as the cache's own problem
  // The cache's folder is made first so the cache can be written there.
  std::filesystem::create_directories(std::filesystem::path(cachePath).parent_path(), ignored);
  return LoadListIndex(FindListSources(folders.lists, folders.dats), cachePath, stop);
}

}  // namespace zd
