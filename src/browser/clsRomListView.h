#pragma once
// The rom list lvwRoms: one model shown in four views (large icons, small icons, list,
// report with the columns "Rom Name", "Filename" and "File size", and "Folder" while a place
// of the play history is listed). Each item carries its
// database item number as its tag. It fills itself when the folder scan asks it to; what
// the scan asks of the main window is passed on through the handlers below.
#include <QIcon>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/RomListWindow.h"
#include "browser/clsRomListModel.h"
#include "shell/AppState.h"

class QListView;
class QStackedLayout;
class QTreeView;
class QAbstractItemView;

namespace zd {

// The views, numbered as the list's View setting stores them.
enum class RomListViewMode { kIcon = 0, kSmallIcon = 1, kList = 2, kReport = 3 };

inline constexpr int kLargeIconSize = 40;
inline constexpr int kSmallIconSize = 20;

class clsRomListView : public QWidget, public RomListWindow {
  Q_OBJECT

 public:
  clsRomListView(AppState& state, QWidget* parent = nullptr);
  ~clsRomListView() override;

  void SetView(RomListViewMode mode);
  RomListViewMode View() const { return mode_; }
  // The view on screen now.
  QAbstractItemView* CurrentView() const;
  QTreeView* ReportView() const { return report_; }
  QListView* IconView() const { return icons_; }
  clsRomListModel* Model() const { return model_; }

  int ItemCount() const;
  // Rows are shown while a folder is read; the rest are to come.
  bool Reading() const { return readingGate_ != nullptr; }
  // The tag of item `row`: its database item number, kKeepNumber for a folder.
  int Tag(int row) const;
  // Item `row`'s place in the rows the list was filled with; -1 when there is no such item.
  int ListIndex(int row) const;
  // The selected item's row, -1 when none is selected.
  int CurrentRow() const;
  // Image n of the image lists (both sizes in one icon); a null icon when there is none.
  QIcon Image(int number) const;

  // RomListWindow
  void DisableArcadeCommands() override;
  void ClearList() override;
  void LoadBaseIcons(const std::vector<BaseIcon>& icons) override;
  void AddRows(const std::vector<RomListRow>& rows) override;
  void ShowRowsSoFar(const std::vector<RomListRow>& rows) override;
  // Selects the first item, unless one was made current while the rows were read.
  void SelectFirstItem() override;
  void SelectItem(size_t listIndex) override;
  void ShowNotice(const std::string& heading, const std::string& noticeHtml) override;
  void AddToRecentFolders(const std::string& folder) override;

  // Set by the main window.
  std::function<void()> onDisableArcadeCommands;
  std::function<void(const std::string& folder)> onAddToRecentFolders;
  // The details pane shows a notice page; `noticeHtml` is HTML as given.
  std::function<void(const std::string& heading, const std::string& noticeHtml)> onShowNotice;
  // An item became the current item (by the scan or the user); gets its row.
  std::function<void(int row)> onCurrentItem;
  // The list was emptied: no item is current any more.
  std::function<void()> onCleared;

 signals:
  // The list was filled, before any item is made current.
  void filled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class ReadingGate;

  QIcon LoadPicture(const IconPicture& picture, int size) const;
  void FitColumns();

  AppState& state_;
  clsRomListModel* model_;
  QListView* icons_;
  QTreeView* report_;
  QStackedLayout* stack_;
  RomListViewMode mode_ = RomListViewMode::kReport;
  std::string defaultPictureFolder_;
  // Set while rows are shown as a folder is read.
  std::unique_ptr<ReadingGate> readingGate_;
  // An item made current while the rows were read stays current once they are all there.
  bool keepCurrent_ = false;
};

}  // namespace zd
