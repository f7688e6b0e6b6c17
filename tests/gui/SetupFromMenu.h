#pragma once
// The setup dialog as a person opens it: "&Setup" in the main window's program menu.
#include <functional>

#include "app/frmMain.h"
#include "setup/frmSetup.h"

namespace zd::test {

// The setup dialog among the open windows; null when none shows.
frmSetup* OpenSetupDialog();

// Chooses "&Setup" in `window`'s program menu; `whileOpen` runs once the dialog shows (the main
// window waits in its own loop meanwhile) and must close it or end the program. Fails the test
// when the dialog never showed or stayed open.
void UseSetupFromMenu(frmMain& window, const std::function<void(frmSetup&)>& whileOpen);

}  // namespace zd::test
