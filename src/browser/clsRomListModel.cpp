/*
 * Presents a caller's vector of RomListRow, held only by pointer, as a four-column table, so that
 * vector must stay alive until Clear or the next Fill. order_ maps each view row to an index in
 * that vector, and data() reads the row's texts anew on every call. As a result, Fill, Grow and
 * SortBy only rebuild or permute that mapping. Names given by SetListName can take the place of
 * column 0's text while shown. A favourite's starred picture is drawn once per image number and
 * cached in starred_.
 */
#include "browser/clsRomListModel.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <numeric>

#include "shell/TextEncoding.h"

namespace zd {
namespace {

// Columns are 0 rom name, 1 file name, 2 size, 3 folder; data, sorting and headers all index by
// these numbers.
constexpr int kColumnCount = 4;
constexpr int kFolderColumn = 3;

// The explicit length means the conversion takes the whole string rather than stopping at a zero
// byte.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The text of `column`; one made for showing is kept in `shown`.
const std::string& ColumnText(const RomListRow& row, int column, std::string& shown) {
  if (column == 0) return row.text;
  if (column == 1) return row.fileName;
  // Columns 2 and 3 have no stored text, so one is made into the caller's `shown` and a reference
  // to it is returned; the reference lives only as long as that string.
  shown = column == kFolderColumn ? ShownFileName(row.folder) : row.ShownSizeText();
  return shown;
}

// A favourite's picture: the plain one, in each of its sizes, with a star in its top right
// corner.
QIcon Starred(const QIcon& plain) {
  QList<QSize> sizes = plain.availableSizes();
  // An icon with no listed sizes still gets one starred 32 by 32 picture.
  if (sizes.isEmpty()) sizes = {QSize(32, 32)};
  QIcon starred;
  for (const QSize& shape : sizes) {
    const int size = shape.height();
    QPixmap picture = plain.pixmap(shape);
    // A missing picture becomes a transparent square, so a star alone is drawn; StarredImage
    // relies on this for numbers with no image.
    if (picture.isNull()) {
      picture = QPixmap(size, size);
      picture.fill(Qt::transparent);
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // The star's font is nine sixteenths of the height: a 32 pixel picture gets an 18 pixel star
    // in the rectangle from x = width - 18, y = 0.
    const int star = size * 9 / 16;
    font.setPixelSize(star);
    font.setBold(true);
    painter.setFont(font);
    const QRect corner(picture.width() - star, 0, star, star);
    painter.setPen(QColor(0x40, 0x30, 0x00));
    // A dark copy shifted one pixel down and right is drawn first as a shadow, then the gold star
    // over it.
    painter.drawText(corner.translated(1, 1), Qt::AlignCenter, QString::fromUtf8("\u2605"));
    painter.setPen(QColor(0xFF, 0xC8, 0x2E));
    painter.drawText(corner, Qt::AlignCenter, QString::fromUtf8("\u2605"));
    painter.end();
    starred.addPixmap(picture);
  }
  return starred;
}

// What an item sorts by: a mark that puts folders after files in either direction, then the
// column's text as shown in lower case, a size padded with zeros to compare as a number.
QString SortKey(const RomListRow& row, const std::string& shown, int column, bool descending) {
  QString text = FromUtf8(shown).toLower();
  // Padding to 20 characters makes a shorter text sort first: "9" and "12" become "0…09" and
  // "0…12", so 9 comes before 12.
  if (column == 2) text = text.rightJustified(20, u'0');
  const bool folder = row.IsFolder();
  // The sort reverses the whole comparison when descending, so the mark flips with it: ascending
  // gives files '0' and folders '1', descending gives files '1' and folders '0', and either way
  // files come first.
  return QChar(folder != descending ? u'1' : u'0') + text;
}

}  // namespace

const std::string& clsRomListModel::ShownText(int listIndex, const RomListRow& row, int column,
                                              std::string& shown) const {
  // The name map is only looked at for column 0, and only when names are switched on and any were
  // set.
  if (column == 0 && showListNames_ && !listNames_.empty()) {
    const auto named = listNames_.find(listIndex);
    if (named != listNames_.end()) return named->second;
  }
  return ColumnText(row, column, shown);
}

void clsRomListModel::SetListName(size_t listIndex, std::string name) {
  listNames_[int(listIndex)] = std::move(name);
}

void clsRomListModel::ShowListNames(bool show) { showListNames_ = show; }

void clsRomListModel::ListNamesChanged() {
  // Only column 0 of every row is repainted, as list names change nothing else.
  if (!order_.empty()) emit dataChanged(index(0, 0), index(int(order_.size()) - 1, 0));
}

clsRomListModel::clsRomListModel(QObject* parent) : QAbstractTableModel(parent) {}

void clsRomListModel::Fill(const std::vector<RomListRow>& rows) {
  beginResetModel();
  rows_ = &rows;
  listNames_.clear();
  // A fill shows the rows in their own order: view row i is list index i.
  order_.resize(rows.size());
  std::iota(order_.begin(), order_.end(), 0);
  endResetModel();
}

void clsRomListModel::Grow(const std::vector<RomListRow>& rows) {
  // Growing only makes sense for the vector already shown; another one is filled from scratch.
  if (rows_ != &rows) {
    Fill(rows);
    return;
  }
  const size_t shown = order_.size();
  // A vector that has not grown, or has shrunk, changes nothing here; ListIndex guards reads past
  // a shrunk vector.
  if (rows.size() <= shown) return;
  beginInsertRows({}, int(shown), int(rows.size()) - 1);
  order_.resize(rows.size());
  // With 100 rows shown and 150 now in the vector, view rows 100 to 149 are inserted and map to
  // list indexes 100 to 149, after whatever order a sort gave the first 100.
  std::iota(order_.begin() + ptrdiff_t(shown), order_.end(), int(shown));
  endInsertRows();
}

void clsRomListModel::Clear() {
  beginResetModel();
  rows_ = nullptr;
  order_.clear();
  listNames_.clear();
  endResetModel();
}

void clsRomListModel::RowChanged(size_t listIndex) {
  const int row = ViewRowOf(listIndex);
  if (row >= 0) emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

void clsRomListModel::SortBy(int column, bool descending) {
  if (column < 0 || column >= kColumnCount) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Persistent indexes, such as the current item, are noted by list index before order_ changes,
  // so each can be found again at its new view row.
  const QModelIndexList before = persistentIndexList();
  std::vector<int> listIndexes;
  listIndexes.reserve(size_t(before.size()));
  for (const QModelIndex& item : before) listIndexes.push_back(ListIndex(item.row()));

  // The keys in the order shown now; the sort is stable, so items alike stay in that order.
  std::vector<QString> keys;
  keys.reserve(order_.size());
  std::string shown;
  for (size_t at = 0; at < order_.size(); ++at) {
    const int listIndex = ListIndex(int(at));
    const RomListRow* row = RowAt(int(at));
    keys.push_back(
        row ? SortKey(*row, ShownText(listIndex, *row, column, shown), column, descending)
            : QString());
  }
  std::vector<int> places(order_.size());
  std::iota(places.begin(), places.end(), 0);
  std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
    const int compared = keys[size_t(a)].compare(keys[size_t(b)]);
    // Only the comparison is reversed for descending, so stable_sort keeps items with equal keys
    // in their present order either way.
    return descending ? compared > 0 : compared < 0;
  });
  std::vector<int> sorted(order_.size());
  // places holds old view rows in sorted order; each is turned back into the list index that row
  // showed.
  for (size_t at = 0; at < places.size(); ++at) sorted[at] = order_[size_t(places[at])];
  order_ = std::move(sorted);

