#pragma once
// What the user does with the rom list lvwRoms: starting the current item (double-click,
// Enter), the "Rom..." popup menu with its four views and refresh commands, sorting by a
// column, renaming items, and Ctrl+right press to mark the list for moving in skin editing.
// The main window owns one beside the list and the navigation.
#include <QObject>
#include <functional>

#include "browser/clsNavigator.h"
#include "browser/clsRomListView.h"
#include "shell/modMainSettings.h"

class QAction;
class QMenu;

namespace zd {

class clsRomListController : public QObject {
  Q_OBJECT

 public:
  clsRomListController(AppState& state, RomList& list, clsRomListView& view,
                       clsNavigator& navigator);

  // The "Rom..." menu (mnuListviewDisplayM).
  QMenu* RomMenu() const { return romMenu_; }
  QAction* ViewAction(int mode) const { return viewActions_[mode]; }
  QAction* PropertiesAction() const { return properties_; }
  QAction* DeleteAction() const { return delete_; }
  QAction* HeaderAction() const { return header_; }
  // "F&avourite" (Ctrl+D): checked while the current rom is a favourite.
  QAction* FavouriteAction() const { return favourite_; }

  // Starts the current item: folders and drives are entered, every other item goes to
  // onLaunchRom.
  void StartCurrentItem();
  // A double-click at `pointerRow` starts the item only when it is the current one.
  void DoubleClicked(int pointerRow);
  // View item n: checks it alone and sets the list's view.
  void SetViewMode(int mode);
  // A column click: a new column sorts ascending, the same column again turns the order
  // round. The key is kept in the settings and holds for every later filling of the list.
  void SortByColumn(int column);
  const ListSort& SortKey() const { return sort_; }
  // The Rom Name column's texts changed (names the software lists give): the column shows them
  // and, with `sortAgain` and the list sorted by it, the rows are sorted again, the current
  // item kept current and in sight.
  void ShownNamesChanged(bool sortAgain);
  // Right press on the list: with Ctrl the list is marked for moving, else the menu opens.
  void RightPressed(const QPoint& globalPosition, bool ctrlHeld);

  // Set by the main window.
  std::function<void()> onLaunchRom;
  std::function<void()> onHeaderInformation;
  std::function<void()> onToggleFavourite;
  std::function<void()> onRomProperties;
  std::function<void()> onRomDelete;
  std::function<void()> onMarkForMoving;
  // While set, key presses of the list go to the main window's key handling instead.
  std::function<bool()> movingFlag;
  std::function<void(QKeyEvent*)> onMovingKey;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildRomMenu();
  const RomListRow* RowAt(int viewRow) const;
  // Orders the rows by the sort key, folders after files.
  void Sort();

  AppState& state_;
  RomList& list_;
  clsRomListView& view_;
  clsNavigator& navigator_;
  QMenu* romMenu_;
  QAction* viewActions_[4] = {};
  QAction* properties_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* header_ = nullptr;
  QAction* favourite_ = nullptr;
  ListSort sort_;
};

}  // namespace zd
