#include "app/frmMain.h"

namespace zd {

// The updates board's entry; the board itself is wired here.
void frmMain::showUpdatesBoard() {}

}  // namespace zd
