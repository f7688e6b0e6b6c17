#pragma once
// The play history's places at the computer level, beside the drives: "Recently played",
// "Most played" and "Favourites", each listing roms from any folder with their folder.
#include <string>
#include <vector>

#include "browser/RomList.h"
#include "history/HistoryStore.h"
#include "shell/SetupRecords.h"

namespace zd {

inline constexpr char kPlaceRecentlyPlayed[] = "Recently played";
inline constexpr char kPlaceMostPlayed[] = "Most played";
inline constexpr char kPlaceFavourites[] = "Favourites";
// In the size column of a rom whose file is gone from its last place.
inline constexpr char kTextNotFound[] = "not found";
// The most roms a place lists.
inline constexpr int kPlaceRowLimit = 10000;

// The place items of the computer level, in the order they follow the drives.
std::vector<RomListRow> PlaceItemRows();
bool IsPlaceName(const std::string& name);

// The roms of `place` as the list shows them: the name kept for each, its file name and size
// (kTextNotFound when the file is gone), its folder, and its group and picture by extension
// as a scan of the folder gives them.
std::vector<RomListRow> PlaceRows(const std::vector<EmuGroup>& groups, HistoryStore& store,
                                  const std::string& place);

}  // namespace zd
