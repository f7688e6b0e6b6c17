#pragma once
// The skins a user can pick by name: the default skin (Visuals.ini's own) and every skin file
// in the program folder's "Skins/" folder, shipped or installed there by the user.
#include <string>
#include <vector>

#include "shell/AppState.h"

namespace zd {

inline constexpr const char* kDefaultSkinName = "Default";

struct NamedSkin {
  std::string name;  // the file's name without ".skn"; kDefaultSkinName for the default skin
  std::string file;  // "" for the default skin
};

// The default skin first, then the "*.skn" files of "Skins/" and of its subfolders (one
// level, as a skin's folder holds its pictures), by name regardless of letter case.
std::vector<NamedSkin> ListSkins(const AppState& state);

// True when `skin` is the skin the window wears (the skin folder and file name say which).
bool IsSkinInUse(const AppState& state, const NamedSkin& skin);

}  // namespace zd
