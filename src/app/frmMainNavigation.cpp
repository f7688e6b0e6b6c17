/*
 * Assembles the main window's navigation. It builds the Roms menu first, then creates the
 * navigator with hooks that call back into this object, then the rom list controller on top of the
 * navigator, then the arcade mode object with its own hooks. Menu entries, buttons and window-wide
 * shortcuts forward to these three. A successful arcade load turns on the arcade menu entries and
 * the list's Properties and Delete actions. A folder scan turns them off again and checks the
 * Normal entry.
 */
#include "app/frmMainNavigation.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/frmMain.h"
#include "app/frmMainHistory.h"
#include "arcade/frmArcadeScan.h"
#include "arcade/frmWizArcade.h"
#include "arcade/modArcadeSet.h"
#include "arcade/modMameMode.h"
#include "browser/clsRomListView.h"
#include "browser/modLoadedList.h"
#include "history/modPlaces.h"
#include "shell/modMessages.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/clsSkinEditor.h"
#include "widgets/cGlCb.h"

namespace zd {

frmMainNavigation::frmMainNavigation(AppState& state, frmMain& window)
    : QObject(&window),
      state_(state),
      window_(window),
      goMenu_(new clsGoMenu(&window)),
      mnuRomsM_(new QMenu(&window)) {
  // This runs before controller_ exists; EnableArcadeCommands checks for that.
  BuildRomsMenu();
  clsRomListView& list = *window.lvwRoms();
  NavigatorHooks hooks;
  hooks.loadArcade = [this](const std::string& file) { LoadArcade(file); };
  hooks.selectedMameProgram = [this]() -> std::optional<std::string> { return MameProgram(); };
  // Unlike the mode hook below, this hook returns nothing to the navigator, so a failure is
  // reported here with a message.
  hooks.loadMame = [this](const std::string& program) {
    if (!LoadMame(program))
      ShowMessage(state_, MameNotSetUpMessage(program), kMbOk | kMbExclamation);
  };
  hooks.goMenuChanged = [this](const zd::GoMenu& menu) { goMenu_->Rebuild(menu); };
  hooks.placeItems = [] { return PlaceItemRows(); };
  // With no history store, a place shows no rows.
  hooks.placeRows = [this](const std::string& place) {
    HistoryStore* store = window_.History().Store();
    return store ? PlaceRows(state_.setup.groups, *store, place) : std::vector<RomListRow>{};
  };
  hooks.editArcadeItem = [this](ItemRecord& record) {
    return RunArcadeWizard(window_, state_, state_.GetHost(), record,
                           ArcadeEmulatorChoices(window_.RomListState().database));
  };
  // The navigator must exist before the controller, which is given a reference to it, and before
  // the Go menu is first built from it.
  navigator_ = std::make_unique<clsNavigator>(state, window.RomListState(), list, hooks);
  controller_ = new clsRomListController(state, window.RomListState(), list, *navigator_);
  goMenu_->Rebuild(navigator_->CurrentGoMenu());
  ArcadeModeHooks modeHooks;
  modeHooks.loadArcade = [this](const std::string& file) { return LoadArcade(file); };
  modeHooks.showFolder = [this] {
    // The set or Mame list goes to its own file before the list is a folder's again.
    RomList& rows = window_.RomListState();
    // The loaded list is saved before loaded is cleared and the mode reset, so the folder shown
    // next is read in normal mode.
    RunStep(state_, "frmMain.mnuRomsMode_Click", [&] { SaveLoadedList(state_, rows); });
    rows.loaded = false;
    state_.listMode = kListModeNormal;
    // With no current folder, My Computer is shown instead.
    if (state_.currentFolder.empty())
      navigator_->MyComputer();
    else
      navigator_->ShowFolder(state_.currentFolder);
  };
  modeHooks.mameProgram = [this] { return MameProgram(); };
  modeHooks.loadMame = [this](const std::string& program) { return LoadMame(program); };
  modeHooks.checkModeEntry = [this](int index) { CheckModeEntry(index); };
  modeHooks.enableArcadeCommands = [this](bool enabled) { EnableArcadeCommands(enabled); };
  modeHooks.chooseScanFile = [this] { return ChooseScanFile(window_, state_); };
  modeHooks.currentSet = [this]() -> clsZdFileDatabase& { return window_.RomListState().database; };
  arcadeMode_ = std::make_unique<clsArcadeMode>(state, modeHooks);
  // Gives the current row's tag, or -1 when no row is current; Properties and Delete read it when
  // clicked, not when wired.
  auto currentTag = [&list] { return list.CurrentRow() < 0 ? -1 : list.Tag(list.CurrentRow()); };
  controller_->onRomProperties = [this, currentTag] { navigator_->RomProperties(currentTag()); };
  controller_->onRomDelete = [this, currentTag] { navigator_->RomDelete(currentTag()); };
  // Skin editing takes only its nudging gestures, in the window's key handling, which sees
  // every key first: the list keeps all its other keys while an object is framed.
  // Arcade mode enables them; every folder scan makes them grey again.
  auto disable = [this] {
    controller_->PropertiesAction()->setEnabled(false);
    controller_->DeleteAction()->setEnabled(false);
  };
  // The actions start greyed; only a successful LoadArcade enables them.
  disable();
  // A folder scan puts the list in normal mode: the menu follows.
  list.onDisableArcadeCommands = [this] {
    EnableArcadeCommands(false);
    CheckModeEntry(kModeEntryNormal);
  };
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
  // These are window-wide keys; Ctrl+L does nothing outside normal mode.
  AddShortcut(Qt::Key_Backspace, [this] { navigator_->BackAFolder(); });
  AddShortcut(Qt::Key_F5, [this] { navigator_->Refresh(); });
  AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), [this] {
    if (state_.listMode == kListModeNormal) mnuFileChangeFolder_Click();
  });
}

