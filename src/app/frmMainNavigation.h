#pragma once
// The main window's navigation: the recent lists and the Go menu (opened by the QuickLinks
// button), the Roms menu with "Change &Folder", the "Back a folder" and "My Computer" buttons,
// and the rom list's own commands.
// The main window owns one, made once its buttons and rom list exist.
#include <QKeySequence>
#include <QObject>
#include <functional>
#include <memory>

#include "arcade/clsArcadeMode.h"
#include "browser/clsGoMenu.h"
#include "browser/clsNavigator.h"
#include "browser/clsRomListController.h"

class QAction;
class QMenu;

namespace zd {

class frmMain;

class frmMainNavigation : public QObject {
  Q_OBJECT

 public:
  frmMainNavigation(AppState& state, frmMain& window);

  clsNavigator& Navigator() { return *navigator_; }
  clsRomListController& ListController() { return *controller_; }
  clsGoMenu& GoMenu() { return *goMenu_; }
  QMenu& mnuRomsM() { return *mnuRomsM_; }
  clsArcadeMode& ArcadeMode() { return *arcadeMode_; }

  // Shows an arcade set in the list (arcade mode); false when the file was refused.
  bool LoadArcade(const std::string& file);
  // Shows Mame's games the user has (Mame mode); false when the program does not exist.
  bool LoadMame(const std::string& program);
  // Start-up: the list shows what the saved mode asks for.
  void RestoreMode(int mode);

  // "Change &Folder" of the Roms menu.
  void mnuFileChangeFolder_Click() { navigator_->ChangeFolder(); }
  // Shows the Go menu under the QuickLinks button.
  void cGlCbGo_Click();
  // Shows the Roms menu at the Roms button; "Change &Folder" only works in normal mode.
  void cGlCbRoms_Click();

 private:
  void AddShortcut(const QKeySequence& keys, std::function<void()> command);
  void BuildRomsMenu();
  void CheckModeEntry(int index);
  void EnableArcadeCommands(bool enabled);
  // The program of the Mame group's first emulator; "" when none is set.
  std::string MameProgram() const;

  AppState& state_;
  frmMain& window_;
  std::unique_ptr<clsNavigator> navigator_;
  clsRomListController* controller_ = nullptr;  // owned by the rom list
  clsGoMenu* goMenu_;
  QMenu* mnuRomsM_;
  QAction* mnuFileChangeFolder_;
  QAction* mnuRomsMode_[3] = {};
  QAction* mnuRomsArcadeNew_ = nullptr;
  QAction* mnuRomsArcadeFile_ = nullptr;
  QAction* mnuRomsArcadeScan_ = nullptr;
  std::unique_ptr<clsArcadeMode> arcadeMode_;
};

}  // namespace zd
