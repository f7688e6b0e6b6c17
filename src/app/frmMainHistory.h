#pragma once
// The main window's side of the play history: the program folder's store, opened when first
// needed, what it tells of a rom, and the favourite mark of the current item.
#include <QObject>
#include <memory>
#include <string>

#include "history/HistoryStore.h"
#include "history/PlayTexts.h"
#include "shell/AppState.h"

namespace zd {

class frmMain;

inline constexpr char kToggleFavouriteLocation[] = "frmMain.ToggleFavourite";

class frmMainHistory : public QObject {
  Q_OBJECT

 public:
  frmMainHistory(AppState& state, frmMain& window);
  ~frmMainHistory() override;

  // The store, null when it cannot be opened (that was reported).
  HistoryStore* Store();
  // What was played of the file at `path`.
  PlayFacts FactsOf(const std::string& path, const std::string& location);
  // Marks the current rom a favourite, or clears its mark: the Rom menu's entry, Ctrl+D and
  // any other control the window gives it. The details page shows the change.
  void ToggleFavourite();
  // Marks the favourites among the list's rows: a star on the picture and the name in bold.
  void MarkFavourites();

 signals:
  void favouriteChanged(const std::string& path, bool favourite);

 private:
  AppState& state_;
  frmMain& window_;
  std::unique_ptr<HistoryStore> store_;
  bool opened_ = false;
};

}  // namespace zd
