#include "identify/modSoftwareLists.h"

#include <filesystem>

#include "shell/modMainSettings.h"

namespace zd {

ListFolders ReadListFolders(AppState& state) {
  ListFolders folders;
  folders.lists = ReadProfileKey(state, kSettingsFile, "Preferences", kSoftwareListFolderKey);
  if (folders.lists.empty()) folders.lists = kDefaultSoftwareListFolder;
  folders.dats = ReadProfileKey(state, kSettingsFile, "Preferences", kDatFolderKey);
  return folders;
}

LoadedIndex LoadSoftwareLists(AppState& state, const ListFolders& folders) {
  std::string cachePath = state.appDir + kListIndexFile;
  std::error_code ignored;  // a folder that cannot be made shows as the cache's own problem
  std::filesystem::create_directories(std::filesystem::path(cachePath).parent_path(), ignored);
  return LoadListIndex(FindListSources(folders.lists, folders.dats), cachePath);
}

}  // namespace zd
