/*
 * Saves the database to the file that matches the list mode: arcade file, Mame file or the
 * folder's own; a list never loaded is skipped.
 */
#include "browser/modLoadedList.h"

namespace zd {

void SaveLoadedList(AppState& state, RomList& list) {
  if (!list.loaded) return;
  if (state.listMode == kListModeArcade)
    list.database.Save(state.currentArcadeFile);
  else if (state.listMode == kListModeMame)
    list.database.Save(state.currentMameFile);
  else
    list.database.Save();
}

}  // namespace zd
