/*
 * Builds the Emulators, group-filter and Plugins popup menus and the timer that keeps the filter
 * open. A list click passes the item's selection to ShowItemSelection, which records the item and
 * emulator in the shared state and rebuilds the menus from the selection's entries. Choosing an
 * emulator writes it to the item's database record and then refreshes both menus and the details
 * pane. The group filter is reopened on each timer tick while it is closed, until Done stops the
 * timer and reloads the folder so the new filter applies. In arcade list mode both buttons do
 * nothing, and Plugins shows a timed message instead.
 */
#include "app/frmMainEmulators.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include "app/frmMain.h"
#include "app/frmMainDetails.h"
#include "browser/clsRomListView.h"
#include "browser/modLoadRoms.h"
#include "details/modItemSelection.h"
#include "details/modRenderDetails.h"
#include "emulators/modGroupFlags.h"
#include "plugins/modPluginMenu.h"
#include "shell/modMessages.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"

namespace zd {

namespace {
// The delay before the group filter opens again after it closes.
constexpr int kGroupsReopenMs = 50;

// Fills `menu` with `entries`, each calling `chosen` with its index.
void FillMenu(QMenu& menu, const std::vector<MenuEntry>& entries, QObject& receiver,
              const std::function<void(int)>& chosen) {
  // Each entry is checkable and captures its own index by value, so a triggered action reports its
  // position in `entries`.
  for (size_t i = 0; i < entries.size(); ++i) {
    QAction* action = menu.addAction(QString::fromStdString(entries[i].caption));
    action->setEnabled(entries[i].enabled);
    action->setCheckable(true);
    action->setChecked(entries[i].checked);
    QObject::connect(action, &QAction::triggered, &receiver,
                     [chosen, index = static_cast<int>(i)] { chosen(index); });
  }
}
}  // namespace

frmMainEmulators::frmMainEmulators(AppState& state, frmMain& window)
    : QObject(&window),
      state_(state),
      window_(window),
      mnuEmulatorsM_(new QMenu(&window)),
      mnuGroupsM_(new QMenu(&window)),
      mnuPluginsM_(new QMenu(&window)),
      tmrGroups_(new QTimer(this)) {
  mnuEmulatorsM_->setObjectName("mnuEmulatorsM");
  mnuGroupsM_->setObjectName("mnuGroupsM");
  mnuPluginsM_->setObjectName("mnuPluginsM");
  tmrGroups_->setObjectName("tmrGroups");
  tmrGroups_->setInterval(kGroupsReopenMs);
  // The timer keeps running after the menu opens, so every close is followed by a reopen within
  // one interval.
  connect(tmrGroups_, &QTimer::timeout, this, [this] {
    if (!mnuGroupsM_->isVisible()) PopupAtEmulators(*mnuGroupsM_);
  });
  // Until an item is clicked the plug-in menu holds only the disabled prompt.
  ShowPluginMenuEntry(kClickAnIconEntry.caption);
  RebuildEmulatorMenu();
  RebuildGroupMenu();
  // A skin may lack either button, in which case that menu can only be opened through the methods
  // below.
  if (cGlCb* button = window.Button("cGlCbEmulators"))
    connect(button, &cGlCb::Click, this, [this] { cGlCbEmulators_Click(); });
  if (cGlCb* button = window.Button("cGlCbPlugins"))
    connect(button, &cGlCb::Click, this, [this] { cGlCbPlugins_Click(); });
}

// Without the Emulators button the menu opens at the mouse pointer.
void frmMainEmulators::PopupAtEmulators(QMenu& menu) {
  if (cGlCb* button = window_.Button("cGlCbEmulators"))
    window_.Skin().PopupButtonMenu(*button, menu);
  else
    menu.popup(QCursor::pos());
}

void frmMainEmulators::RebuildEmulatorMenu() {
  // Clearing deletes the old actions, and with them their connections, so rebuilding never
  // duplicates handlers.
  mnuEmulatorsM_->clear();
  FillMenu(*mnuEmulatorsM_, emulatorMenu_, *this, [this](int index) { mnuEmuIndex_Click(index); });
  mnuEmulatorsM_->addSeparator();
  connect(mnuEmulatorsM_->addAction("Display these groups..."), &QAction::triggered, this,
          [this] { mnuEmulatorsGroupDisplay_Click(); });
}

void frmMainEmulators::RebuildGroupMenu() {
  mnuGroupsM_->clear();
  // The entry's index is passed on as the group number for the toggle.
  FillMenu(*mnuGroupsM_, BuildGroupMenu(state_.setup.groups), *this,
           [this](int group) { mnuGroups_Click(group); });
  mnuGroupsM_->addSeparator();
  const std::pair<const char*, std::function<void()>> macros[] = {
      {"&Uncheck all", [this] { SetAllGroupsDisplayed(state_.setup.groups, false); }},
      {"&Check all", [this] { SetAllGroupsDisplayed(state_.setup.groups, true); }},
      {"&Invert", [this] { InvertGroupsDisplayed(state_.setup.groups); }},
  };
  for (const auto& [caption, apply] : macros)
    connect(mnuGroupsM_->addAction(caption), &QAction::triggered, this, [this, apply] {
      apply();
      RebuildGroupMenu();
    });
  mnuGroupsM_->addSeparator();
  connect(mnuGroupsM_->addAction("&Done"), &QAction::triggered, this,
          [this] { mnuGroupsDone_Click(); });
}

void frmMainEmulators::ShowPluginMenuEntry(const std::string& caption) {
  mnuPluginsM_->clear();
  mnuPluginsM_->addAction(QString::fromStdString(caption))->setEnabled(false);
}

void frmMainEmulators::RebuildPluginMenu() {
  mnuPluginsM_->clear();
  for (const PluginMenuEntry& entry : BuildPluginMenu(state_)) {
    QAction* action = mnuPluginsM_->addAction(QString::fromStdString(entry.caption));
    action->setEnabled(entry.enabled);
    connect(action, &QAction::triggered, this,
            [this, plugin = entry.plugin] { mnuPlugins_Click(plugin); });
  }
}

void frmMainEmulators::mnuPlugins_Click(int plugin) {
  zd::mnuPlugins_Click(state_, plugin, [this](const std::string& title, const std::string& html) {
    RunStep(state_, kPluginMenuLocation, [&] { ShowNotice(state_, title, html); });
  });
}

void frmMainEmulators::ShowItemSelection(const ItemSelection& selection, int itemNumber) {
  state_.currentItem.databaseItem = itemNumber;
  state_.currentItem.emulator = selection.currentEmulator;
  // A selection without emulator entries keeps the previous emulator and plug-in menus.
  if (!selection.emulatorMenu.empty()) {
    emulatorMenu_ = selection.emulatorMenu;
    RebuildPluginMenu();
  }
  RebuildEmulatorMenu();
}

void frmMainEmulators::ClearItem() {
  state_.currentItem = CurrentItem{};
  emulatorMenu_ = {kClickAnIconEntry};
  ShowPluginMenuEntry(kClickAnIconEntry.caption);
  RebuildEmulatorMenu();
}

void frmMainEmulators::mnuEmuIndex_Click(int index) {
  // A result of -2 leaves the choice, the database and the menus unchanged.
  const int stored = ChooseEmulatorEntry(emulatorMenu_, index);
  if (stored == -2) return;
  state_.currentItem.emulator = stored;
  RunStep(state_, "frmMain.mnuEmuIndex_Click", [&] {
    clsZdFileDatabase& database = window_.RomListState().database;
    const int item = state_.currentItem.databaseItem;
    // An entry without a database item, for example -1, changes only the in-memory choice; nothing
    // is saved.
    if (!database.InRange(item)) return;
    database.SetItemEmuNum(item, static_cast<int16_t>(stored));
    database.Save();
  });
  RebuildEmulatorMenu();
  // Which plug-ins apply follows the emulator.
  RebuildPluginMenu();
  // The page names the new emulator.
  window_.Details().ShowCurrentItem();
}

void frmMainEmulators::cGlCbEmulators_Click() {
  // Arcade mode ignores this button silently, unlike the Plugins button.
  if (state_.listMode == kListModeArcade) return;
  PopupAtEmulators(*mnuEmulatorsM_);
}

void frmMainEmulators::cGlCbPlugins_Click() {
  if (state_.listMode == kListModeArcade) {
    state_.GetHost().ShowTimedMessage("Sorry, this isn't available at the moment.");
    return;
  }
  PopupAtEmulators(*mnuPluginsM_);
}

// The filter is not opened here but by the timer's first tick, after the Emulators menu that holds
// this entry has closed.
void frmMainEmulators::mnuEmulatorsGroupDisplay_Click() { tmrGroups_->start(); }

void frmMainEmulators::mnuGroups_Click(int group) {
  ToggleGroupDisplayed(state_.setup.groups, group);
  RebuildGroupMenu();
}

void frmMainEmulators::mnuGroupsDone_Click() {
  tmrGroups_->stop();
  // The folder is reloaded only in normal list mode with a folder open.
  if (state_.listMode != kListModeNormal || state_.currentFolder.empty()) return;
  LoadRoms(state_, window_.RomListState(), *window_.lvwRoms(), state_.currentFolder, false);
}

}  // namespace zd
