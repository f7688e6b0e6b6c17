#pragma once
// Arcade sets: hand-made menus of games kept in ".zdArcade" files (the folder database format,
// each entry naming its own emulator and pictures), and showing one in the rom list.
#include <functional>
#include <string>
#include <vector>

#include "browser/RomList.h"
#include "browser/RomListWindow.h"
#include "browser/modBaseIcons.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr char kLoadArcadeLocation[] = "frmMain.LoadArcade";
inline constexpr char kArcadeExtension[] = ".zdArcade";
// The FileName of the entry that opens the arcade wizard for a new entry.
inline constexpr char kAddEmuFileName[] = "*AddEmu*";
inline constexpr char kAddEmuCaption[] = "Add emulator";
// Built-in pictures: the standard entry and the add-entry pictures (small ones are + 100).
inline constexpr int kArcadeEntryPicture = 23;
inline constexpr int kAddEmuPicture = 24;

inline constexpr char kStatusFindingAlias[] = "Finding alias...";
inline constexpr char kStatusAddingItems[] = "Adding items...";

// The set's name: the file name without folder and extension.
std::string ArcadeSetName(const std::string& setFile);
// AppDir/Configuration/Arcade/<set name>/: the entries' emulator configuration files.
std::string ArcadeConfigFolder(const AppState& state, const std::string& setFile);
// A file that can be opened as a set: missing (a new, empty set) or beginning with the
// database header.
bool IsArcadeSetFile(const std::string& path);
// The message that refuses a file that is no arcade set.
std::string NotAnArcadeSetText(const std::string& path);
// A regular file that begins like a PNG, GIF, JPEG or BMP picture.
bool IsPictureFile(const std::string& path);

// What the list shows for a set: the entries in file order (the add-entry one where the set
// has it, else last) and one image pair per entry.
struct ArcadeView {
  std::vector<RomListRow> rows;
  std::vector<BaseIcon> icons;  // image n is element n - 1
  bool hasAddEntry = false;
};
// Entries without FileName are passed over; a picture reference that is not a picture file
// (a missing file, another kind of file, an "n" number) shows the standard picture.
ArcadeView BuildArcadeView(const clsZdFileDatabase& set,
                           const std::function<bool(const std::string&)>& isPicture);

// The record of the add-entry item a set gets when it has none.
ItemRecord AddEmuRecord();

// Shows the set file `path` in the list and puts the window in arcade mode; `addRecent` takes
// the path for the recent arcade files. A file that is no set is refused with a message and
// false, and nothing changes. Each failing step is reported under "frmMain.LoadArcade".
bool LoadArcade(AppState& state, RomList& list, RomListWindow& window, const std::string& path,
                const std::function<void(const std::string&)>& addRecent);

}  // namespace zd
