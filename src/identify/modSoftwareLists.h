#pragma once
// Where the program finds the lists that name roms, and its index of them.
#include <string>

#include "identify/SoftwareListCache.h"
#include "shell/AppState.h"

namespace zd {

// [Preferences] of "Zephyrdeck.ini": the software lists' folder (Mame's "hash" folder) and a
// folder of DAT files; an empty value takes the default.
inline constexpr char kSoftwareListFolderKey[] = "Software List Folder";
inline constexpr char kDatFolderKey[] = "DAT Folder";
// Where Debian's mame-data puts Mame's software lists.
inline constexpr char kDefaultSoftwareListFolder[] = "/usr/share/games/mame/hash/";
// The index, in the program folder.
inline constexpr char kListIndexFile[] = "Db/SoftwareLists.zdIndex";

struct ListFolders {
  std::string lists;
  std::string dats;  // "" for none
};

ListFolders ReadListFolders(AppState& state);

// The index of the folders' lists, from the cache in the program folder `appDir` while no
// list changed. Asks nothing of the user, so it may run on any thread.
LoadedIndex LoadSoftwareLists(const std::string& appDir, const ListFolders& folders,
                              const StopRequested& stop = {});

}  // namespace zd
