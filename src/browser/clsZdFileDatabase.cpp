/*
 * Keeps one folder's item records in items_, loads them from and saves them to that folder's
 * database file, and finds records by file name. Lookups go through an index that Load only marks
 * as pending; it is built on the first need, and until then a one-time linear scan or a name table
 * may answer instead. ResetDB moves the records aside as preserved ones and deletes the file, so
 * that AddItem and ReplaceItem can restore each record's old details as the folder is read again,
 * until FreePreserved. A file that threw while being read is remembered and never written over by
 * Save.
 */
#include "browser/clsZdFileDatabase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "browser/modDatabaseFile.h"
#include "shell/AppState.h"
#include "shell/RecordReader.h"
#include "shell/RecordWriter.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modFileNameLength.h"
#include "shell/modFolders.h"
#include "shell/modLargeBuffers.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"
#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

const std::string kCrLf = "\r\n";

std::string WrongFormatText() {
  return "Warning! This database was saved with a different file format, which i can't read!" +
         kCrLf + kCrLf +
         "I have to overwrite the database. This means that any screenshots, and media will "
         "loose associations with their relevant listitems." +
         kCrLf + kCrLf +
         "If you want to back up the database folder, do so before clicking the OK button!";
}

// The length in kilobytes with as many decimals as it needs (65.0009765625).
std::string Kilobytes(uintmax_t bytes) {
  char text[64];
  // %.15g keeps up to 15 significant digits and drops trailing zeros: 66561 bytes gives
  // 65.0009765625, and 2048 gives 2.
  std::snprintf(text, sizeof text, "%.15g", static_cast<double>(bytes) / 1024.0);
  return text;
}

std::string SizeWarningText(const std::string& folder, uintmax_t bytes) {
  return "Warning! The database for the folder \"" + folder +
         "\" has grown larger than 65kb, and is at " + Kilobytes(bytes) + "kb at the moment." +
         kCrLf + kCrLf +
         "Either you have a huge number of roms, or you've found a bug in Zephyrdeck's database "
         "class." +
         kCrLf + kCrLf +
         "If the database size continutes to grow without you adding more roms to the folder, "
         "please send me an email!";
}

std::string DamagedText(const std::string& file, size_t read, size_t declared) {
  const std::string start =
      "Warning! The database file \"" + file + "\" is damaged: it ends early." + kCrLf + kCrLf;
  // A file cut inside its header does not even say how many records it held.
  if (declared == 0)
    return start +
           "It ends before its first record, so nothing could be read; the list shows "
           "the folder's files as new.";
  return start + std::to_string(read) + " of its " + std::to_string(declared) +
         " records could be read. The rest is lost; the list shows those files as new.";
}

// FitFileNameLength is told these 8 characters will be added around the folder part, so the whole
// name still fits the length limit.
constexpr size_t kNameDecoration = 1 + 7;  // "_" and ".zddata"

std::string KeptUnreadableText(const std::string& file) {
  return "The database file \"" + file +
         "\" could not be read, so it is kept as it is; what changed in this list is not "
         "saved.";
}

void DeleteFile(const std::string& path) {
  std::error_code failure;
  std::filesystem::remove(path, failure);
  // remove reports a missing file as no error, so only a real failure throws, carrying the path.
  if (failure) throw ZdError::FromErrno(failure.value(), path);
}

// The search index over the file names of `records`.
void IndexFileNames(ItemSearchIndex& index, const std::vector<ItemRecord>& records) {
  // The names are asked for in order, one a record: the records a few ahead are read early,
  // as a long list of them is mostly out of the cache.
  constexpr size_t kAhead = 8;
  index.Rebuild(records.size(), [&](size_t i) -> std::string_view {
    // __builtin_prefetch is a GCC and Clang hint with no effect on results; records past the end
    // are never touched.
    if (i + kAhead < records.size()) __builtin_prefetch(&records[i + kAhead].FileName);
    return records[i].FileName;
  });
}