void frmMainNavigation::BuildRomsMenu() {
  mnuRomsM_->setObjectName("mnuRomsM");
  const char* modes[] = {"Normal Mode", "Arcade Mode", "Mame Mode"};
  auto* modeGroup = new QActionGroup(mnuRomsM_);
  // The three entries are exclusive through the action group; each one's index goes unchanged to
  // SelectMode, and mnuRomsMode_ keeps them for CheckModeEntry.
  for (int index = 0; index < 3; ++index) {
    QAction* entry = mnuRomsM_->addAction(modes[index]);
    entry->setObjectName(QStringLiteral("mnuRomsMode%1").arg(index));
    entry->setCheckable(true);
    modeGroup->addAction(entry);
    connect(entry, &QAction::triggered, this, [this, index] { arcadeMode_->SelectMode(index); });
    mnuRomsMode_[index] = entry;
  }
  mnuRomsMode_[kModeEntryNormal]->setChecked(true);
  mnuRomsM_->addSeparator();
  mnuRomsArcadeNew_ = mnuRomsM_->addAction("New arcade file");
  mnuRomsArcadeNew_->setObjectName("mnuRomsArcadeNew");
  connect(mnuRomsArcadeNew_, &QAction::triggered, this, [this] { arcadeMode_->NewArcadeFile(); });
  mnuRomsArcadeFile_ = mnuRomsM_->addAction("Load an arcade file");
  mnuRomsArcadeFile_->setObjectName("mnuRomsArcadeFile");
  connect(mnuRomsArcadeFile_, &QAction::triggered, this, [this] { arcadeMode_->LoadArcadeFile(); });
  mnuRomsArcadeScan_ = mnuRomsM_->addAction("Scan for arcade roms...");
  mnuRomsArcadeScan_->setObjectName("mnuRomsArcadeScan");
  connect(mnuRomsArcadeScan_, &QAction::triggered, this,
          [this] { arcadeMode_->ScanForArcadeRoms(); });
  mnuRomsM_->addSeparator();
  mnuFileChangeFolder_ = mnuRomsM_->addAction("Change &Folder");
  mnuFileChangeFolder_->setObjectName("mnuFileChangeFolder");
  connect(mnuFileChangeFolder_, &QAction::triggered, this, [this] { mnuFileChangeFolder_Click(); });
  // The arcade entries start disabled; controller_ is still null here, so only the menu entries
  // are touched.
  EnableArcadeCommands(false);
}

