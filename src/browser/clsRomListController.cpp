#include "browser/clsRomListController.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "shell/modMainSettings.h"
#include "shell/modMessages.h"

namespace zd {
namespace {

// Opens an editor on the name column only for items that may be renamed, and hands the
// edited text to the navigation, which stores it as the item's RomName.
class LabelEditDelegate : public QStyledItemDelegate {
 public:
  LabelEditDelegate(QObject* parent, std::function<bool(int row)> mayEdit,
                    std::function<void(int row, const std::string&)> edited)
      : QStyledItemDelegate(parent), mayEdit_(std::move(mayEdit)), edited_(std::move(edited)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    if (index.column() != 0 || !mayEdit_(index.row())) return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
  // Enter ends the rename here: the editor would pass it on to the list, which would start
  // the item being renamed.
  bool eventFilter(QObject* editor, QEvent* event) override {
    const bool handled = QStyledItemDelegate::eventFilter(editor, event);
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return handled;
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      edited_(index.row(), line->text().toStdString());
  }

 private:
  std::function<bool(int)> mayEdit_;
  std::function<void(int, const std::string&)> edited_;
};

}  // namespace

clsRomListController::clsRomListController(AppState& state, RomList& list, clsRomListView& view,
                                           clsNavigator& navigator)
    : QObject(&view),
      state_(state),
      list_(list),
      view_(view),
      navigator_(navigator),
      romMenu_(new QMenu("Rom...", &view)) {
  BuildRomMenu();
  // One delegate for each view: a delegate tells every view it serves about its editors.
  auto newDelegate = [this] {
    return new LabelEditDelegate(
        this,
        [this](int row) {
          bool allowed = false;
          RunStep(state_, kLabelEditStartLocation, [&] {
            const RomListRow* item = RowAt(row);
            allowed = item && navigator_.BeforeLabelEdit(*item);
          });
          return allowed;
        },
        [this](int row, const std::string& text) {
          const int index = view_.ListIndex(row);
          if (index < 0) return;
          navigator_.AfterLabelEdit(size_t(index), text);
          view_.Model()->RowChanged(size_t(index));
          // The pane shows the item under its new name.
          if (row == view_.CurrentRow() && view_.onCurrentItem) view_.onCurrentItem(row);
        });
  };
  for (QAbstractItemView* itemView : {static_cast<QAbstractItemView*>(view.IconView()),
                                      static_cast<QAbstractItemView*>(view.ReportView())}) {
    itemView->setItemDelegate(newDelegate());
    itemView->setEditTriggers(QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::SelectedClicked);
    itemView->installEventFilter(this);
    itemView->viewport()->installEventFilter(this);
    connect(itemView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DoubleClicked(index.row()); });
  }
  QHeaderView* header = view.ReportView()->header();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  RunStep(state_, "frmMain.Form_Load", [&] { sort_ = ReadListSort(state_); });
  header->setSortIndicator(sort_.column,
                           sort_.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  connect(&view, &clsRomListView::filled, this, [this] {
    // The drives keep the order the system lists them in (the home folder first).
    const bool drives = state_.listMode == kListModeNormal && state_.currentFolder.empty();
    view_.ReportView()->header()->setSortIndicatorShown(!drives);
    if (!drives) Sort();
  });
  // The header turns its own indicator round before it reports the click; the order kept
  // here is the one that counts, and Sort puts the indicator right again.
  connect(header, &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
}

void clsRomListController::BuildRomMenu() {
  romMenu_->setObjectName("mnuListviewDisplayM");
  auto* views = new QActionGroup(romMenu_);
  const char* captions[] = {"Lar&ge Icons", "S&mall Icons", "&List", "&Details"};
  for (int mode = 0; mode < 4; ++mode) {
    QAction* action = romMenu_->addAction(captions[mode]);
    action->setObjectName(QString("mnuListviewDisplay%1").arg(mode));
    action->setCheckable(true);
    views->addAction(action);
    connect(action, &QAction::triggered, this, [this, mode] { SetViewMode(mode); });
    viewActions_[mode] = action;
  }
  viewActions_[static_cast<int>(view_.View())]->setChecked(true);
  romMenu_->addSeparator();
  header_ = romMenu_->addAction("Header Information");
  header_->setObjectName("mnuExtrasHeader");
  header_->setEnabled(false);  // until a rom of a group with header pages is clicked
  connect(header_, &QAction::triggered, this, [this] {
    if (onHeaderInformation) onHeaderInformation();
  });
  favourite_ = romMenu_->addAction("F&avourite");
  favourite_->setObjectName("mnuFavourite");
  favourite_->setCheckable(true);
  favourite_->setEnabled(false);  // until a rom is clicked
  // Shown in the menu; the list itself takes the key (see eventFilter).
  favourite_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  favourite_->setShortcutContext(Qt::WidgetShortcut);
  connect(favourite_, &QAction::triggered, this, [this] {
    if (onToggleFavourite) onToggleFavourite();
  });
  romMenu_->addSeparator();
  QAction* refresh = romMenu_->addAction("R&efresh");
  refresh->setObjectName("mnuListviewDisplayRefresh");
  connect(refresh, &QAction::triggered, this, [this] { navigator_.Refresh(); });
  QAction* ignoring = romMenu_->addAction("Refresh &ignoring database");
  ignoring->setObjectName("mnuListviewDisplayRefreshIgnoreDB");
  connect(ignoring, &QAction::triggered, this, [this] { navigator_.RefreshIgnoringDatabase(); });
  romMenu_->addSeparator();
  properties_ = romMenu_->addAction("&Properties");
  properties_->setObjectName("mnuExtrasRomProperties");
  connect(properties_, &QAction::triggered, this, [this] {
    if (onRomProperties) onRomProperties();
  });
  delete_ = romMenu_->addAction("&Delete");
  delete_->setObjectName("mnuExtrasRomDelete");
  connect(delete_, &QAction::triggered, this, [this] {
    if (onRomDelete) onRomDelete();
  });
}

const RomListRow* clsRomListController::RowAt(int viewRow) const {
  const int index = view_.ListIndex(viewRow);
  return index >= 0 && size_t(index) < list_.rows.size() ? &list_.rows[size_t(index)] : nullptr;
}

void clsRomListController::StartCurrentItem() {
  const RomListRow* row = RowAt(view_.CurrentRow());
  if (!row) return;
  const RomListRow item = *row;  // entering a folder refills the list
  if (!navigator_.OpenItem(item) && onLaunchRom) onLaunchRom();
}

void clsRomListController::DoubleClicked(int pointerRow) {
  if (pointerRow < 0) return;  // no item under the pointer
  RunStep(state_, "frmMain.lvwRoms_DblClick", [&] {
    if (pointerRow == view_.CurrentRow()) StartCurrentItem();
  });
}

void clsRomListController::SetViewMode(int mode) {
  if (mode < 0 || mode > 3) return;
  for (QAction* action : viewActions_) action->setChecked(false);
  viewActions_[mode]->setChecked(true);
  view_.SetView(static_cast<RomListViewMode>(mode));
}

void clsRomListController::SortByColumn(int column) {
  if (column < 0 || column >= view_.Model()->columnCount()) return;
  sort_.descending = column == sort_.column && !sort_.descending;
  sort_.column = column;
  RunStep(state_, "frmMain.lvwRoms_ColumnClick", [&] { WriteListSort(state_, sort_); });
  Sort();
}

void clsRomListController::Sort() {
  const int column = sort_.column;
  view_.Model()->SortBy(column, sort_.descending);
  const Qt::SortOrder order = sort_.descending ? Qt::DescendingOrder : Qt::AscendingOrder;
  QHeaderView* header = view_.ReportView()->header();
  header->setSortIndicatorShown(true);
  header->setSortIndicator(column, order);
}

void clsRomListController::ShownNamesChanged(bool sortAgain) {
  view_.Model()->ListNamesChanged();
  // The drives are never sorted; every list of files is, once it has been filled.
  const bool sorted = view_.ReportView()->header()->isSortIndicatorShown();
  if (!sortAgain || sort_.column != 0 || !sorted) return;
  Sort();
  const int row = view_.CurrentRow();
  if (row >= 0) view_.CurrentView()->scrollTo(view_.Model()->index(row, 0));
}

void clsRomListController::RightPressed(const QPoint& globalPosition, bool ctrlHeld) {
  if (ctrlHeld) {
    if (onMarkForMoving) onMarkForMoving();
    return;
  }
  romMenu_->popup(globalPosition);
}

bool clsRomListController::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (movingFlag && movingFlag()) {
        if (event->type() == QEvent::KeyPress && onMovingKey) onMovingKey(key);
        return true;
      }
      if (event->type() == QEvent::KeyPress &&
          (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        StartCurrentItem();
        return true;
      }
      if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_D &&
          key->modifiers() == Qt::ControlModifier) {
        if (favourite_->isEnabled() && onToggleFavourite) onToggleFavourite();
        return true;
      }
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        // As in every list, the item under the pointer becomes the current item first, so
        // that the menu's commands act on it.
        if (auto* itemView = qobject_cast<QAbstractItemView*>(watched->parent())) {
          const QModelIndex at = itemView->indexAt(mouse->position().toPoint());
          if (at.isValid() && !mouse->modifiers().testFlag(Qt::ControlModifier))
            itemView->setCurrentIndex(at);
        }
        RightPressed(mouse->globalPosition().toPoint(),
                     mouse->modifiers().testFlag(Qt::ControlModifier));
        return true;
      }
      break;
    }
    case QEvent::ContextMenu:
      return true;  // the right press has handled it
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zd
