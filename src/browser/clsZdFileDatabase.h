#pragma once
// The memory of the rom list: one item record per file of a folder (or entry of an arcade set
// or the Mame list), kept in a ".zddata" file in the program's Db folder.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "browser/ItemNameTable.h"
#include "browser/ItemSearchIndex.h"
#include "browser/RareText.h"
#include "shell/modReplaceFile.h"

namespace zd {

struct AppState;

struct ItemRecord {
  std::string RomName;
  std::string FileName;  // without folder; in arcade mode the rom set name
  std::string IconPath;  // picture path, or "n" + built-in icon number
  std::string SmallIconPath;
  std::string ScreenShotPath;
  std::string SoundPath;
  int16_t SoundLoops = 0;
  int16_t IconNum = 0;
  int16_t GroupNum = 0;
  int16_t EmuNum = 0;  // index in the emulator menu, -1 for none
  // Empty in nearly every record but the arcade sets' and a few edited ones.
  RareText ExtraHTML;
  RareText Misc;
  RareText ArcadeProfile;
  RareText ArcadeEmu;
  RareText ArcadeParamOrder;
  bool operator==(const ItemRecord&) const = default;
};

// A record that names no file, rom or arcade emulator: compacting drops it.
inline bool IsBlankRecord(const ItemRecord& item) {
  return item.FileName.empty() && item.RomName.empty() && item.ArcadeEmu.empty();
}

// Passed as a group or emulator number: leave the stored number as it is. Also the list's tag
// of folder entries.
inline constexpr int kKeepNumber = -32767;

inline constexpr const char* kDatabaseHeader = "Zephyrdeck database file v0.6";
// Offsets in a database file.
inline constexpr size_t kDatabasePathOffset = 256;
inline constexpr size_t kDatabasePathSize = 96;
inline constexpr size_t kDatabaseCountOffset = 352;
// Lists of more than 32,767 records store 32,767 at the count offset and their real highest
// index as a 32-bit number here, in bytes older files keep zero.
inline constexpr size_t kDatabaseLongCountOffset = 356;
inline constexpr size_t kDatabaseRecordsOffset = 512;
// A folder's database larger than this may get the size warning.
inline constexpr size_t kDatabaseWarningSize = 65 * 1024;

class clsZdFileDatabase {
 public:
  explicit clsZdFileDatabase(AppState& state) : state_(&state) {}

  // The folder, stored with a trailing "/".
  const std::string& Path() const { return sPath_; }
  void SetPath(const std::string& folder);
  // Number of records, -1 when there are none.
  int numItems() const { return items_.empty() ? -1 : static_cast<int>(items_.size()); }
  const std::vector<ItemRecord>& Items() const { return items_; }

  // Db folder + "_" + the folder with "/" as "-" and ":" as "#" + ".zddata"; a folder too deep
  // for that to be a file name keeps the start of it, then "~" and a checksum of the whole.
  std::string GetDbFilename(const std::string& folder) const;

  // Loads the folder's file, or `ForcedFilename` when it is not empty. Shows the wrong-format
  // and damage warnings; read errors are thrown, and the file that could not be read is then
  // never written over by Save.
  void Load(const std::string& ForcedFilename = "");
  // The size warning, once the folder's files are counted: a loaded file beyond
  // kDatabaseWarningSize that holds more than twice the records `filesInFolder` explain has
  // grown without new roms. Large folders alone are no cause.
  void WarnIfGrownBeyond(size_t filesInFolder);
  // Compacts and writes the records; the old file is replaced only once the new one is whole.
  // FileSync::kScratch for records that hold nothing but what the folder's files say again.
  void Save(const std::string& ForcedFilename = "", FileSync sync = FileSync::kToDisk);

  // The search string of the records' file names; made at the second search from now, so
  // that a list loaded and searched once or never costs no index.
  void MakeSearchString() {
    searchPending_ = true;
    searchedWhilePending_ = false;
    nameTable_.Clear();
    nameTableTried_ = false;
  }
  void MakeSearchStringPres();
  // The search strings themselves.
  std::string SearchString() const { return Search().Text(); }
  std::string PreservedSearchString() const { return preservedSearch_.Text(); }

