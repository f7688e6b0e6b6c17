#pragma once
// What the folder scan asks of the window that shows the rom list. The front end's list
// implements it; zdtool and tests use NoRomListWindow or a recording one.
#include <string>
#include <vector>

#include "browser/RomList.h"
#include "browser/modBaseIcons.h"

namespace zd {

class RomListWindow {
 public:
  virtual ~RomListWindow() = default;

  // The arcade-file menu items and the rom Properties and Delete items go grey.
  virtual void DisableArcadeCommands() = 0;
  virtual void ClearList() = 0;
  // Rebuilds both image lists from these pictures (image n is element n - 1).
  virtual void LoadBaseIcons(const std::vector<BaseIcon>& icons) = 0;
  // Shows `rows`, read from where they are until the list is cleared or filled again.
  virtual void AddRows(const std::vector<RomListRow>& rows) = 0;
  // While a large folder is read: shows what `rows` holds so far; AddRows follows with all of
  // them. Meanwhile the list may be browsed, and nothing else done.
  virtual void ShowRowsSoFar(const std::vector<RomListRow>&) {}
  // Selects the first item and makes it the current item, as a click would.
  virtual void SelectFirstItem() = 0;
  // Selects the item made from element `listIndex` of the rows it was filled with and makes it
  // the current item, as a click would.
  virtual void SelectItem(size_t listIndex) = 0;
  // Shows a notice page in the details pane; `noticeHtml` is HTML as given.
  virtual void ShowNotice(const std::string& heading, const std::string& noticeHtml) = 0;
  // The scanned folder goes to the top of the recent folders and the Go menu is rebuilt.
  virtual void AddToRecentFolders(const std::string& folder) = 0;
};

// For scans without a window.
class NoRomListWindow : public RomListWindow {
 public:
  void DisableArcadeCommands() override {}
  void ClearList() override {}
  void LoadBaseIcons(const std::vector<BaseIcon>&) override {}
  void AddRows(const std::vector<RomListRow>&) override {}
  void SelectFirstItem() override {}
  void SelectItem(size_t) override {}
  void ShowNotice(const std::string&, const std::string&) override {}
  void AddToRecentFolders(const std::string&) override {}
};

}  // namespace zd
