#pragma once
// Emptying the scratch folder when the program ends.
#include "shell/AppState.h"

namespace zd {

// When the scratch folder exists and holds anything, deletes it with everything in it
// (the tree deletion asks the user first).
void DeleteScratchFolderOnExit(AppState& state);

}  // namespace zd
