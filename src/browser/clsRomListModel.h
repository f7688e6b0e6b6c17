#pragma once
// The rom list's items as the views see them: the columns "Rom Name", "Filename",
// "File size" and "Folder" (a place's rom's own folder) of the rows the list was filled with,
// read from those rows as they are drawn: a favourite with a star on its picture and its name
// in bold, a rom whose file is gone greyed.
// Nothing is kept a row but its place in the order shown (and the name a software list gives
// it, where one does and such names are shown), so a folder of 100,000 roms fills the list at
// once and costs no memory beyond its rows.
#include <QAbstractTableModel>
#include <QIcon>
#include <string>
#include <unordered_map>
#include <vector>

#include "browser/RomList.h"

namespace zd {

class clsRomListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The row's database item number (its tag), and its place in the rows the list was filled
  // with, which sorting does not change.
  static constexpr int kTagRole = Qt::UserRole + 1;
  static constexpr int kListIndexRole = Qt::UserRole + 2;

  explicit clsRomListModel(QObject* parent = nullptr);

  // Shows `rows`, read from where they are until the list is cleared or filled again, in
  // their own order.
  void Fill(const std::vector<RomListRow>& rows);
  // Shows the rows that `rows` has gained since it was filled or last grown, after the others.
  void Grow(const std::vector<RomListRow>& rows);
  void Clear();
  // Item `listIndex` of the rows has changed its texts.
  void RowChanged(size_t listIndex);
  // Any of the rows may have changed (their favourite marks).
  void RowsChanged();
  // Orders the items by the texts of `column` without regard to case, sizes as numbers,
  // folders after files either way; items alike keep the order they had.
  void SortBy(int column, bool descending);

  // The name a software list gives item `listIndex` of the rows; while such names are shown
  // it stands in "Rom Name" for the row's own, and sorting and typing to jump go by it.
  // Filling or clearing the list forgets the names. Call ListNamesChanged when done.
  void SetListName(size_t listIndex, std::string name);
  void ShowListNames(bool show);
  bool ListNamesShown() const { return showListNames_; }
  // Repaints the Rom Name column after names were set or shown.
  void ListNamesChanged();

  // The row shown at `viewRow`, or nullptr; its place in the rows.
  const RomListRow* RowAt(int viewRow) const;
  int ListIndex(int viewRow) const;
  // Where item `listIndex` of the rows is shown; -1 when it is not.
  int ViewRowOf(size_t listIndex) const;

  // Image n of the image lists (both sizes in one icon); a null icon when there is none.
  void SetImages(std::vector<QIcon> images);
  QIcon Image(int number) const;
  // Image n with a favourite's star, drawn when first asked for.
  QIcon StarredImage(int number) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const std::vector<RomListRow>* rows_ = nullptr;
  std::vector<int> order_;  // the rows' indexes in the order shown
  std::vector<QIcon> images_;
  mutable std::vector<QIcon> starred_;
  std::unordered_map<int, std::string> listNames_;  // by place in the rows
  bool showListNames_ = false;

  // What `column` shows of item `listIndex`; a text made for showing is kept in `shown`.
  const std::string& ShownText(int listIndex, const RomListRow& row, int column,
                               std::string& shown) const;
};

}  // namespace zd
