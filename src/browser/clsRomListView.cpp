#include "browser/clsRomListView.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QTreeView>
#include <algorithm>
#include <utility>

#include "shell/modProgramFolder.h"

namespace zd {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

// While a folder is read with events let through, the list may be browsed (moved through by
// keys and clicks, searched by typing, scrolled) and nothing else in its window is done: a
// command that starts an item or fills the list again would pull the folder from under the
// read. Windows the read opens itself, such as its questions, answer as ever.
class clsRomListView::ReadingGate : public QObject {
 public:
  explicit ReadingGate(clsRomListView& list) : list_(list) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!IsInput(event->type())) return false;
    QWidget* widget = WidgetOf(watched);
    if (!widget || widget->window() != list_.window()) return false;
    return !Browses(widget, event);
  }

 private:
  static bool IsInput(QEvent::Type type) {
    switch (type) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return true;
      default:
        return false;
    }
  }
  // The widget an event is for: a shortcut or an action goes to its widget's.
  static QWidget* WidgetOf(QObject* receiver) {
    if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver);
    QObject* owner = receiver->parent();
    return owner && owner->isWidgetType() ? static_cast<QWidget*>(owner) : nullptr;
  }
  bool Browses(QWidget* widget, QEvent* event) const {
    if (event->type() == QEvent::Shortcut) return false;  // a command, wherever it is
    QAbstractItemView* view = list_.CurrentView();
    QWidget* header = list_.ReportView()->header();
    const bool inList = widget == view || view->isAncestorOf(widget);
    if (!inList || widget == header || header->isAncestorOf(widget)) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_F2;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      case QEvent::MouseButtonDblClick:
      case QEvent::ContextMenu:
        return false;
      default:
        return true;
    }
  }

  clsRomListView& list_;
};

clsRomListView::~clsRomListView() = default;

clsRomListView::clsRomListView(AppState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      model_(new clsRomListModel(this)),
      icons_(new QListView(this)),
      report_(new QTreeView(this)),
      stack_(new QStackedLayout(this)),
      defaultPictureFolder_(FindDefaultDataFolder("")) {
  setObjectName("lvwRoms");
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(icons_), static_cast<QAbstractItemView*>(report_)}) {
    view->setModel(model_);
    view->setFrameShape(QFrame::NoFrame);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    stack_->addWidget(view);
  }
  // Both views follow one selection, so switching views keeps the current item.
  report_->setSelectionModel(icons_->selectionModel());
  report_->setRootIsDecorated(false);
  report_->setColumnHidden(3, true);  // "Folder", for a place's roms
  report_->setUniformRowHeights(true);
  report_->setIconSize(QSize(kSmallIconSize, kSmallIconSize));
  report_->header()->setMinimumSectionSize(40);
  report_->header()->setStretchLastSection(false);
  report_->setTextElideMode(Qt::ElideMiddle);
  report_->viewport()->installEventFilter(this);
  report_->setObjectName("lvwRomsReport");
  icons_->setObjectName("lvwRomsIcons");
  icons_->setResizeMode(QListView::Adjust);
  icons_->setMovement(QListView::Static);
  connect(icons_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid() && onCurrentItem) onCurrentItem(current.row());
          });
  SetView(RomListViewMode::kReport);
}

bool clsRomListView::eventFilter(QObject* watched, QEvent* event) {
  // The viewport narrows when the scroll bar shows: the columns fit what is left.
  if (watched == report_->viewport() && event->type() == QEvent::Resize) FitColumns();
  return QWidget::eventFilter(watched, event);
}

void clsRomListView::FitColumns() {
  // The size and the file name take what their texts need, the file name at most two fifths
  // of the list; the rom name has the rest. Texts that still do not fit lose their middle.
  QHeaderView* header = report_->header();
  const int width = report_->viewport()->width();
  const QAbstractItemView& view = *report_;
  auto needed = [&](int column) {
    return std::max(view.sizeHintForColumn(column), header->sectionSizeHint(column));
  };
  const int size = needed(2);
  const int file = std::min(needed(1), width * 2 / 5);
  // The folder of a place's rom takes at most a third of the list.
  const int folder = report_->isColumnHidden(3) ? 0 : std::min(needed(3), width / 3);
  header->resizeSection(2, size);
  header->resizeSection(1, file);
  if (folder > 0) header->resizeSection(3, folder);
  header->resizeSection(0, std::max(header->minimumSectionSize(), width - size - file - folder));
}

