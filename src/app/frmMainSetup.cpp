#include "app/frmMainSetup.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <memory>

#include "app/frmMain.h"
#include "app/frmMainDetails.h"
#include "app/frmMainNavigation.h"
#include "setup/frmSetup.h"
#include "setup/frmWizEmuGroup.h"
#include "skin/clsMainWindowSkin.h"

namespace zd {

namespace {

struct SetupOutcome {
  bool saved = false;
  bool groupsChangeFolderReading = false;
  // The first run's finds for the next opening.
  std::vector<FoundEmulator> found;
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
    const std::vector<FoundEmulator> found = std::move(outcome->found);
    *outcome = SetupOutcome{};
    auto* dialog = new frmSetup(state, &owner);
    // Added once the dialog shows, so that its summary comes up in front of it.
    if (!found.empty())
      QTimer::singleShot(0, dialog, [dialog, found] { dialog->AddFoundEmulators(found); });
    dialog->runGroupWizard = [&state](QWidget& wizardOwner, EmuGroup& record) {
      return RunGroupWizard(wizardOwner, state, state.GetHost(), record);
    };
    QObject::connect(dialog, &frmSetup::Finished, dialog, [outcome](bool saved, bool reread) {
      *outcome = SetupOutcome{saved, reread, {}};
    });
    return dialog;
  };
  window.openSetupWithFound = [&window, outcome](const std::vector<FoundEmulator>& found) {
    outcome->found = found;
    window.mnuProgramSetup_Click();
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
