/*
 * Writes and reads the setting records of a .zdConfig file through RecordWriter and RecordReader:
 * a fixed header, the highest record index as a 32-bit number at offset 32, then the records one
 * after another from the header's end. Each record is four fields in a fixed order (name, value,
 * reserved text, check value), and the writer and the reader must keep that same order. Decoding
 * keeps every record read before the first one that fails and notes why it stopped. Reading a file
 * tells a missing file apart from one that cannot be read.
 */
#include "launch/modZdConfigFile.h"

#include <cerrno>

#include "shell/ZdError.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

constexpr size_t kHighestIndexOffset = 32;

void WriteSettingRecord(RecordWriter& writer, const SettingRecord& record) {
  writer.WriteText(record.Name);
  writer.WriteVariant(record.Value);
  writer.WriteText(record.Reserved);
  writer.WriteText(record.CheckValue);
}

SettingRecord ReadSettingRecord(RecordReader& reader) {
  SettingRecord record;
  record.Name = reader.ReadText();
  record.Value = reader.ReadVariant();
  record.Reserved = reader.ReadText();
  record.CheckValue = reader.ReadText();
  return record;
}

bool IsOverlong(const SettingRecord& record) {
  return record.Name.size() > kLongestSettingText ||
         record.CheckValue.size() > kLongestSettingText ||
         (record.Value.type == kVariantText && record.Value.text.size() > kLongestSettingText);
}

}  // namespace

bool SettingIsTicked(const RecordVariant& value) {
  // Boolean and integer values are ticked when non-zero. A text is ticked when it is "True" in any
  // case, or when the whole text is a non-zero number such as "1" or "-2.5"; "1x" stops parsing
  // early and gives false.
  if (value.type != kVariantText) return value.number != 0;
  const std::string& text = value.text;
  if (EqualsNoCase(text, "True")) return true;
  try {
    size_t used = 0;
    double number = std::stod(text, &used);
    return used == text.size() && number != 0;
  } catch (...) {
    return false;
  }
}

std::string SettingText(const RecordVariant& value) {
  switch (value.type) {
    case kVariantText:
      return value.text;
    case kVariantBoolean:
      return value.number != 0 ? "True" : "False";
    case kVariantInt16:
    case kVariantInt32:
      return std::to_string(value.number);
    default:
      return "";
  }
}

RecordWriter EncodeZdConfig(const std::vector<SettingRecord>& records) {
  // An empty list is stored as one default record, so the stored highest index is 0 rather than
  // -1, and reading it back gives one empty record.
  const std::vector<SettingRecord> stored =
      records.empty() ? std::vector<SettingRecord>(1) : records;
  RecordWriter writer;
  writer.WriteBytes(kZdConfigHeader);
  writer.PadTo(kHighestIndexOffset);
  writer.WriteInt32(static_cast<int32_t>(stored.size()) - 1);
  writer.PadTo(kZdConfigHeaderSize);
  for (const SettingRecord& record : stored) WriteSettingRecord(writer, record);
  return writer;
}

ZdConfigContents DecodeZdConfig(const std::string& bytes) {
  return DecodeZdConfig(RecordReader(bytes));
}

std::optional<ZdConfigContents> ReadZdConfigFile(const std::string& path) {
  try {
    return DecodeZdConfig(RecordReader::FromFile(path));
  } catch (const ZdError& error) {
    // Only a missing file becomes nullopt; every other read failure goes on to the caller.
    if (error.SystemCode() == ENOENT) return std::nullopt;
    throw;
  }
}

ZdConfigContents DecodeZdConfig(RecordReader reader) {
  ZdConfigContents contents;
  if (reader.Size() < kZdConfigHeaderSize) return contents;
  contents.configured = true;
  // Only the low 16 bits count.
  const uint16_t highest = static_cast<uint16_t>(reader.Int32At(kHighestIndexOffset) & 0xFFFF);
  // A stored -1 becomes 0xFFFF and declares 65536 records; the loop below then ends at the first
  // record that fails to read.
  contents.declaredCount = static_cast<size_t>(highest) + 1;
  reader.Seek(kZdConfigHeaderSize);
  for (size_t i = 0; i < contents.declaredCount; ++i) {
    try {
      contents.records.push_back(ReadSettingRecord(reader));
    } catch (const ZdError& error) {
      // The record number is 1-based, as in "record 3 of 5: ...".
      contents.damage = "record " + std::to_string(i + 1) + " of " +
                        std::to_string(contents.declaredCount) + ": " + error.Description();
      break;
    }
  }
  return contents;
}

std::vector<std::string> OverlongSettings(const std::vector<SettingRecord>& records) {
  std::vector<std::string> names;
  for (const SettingRecord& record : records)
    if (IsOverlong(record)) names.push_back(record.Name.substr(0, 64));
  return names;
}

}  // namespace zd
