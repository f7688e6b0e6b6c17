#include "app/frmMainNavigation.h"

#include <QAction>
#include <QMenu>

#include "app/frmMain.h"
#include "browser/clsRomListView.h"
#include "skin/cGlCb.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/clsSkinEditor.h"

namespace zd {

frmMainNavigation::frmMainNavigation(AppState& state, frmMain& window)
    : QObject(&window),
      state_(state),
      window_(window),
      goMenu_(new clsGoMenu(&window)),
      mnuRomsM_(new QMenu(&window)) {
  mnuRomsM_->setObjectName("mnuRomsM");
  mnuFileChangeFolder_ = mnuRomsM_->addAction("Change &Folder");
  mnuFileChangeFolder_->setObjectName("mnuFileChangeFolder");
  connect(mnuFileChangeFolder_, &QAction::triggered, this, [this] { mnuFileChangeFolder_Click(); });
  clsRomListView& list = *window.lvwRoms();
  NavigatorHooks hooks;
  hooks.goMenuChanged = [this](const zd::GoMenu& menu) { goMenu_->Rebuild(menu); };
  navigator_ = std::make_unique<clsNavigator>(state, window.RomListState(), list, hooks);
  controller_ = new clsRomListController(state, window.RomListState(), list, *navigator_);
  goMenu_->Rebuild(navigator_->CurrentGoMenu());
  auto currentTag = [&list] { return list.CurrentRow() < 0 ? -1 : list.Tag(list.CurrentRow()); };
  controller_->onRomProperties = [this, currentTag] { navigator_->RomProperties(currentTag()); };
  controller_->onRomDelete = [this, currentTag] { navigator_->RomDelete(currentTag()); };
  // While skin editing has a control marked for moving, the list's keys are the window's,
  // whose key handling has seen them already.
  controller_->movingFlag = [&window] { return window.Skin().Editor().SelectionActive(); };
  // Arcade mode enables them; every folder scan makes them grey again.
  auto disable = [this] {
    controller_->PropertiesAction()->setEnabled(false);
    controller_->DeleteAction()->setEnabled(false);
  };
  disable();
  list.onDisableArcadeCommands = disable;
  goMenu_->onRecentFolder = [this](const std::string& folder) {
    navigator_->OpenRecentFolder(folder);
  };
  goMenu_->onRecentArcade = [this](const std::string& file) {
    navigator_->OpenRecentArcadeFile(file);
  };
  list.onAddToRecentFolders = [this](const std::string& folder) {
    navigator_->AddRecentFolder(folder);
  };
  if (cGlCb* up = window.Button("cGlCbUpDir"))
    connect(up, &cGlCb::Click, this, [this] { navigator_->BackAFolder(); });
  if (cGlCb* computer = window.Button("cGlCbMyComputer"))
    connect(computer, &cGlCb::Click, this, [this] { navigator_->MyComputer(); });
  if (cGlCb* roms = window.Button("cGlCbRoms"))
    connect(roms, &cGlCb::Click, this, [this] { cGlCbRoms_Click(); });
  if (cGlCb* go = window.Button("cGlCbGo"))
    connect(go, &cGlCb::Click, this, [this] { cGlCbGo_Click(); });
  AddShortcut(Qt::Key_Backspace, [this] { navigator_->BackAFolder(); });
  AddShortcut(Qt::Key_F5, [this] { navigator_->Refresh(); });
  AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), [this] {
    if (state_.listMode == kListModeNormal) mnuFileChangeFolder_Click();
  });
}

// A key of the whole main window; an editor with the focus (a rename) keeps its own keys.
void frmMainNavigation::AddShortcut(const QKeySequence& keys, std::function<void()> command) {
  auto* action = new QAction(&window_);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  window_.addAction(action);
  connect(action, &QAction::triggered, this, std::move(command));
}

void frmMainNavigation::cGlCbGo_Click() {
  if (!navigator_->GoMenuAvailable()) return;
  cGlCb* go = window_.Button("cGlCbGo");
  goMenu_->popup(go ? go->mapToGlobal(QPoint(go->width(), 0)) : QCursor::pos());
}

void frmMainNavigation::cGlCbRoms_Click() {
  mnuFileChangeFolder_->setEnabled(state_.listMode == kListModeNormal);
  if (cGlCb* roms = window_.Button("cGlCbRoms")) window_.Skin().PopupButtonMenu(*roms, *mnuRomsM_);
}

}  // namespace zd
