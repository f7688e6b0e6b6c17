#pragma once
// The main window's side of the updates board and the skins page: the board opens through the
// updates timer, "Download Skins!" opens the skins page in the desktop's browser.
namespace zd {

class frmMain;
struct AppState;

void WireUpdatesBoard(frmMain& window, AppState& state);

}  // namespace zd