void clsRomListView::SetView(RomListViewMode mode) {
  mode_ = mode;
  if (mode == RomListViewMode::kReport) {
    stack_->setCurrentWidget(report_);
    return;
  }
  const bool large = mode == RomListViewMode::kIcon;
  icons_->setViewMode(large ? QListView::IconMode : QListView::ListMode);
  icons_->setIconSize(large ? QSize(kLargeIconSize, kLargeIconSize)
                            : QSize(kSmallIconSize, kSmallIconSize));
  icons_->setFlow(mode == RomListViewMode::kList ? QListView::TopToBottom : QListView::LeftToRight);
  icons_->setWrapping(true);
  icons_->setWordWrap(large);
  icons_->setGridSize(large ? QSize(96, 76) : QSize());
  icons_->setSpacing(large ? 0 : 2);
  stack_->setCurrentWidget(icons_);
}

QAbstractItemView* clsRomListView::CurrentView() const {
  return mode_ == RomListViewMode::kReport ? static_cast<QAbstractItemView*>(report_)
                                           : static_cast<QAbstractItemView*>(icons_);
}

int clsRomListView::ItemCount() const { return model_->rowCount(); }

int clsRomListView::ListIndex(int row) const { return model_->ListIndex(row); }

int clsRomListView::Tag(int row) const {
  const RomListRow* item = model_->RowAt(row);
  return item ? item->tag : 0;
}

int clsRomListView::CurrentRow() const {
  const QModelIndex current = icons_->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

QIcon clsRomListView::Image(int number) const { return model_->Image(number); }

void clsRomListView::DisableArcadeCommands() {
  if (onDisableArcadeCommands) onDisableArcadeCommands();
}

void clsRomListView::ClearList() {
  readingGate_.reset();
  keepCurrent_ = false;
  model_->Clear();
  if (onCleared) onCleared();
}

QIcon clsRomListView::LoadPicture(const IconPicture& picture, int size) const {
  std::vector<std::string> candidates;
  if (picture.builtIn > 0) {
    const std::string name = "Icons/" + std::to_string(picture.builtIn) + ".png";
    candidates = {state_.appDir + name, defaultPictureFolder_ + name};
  } else {
    candidates = {picture.file};
  }
  for (const std::string& path : candidates) {
    QPixmap pixmap(FromUtf8(path));
    if (!pixmap.isNull())
      return QIcon(pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  return {};
}

void clsRomListView::LoadBaseIcons(const std::vector<BaseIcon>& icons) {
  std::vector<QIcon> images;
  for (const BaseIcon& icon : icons) {
    // One icon holds both sizes; each view picks the size it shows.
    QIcon image;
    for (auto [picture, size] :
         {std::pair{icon.large, kLargeIconSize}, std::pair{icon.small, kSmallIconSize}}) {
      QIcon loaded = LoadPicture(picture, size);
      // A user's picture that cannot be read shows the stand-in picture.
      if (loaded.isNull())
        loaded = LoadPicture(
            {size == kLargeIconSize ? kMissingIcon : kMissingIcon + kSmallPictureOffset, {}}, size);
      if (!loaded.isNull()) image.addPixmap(loaded.pixmap(size, size));
    }
    images.push_back(image);
  }
  model_->SetImages(std::move(images));
}

void clsRomListView::AddRows(const std::vector<RomListRow>& rows) {
  const bool read = readingGate_ != nullptr;
  readingGate_.reset();
  // The rows shown while they were read stay as they are, and the current one with them.
  keepCurrent_ = read && CurrentRow() >= 0;
  if (read)
    model_->Grow(rows);
  else
    model_->Fill(rows);
  // "Folder" shows only while a place of the play history lists roms from many folders.
  const bool placed = std::any_of(rows.begin(), rows.end(),
                                  [](const RomListRow& row) { return !row.folder.empty(); });
  report_->setColumnHidden(3, !placed);
  FitColumns();
  emit filled();
}

void clsRomListView::ShowRowsSoFar(const std::vector<RomListRow>& rows) {
  const bool first = readingGate_ == nullptr;
  if (first) readingGate_ = std::make_unique<ReadingGate>(*this);
  model_->Grow(rows);
  if (first) {
    report_->setColumnHidden(3, true);  // a folder's rows, all from the folder read
    FitColumns();
  }
}

void clsRomListView::SelectFirstItem() {
  if (std::exchange(keepCurrent_, false)) {
    CurrentView()->scrollTo(icons_->selectionModel()->currentIndex());
    return;
  }
  if (model_->rowCount() == 0) return;
  icons_->selectionModel()->setCurrentIndex(
      model_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void clsRomListView::SelectItem(size_t listIndex) {
  const int row = model_->ViewRowOf(listIndex);
  if (row < 0) return;
  const QModelIndex item = model_->index(row, 0);
  icons_->selectionModel()->setCurrentIndex(
      item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  CurrentView()->scrollTo(item);
}

void clsRomListView::ShowNotice(const std::string& heading, const std::string& noticeHtml) {
  if (onShowNotice) onShowNotice(heading, noticeHtml);
}

void clsRomListView::AddToRecentFolders(const std::string& folder) {
  // The recent folders list and the Go menu take the folder here.
  if (onAddToRecentFolders) onAddToRecentFolders(folder);
}

}  // namespace zd
