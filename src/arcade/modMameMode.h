#pragma once
// Mame mode: the games Mame knows whose rom sets the user has, listed from Mame's own list
// (kept in Db/Mame.zdCache) and matched against the folders where Mame finds its roms. Their
// media live in Db/Mame.zdData.
#include <future>
#include <string>
#include <vector>

#include "arcade/MameRomSets.h"
#include "arcade/clsParseMame.h"
#include "browser/RomList.h"
#include "browser/RomListWindow.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr char kLoadMameLocation[] = "frmMain.LoadMame";
inline constexpr char kMameCacheFile[] = "Mame.zdCache";
inline constexpr char kMameDataFile[] = "Mame.zdData";
inline constexpr char kMameConfigFile[] = "mameconfig.txt";
// The built-in picture of a Mame game's entry (small: + 100), and its item's IconNum.
inline constexpr int kMameEntryPicture = 12;
inline constexpr int kMameItemIcon = 23;

inline constexpr char kStatusLoadingMameIndex[] = "Loading Mame index...";
inline constexpr char kStatusReadingFilenames[] = "Reading filenames...";
inline constexpr char kStatusComparingFilenames[] = "Comparing filenames";

// The games whose short name (any letter case) is among the rom sets, in list order; each
// game's index in `games`.
std::vector<size_t> MatchMameGames(const MameGameList& games, const MameRomSets& romSets);

// The rows of the matched games (indexes into `games`), each game added to the Mame data
// file as AddItem adds it; a game already stored as it would be is left as it is.
std::vector<RomListRow> AddMameRows(clsZdFileDatabase& database, const MameGameList& games,
                                    const std::vector<size_t>& matched);

// Where Mame looks for its rom sets.
struct MameRomPlaces {
  std::string rompath;                      // as "-showconfig" reports it; "" for none
  std::vector<std::string> rompathFolders;  // the rompath's folders, expanded (ExpandRompath)
  std::vector<std::string> folders;         // those of them that exist, Mame's own first
};

// The folders Mame finds its roms in: its own folder, its "roms" folder and its rompath, as
// "PROGRAM -showconfig" reports it (run with its output in `dbFolder`).
MameRomPlaces AskMameForRomFolders(AppState& state, const std::string& program,
                                   const std::string& dbFolder);

inline constexpr char kHeadingNoMameGames[] = "No Mame games";
// The notice of an empty Mame list: how many games Mame knows, its rompath as read and the
// folders looked in (those of the rompath that are missing said so).
std::string NoMameGamesNotice(size_t gameCount, const MameRomPlaces& places);

struct MameGameListRead {
  bool current = false;  // the list is the current Mame's
  // The cache written back on the other core; its failure is told when it is waited for.
  std::future<void> cacheWritten;
};
// Fills the game list from the cache, or from Mame when the cache cannot be read or came from
// another Mame program; writes the cache back while the caller goes on (the parser's games
// must stay as they are until it is done). A run that gives no games is told, and the list
// the cache held stays.
MameGameListRead ReadMameGameList(AppState& state, clsParseMame& parser,
                                  const std::string& program);

enum class MameLoad {
  NoProgram,    // the program does not exist: nothing changed
  NoGameList,   // Mame gave no list (the user was told): the list is empty, in Mame mode
  OldGameList,  // Mame gave no list (the user was told): the cache's list of another Mame shows
  Shown,
};

// Shows the Mame games the user has in the list and puts the window in Mame mode. `configured`
// is the Mame group's program (a path, or a name looked for as launches look). Each failing
// step is reported under "frmMain.LoadMame" and the next one runs.
MameLoad LoadMame(AppState& state, RomList& list, RomListWindow& window,
                  const std::string& configured);

}  // namespace zd
