#pragma once
// The rom list's current item and the launch under way: what a click makes current, and what
// launching, plug-in runs, configuration pages and details pages read. Windows only show it.
#include <set>
#include <string>

namespace zd {

struct CurrentItem {
  int group = -1;         // emulator group of the item (11 folders and drives)
  int emulator = -1;      // index in the group's emulator list; -1 when none was chosen
  int databaseItem = -1;  // the item's number in the folder database, -1 for none
  std::string fileName;   // the entry's name in the folder, bytes as on disk (Mame: set name)
  std::string caption;    // the name the list shows

  bool Empty() const { return fileName.empty(); }
};

struct LaunchState {
  // While set no sound event but "Startup" plays, and a second start is refused.
  bool launchInProgress = false;
  // Set while the waiting window watches an emulator.
  bool waiting = false;
  // The process started last, -1 when none is known.
  int processId = -1;
  // The rom folders outside the home folder that the user was told a Flatpak may not see.
  std::set<std::string> flatpakFoldersTold;
};

}  // namespace zd