void frmMainNavigation::CheckModeEntry(int index) {
  // Indexes outside 0 to 2 are ignored.
  if (index >= 0 && index < 3) mnuRomsMode_[index]->setChecked(true);
}

void frmMainNavigation::EnableArcadeCommands(bool enabled) {
  for (QAction* entry : {mnuRomsArcadeNew_, mnuRomsArcadeFile_, mnuRomsArcadeScan_})
    entry->setEnabled(enabled);
  // Disabling also greys Properties and Delete; enabling leaves those to LoadArcade.
  if (!enabled && controller_) {
    controller_->PropertiesAction()->setEnabled(false);
    controller_->DeleteAction()->setEnabled(false);
  }
}

bool frmMainNavigation::LoadArcade(const std::string& file) {
  const bool shown =
      zd::LoadArcade(state_, window_.RomListState(), *window_.lvwRoms(), file,
                     [this](const std::string& path) { navigator_->AddRecentArcadeFile(path); });
  // On a refusal, the menu and the actions keep their previous state.
  if (!shown) return false;
  CheckModeEntry(kModeEntryArcade);
  EnableArcadeCommands(true);
  controller_->PropertiesAction()->setEnabled(true);
  controller_->DeleteAction()->setEnabled(true);
  return true;
}

bool frmMainNavigation::LoadMame(const std::string& program) {
  // Only NoProgram counts as a failure; every other result checks the Mame entry.
  if (zd::LoadMame(state_, window_.RomListState(), *window_.lvwRoms(), program) ==
      MameLoad::NoProgram)
    return false;
  CheckModeEntry(kModeEntryMame);
  return true;
}

std::string frmMainNavigation::MameProgram() const {
  const std::vector<EmulatorList>& lists = state_.setup.emulatorLists;
  // kGroupMame is used as an index into the emulator lists; a list too short for it, or a Mame
  // group without emulators, gives an empty path.
  if (kGroupMame >= static_cast<int>(lists.size()) || lists[kGroupMame].Emulators.empty())
    return "";
  return lists[kGroupMame].Emulators[0].ProgramPath;
}

void frmMainNavigation::RestoreMode(int mode) {
  if (mode != kListModeArcade && mode != kListModeMame) return;
  // Until the set or Mame's list is shown the list is a folder's: a refusal falls back to it.
  state_.listMode = kListModeNormal;
  // SelectMode takes the menu entry index, not the list mode, so each saved mode is mapped to its
  // entry.
  arcadeMode_->SelectMode(mode == kListModeMame ? kModeEntryMame : kModeEntryArcade);
}

// A key of the whole main window; an editor with the focus (a rename) keeps its own keys.
void frmMainNavigation::AddShortcut(const QKeySequence& keys, std::function<void()> command) {
  // The action belongs to the window and is added to it, so the key works anywhere in the window.
  auto* action = new QAction(&window_);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  window_.addAction(action);
  connect(action, &QAction::triggered, this, std::move(command));
}

void frmMainNavigation::cGlCbGo_Click() {
  // Does nothing while the navigator reports no Go menu.
  if (!navigator_->GoMenuAvailable()) return;
  cGlCb* go = window_.Button("cGlCbGo");
  // The menu opens at the button's top-right corner, or at the mouse when the button is missing.
  goMenu_->popup(go ? go->mapToGlobal(QPoint(go->width(), 0)) : QCursor::pos());
}

void frmMainNavigation::cGlCbRoms_Click() {
  // Set on every opening, since the mode can change between openings.
  mnuFileChangeFolder_->setEnabled(state_.listMode == kListModeNormal);
  if (cGlCb* roms = window_.Button("cGlCbRoms")) window_.Skin().PopupButtonMenu(*roms, *mnuRomsM_);
}

}  // namespace zd
