#pragma once
// What the rom list shows in normal mode and the folder database behind it. The main window
// owns one; the folder scan fills it.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "browser/clsZdFileDatabase.h"

namespace zd {

// The list's tag of the computer level's drive items.
inline constexpr int kDriveTag = -32766;
// The tag of the computer level's places of the play history ("Recently played" ...).
inline constexpr int kPlaceTag = -32765;

// The "File size" of a Mame game, which has no file of its own: it marks the entry as launched
// by its short name.
inline constexpr char kNoFileSize[] = "-1";

// One item of the rom list: a rom file, a subfolder or a drive of the computer level.
struct RomListRow {
  std::string text;      // column "Rom Name": the display name, or the folder name
  std::string fileName;  // column "Filename": the file name capitalised, or the folder name
  std::string sizeText;  // column "File size": the length in bytes, "" for a folder,
                         // kNoFileSize for a Mame game
  int icon = 0;          // image number in both image lists
  int group = -1;        // emulator group number
  int tag = 0;           // the item's number in the folder database; kKeepNumber for a folder
  std::string name;      // the entry's name in the folder, as it stands
  // A rom listed in a place of the play history: the folder it lies in (column "Folder"),
  // and whether its file is gone from there.
  std::string folder;
  bool missing = false;
  // A favourite rom: the list draws a star on its picture and its name in bold.
  bool favourite = false;
  bool operator==(const RomListRow&) const = default;
  bool IsFolder() const { return tag == kKeepNumber; }
  bool IsDrive() const { return tag == kDriveTag; }
  bool IsPlace() const { return tag == kPlaceTag; }
  // What the list shows in "File size": a Mame game's marker is no size, and shows blank.
  std::string ShownSizeText() const { return sizeText == kNoFileSize ? "" : sizeText; }
};

struct RomList {
  explicit RomList(AppState& state) : database(state) {}

  clsZdFileDatabase database;
  std::vector<RomListRow> rows;
  // A list has been loaded, so its database is saved before the next one and at the end.
  bool loaded = false;
  // The last scan's changes could not be written to the database's file (it was reported).
  bool unsaved = false;
  // The list shows an extracted archive: scanning it leaves the recent folders alone.
  bool showsExtractedArchive = false;
  // While a large folder is read, the rows read so far and their count show this often, and
  // the window answers the user in between.
  std::chrono::milliseconds rowsShownEvery{50};
  // The place of the play history the list shows ("Recently played" ...), "" for none.
  std::string place;
};

}  // namespace zd
