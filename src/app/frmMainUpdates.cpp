#include "app/frmMainUpdates.h"

#include "app/frmMain.h"
#include "details/frmUpdates.h"
#include "details/modConnectionTest.h"
#include "details/modUpdateData.h"
#include "shell/modWebAddress.h"
#include "skin/clsMainWindowSkin.h"

namespace zd {

void WireUpdatesBoard(frmMain& window, AppState& state) {
  window.createUpdatesBoard = [&state](QWidget& owner) -> QWidget* {
    return new frmUpdates(state, &owner);
  };
  window.Skin().downloadSkins = [&state] { OpenWebAddress(state, WebAddressKind::SkinsPage); };
}

// "View updates Board".
void frmMain::showUpdatesBoard() {
  if (ConfirmUpdatesBoard(state_, [] { return SeemsConnected(); })) mnuProgramUpdates_Click();
}

}  // namespace zd
