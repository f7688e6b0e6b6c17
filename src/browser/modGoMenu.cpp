/*
 * Turns two recent-file lists into the Go menu's two sections; each section has a fixed first slot
 * that holds entry 0 or a disabled placeholder.
 */
#include "browser/modGoMenu.h"

namespace zd {

std::vector<GoMenuItem> BuildGoMenuSection(const clsRecentFileList& list,
                                           const std::string& placeholder) {
  std::vector<GoMenuItem> items{{0, placeholder, false}};
  for (int i = list.GetLBound(); i <= list.GetUBound(); ++i) {
    std::string entry = list.GetRecentFile(i);
    if (entry.empty()) continue;
    // Entry 0 replaces the placeholder; if the list's lower bound is above 0, the placeholder
    // stays.
    if (i == 0)
      items[0] = {0, entry, true};
    else
      items.push_back({i, entry, true});
  }
  return items;
}

GoMenu BuildGoMenu(const clsRecentFileList& folders, const clsRecentFileList& arcade) {
  return {BuildGoMenuSection(folders, kNoRecentFolders),
          BuildGoMenuSection(arcade, kNoRecentArcadeFiles)};
}

}  // namespace zd