  // viewRows maps a list index to its new view row; -1 marks list indexes not shown.
  std::vector<int> viewRows(rows_ ? rows_->size() : 0, -1);
  for (size_t at = 0; at < order_.size(); ++at) viewRows[size_t(order_[at])] = int(at);
  QModelIndexList after;
  after.reserve(before.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    const int listIndex = listIndexes[size_t(i)];
    const bool shown = listIndex >= 0 && size_t(listIndex) < viewRows.size();
    // A persistent index whose row has gone from the vector becomes an invalid index rather than
    // pointing at another item.
    after.append(shown ? index(viewRows[size_t(listIndex)], before[i].column()) : QModelIndex());
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

const RomListRow* clsRomListModel::RowAt(int viewRow) const {
  const int listIndex = ListIndex(viewRow);
  // rows_ need not be checked here, as ListIndex returns -1 when it is null.
  return listIndex < 0 ? nullptr : &(*rows_)[size_t(listIndex)];
}

int clsRomListModel::ListIndex(int viewRow) const {
  if (!rows_ || viewRow < 0 || size_t(viewRow) >= order_.size()) return -1;
  const int listIndex = order_[size_t(viewRow)];
  // The rows may have been emptied before the list is told.
  return size_t(listIndex) < rows_->size() ? listIndex : -1;
}

int clsRomListModel::ViewRowOf(size_t listIndex) const {
  const auto found = std::find(order_.begin(), order_.end(), int(listIndex));
  // This is a linear search over order_, so it costs one pass over the shown rows per call.
  return found == order_.end() ? -1 : int(found - order_.begin());
}

void clsRomListModel::SetImages(std::vector<QIcon> images) {
  images_ = std::move(images);
  // Cached starred pictures belong to the old images, so each is forgotten and redrawn on demand.
  starred_.assign(images_.size(), QIcon());
}

QIcon clsRomListModel::Image(int number) const {
  // Image numbers start at 1: number 3 is images_[2], and 0, negatives or numbers past the end
  // give a null icon.
  return number >= 1 && number <= static_cast<int>(images_.size()) ? images_[size_t(number - 1)]
                                                                   : QIcon();
}

QIcon clsRomListModel::StarredImage(int number) const {
  // An unknown number gets a star on an empty picture, drawn anew each time since there is no
  // cache slot for it.
  if (number < 1 || number > static_cast<int>(images_.size())) return Starred(QIcon());
  QIcon& starred = starred_[size_t(number - 1)];
  // starred_ is mutable so this const method can fill the cache the first time a favourite with
  // this image is drawn.
  if (starred.isNull()) starred = Starred(images_[size_t(number - 1)]);
  return starred;
}

void clsRomListModel::RowsChanged() {
  if (!order_.empty())
    emit dataChanged(index(0, 0), index(int(order_.size()) - 1, kColumnCount - 1));
}

int clsRomListModel::rowCount(const QModelIndex& parent) const {
  // The model is a flat table: any valid parent has no children.
  return parent.isValid() ? 0 : int(order_.size());
}

int clsRomListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant clsRomListModel::data(const QModelIndex& index, int role) const {
  // An index whose row is no longer in the vector returns an empty variant for every role.
  const RomListRow* row = index.isValid() ? RowAt(index.row()) : nullptr;
  if (!row) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      std::string shown;
      return FromUtf8(ShownText(ListIndex(index.row()), *row, column, shown));
    }
    case Qt::EditRole: {
      // Renaming changes the row's own name, whatever a list calls it.
      std::string shown;
      return FromUtf8(ColumnText(*row, column, shown));
    }
    case Qt::ToolTipRole: {
      std::string shown;
      // Only the name column has a tool tip, giving the full name that a narrow column may cut.
      return column == 0 ? QVariant(FromUtf8(ShownText(ListIndex(index.row()), *row, 0, shown)))
                         : QVariant();
    }
    case Qt::DecorationRole:
      if (column != 0) return {};
      // The picture is always the row's own image number, with a star added when the row is a
      // favourite.
      return row->favourite ? StarredImage(row->icon) : Image(row->icon);
    case Qt::FontRole: {
      if (column != 0 || !row->favourite) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    case Qt::ForegroundRole:
      // A mid grey reads as greyed on the dark skins' lists and the light ones' alike.
      return row->missing ? QVariant(QColor(0x8A, 0x8A, 0x8A)) : QVariant();
    case Qt::TextAlignmentRole:
      // Sizes are right-aligned so their digits line up; other columns use the view's default.
      return column == 2 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case kTagRole:
      return row->tag;
    case kListIndexRole:
      // The view row's list index, -1 when the row is gone, lets callers reach the row in the
      // vector after sorting.
      return ListIndex(index.row());
    default:
      return {};
  }
}

QVariant clsRomListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char* const kCaptions[kColumnCount] = {"Rom Name", "Filename", "File size",
                                                      "Folder"};
  // Only horizontal display captions are supplied; every other header request falls back to Qt's
  // defaults.
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < kColumnCount)
    return QString(kCaptions[section]);
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags clsRomListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Every valid item is selectable, enabled and editable; whether editing starts is left to each
  // view's edit triggers.
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

}  // namespace zd
