#pragma once
// The main window's side of the setup dialog: the program menu's "&Setup" entry opens it, and
// after OK the list shows the new setup at once (the folder is read again when a group's
// extensions or name reader changed, else the current item is selected again).
namespace zd {

class frmMain;
struct AppState;

void WireSetupDialog(frmMain& window, AppState& state);

}  // namespace zd