// Whether a name cuts the search string at places of its own.
bool CutsTheSearchString(std::string_view name) {
  // Eight bytes at a time with no call, as every name of a list is looked at once: a byte is
  // "|" or "/" where the word xor'ed with it has a zero byte.
  constexpr uint64_t kEachByte = 0x0101010101010101ull;
  const auto cuts = [](uint64_t word) {
    const uint64_t pipes = word ^ (kEachByte * '|');
    const uint64_t slashes = word ^ (kEachByte * '/');
    // This is the usual zero-byte test: (x - 0x01…01) & ~x & 0x80…80 is nonzero exactly when some
    // byte of x is zero, and xor with a repeated '|' or '/' zeroes exactly the bytes holding that
    // character.
    return (((pipes - kEachByte) & ~pipes) | ((slashes - kEachByte) & ~slashes)) & (kEachByte << 7);
  };
  if (name.size() < 8) {
    for (char c : name)
      if (c == '|' || c == '/') return true;
    return false;
  }
  uint64_t word;
  // Whole words are read while more than 8 bytes remain, and the last 8 bytes are read separately.
  // For a 12-byte name that is bytes 0 to 7, then 4 to 11. For an 8-byte name the loop does
  // nothing and only the tail is read.
  for (size_t i = 0; i + 8 < name.size(); i += 8) {
    std::memcpy(&word, name.data() + i, 8);
    if (cuts(word)) return true;
  }
  std::memcpy(&word, name.data() + name.size() - 8, 8);  // the last eight, read again or not
  return cuts(word) != 0;
}

// What the index of the records' names finds for `name`, read from the records themselves:
// the first record of that name in any case. Nullopt when a name that cuts the search string
// comes first, or is looked for: only the index finds those as the string's search does.
std::optional<int> FindByReading(const std::vector<ItemRecord>& records, std::string_view name) {
  if (CutsTheSearchString(name)) return std::nullopt;
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string& fileName = records[i].FileName;
    // Comparing lengths first skips the case-blind comparison for most names.
    if (fileName.size() == name.size() && EqualsNoCase(fileName, name)) return static_cast<int>(i);
    if (CutsTheSearchString(fileName)) return std::nullopt;
  }
  // -1 means no record has the name, which is a definite answer; nullopt means only the index can
  // answer.
  return -1;
}

}  // namespace

// The stored path is the key for GetDbFilename, so two spellings of one folder that differ after
// AddBackslash give two files.
void clsZdFileDatabase::SetPath(const std::string& folder) { sPath_ = AddBackslash(folder); }

std::string clsZdFileDatabase::GetDbFilename(const std::string& folder) const {
  std::string name = folder;
  for (char& c : name) {
    // Slashes and colons are swapped for characters a file name may hold: "C:/Roms/" becomes
    // "C#-Roms-".
    if (c == '/')
      c = '-';
    else if (c == ':')
      c = '#';
  }
  return GetDbFolder(*state_) + "_" + FitFileNameLength(name, kNameDecoration) + ".zddata";
}

void clsZdFileDatabase::Load(const std::string& ForcedFilename) {
  std::string file = ForcedFilename;
  // With no forced file and no folder set there is nothing to load, and the previous records are
  // kept.
  if (file.empty()) {
    if (sPath_.empty()) return;
    file = GetDbFilename(sPath_);
  }
  // The records read before lend their texts' room to the ones read now.
  std::vector<ItemRecord> previous = std::move(items_);
  items_.clear();
  sItemSearch_.Clear();
  searchPending_ = false;
  unreadableFile_.clear();
  loadedFileLength_ = 0;
  // A folder with no database file simply has no records yet; this is not an error.
  if (!FileExists(file)) return;

  uintmax_t length = 0;
  DatabaseFileContents contents;
  try {
    RecordReader reader = RecordReader::FromFile(file);
    length = reader.Size();
    contents = DecodeDatabaseFile(std::move(reader), std::move(previous));
  } catch (const ZdError&) {
    // The file name is recorded before rethrowing, so a later Save to that file throws instead of
    // replacing it.
    unreadableFile_ = file;  // what it holds is not known, so it must not be written over
    throw;
  }
  if (!contents.headerMatches) {
    ShowMessage(*state_, WrongFormatText(), kMbOk | kMbCritical);
    // A single blank record keeps items_ non-empty, so Save does not return at its first check;
    // the deleted file is then written anew.
    items_.assign(1, ItemRecord{});
    DeleteFile(file);
    return;
  }
  items_ = std::move(contents.records);
  // Only a file that decoded without throwing sets the length that WarnIfGrownBeyond looks at.
  loadedFileLength_ = length;
  if (contents.cut)
    ShowMessage(*state_, DamagedText(file, items_.size(), contents.declaredCount),
                kMbOk | kMbExclamation, "Warning!");
  // MakeSearchString runs after the records are in place; the lookups below rely on searchPending_
  // until the index is built.
  MakeSearchString();
}

