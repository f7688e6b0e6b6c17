#pragma once
// The main window's emulator side: the Emulators button's menu of the selected rom's
// emulators, the group display filter reached from it, and the Plugins button's menu. The
// main window owns one, made once its buttons exist.
#include <QObject>
#include <vector>

#include "emulators/modEmulatorMenu.h"
#include "shell/AppState.h"

class QMenu;
class QTimer;

namespace zd {

class frmMain;
struct ItemSelection;

inline const MenuEntry kClickAnIconEntry{"Click an icon", false, false};

class frmMainEmulators : public QObject {
  Q_OBJECT

 public:
  frmMainEmulators(AppState& state, frmMain& window);

  // Takes the emulator menu of a clicked list item; `itemNumber` is its database item, -1 for
  // an entry without one.
  void ShowItemSelection(const ItemSelection& selection, int itemNumber);
  // No item is current (the list was emptied): the menu waits for the next click.
  void ClearItem();
  // Rebuilds the group display filter from the group table.
  void RebuildGroupMenu();

  // Entry `index` of the emulator menu: stores the choice in the item's database record.
  void mnuEmuIndex_Click(int index);
  void cGlCbEmulators_Click();
  void cGlCbPlugins_Click();
  // An entry of the plug-in menu: the plug-in configures the current rom.
  void mnuPlugins_Click(int plugin);
  // The plug-in menu for the current item and its emulator.
  void RebuildPluginMenu();
  // "Display these groups...": the filter opens, and opens again after each close until
  // "&Done" is chosen.
  void mnuEmulatorsGroupDisplay_Click();
  void mnuGroups_Click(int group);
  void mnuGroupsDone_Click();

  const std::vector<MenuEntry>& EmulatorMenu() const { return emulatorMenu_; }
  int CurrentEmulator() const { return state_.currentItem.emulator; }
  QMenu& mnuEmulatorsM() { return *mnuEmulatorsM_; }
  QMenu& mnuGroupsM() { return *mnuGroupsM_; }
  QMenu& mnuPluginsM() { return *mnuPluginsM_; }
  QTimer& tmrGroups() { return *tmrGroups_; }

 private:
  void RebuildEmulatorMenu();
  void PopupAtEmulators(QMenu& menu);
  // The plug-in menu as its one disabled entry.
  void ShowPluginMenuEntry(const std::string& caption);

  AppState& state_;
  frmMain& window_;
  QMenu* mnuEmulatorsM_;
  QMenu* mnuGroupsM_;
  QMenu* mnuPluginsM_;
  QTimer* tmrGroups_;
  std::vector<MenuEntry> emulatorMenu_{kClickAnIconEntry};
};

}  // namespace zd
