#pragma once
// The folder scan: shows one folder in the rom list. Files of displayed groups are named from
// the folder database or, when it does not know them yet, from their headers; subfolders
// follow the files. New files go into the database, which is saved when it changed.
#include <string>
#include <vector>

#include "browser/RomList.h"
#include "browser/RomListWindow.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr char kLoadRomsLocation[] = "frmMain.LoadRoms";

// Status texts, in the order a scan shows them.
inline constexpr char kStatusLoadingBaseIcons[] = "Loading base icons...";
inline constexpr char kStatusSavingDatabase[] = "Saving database...";
inline constexpr char kStatusLoadingDatabase[] = "Loading database...";
inline constexpr char kStatusLookingForFilenames[] = "Looking for filenames...";
inline constexpr char kStatusRetrievingNames[] = "Retreiving names...";
inline constexpr char kStatusManyRoms[] = " Whoa, that's a lot of roms!";
inline constexpr char kStatusAddingIcons[] = "Adding icons";
inline constexpr char kStatusDone[] = "Done!";
// From this many files on, the status line remarks on it.
inline constexpr size_t kManyRomsCount = 302;

inline constexpr char kNoRomsHeading[] = "No roms found";
inline constexpr char kNoRomsText[] = "No roms were found in the folder: <br>";

// The picture of a group's items; 0 for a group that is not there.
int IconOfGroup(const std::vector<EmuGroup>& groups, int group);

// Shows `folder` in `list` and the window. `namesFromScratch` reads every name from the files
// again (the caller has emptied the database). The folder "" is the computer level: nothing
// is scanned. Each failing step is reported under "frmMain.LoadRoms" and the scan goes on.
// True when the folder held files or subfolders to list.
bool LoadRoms(AppState& state, RomList& list, RomListWindow& window, const std::string& folder,
              bool namesFromScratch);

}  // namespace zd