void clsZdFileDatabase::WarnIfGrownBeyond(size_t filesInFolder) {
  // Both conditions must hold: a folder of 300 files warns only once the file exceeds the size
  // limit and has at least 601 records.
  if (loadedFileLength_ > kDatabaseWarningSize && items_.size() > 2 * filesInFolder)
    ShowMessage(*state_, SizeWarningText(sPath_, loadedFileLength_), kMbOk | kMbCritical,
                "Warning!");
}

void clsZdFileDatabase::Save(const std::string& ForcedFilename, FileSync sync) {
  // An empty list writes nothing, so an empty folder leaves any file as it was.
  if (items_.empty()) return;
  if (ForcedFilename.empty() && sPath_.empty()) {
    // With nowhere to write, the records are still compacted, as a save would have done.
    CompactDB();
    return;
  }
  const std::string file = ForcedFilename.empty() ? GetDbFilename(sPath_) : ForcedFilename;
  if (file == unreadableFile_) {
    CompactDB();
    // The records are compacted even here, so the list in memory looks as it would after a save.
    throw ZdError(kErrPathFileAccess, KeptUnreadableText(file));
  }
  // The records are compacted before they are written; the encoding sees the blank ones, so
  // the list is passed over once when it has none.
  bool holdsBlank = false;
  RecordWriter writer = EncodeDatabaseFile(sPath_, items_, &holdsBlank);
  if (holdsBlank) {
    CompactDB();
    // After compacting, the records are encoded a second time without the blank check, since
    // compaction left none.
    writer = EncodeDatabaseFile(sPath_, items_);
  }
  writer.SaveTo(file, sync);
}

int clsZdFileDatabase::FindItem(const std::string& FileName) const {
  // Only one lookup per pending index scans the records linearly; it may answer without the index
  // ever being built, and any later lookup builds it.
  if (searchPending_ && !searchedWhilePending_) {
    searchedWhilePending_ = true;
    if (std::optional<int> found = FindByReading(items_, FileName)) return *found;
  }
  return Search().Find(FileName);
}

int clsZdFileDatabase::FindItemUnindexed(std::string_view FileName) const {
  // A name holding '|' is left to the index, which treats it as the search string's search does.
  if (searchPending_ && FileName.find('|') == std::string_view::npos) {
    const auto nameOf = [this](size_t i) -> std::string_view { return items_[i].FileName; };
    // The name table is built at most once per pending index; an empty table means it could not be
    // made, and lookups then fall back to FindItem.
    if (!nameTableTried_) {
      nameTableTried_ = true;
      nameTable_.Build(items_.size(), nameOf);
    }
    if (!nameTable_.IsEmpty()) return nameTable_.Find(FileName, nameOf);
  }
  return FindItem(std::string(FileName));
}

const ItemSearchIndex& clsZdFileDatabase::Search() const {
  if (searchPending_) {
    IndexFileNames(sItemSearch_, items_);
    searchPending_ = false;
    // Once the index exists the name table is no longer used, so its memory is released.
    nameTable_.Clear();
  }
  return sItemSearch_;
}

void clsZdFileDatabase::MakeSearchStringPres() {
  // The preserved records' index is built at once, as every AddItem and ReplaceItem during a
  // reread looks in it.
  IndexFileNames(preservedSearch_, preservedItems_);
}

void clsZdFileDatabase::SetFieldsFrom(ItemRecord& record, const ItemRecord& item) const {
  record.RomName = item.RomName;
  record.IconPath = item.IconPath;
  record.IconNum = item.IconNum;
  record.Misc = item.Misc;
  record.SmallIconPath = item.SmallIconPath;
  // kKeepNumber in the incoming item means keep the record's own group or emulator; an empty
  // screenshot path likewise keeps the old one.
  if (item.GroupNum != kKeepNumber) record.GroupNum = item.GroupNum;
  if (item.EmuNum != kKeepNumber) record.EmuNum = item.EmuNum;
  if (!item.ScreenShotPath.empty()) record.ScreenShotPath = item.ScreenShotPath;
}

