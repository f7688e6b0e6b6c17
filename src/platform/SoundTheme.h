#pragma once
// The freedesktop sound theme: finds the file of a freedesktop sound name
// ("window-minimized") in the theme folders under $XDG_DATA_HOME/sounds and
// $XDG_DATA_DIRS/sounds.
#include <string>
#include <vector>

namespace zd {

// The folders that may hold "sounds/", most important first, each ending with "/".
std::vector<std::string> SoundDataFolders();

// The sound file for `name` in `theme` (then its parent themes, then the "freedesktop"
// theme, then the unthemed sounds), trying shorter names ("dialog-error" → "dialog") when
// the full one has none. "" when there is no sound or the theme disables it.
std::string FindThemeSound(const std::string& name, const std::vector<std::string>& dataFolders,
                           const std::string& theme = "freedesktop");

}  // namespace zd
