#pragma once
// Writing the list's database back before the list shows something else, and at the end.
#include "browser/RomList.h"
#include "shell/AppState.h"

namespace zd {

// Writes the list being replaced back to its file: the folder's database, the current arcade
// set or the Mame list, by the mode the list is in. Nothing when no list was loaded.
void SaveLoadedList(AppState& state, RomList& list);

}  // namespace zd