int clsZdFileDatabase::AddItem(ItemRecord& item) {
  // A number found is an entry there: one look settles both.
  if (int known = FindItem(item.FileName); InRange(known)) return ReplaceItem(known, item);
  int index = AddItemIndirect();
  ItemRecord& record = items_[index];
  int preservedAt = preserved_ ? FindItemPreserved(item.FileName) : -1;
  if (preservedAt >= 0 && preservedAt < static_cast<int>(preservedItems_.size())) {
    const ItemRecord& before = preservedItems_[preservedAt];
    record = before;
    // The preserved record may spell the name in another case; the new file's spelling is kept.
    record.FileName = item.FileName;  // the file's own spelling
    record.IconNum = item.IconNum;
    record.GroupNum = item.GroupNum;
    bool customIcon =
        !before.IconPath.empty() && before.IconPath[0] != 'n' && before.IconPath[0] != 'N';
    if (customIcon)
      item.IconPath = before.IconPath;
    else
      record.IconPath = item.IconPath;
    // The incoming item is also an output: it gets back the preserved details, so the caller shows
    // what the record now holds.
    item.RomName = before.RomName;
    item.Misc = before.Misc;
    item.SmallIconPath = before.SmallIconPath;
    item.EmuNum = before.EmuNum;
    item.ScreenShotPath = before.ScreenShotPath;
    item.ExtraHTML = before.ExtraHTML;
    item.SoundLoops = before.SoundLoops;
    item.SoundPath = before.SoundPath;
  } else {
    record.FileName = item.FileName;
    SetFieldsFrom(record, item);
  }
  // The new record is appended to the index by hand, as AddItemIndirect built the index before the
  // record existed.
  SearchToChange().Append(item.FileName, index);
  return index;
}

int clsZdFileDatabase::ReplaceItem(int ItemNum, const ItemRecord& item) {
  // The index entry is updated before the range check, so it changes even when ItemNum is out of
  // range.
  SearchToChange().ReplaceEntry(item.FileName, item.FileName, ItemNum);
  if (!InRange(ItemNum)) return ItemNum;
  ItemRecord& record = items_[ItemNum];
  record.FileName = item.FileName;
  int preservedAt = preserved_ ? FindItemPreserved(item.FileName) : -1;
  if (preservedAt >= 0 && preservedAt < static_cast<int>(preservedItems_.size())) {
    // A preserved record replaces this one whole, except for the file name, icon number and group
    // set from the incoming item.
    record = preservedItems_[preservedAt];
    record.FileName = item.FileName;
    record.IconNum = item.IconNum;
    if (item.GroupNum != kKeepNumber) record.GroupNum = item.GroupNum;
    return ItemNum;
  }
  SetFieldsFrom(record, item);
  return ItemNum;
}

void clsZdFileDatabase::ReserveItems(size_t count) {
  // Reserving never shrinks, and it reserves the index in step with the records.
  if (count <= items_.size()) return;
  ReserveLarge(items_, count);
  SearchToChange().Reserve(count);
}

int clsZdFileDatabase::AddItemIndirect() {
  // Any pending index is built first, so it covers exactly the records before this one; the caller
  // must add the new name itself.
  Search();  // a record added this way is not searched for
  items_.emplace_back();
  return static_cast<int>(items_.size()) - 1;
}

void clsZdFileDatabase::CompactDB() {
  const auto blank = IsBlankRecord;
  // With no blank records the order and the index stay as they are.
  if (std::none_of(items_.begin(), items_.end(), blank)) return;
  // The index is built over the positions before compaction moves records.
  Search();  // says where the records were
  // Each blank record takes the last record that is not blank, so none is left behind.
  long end = static_cast<long>(items_.size()) - 1;
  for (long i = 0; i <= end; ++i) {
    if (!blank(items_[i])) continue;
    while (end > i && blank(items_[end])) --end;
    if (end == i) {
      // If only blanks remain from i on, the kept records end at i - 1: for A, blank, blank, the
      // result is just A.
      end = i - 1;
      break;
    }
    // For A, blank, B, blank: B moves into slot 1 and the list becomes A, B. Kept records do not
    // keep their relative order.
    items_[i] = std::move(items_[end]);
    --end;
  }
  items_.resize(static_cast<size_t>(end + 1));
}

void clsZdFileDatabase::ResetDB() {
  // Without a folder there is no file to delete and nothing to preserve.
  if (sPath_.empty()) return;
  // Records and their index move to the preserved side; the main index is cleared without being
  // marked pending, since there is nothing to index yet.
  preserved_ = true;
  preservedItems_ = std::move(items_);
  items_.clear();
  MakeSearchStringPres();
  sItemSearch_.Clear();
  searchPending_ = false;
  std::string file = GetDbFilename(sPath_);
  if (FileExists(file)) DeleteFile(file);
}

