#pragma once
// A click on an entry of the rom list: what the details pane shows for it, and which group,
// emulator and menu states it makes current. The main window carries out the result.
#include <functional>
#include <string>
#include <vector>

#include "details/modDetailsPage.h"
#include "emulators/modEmulatorMenu.h"
#include "shell/AppState.h"
#include "shell/SoundEvents.h"

namespace zd {

class clsZdFileDatabase;

inline constexpr char kDriveItemTag[] = "My Computer Icon";
inline constexpr char kArcadeAddEntryFileName[] = "*AddEmu*";
inline constexpr char kArcadeEmulatorName[] = "Arcade";
// After the name of the group's default emulator when it plays a rom without one of its own.
inline constexpr char kGroupDefaultMark[] = " (group default)";

// One entry of the rom list as the list shows it.
struct ListEntry {
  std::string caption;   // the rom name
  std::string fileName;  // second column; the mount point with "/" for a drive
  std::string sizeText;  // third column: bytes, "" for folders, drives and arcade entries
  int picture = 0;
  std::string tag;  // item number in the database, "" for a folder, kDriveItemTag for a drive
};

// [Media] of Appearances.ini as the main window holds it.
struct MediaSettings {
  bool enabled = false;
  std::string folder;  // ends with "/"
};

// What the click found out. The pane shows one of: nothing, a notice, a drive summary or the
// details page.
struct ItemSelection {
  enum class Page { Nothing, Notice, DriveSummary, Details };
  Page page = Page::Nothing;
  std::string noticeHeading;
  std::string noticeHtml;
  std::string driveRoot;  // for Page::DriveSummary
  std::string driveName;
  DetailsRequest details;  // for Page::Details
  std::string soundPath;   // the sound to play while the page shows, "" for none
  int soundLoops = 0;

  int currentGroup = -1;
  int currentEmulator = -1;
  std::vector<MenuEntry> emulatorMenu;  // empty: leave the menu as it is
  bool rebuildPluginMenu = false;
  bool propertiesAndDeleteEnabled = false;
  bool headerInformationEnabled = false;
};

// Reads a text file for the details page (at most the first 65,536 characters, "" when
// nothing could be read).
using TextFileReader = std::function<std::string(const std::string& path)>;

// Gathers what a click on `entry` shows. Plays the "Click listitem" sound for every entry but a
// drive, reads text files and archive listings, and reports a failing step as
// "frmMain.lvwRoms_ItemClick" and goes on. `emulatorRunning` leaves the sound out.
ItemSelection SelectItem(AppState& state, const clsZdFileDatabase& database, const ListEntry& entry,
                         const MediaSettings& media, bool emulatorRunning,
                         const TextFileReader& readTextFile);

}  // namespace zd
