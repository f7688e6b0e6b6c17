#include "app/frmMainUpdates.h"

#include "app/frmMain.h"
#include "details/frmUpdates.h"
#include "details/modConnectionTest.h"
#include "details/modUpdateData.h"

namespace zd {

void WireUpdatesBoard(frmMain& window, AppState& state) {
  window.createUpdatesBoard = [&state](QWidget& owner) -> QWidget* {
    return new frmUpdates(state, &owner);
  };
}

// "View updates Board".
void frmMain::showUpdatesBoard() {
  if (ConfirmUpdatesBoard(state_, [] { return SeemsConnected(); })) mnuProgramUpdates_Click();
}

}  // namespace zd
