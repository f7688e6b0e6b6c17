#include "app/frmMainUpdates.h"

#include "app/frmMain.h"
#include "details/frmUpdates.h"
#include "details/modConnectionTest.h"
#include "details/modUpdateData.h"

namespace zd {

void WireUpdatesBoard(frmMain& window, AppState& state) {
  // A window of its own, owned through ShowOwned: as a child of the main window it would be
  // disabled with it, and nothing could close it.
  window.createUpdatesBoard = [&state](QWidget&) -> QWidget* { return new frmUpdates(state); };
}

// "View updates Board".
void frmMain::showUpdatesBoard() {
  if (ConfirmUpdatesBoard(state_, [] { return SeemsConnected(); })) mnuProgramUpdates_Click();
}

}  // namespace zd
