#include "app/frmMainSetup.h"

#include <QAction>
#include <QMenu>
#include <memory>

#include "app/frmMain.h"
#include "app/frmMainDetails.h"
#include "app/frmMainNavigation.h"
#include "emulators/frmSetup.h"
#include "emulators/frmWizEmuGroup.h"
#include "skin/clsMainWindowSkin.h"

namespace zd {

namespace {

struct SetupOutcome {
  bool saved = false;
  bool groupsChangeFolderReading = false;
};

}  // namespace

void WireSetupDialog(frmMain& window, AppState& state) {
  auto outcome = std::make_shared<SetupOutcome>();
  QMenu& menu = window.ProgramMenu();
  auto* entry = new QAction("&Setup", &menu);
  entry->setObjectName("mnuProgramSetup");
  menu.insertAction(menu.actions().isEmpty() ? nullptr : menu.actions().first(), entry);
  QObject::connect(entry, &QAction::triggered, &window,
                   [&window] { window.mnuProgramSetup_Click(); });

  window.createSetupDialog = [&state, outcome](QWidget& owner) -> QWidget* {
    *outcome = SetupOutcome{};
    auto* dialog = new frmSetup(state, &owner);
    dialog->runGroupWizard = [&state](QWidget& wizardOwner, EmuGroup& record) {
      return RunGroupWizard(wizardOwner, state, state.GetHost(), record);
    };
    QObject::connect(dialog, &frmSetup::Finished, dialog, [outcome](bool saved, bool reread) {
      *outcome = SetupOutcome{saved, reread};
    });
    return dialog;
  };
  // The main window has loaded the setup data again; the list catches up with it.
  window.afterSetupDialog = [&window, outcome] {
    if (!outcome->saved) return;
    if (outcome->groupsChangeFolderReading)
      window.Navigation().Navigator().Refresh();
    else
      window.Details().ShowCurrentItem();
  };
}

}  // namespace zd
