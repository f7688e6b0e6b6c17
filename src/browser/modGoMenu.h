#pragma once
// What the Go menu shows: the recent folders, a divider, the recent arcade files.
#include <string>
#include <vector>

#include "browser/clsRecentFileList.h"

namespace zd {

inline constexpr char kNoRecentFolders[] = "(No recent folders)";
inline constexpr char kNoRecentArcadeFiles[] = "(No recent arcade files)";

struct GoMenuItem {
  int index = 0;  // the entry of the recent list it opens
  std::string caption;
  bool enabled = false;
  bool operator==(const GoMenuItem&) const = default;
};

struct GoMenu {
  std::vector<GoMenuItem> folders;  // item 0 first, then one per further entry
  std::vector<GoMenuItem> arcade;
};

// One section: item 0 is the list's first entry or, when that place is empty, the disabled
// `placeholder`; every further non-empty entry follows with its index.
std::vector<GoMenuItem> BuildGoMenuSection(const clsRecentFileList& list,
                                           const std::string& placeholder);
GoMenu BuildGoMenu(const clsRecentFileList& folders, const clsRecentFileList& arcade);

}  // namespace zd
