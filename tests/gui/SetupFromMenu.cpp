/*
 * Finds the setup dialog by scanning visible top-level widgets, and opens it through the program
 * menu with a 20 ms timer that hands the shown dialog to the caller's callback.
 */
#include "SetupFromMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "GuiTestApp.h"

namespace zd::test {

frmSetup* OpenSetupDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* setup = qobject_cast<frmSetup*>(widget); setup && setup->isVisible()) return setup;
  return nullptr;
}

void UseSetupFromMenu(frmMain& window, const std::function<void(frmSetup&)>& whileOpen) {
  QAction* entry = nullptr;
  // If several actions read "&Setup", the last one wins.
  for (QAction* action : window.ProgramMenu().actions())
    if (action->text() == "&Setup") entry = action;
  ASSERT_NE(entry, nullptr);
  bool seen = false;
  QTimer watch;
  // The timer is started before the trigger, so it still fires while the dialog runs its own loop.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    frmSetup* setup = OpenSetupDialog();
    // `seen` keeps `whileOpen` to a single run, though the timer keeps firing.
    if (!setup || seen) return;
    seen = true;
    whileOpen(*setup);
  });
  watch.start(20);
  entry->trigger();
  EXPECT_TRUE(WaitFor([&] { return seen && !OpenSetupDialog(); }));
}

}  // namespace zd::test
