#pragma once
// The rom list's appearance settings of "Appearances.ini" (written by the setup dialog):
// flat scroll bars, the background picture and the media folder.
#include <string>

#include "shell/AppState.h"

namespace zd {

inline constexpr const char* kAppearancesFileName = "Appearances.ini";

// Its keys, and what a missing or unreadable yes/no value means (Setup shows the same).
inline constexpr const char* kListviewSection = "Listview";
inline constexpr const char* kFlatBarsKey = "FlatBars";
inline constexpr bool kFlatBarsDefault = true;
inline constexpr const char* kBackgroundKey = "Background";
inline constexpr bool kBackgroundDefault = true;
inline constexpr const char* kBackgroundImageKey = "BackgroundImage";
inline constexpr const char* kMediaSection = "Media";
inline constexpr const char* kMediaDirEnabledKey = "MediaDirEnabled";
inline constexpr bool kMediaDirEnabledDefault = false;
inline constexpr const char* kMediaDirKey = "MediaDir";

struct ListviewAppearance {
  bool flatScrollBars = false;
  bool backgroundEnabled = false;
  std::string backgroundImage;  // an existing file, or ""
  bool mediaDirEnabled = false;
  std::string mediaDir;
};

ListviewAppearance ReadListviewAppearance(AppState& state);

}  // namespace zd