  // The first search while the index is pending reads the records' names instead: it costs
  // a fraction of making the index, which the next search makes.
  int FindItem(const std::string& FileName) const;
  // FindItem for a list searched name by name once it is loaded: while the index is pending,
  // names are looked up in a table of the records' first names made at the first search, at a
  // fraction of the index's cost. Where a name holds "|" the index is made as FindItem makes it.
  int FindItemUnindexed(std::string_view FileName) const;
  // Makes the search index now if it is pending. Meanwhile the database may only be read,
  // and not searched: the folder scan has the index made on another core while it reads the
  // folder.
  void PrepareSearch() const { Search(); }
  int FindItemPreserved(const std::string& FileName) const {
    return preservedSearch_.Find(FileName);
  }
  // Adds the file or replaces its record. `item` carries every argument; RomName, IconPath,
  // Misc, SmallIconPath, EmuNum, ScreenShotPath, ExtraHTML, SoundLoops and SoundPath are
  // written back when a preserved record supplies them.
  int AddItem(ItemRecord& item);
  // Sets the record from RomName to ScreenShotPath of `item`; ItemNum must be in range.
  int ReplaceItem(int ItemNum, const ItemRecord& item);
  // Room for `count` records in all, so that a first scan of a large folder does not move
  // them as they come.
  void ReserveItems(size_t count);
  // Appends one fresh record without touching the search string.
  int AddItemIndirect();
  void CompactDB();
  // Moves the records aside as preserved records and deletes the folder's file.
  void ResetDB();
  void FreePreserved();
  bool IsPreserved() const { return preserved_; }

  bool InRange(int ItemNumber) const {
    return ItemNumber >= 0 && ItemNumber < static_cast<int>(items_.size());
  }
  // Field getters: "" or 0 when the number is not in range.
  std::string GetItemRomName(int ItemNumber) const;
  std::string GetItemFilename(int ItemNumber) const;
  std::string GetItemIconPath(int ItemNumber) const;
  std::string GetItemSmallIconPath(int ItemNumber) const;
  std::string GetItemScreenshot(int ItemNumber) const;
  std::string GetItemSoundPath(int ItemNumber) const;
  std::string GetItemExtraHTML(int ItemNumber) const;
  std::string GetItemMisc(int ItemNumber) const;
  std::string GetItemArcadeProfile(int ItemNumber) const;
  std::string GetItemArcadeEmu(int ItemNumber) const;
  std::string GetItemArcadeParamOrder(int ItemNumber) const;
  int16_t GetItemIconNum(int ItemNumber) const;
  int16_t GetItemSoundLoops(int ItemNumber) const;
  // 11 (the folder group) for kKeepNumber, 0 for other numbers out of range.
  int16_t GetItemGroupNum(int ItemNumber) const;
  // The stored EmuNum plus one; 0 when out of range.
  int16_t GetItemEmuNum(int ItemNumber) const;

  // Field setters: nothing happens when the number is not in range.
  void SetItemRomName(int ItemNumber, const std::string& value);
  void SetItemIconPath(int ItemNumber, const std::string& value);
  void SetItemSmallIconPath(int ItemNumber, const std::string& value);
  void SetItemScreenShot(int ItemNumber, const std::string& value);
  void SetItemSoundPath(int ItemNumber, const std::string& value);
  void SetItemExtraHTML(int ItemNumber, const std::string& value);
  void SetItemMisc(int ItemNumber, const std::string& value);
  void SetItemArcadeProfile(int ItemNumber, const std::string& value);
  void SetItemArcadeEmu(int ItemNumber, const std::string& value);
  void SetItemArcadeParamOrder(int ItemNumber, const std::string& value);
  void SetItemIconNum(int ItemNumber, int16_t value);
  void SetItemSoundLoops(int ItemNumber, int16_t value);
  void SetItemGroupNum(int ItemNumber, int16_t value);
  void SetItemEmuNum(int ItemNumber, int16_t value);
  // Renames the record and its search entry.
  void SetItemFilename(int ItemNumber, const std::string& FileName);

 private:
  void SetFieldsFrom(ItemRecord& record, const ItemRecord& item) const;
  // The search string, made now if it is pending. Made before records move or are added
  // too, so that it always says what it would had it been made at once.
  const ItemSearchIndex& Search() const;
  ItemSearchIndex& SearchToChange() {
    Search();
    return sItemSearch_;
  }

  AppState* state_;
  std::string sPath_;
  std::vector<ItemRecord> items_;
  mutable ItemSearchIndex sItemSearch_;
  mutable bool searchPending_ = false;  // sItemSearch_ is yet to be made from items_
  mutable bool searchedWhilePending_ = false;
  // FindItemUnindexed's table while the index is pending; tried once.
  mutable ItemNameTable nameTable_;
  mutable bool nameTableTried_ = false;
  bool preserved_ = false;
  std::vector<ItemRecord> preservedItems_;
  ItemSearchIndex preservedSearch_;
  std::string unreadableFile_;      // the file the last Load failed to read
  uintmax_t loadedFileLength_ = 0;  // of the file the last Load read, 0 when none
};

}  // namespace zd
