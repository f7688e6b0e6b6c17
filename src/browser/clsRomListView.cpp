#include "browser/clsRomListView.h"

#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>

#include "shell/modProgramFolder.h"

namespace zd {
namespace {

constexpr int kTagRole = Qt::UserRole + 1;
// The row's place in the scan's list, which sorting the view does not change.
constexpr int kListIndexRole = Qt::UserRole + 2;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

clsRomListView::clsRomListView(AppState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      model_(new QStandardItemModel(0, 3, this)),
      icons_(new QListView(this)),
      report_(new QTreeView(this)),
      stack_(new QStackedLayout(this)),
      defaultPictureFolder_(FindDefaultDataFolder("")) {
  setObjectName("lvwRoms");
  model_->setHorizontalHeaderLabels({"Rom Name", "Filename", "File size"});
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
  header->resizeSection(2, size);
  header->resizeSection(1, file);
  header->resizeSection(0, std::max(header->minimumSectionSize(), width - size - file));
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

int clsRomListView::ListIndex(int row) const {
  QVariant index = model_->index(row, 0).data(kListIndexRole);
  return index.isValid() ? index.toInt() : -1;
}

int clsRomListView::Tag(int row) const { return model_->index(row, 0).data(kTagRole).toInt(); }

int clsRomListView::CurrentRow() const {
  const QModelIndex current = icons_->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

QIcon clsRomListView::Image(int number) const {
  return number >= 1 && number <= static_cast<int>(images_.size()) ? images_[size_t(number - 1)]
                                                                   : QIcon();
}

void clsRomListView::DisableArcadeCommands() {
  if (onDisableArcadeCommands) onDisableArcadeCommands();
}

void clsRomListView::ClearList() {
  model_->removeRows(0, model_->rowCount());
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
  images_.clear();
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
    images_.push_back(image);
  }
}

void clsRomListView::AddRows(const std::vector<RomListRow>& rows) {
  model_->setRowCount(static_cast<int>(rows.size()));
  for (size_t index = 0; index < rows.size(); ++index) {
    const RomListRow& row = rows[index];
    const int at = static_cast<int>(index);
    auto* name = new QStandardItem(Image(row.icon), FromUtf8(row.text));
    name->setData(row.tag, kTagRole);
    name->setData(at, kListIndexRole);
    name->setToolTip(FromUtf8(row.text));
    model_->setItem(at, 0, name);
    model_->setItem(at, 1, new QStandardItem(FromUtf8(row.fileName)));
    auto* size = new QStandardItem(FromUtf8(row.ShownSizeText()));
    size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    model_->setItem(at, 2, size);
  }
  FitColumns();
  emit filled();
}

void clsRomListView::SelectFirstItem() {
  if (model_->rowCount() == 0) return;
  icons_->selectionModel()->setCurrentIndex(
      model_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void clsRomListView::SelectItem(size_t listIndex) {
  for (int row = 0; row < model_->rowCount(); ++row) {
    if (ListIndex(row) != static_cast<int>(listIndex)) continue;
    const QModelIndex item = model_->index(row, 0);
    icons_->selectionModel()->setCurrentIndex(
        item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    CurrentView()->scrollTo(item);
    return;
  }
}

void clsRomListView::ShowNotice(const std::string& heading, const std::string& noticeHtml) {
  if (onShowNotice) onShowNotice(heading, noticeHtml);
}

void clsRomListView::AddToRecentFolders(const std::string& folder) {
  // The recent folders list and the Go menu take the folder here.
  if (onAddToRecentFolders) onAddToRecentFolders(folder);
}

}  // namespace zd
