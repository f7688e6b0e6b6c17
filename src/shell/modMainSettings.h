#pragma once
// The settings the front end reads while it starts and writes when it ends: the skin
// pointer, "zd3x.ini" for plug-ins, the last list mode and places, the Saturday check, and
// the addresses and font tag with their built-in defaults.
#include <chrono>
#include <functional>
#include <string>

#include "shell/AppState.h"
#include "shell/SettingTable.h"

namespace zd {

// One key of an INI file that is no setting of the program's own (the recent lists, a
// downloaded data file): read ("" when missing) and written (the rest of the
// file kept; a failed write is reported).
std::string ReadProfileKey(AppState& state, const std::string& file, const std::string& section,
                           const std::string& key);
void WriteProfileKey(AppState& state, const std::string& file, const std::string& section,
                     const std::string& key, const std::string& value);

// [PointTo] Skin of the program folder's "Visuals.ini" into state.SkinFolder/SkinFileName.
void ReadSkinPointer(AppState& state);

// Writes [Information] AppDir of "zd3x.ini" in the configuration folder.
void WriteAppDirInfo(AppState& state);

struct LastPlaces {
  int mode = kListModeNormal;
  std::string folder;
  std::string arcadeFile;
  std::string mameFile;
  // The current item of the folder, by its name on disk; "" for none.
  std::string rom;
};
// [Preferences] Last Mode, Last Folder, Last Arcade, Last Mame and Last Rom.
LastPlaces ReadLastPlaces(AppState& state);
// Writes the state's list mode and places back, and `currentRom` (the name of the folder's
// current item, "" for none), each key with its own write.
void WriteLastPlaces(AppState& state, const std::string& currentRom = "");

// A file name as a settings value and back, bytes exact: "%", control characters, the blanks
// at either end and, in a name that is not UTF-8, every byte above 127 (which a settings line
// would lose or read as other characters) are written as "%" + two hex digits.
std::string FileNameSetting(const std::string& fileName);
std::string FileNameFromSetting(const std::string& value);

// The rom list's sort key, kept for every folder: a column (0 Rom Name, 1 Filename, 2 File
// size) and its direction.
struct ListSort {
  int column = 0;
  bool descending = false;
  bool operator==(const ListSort&) const = default;
};
// [Preferences] Sort Column and Sort Order ("Ascending" or "Descending"); a missing or unknown
// value gives Rom Name, ascending.
ListSort ReadListSort(AppState& state);
void WriteListSort(AppState& state, const ListSort& sort);

// On a Saturday: asks whether to read the notice board (at most once that day) and
// records the date. `openUpdatesBoard` runs on Yes.
void RunSaturdayCheck(AppState& state, std::chrono::year_month_day today,
                      const std::function<void()>& openUpdatesBoard);

std::string GetHomepageLocation(AppState& state);
std::string GetUpdatesWebsite(AppState& state);
std::string GetSkinsPageLocation(AppState& state);
std::string GetDatafileLocation(AppState& state);
// [HTML] Default font tag; a missing or empty value is written back with the default.
std::string GetDefaultFontTag(AppState& state);

// The built-in addresses the build was given (empty unless it named some): an empty setting
// falls back to them.
extern const char* const kDefaultHomepageLocation;
extern const char* const kDefaultUpdatesWebsite;
extern const char* const kDefaultSkinsPageLocation;
extern const char* const kDefaultDatafileLocation;
inline constexpr const char* kDefaultFontTag = "<font size=\"2\" face=\"Tahoma\">";

}  // namespace zd
