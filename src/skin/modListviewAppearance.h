#pragma once
// The rom list's appearance settings of "Appearances.ini" (written by the setup dialog):
// flat scroll bars, the background picture, the media folder and the names the lists give.
#include <string>

#include "shell/AppState.h"
#include "shell/SettingTable.h"

namespace zd {

struct ListviewAppearance {
  bool flatScrollBars = false;
  bool backgroundEnabled = false;
  std::string backgroundImage;  // an existing file, or ""
  bool mediaDirEnabled = false;
  std::string mediaDir;
  bool listNames = false;  // a rom's software list entry names it in the Rom Name column
};

ListviewAppearance ReadListviewAppearance(AppState& state);

}  // namespace zd
