/*
 * Ties the details pane to the host, its HTML view, the rom list and the rom identifier. A
 * current-row change reaches ShowListItem, which turns the row into an ItemSelection, updates the
 * current item and the list commands, and renders it; the host then hands the page address to
 * PageShown, which navigates the view. A page's sound goes from nextPageSound_, set only around a
 * render, to loadingPageSound_ when navigation starts, and plays only after a successful load. The
 * rendered selection is kept so that RomKnown can render it again once identification finds its
 * list entry; a page shown outside a render drops it.
 */
#include "app/frmMainDetails.h"

#include <utility>

#include "app/QtHost.h"
#include "app/frmMain.h"
#include "app/frmMainEmulators.h"
#include "app/frmMainHistory.h"
#include "app/frmMainIdentify.h"
#include "app/frmMainNavigation.h"
#include "browser/RomList.h"
#include "browser/clsRomListView.h"
#include "details/modDetailsPaneEvents.h"
#include "details/modHeaderPages.h"
#include "details/modItemSelection.h"
#include "details/modRenderDetails.h"
#include "shell/modFileFunctions.h"
#include "shell/modFolders.h"
#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/modListviewAppearance.h"
#include "widgets/HtmlView.h"

namespace zd {

ListEntry DetailsEntryOf(const RomListRow& row) {
  ListEntry entry;
  entry.caption = row.text;
  entry.fileName = row.name;
  entry.sizeText = row.sizeText;
  entry.picture = row.icon;
  // The drive test comes first, so it wins over the folder and place tests; folders and places
  // keep an empty tag, and every other row carries its database number as decimal text, for
  // example 42 becomes "42".
  if (row.IsDrive())
    entry.tag = kDriveItemTag;
  else if (!row.IsFolder() && !row.IsPlace())
    entry.tag = std::to_string(row.tag);
  return entry;
}

// Parented to the main window, so it is deleted with it.
frmMainDetails::frmMainDetails(AppState& state, QtHost& host, frmMain& window, HtmlView& view)
    : QObject(&window), state_(state), host_(host), window_(window) {
  // Every page the host shows goes through PageShown; the destructor clears this callback so the
  // host cannot call a destroyed object.
  host_.SetPageViewer([this, &view](const std::string& address) { PageShown(view, address); });
  connect(&view, &HtmlView::navigationComplete, this, [this](bool ok) { PageLoaded(ok); });
  // A link followed in the page leaves the item's page and so its sound.
  connect(&view, &HtmlView::beforeNavigate, this, [this](const QUrl&, bool, bool* cancel) {
    // This signal also fires for the pane's own Navigate call, so while a page sound waits on that
    // load it is left playing; a navigation already cancelled keeps the current page and its
    // sound.
    if (!*cancel && !loadingPageSound_) StopPageSound();
  });
  connect(&view, &HtmlView::statusTextChanged, this, [this](const QString& text) {
    HandleDetailsStatusText(state_.GetHost(), text.toStdString());
  });
  clsRomListView& list = *window.lvwRoms();
  list.onCurrentItem = [this](int row) { ShowListItem(row); };
  // Disabling Favourite as well keeps it from acting on the item that has just been removed from
  // the list.
  list.onCleared = [this] {
    // Header Information belongs to a clicked rom, and the emptied list has none.
    window_.Navigation().ListController().HeaderAction()->setEnabled(false);
    window_.Navigation().ListController().FavouriteAction()->setEnabled(false);
    window_.Emulators().ClearItem();
    // No row is current until the list makes one so; the last item's page would mislead.
    RunStep(state_, "frmMain.ShowWelcome", [&] { ShowWelcome(); });
  };
  window.Navigation().ListController().onHeaderInformation = [this] {
    // Uses the group kept by the last ShowListItem, not one read back from the list.
    const std::string path = state_.currentFolder + state_.currentItem.fileName;
    mnuExtrasHeader(state_, currentGroup_, state_.currentFolder, state_.currentItem.fileName,
                    ListMatchOf(state_.currentItem.fileName),
                    window_.History().FactsOf(path, kHeaderMenuLocation));
  };
  connect(&window.Identify(), &frmMainIdentify::romKnown, this,
          [this](const QString& fileName) { RomKnown(fileName.toStdString()); });
  list.onShowNotice = [this](const std::string& heading, const std::string& noticeHtml) {
    RunStep(state_, "frmMain.ShowNotice", [&] { ShowNotice(state_, heading, noticeHtml); });
  };
}

frmMainDetails::~frmMainDetails() { host_.SetPageViewer(nullptr); }

// The item's sound starts once its page has loaded and ends when the pane is given another.
void frmMainDetails::PageShown(HtmlView& view, const std::string& address) {
  // A page shown outside ShowListItem or RomKnown, such as the welcome page or a notice, forgets
  // the kept selection, so RomKnown cannot render it again over that page.
  if (!showingSelection_) shownSelection_.reset();
  StopPageSound();
  // Moving the pending sound leaves nextPageSound_ empty, so a sound serves exactly one load.
  loadingPageSound_ = std::exchange(nextPageSound_, std::nullopt);
  view.Navigate(address);
}

void frmMainDetails::PageLoaded(bool ok) {
  // The slot is emptied whether or not the load succeeded, so a failed load drops its sound.
  const std::optional<PageSound> sound = std::exchange(loadingPageSound_, std::nullopt);
  if (ok && sound && window_.playPageSound) window_.playPageSound(sound->path, sound->times);
}

void frmMainDetails::StopPageSound() {
  if (window_.stopPageSound) window_.stopPageSound();
}

void frmMainDetails::ShowWelcome() { ShowPage(state_, GetWebFolder(state_) + kWelcomeTemplate); }

void frmMainDetails::ShowListItem(int row) {
  // The visible row is mapped to an index into the list state's rows; an index outside them
  // changes nothing.
  const int index = window_.lvwRoms()->ListIndex(row);
  const std::vector<RomListRow>& rows = window_.RomListState().rows;
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return;
  // A rom of a place is shown as from its own folder.
  window_.Navigation().Navigator().EnterPlacedRow(static_cast<size_t>(index));
  const ListviewAppearance& appearance = window_.Skin().Appearance();
  MediaSettings media{appearance.mediaDirEnabled, appearance.mediaDir};
  media.folder = AddBackslash(media.folder);
  ItemSelection selection = SelectItem(
      state_, window_.RomListState().database, DetailsEntryOf(rows[index]), media,
      state_.launch.waiting, [](const std::string& path) { return ReadTextFileCut(path, true); });
  currentGroup_ = selection.currentGroup;
  CurrentItem& current = state_.currentItem;
  current.group = selection.currentGroup;
  current.fileName = rows[index].name;
  current.caption = rows[index].text;
  window_.Identify().Prioritise(current.fileName);
  selection.details.listMatch = ListMatchOf(current.fileName);
  clsRomListController& commands = window_.Navigation().ListController();
  commands.PropertiesAction()->setEnabled(selection.propertiesAndDeleteEnabled);
  commands.DeleteAction()->setEnabled(selection.propertiesAndDeleteEnabled);
  commands.HeaderAction()->setEnabled(selection.headerInformationEnabled);
  // Play facts and Favourite apply only to a details page of a rom in normal list mode whose group
  // is at least 1 and is neither text nor archive.
  const bool rom = selection.page == ItemSelection::Page::Details &&
                   state_.listMode == kListModeNormal && current.group >= 1 &&
                   current.group != kGroupText && current.group != kGroupArchive;
  if (rom)
    selection.details.play = window_.History().FactsOf(state_.currentFolder + current.fileName,
                                                       "frmMain.RenderDetails()");
  commands.FavouriteAction()->setEnabled(rom);
  commands.FavouriteAction()->setChecked(rom && selection.details.play.favourite);
  if (!selection.soundPath.empty())
    nextPageSound_ = PageSound{selection.soundPath, selection.soundLoops};
  // While this flag is set PageShown keeps the selection; the selection itself is stored only once
  // rendering has finished.
  showingSelection_ = true;
  ShowItemSelection(state_, selection, GetDefaultFontTag(state_));
  showingSelection_ = false;
  // Cleared even when the render showed no page, so the sound cannot attach to a later, unrelated
  // page.
  nextPageSound_.reset();  // only for the page this selection shows
  shownSelection_ = selection;
  shownName_ = current.fileName;
  const std::string tag = DetailsEntryOf(rows[index]).tag;
  // Only an all-digit tag counts as a database item, so a folder's empty tag gives -1.
  const bool isItem = !tag.empty() && tag.find_first_not_of("0123456789") == std::string::npos;
  window_.Emulators().ShowItemSelection(selection, isItem ? std::stoi(tag) : -1);
}

std::optional<ListMatch> frmMainDetails::ListMatchOf(const std::string& fileName) const {
  std::optional<RomIdentification> known = window_.Identify().Known(fileName);
  return known ? known->match : std::nullopt;
}

void frmMainDetails::RomKnown(const std::string& fileName) {
  // Renders again only when the same rom's details page is still shown and had no list entry yet;
  // otherwise the event is ignored.
  if (!shownSelection_ || fileName != shownName_ || shownSelection_->details.listMatch ||
      shownSelection_->page != ItemSelection::Page::Details)
    return;
  std::optional<ListMatch> match = ListMatchOf(fileName);
  if (!match) return;  // the page says "unknown dump" already
  shownSelection_->details.listMatch = match;
  if (!shownSelection_->soundPath.empty())
    nextPageSound_ = PageSound{shownSelection_->soundPath, shownSelection_->soundLoops};
  showingSelection_ = true;
  RunStep(state_, "frmMain.RenderDetails()",
          [&] { ShowItemSelection(state_, *shownSelection_, GetDefaultFontTag(state_)); });
  showingSelection_ = false;
  nextPageSound_.reset();
}

void frmMainDetails::ShowCurrentItem() {
  // The list's own current row: sorting moves the item to another row.
  const int row = window_.lvwRoms()->CurrentRow();
  // With no current row, for example after the list was emptied, the pane falls back to the
  // welcome page.
  if (row >= 0)
    ShowListItem(row);
  else
    ShowWelcome();
}

}  // namespace zd
