#pragma once
// The main window's navigation: the recent lists and the Go menu (opened by the QuickLinks
// button), the "Back a folder" and "My Computer" buttons, and the rom list's own commands.
// The main window owns one, made once its buttons and rom list exist.
#include <QObject>
#include <memory>

#include "browser/clsGoMenu.h"
#include "browser/clsNavigator.h"
#include "browser/clsRomListController.h"

namespace zd {

class frmMain;

class frmMainNavigation : public QObject {
  Q_OBJECT

 public:
  frmMainNavigation(AppState& state, frmMain& window);

  clsNavigator& Navigator() { return *navigator_; }
  clsRomListController& ListController() { return *controller_; }
  clsGoMenu& GoMenu() { return *goMenu_; }

  // "Change &Folder" of the Roms menu.
  void mnuFileChangeFolder_Click() { navigator_->ChangeFolder(); }
  // Shows the Go menu under the QuickLinks button.
  void cGlCbGo_Click();

 private:
  frmMain& window_;
  std::unique_ptr<clsNavigator> navigator_;
  clsRomListController* controller_;  // owned by the rom list
  clsGoMenu* goMenu_;
};

}  // namespace zd