void clsZdFileDatabase::FreePreserved() {
  // After this, AddItem and ReplaceItem no longer look for earlier details.
  preservedItems_.clear();
  preserved_ = false;
  preservedSearch_.Clear();
}

// Each use defines a getter that returns an empty string for an out-of-range number, and a setter
// that ignores one.
#define ZD_TEXT_FIELD(Getter, Setter, Field)                                 \
  std::string clsZdFileDatabase::Getter(int ItemNumber) const {              \
    if (!InRange(ItemNumber)) return std::string();                          \
    return items_[ItemNumber].Field;                                         \
  }                                                                          \
  void clsZdFileDatabase::Setter(int ItemNumber, const std::string& value) { \
    if (InRange(ItemNumber)) items_[ItemNumber].Field = value;               \
  }
ZD_TEXT_FIELD(GetItemRomName, SetItemRomName, RomName)
ZD_TEXT_FIELD(GetItemIconPath, SetItemIconPath, IconPath)
ZD_TEXT_FIELD(GetItemSmallIconPath, SetItemSmallIconPath, SmallIconPath)
ZD_TEXT_FIELD(GetItemScreenshot, SetItemScreenShot, ScreenShotPath)
ZD_TEXT_FIELD(GetItemSoundPath, SetItemSoundPath, SoundPath)
ZD_TEXT_FIELD(GetItemExtraHTML, SetItemExtraHTML, ExtraHTML)
ZD_TEXT_FIELD(GetItemMisc, SetItemMisc, Misc)
ZD_TEXT_FIELD(GetItemArcadeProfile, SetItemArcadeProfile, ArcadeProfile)
ZD_TEXT_FIELD(GetItemArcadeEmu, SetItemArcadeEmu, ArcadeEmu)
ZD_TEXT_FIELD(GetItemArcadeParamOrder, SetItemArcadeParamOrder, ArcadeParamOrder)
#undef ZD_TEXT_FIELD

std::string clsZdFileDatabase::GetItemFilename(int ItemNumber) const {
  return InRange(ItemNumber) ? items_[ItemNumber].FileName : std::string();
}

int16_t clsZdFileDatabase::GetItemIconNum(int ItemNumber) const {
  return InRange(ItemNumber) ? items_[ItemNumber].IconNum : int16_t{0};
}

int16_t clsZdFileDatabase::GetItemSoundLoops(int ItemNumber) const {
  return InRange(ItemNumber) ? items_[ItemNumber].SoundLoops : int16_t{0};
}

int16_t clsZdFileDatabase::GetItemGroupNum(int ItemNumber) const {
  if (InRange(ItemNumber)) return items_[ItemNumber].GroupNum;
  // An out-of-range number gives 0, except kKeepNumber, which gives 11.
  return ItemNumber == kKeepNumber ? int16_t{11} : int16_t{0};
}

int16_t clsZdFileDatabase::GetItemEmuNum(int ItemNumber) const {
  // The stored emulator number is returned plus one: a stored 0 reads as 1, and an out-of-range
  // number also reads as 0.
  return InRange(ItemNumber) ? static_cast<int16_t>(items_[ItemNumber].EmuNum + 1) : int16_t{0};
}

void clsZdFileDatabase::SetItemIconNum(int ItemNumber, int16_t value) {
  if (InRange(ItemNumber)) items_[ItemNumber].IconNum = value;
}

void clsZdFileDatabase::SetItemSoundLoops(int ItemNumber, int16_t value) {
  if (InRange(ItemNumber)) items_[ItemNumber].SoundLoops = value;
}

void clsZdFileDatabase::SetItemGroupNum(int ItemNumber, int16_t value) {
  if (InRange(ItemNumber)) items_[ItemNumber].GroupNum = value;
}

void clsZdFileDatabase::SetItemEmuNum(int ItemNumber, int16_t value) {
  if (InRange(ItemNumber)) items_[ItemNumber].EmuNum = value;
}

void clsZdFileDatabase::SetItemFilename(int ItemNumber, const std::string& FileName) {
  if (!InRange(ItemNumber)) return;
  // The index needs the old name to find the entry, so it is updated before the record's name is
  // overwritten.
  SearchToChange().ReplaceEntry(items_[ItemNumber].FileName, FileName, ItemNumber);
  items_[ItemNumber].FileName = FileName;
}

}  // namespace zd
