#include "browser/modDatabaseFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "shell/RecordReader.h"
#include "shell/RecordWriter.h"
#include "shell/ZdError.h"

namespace zd {

namespace {

constexpr size_t kHeaderLength = 29;  // std::strlen(kDatabaseHeader)
constexpr size_t kEmptyRecordSize = 44;
constexpr int16_t kLongCountMark = 32767;

}  // namespace

void WriteItemRecord(RecordWriter& writer, const ItemRecord& item) {
  writer.WriteText(item.RomName);
  writer.WriteText(item.FileName);
  writer.WriteText(item.IconPath);
  writer.WriteText(item.SmallIconPath);
  writer.WriteText(item.ScreenShotPath);
  writer.WriteText(item.SoundPath);
  writer.WriteInt16(item.SoundLoops);
  writer.WriteInt16(item.IconNum);
  writer.WriteInt16(item.GroupNum);
  writer.WriteInt16(item.EmuNum);
  writer.WriteText(item.ExtraHTML);
  writer.WriteText(item.Misc);
  writer.WriteText(item.ArcadeProfile);
  writer.WriteText(item.ArcadeEmu);
  writer.WriteText(item.ArcadeParamOrder);
  writer.WriteText("");  // two reserved texts
  writer.WriteText("");
  writer.WriteInt32(0);  // two reserved numbers
  writer.WriteInt32(0);
  writer.WriteVariant(RecordVariant::Empty());  // reserved variant
}

ItemRecord ReadItemRecord(RecordReader& reader) {
  ItemRecord item;
  ReadItemRecordInto(reader, item);
  return item;
}

void ReadItemRecordInto(RecordReader& reader, ItemRecord& item) {
  std::string* const paths[] = {&item.RomName,       &item.FileName,       &item.IconPath,
                                &item.SmallIconPath, &item.ScreenShotPath, &item.SoundPath};
  reader.ReadTextsInto(paths, std::size(paths));
  item.SoundLoops = reader.ReadInt16();
  item.IconNum = reader.ReadInt16();
  item.GroupNum = reader.ReadInt16();
  item.EmuNum = reader.ReadInt16();
  // Then the HTML, the arcade texts and two reserved texts.
  std::string* const texts[] = {
      &item.ExtraHTML, &item.Misc, &item.ArcadeProfile, &item.ArcadeEmu, &item.ArcadeParamOrder,
      nullptr,         nullptr};
  reader.ReadTextsInto(texts, std::size(texts));
  reader.ReadInt32();
  reader.ReadInt32();
  reader.SkipVariant();
}

RecordWriter EncodeDatabaseFile(const std::string& folder, const std::vector<ItemRecord>& records) {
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
  // Every record's size is known: the whole file is made in one piece of memory.
  size_t total = writer.Position();
  for (const ItemRecord& item : records)
    total += kEmptyRecordSize + item.RomName.size() + item.FileName.size() + item.IconPath.size() +
             item.SmallIconPath.size() + item.ScreenShotPath.size() + item.SoundPath.size() +
             item.ExtraHTML.size() + item.Misc.size() + item.ArcadeProfile.size() +
             item.ArcadeEmu.size() + item.ArcadeParamOrder.size();
  writer.Reserve(total);
  for (const ItemRecord& item : records) WriteItemRecord(writer, item);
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
  records.reserve(std::min(contents.declaredCount, reader.Remaining() / kEmptyRecordSize));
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
