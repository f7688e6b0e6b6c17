#include "browser/modDatabaseFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>

#include "shell/RecordReader.h"
#include "shell/RecordWriter.h"
#include "shell/ZdError.h"
#include "shell/modLargeBuffers.h"

namespace zd {

namespace {

constexpr size_t kHeaderLength = 29;  // std::strlen(kDatabaseHeader)
constexpr size_t kEmptyRecordSize = 44;
constexpr int16_t kLongCountMark = 32767;
// A record's last texts, reserved numbers and variant when all are empty, as in most records.
constexpr size_t kEmptyTailSize = 7 * 2 + 8 + 2;

// The sizes of the texts after a record's numbers, or'ed: 0 when they are all empty, as in most
// records, whose tail is then zeros alone.
size_t LateTextSizes(const ItemRecord& item) {
  return item.ExtraHTML.size() | item.Misc.size() | item.ArcadeProfile.size() |
         item.ArcadeEmu.size() | item.ArcadeParamOrder.size();
}

// The fields of a record in their order, into a RecordWriter or a run of one; `lateEmpty`
// when its late texts are (LateTextSizes).
template <typename Out>
void WriteItemFields(Out& out, const ItemRecord& item, bool lateEmpty) {
  out.WriteText(item.RomName);
  out.WriteText(item.FileName);
  out.WriteText(item.IconPath);
  out.WriteText(item.SmallIconPath);
  out.WriteText(item.ScreenShotPath);
  out.WriteText(item.SoundPath);
  out.WriteInt16(item.SoundLoops);
  out.WriteInt16(item.IconNum);
  out.WriteInt16(item.GroupNum);
  out.WriteInt16(item.EmuNum);
  if (lateEmpty) {
    out.WriteGap(kEmptyTailSize);  // the empty texts, reserved fields and variant
    return;
  }
  out.WriteText(item.ExtraHTML);
  out.WriteText(item.Misc);
  out.WriteText(item.ArcadeProfile);
  out.WriteText(item.ArcadeEmu);
  out.WriteText(item.ArcadeParamOrder);
  out.WriteText("");  // two reserved texts
  out.WriteText("");
  out.WriteInt32(0);  // two reserved numbers
  out.WriteInt32(0);
  out.WriteUInt16(kVariantEmpty);  // a reserved variant, empty: its type alone
}

// Reads a record's first texts, its paths, when they are all among `bytes`, as nearly all
// are: one check a text and no call. The bytes taken, or 0 when they reach beyond (the texts
// read so far are then read again, text by text).
size_t ReadHeldPaths(std::string_view bytes, ItemRecord& item) {
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  // Text by text, so that each is straight code with no list of places to walk.
  if (!RecordReader::HeldTextInto(at, end, &item.RomName) ||
      !RecordReader::HeldTextInto(at, end, &item.FileName) ||
      !RecordReader::HeldTextInto(at, end, &item.IconPath) ||
      !RecordReader::HeldTextInto(at, end, &item.SmallIconPath) ||
      !RecordReader::HeldTextInto(at, end, &item.ScreenShotPath) ||
      !RecordReader::HeldTextInto(at, end, &item.SoundPath))
    return 0;
  return static_cast<size_t>(at - bytes.data());
}

}  // namespace

bool WriteItemRecord(RecordWriter& writer, const ItemRecord& item) {
  const size_t late = LateTextSizes(item);
  const size_t sizes[] = {item.RomName.size(),        item.FileName.size(),
                          item.IconPath.size(),       item.SmallIconPath.size(),
                          item.ScreenShotPath.size(), item.SoundPath.size()};
  size_t length = std::reduce(std::begin(sizes), std::end(sizes), kEmptyRecordSize);
  // Beyond 0xFFFF when a text is.
  const size_t anySize = std::reduce(std::begin(sizes), std::end(sizes), late,
                                     [](size_t a, size_t b) { return a | b; });
  if (late != 0)
    length += item.ExtraHTML.size() + item.Misc.size() + item.ArcadeProfile.size() +
              item.ArcadeEmu.size() + item.ArcadeParamOrder.size();
  if (anySize <= 0xFFFF) {
    RecordWriter::Run run = writer.StartRun(length);
    WriteItemFields(run, item, late == 0);
  } else {
    WriteItemFields(writer, item, late == 0);  // a text too long is cut where it ends
  }
  return IsBlankRecord(item);
}

ItemRecord ReadItemRecord(RecordReader& reader) {
  ItemRecord item;
  ReadItemRecordInto(reader, item);
  return item;
}

void ReadItemRecordInto(RecordReader& reader, ItemRecord& item) {
  if (const size_t taken = ReadHeldPaths(reader.Held(), item)) {
    reader.Skip(taken);
  } else {
    std::string* const paths[] = {&item.RomName,       &item.FileName,       &item.IconPath,
                                  &item.SmallIconPath, &item.ScreenShotPath, &item.SoundPath};
    reader.ReadTextsInto(paths, std::size(paths));
  }
  const auto [soundLoops, iconNum, groupNum, emuNum] = reader.ReadInt16s<4>();
  item.SoundLoops = soundLoops;
  item.IconNum = iconNum;
  item.GroupNum = groupNum;
  item.EmuNum = emuNum;
  // Then the HTML, the arcade texts and two reserved texts. Most records end with all of
  // these empty, as the record read over mostly did: one look passes over them.
  if (reader.SkipZeros(kEmptyTailSize)) {
    if (LateTextSizes(item) != 0) {
      item.ExtraHTML.clear();
      item.Misc.clear();
      item.ArcadeProfile.clear();
      item.ArcadeEmu.clear();
      item.ArcadeParamOrder.clear();
    }
    return;
  }
  std::string late[5];
  std::string* const texts[] = {&late[0], &late[1], &late[2], &late[3], &late[4], nullptr, nullptr};
  reader.ReadTextsInto(texts, std::size(texts));
  item.ExtraHTML = std::move(late[0]);
  item.Misc = std::move(late[1]);
  item.ArcadeProfile = std::move(late[2]);
  item.ArcadeEmu = std::move(late[3]);
  item.ArcadeParamOrder = std::move(late[4]);
  reader.Skip(8);  // two reserved numbers
  reader.SkipVariant();
}

RecordWriter EncodeDatabaseFile(const std::string& folder, const std::vector<ItemRecord>& records,
                                bool* holdsBlank) {
  RecordWriter writer;
  writer.WriteBytes(kDatabaseHeader);
  writer.PadTo(kDatabasePathOffset);
  std::string shownPath = folder.substr(0, kDatabasePathSize);
  writer.WriteBytes(shownPath);
  writer.PadTo(kDatabaseCountOffset);
  int64_t highest = static_cast<int64_t>(records.size()) - 1;
  if (highest <= kLongCountMark) {
    writer.WriteInt16(static_cast<int16_t>(highest));
  } else {
    writer.WriteInt16(kLongCountMark);
    writer.PadTo(kDatabaseLongCountOffset);
    writer.WriteInt32(static_cast<int32_t>(highest));
  }
  writer.PadTo(kDatabaseRecordsOffset);
  // Room for records of a usual length at once; longer ones make it grow a few times.
  writer.Reserve(writer.Position() + records.size() * (kEmptyRecordSize + 64));
  bool blank = false;
  for (const ItemRecord& item : records) blank |= WriteItemRecord(writer, item);
  if (holdsBlank) *holdsBlank = blank;
  return writer;
}

DatabaseFileContents DecodeDatabaseFile(std::string bytes) {
  return DecodeDatabaseFile(RecordReader(std::move(bytes)), {});
}

DatabaseFileContents DecodeDatabaseFile(RecordReader reader, std::vector<ItemRecord> reuse) {
  DatabaseFileContents contents;
  size_t compared = std::min(reader.Size(), kHeaderLength);
  contents.headerMatches = HeaderMatches(reader.ReadBytes(compared),
                                         std::string_view(kDatabaseHeader).substr(0, compared));
  if (!contents.headerMatches) return contents;
  if (reader.Size() < kDatabaseRecordsOffset) {
    contents.cut = true;
    return contents;
  }
  int64_t highest = reader.Int16At(kDatabaseCountOffset);
  if (highest == kLongCountMark) {
    int32_t longHighest = reader.Int32At(kDatabaseLongCountOffset);
    if (longHighest > kLongCountMark) highest = longHighest;
  }
  contents.declaredCount = highest < 0 ? 0 : static_cast<size_t>(highest) + 1;
  reader.Seek(kDatabaseRecordsOffset);
  // The records of the list read before keep their texts' room for these.
  contents.records = std::move(reuse);
  std::vector<ItemRecord>& records = contents.records;
  ReserveLarge(records, std::min(contents.declaredCount, reader.Remaining() / kEmptyRecordSize));
  size_t count = 0;
  try {
    for (; count < contents.declaredCount; ++count) {
      if (count == records.size()) records.emplace_back();
      ReadItemRecordInto(reader, records[count]);
    }
  } catch (const ZdError&) {
    contents.cut = true;
  }
  records.resize(count);  // a record cut short, and what the reused list held beyond, go
  return contents;
}

}  // namespace zd
