/*
 * Keeps the main window's link to the play history store. The store is opened on first use.
 * Favourites are marked again on the rom list each time the list is filled. Toggling the current
 * item's favourite writes it to the store, emits favouriteChanged, marks the rows again and
 * redraws the details.
 */
#include "app/frmMainHistory.h"

#include <set>

#include "app/frmMain.h"
#include "app/frmMainDetails.h"
#include "browser/clsRomListView.h"
#include "history/modPlayHistory.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {

frmMainHistory::frmMainHistory(AppState& state, frmMain& window)
    : QObject(&window), state_(state), window_(window) {
  connect(window.lvwRoms(), &clsRomListView::filled, this, [this] { MarkFavourites(); });
}

void frmMainHistory::MarkFavourites() {
  RomList& list = window_.RomListState();
  const bool inPlace = !list.place.empty();
  // Only normal mode marks favourites, and only for a place or a non-empty folder; other lists
  // keep the flags their rows already hold.
  if (state_.listMode != kListModeNormal || (!inPlace && state_.currentFolder.empty())) return;
  HistoryStore* store = Store();
  if (!store) return;
  // A place's roms are known by their paths, a folder's by their names in it.
  std::set<std::string> favourites;
  RunStep(state_, "frmMain.MarkFavourites", [&] {
    if (inPlace) {
      for (const PlayedRom& rom : store->Favourites()) favourites.insert(rom.path);
    } else {
      for (std::string& name : store->FavouritesIn(state_.currentFolder))
        favourites.insert(std::move(name));
    }
  });
  // For a place, folder plus name is matched against a stored path; for a folder, only the bare
  // name is matched.
  for (RomListRow& rom : list.rows)
    rom.favourite =
        inPlace ? favourites.count(rom.folder + rom.name) > 0 : favourites.count(rom.name) > 0;
  window_.lvwRoms()->Model()->RowsChanged();
}

frmMainHistory::~frmMainHistory() = default;

HistoryStore* frmMainHistory::Store() {
  // The open is tried only once: opened_ stays true even when OpenPlayHistory gives null, so later
  // calls return null without trying again.
  if (!opened_) {
    opened_ = true;
    store_ = OpenPlayHistory(state_);
  }
  return store_.get();
}

PlayFacts frmMainHistory::FactsOf(const std::string& path, const std::string& location) {
  return PlayFactsOfFile(state_, Store(), path, location);
}

void frmMainHistory::ToggleFavourite() {
  const CurrentItem& item = state_.currentItem;
  // Only rom files qualify: groups below 1, text, folders and archives are refused, as is any item
  // outside a folder or outside normal mode.
  if (item.Empty() || item.group < 1 || item.group == kGroupText || item.group == kGroupFolder ||
      item.group == kGroupArchive || state_.currentFolder.empty() ||
      state_.listMode != kListModeNormal)
    return;
  HistoryStore* store = Store();
  if (!store) return;
  const std::string path = state_.currentFolder + item.fileName;
  bool favourite = false;
  const bool done = RunStep(state_, kToggleFavouriteLocation, [&] {
    FileStamp stamp;
    const RomIdentity identity = store->IdentifyFile(path, stamp);
    const std::optional<PlayedRom> known = store->Find(identity);
    // The new state flips the stored one; a file the store does not know yet becomes a favourite.
    favourite = !(known && known->favourite);
    store->SetFavourite(identity, path, item.caption, favourite, stamp);
  });
  // When the step fails, nothing on screen changes and no signal is emitted.
  if (!done) return;
  emit favouriteChanged(path, favourite);
  MarkFavourites();
  window_.Details().ShowCurrentItem();
}

}  // namespace zd
