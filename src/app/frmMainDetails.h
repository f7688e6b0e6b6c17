#pragma once
// The main window's details pane: the HTML view the host's pages go to, its status text on the
// status line, and the rom list's current item and scan notices shown in it. The main window
// owns one, made once its rom list and view exist.
#include <QObject>
#include <optional>
#include <string>

#include "details/modItemSelection.h"
#include "shell/AppState.h"

namespace zd {

class frmMain;
class HtmlView;
class QtHost;
struct ListEntry;
struct RomListRow;

// The details' view of a rom list row: the file name as it stands in the folder, the drive
// tag of the details for a drive, "" for a folder and the database item number otherwise.
ListEntry DetailsEntryOf(const RomListRow& row);

class frmMainDetails : public QObject {
 public:
  frmMainDetails(AppState& state, QtHost& host, frmMain& window, HtmlView& view);
  ~frmMainDetails() override;

  // Shows the skin's welcome page.
  void ShowWelcome();
  // What a click on list item `row` shows.
  void ShowListItem(int row);
  // Selects the current item again, so that the pane and the menus show a changed choice;
  // with no item current the pane shows the welcome page.
  void ShowCurrentItem();

  // The current item's group (11 for folders and drives).
  int CurrentGroup() const { return currentGroup_; }

 private:
  struct PageSound {
    std::string path;
    int times = 1;
  };
  void PageShown(HtmlView& view, const std::string& address);
  void PageLoaded(bool ok);
  void StopPageSound();
  // The rom's entry in the software lists, when its data is known and a list holds it.
  std::optional<ListMatch> ListMatchOf(const std::string& fileName) const;
  // A rom of the folder became known: its details page, still shown, shows its list entry.
  void RomKnown(const std::string& fileName);

  AppState& state_;
  QtHost& host_;
  frmMain& window_;
  int currentGroup_ = -1;
  // The sound for the next page the pane is given, then for the page loading in it.
  std::optional<PageSound> nextPageSound_;
  std::optional<PageSound> loadingPageSound_;
  // The item selection the pane shows, and its rom's name on disk; reset by any other page.
  std::optional<ItemSelection> shownSelection_;
  std::string shownName_;
  bool showingSelection_ = false;
};

}  // namespace zd
