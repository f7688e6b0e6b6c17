#pragma once
// The main window's side of the updates board: the board opens from the Program menu and
// through the updates timer.
namespace zd {

class frmMain;
struct AppState;

void WireUpdatesBoard(frmMain& window, AppState& state);

}  // namespace zd
