/*
 * Encodes and decodes the three binary setup files: emulator lists with archivers, groups, and
 * plug-ins. Each file puts a count at a fixed offset and then its records from another fixed
 * offset, and the Write and Read helpers for each record must keep the same field order. Counts
 * are stored as the highest index, one less than the number of records. The decoders cap their
 * up-front allocation by the bytes that remain, and they let past-end errors from the reader
 * escape to their caller, except for a short groups file.
 */
#include "emulators/modSetupFiles.h"

#include <algorithm>
#include <cstring>

#include "shell/RecordReader.h"
#include "shell/ZdError.h"

namespace zd {

namespace {

// These are fixed byte positions inside the files; PadTo fills up to them when writing, and Seek
// or Int16At reads from them.
constexpr size_t kListCountOffset = 256;
constexpr size_t kListSizesOffset = 272;
constexpr size_t kListsGap = 255;
constexpr size_t kArchiverGap = 30;
constexpr size_t kGroupCountOffset = 79;
constexpr size_t kGroupsOffset = 255;
constexpr size_t kPluginCountOffset = 256;
constexpr size_t kPluginsOffset = 288;
// The smallest records, for sizing tables before reading them.
constexpr size_t kEmulatorSize = 16;
// Remaining() divided by the smallest record bounds how many records can fit. A stored count of
// 30000 in a 380-byte plug-in area reserves only 21.
constexpr size_t kGroupSize = 38;
constexpr size_t kPluginSize = 18;

void WriteEmulator(RecordWriter& writer, const Emulator& emulator) {
  for (const std::string* text : {&emulator.Name, &emulator.ProgramPath, &emulator.ExeName,
                                  &emulator.ParamOrder, &emulator.ProfilePath})
    writer.WriteText(*text);
  // The three empty texts keep the record layout; ReadEmulator skips the same three.
  for (int reserved = 0; reserved < 3; ++reserved) writer.WriteText("");
}

Emulator ReadEmulator(RecordReader& reader) {
  Emulator emulator;
  for (std::string* text : {&emulator.Name, &emulator.ProgramPath, &emulator.ExeName,
                            &emulator.ParamOrder, &emulator.ProfilePath})
    *text = reader.ReadText();
  for (int reserved = 0; reserved < 3; ++reserved) reader.ReadText();
  return emulator;
}

void WriteList(RecordWriter& writer, const EmulatorList& list) {
  // The list header is a dimension count, then the element count, then a lower bound. ReadList
  // reads the same header back.
  writer.WriteUInt16(1);  // one dimension
  writer.WriteUInt32(static_cast<uint32_t>(list.Emulators.size()));
  writer.WriteInt32(0);  // lower bound
  for (const Emulator& emulator : list.Emulators) WriteEmulator(writer, emulator);
  // The default index and the three fields after it close the list. The reader reads all four but
  // keeps only the default.
  writer.WriteInt16(list.DefaultEmulator);
  writer.WriteInt32(0);
  writer.WriteInt16(0);
  writer.WriteText("");
}

// Reads one list into `list`, record by record.
void ReadList(RecordReader& reader, EmulatorList& list) {
  list.Emulators.clear();
  uint16_t dimensions = reader.ReadUInt16();
  // More than one dimension is refused. Zero dimensions reads no count, so that list has no
  // emulators.
  if (dimensions > 1)
    throw ZdError(kErrInvalidFileFormat,
                  "An emulator list has " + std::to_string(dimensions) + " dimensions");
  uint32_t count = 0;
  if (dimensions == 1) {
    count = reader.ReadUInt32();
    reader.ReadInt32();  // lower bound, always 0
  }
  // The stored count still drives the loop; only the reservation is capped. A count larger than
  // the file holds ends in a past-end error.
  list.Emulators.reserve(std::min<size_t>(count, reader.Remaining() / kEmulatorSize));
  for (uint32_t i = 0; i < count; ++i) list.Emulators.push_back(ReadEmulator(reader));
  list.DefaultEmulator = reader.ReadInt16();
  reader.ReadInt32();
  reader.ReadInt16();
  reader.ReadText();
}

void WriteGroup(RecordWriter& writer, const EmuGroup& group) {
  writer.WriteText(group.Name);
  writer.WriteText(group.ShortName);
  writer.WriteText(group.Extensions);
  writer.WriteFlag(group.Displayed);
  // This empty text fills a field slot that ReadGroup skips, keeping the two in step.
  writer.WriteText("");
  writer.WriteText(group.LargeIconPath);
  writer.WriteText(group.SmallIconPath);
  writer.WriteInt32(group.IconIndex);
  writer.WriteInt32(group.NameOffset);
  writer.WriteInt32(group.NameLength);
  writer.WriteFlag(group.AlphaTest);
  writer.WriteText("");
  writer.WriteInt16(0);
}

EmuGroup ReadGroup(RecordReader& reader) {
  EmuGroup group;
  group.Name = reader.ReadText();
  group.ShortName = reader.ReadText();
  group.Extensions = reader.ReadText();
  group.Displayed = reader.ReadFlag();
  reader.ReadText();
  group.LargeIconPath = reader.ReadText();
  group.SmallIconPath = reader.ReadText();
  group.IconIndex = reader.ReadInt32();
  group.NameOffset = reader.ReadInt32();
  group.NameLength = reader.ReadInt32();
  group.AlphaTest = reader.ReadFlag();
  reader.ReadText();
  reader.ReadInt16();
  return group;
}

void WritePlugin(RecordWriter& writer, const Plugin& plugin) {
  writer.WriteText(plugin.Name);
  writer.WriteText(plugin.ProgramPath);
  // Group is written as a 16-bit variant; ReadPlugin accepts 16- or 32-bit numbers back.
  writer.WriteVariant(RecordVariant::Int16(plugin.Group));
  writer.WriteText(plugin.Author);
  writer.WriteText(plugin.Version);
  writer.WriteText(plugin.Comments);
  writer.WriteText(plugin.EmulatorSwitches);
  writer.WriteText(plugin.Misc);
}

Plugin ReadPlugin(RecordReader& reader) {
  Plugin plugin;
  plugin.Name = reader.ReadText();
  plugin.ProgramPath = reader.ReadText();
  RecordVariant group = reader.ReadVariant();
  bool numeric = group.type == kVariantInt16 || group.type == kVariantInt32;
  // Any variant type other than a 16- or 32-bit integer makes the plug-in's group -1.
  plugin.Group = numeric ? static_cast<int16_t>(group.number) : int16_t{-1};
  plugin.Author = reader.ReadText();
  plugin.Version = reader.ReadText();
  plugin.Comments = reader.ReadText();
  plugin.EmulatorSwitches = reader.ReadText();
  plugin.Misc = reader.ReadText();
  return plugin;
}

}  // namespace

bool EmulatorsHeaderAccepted(const std::string& bytes) {
  // Only the header's length is compared, and less when the input is shorter. A 10-byte input is
  // checked against the first 10 header bytes.
  std::string_view start = std::string_view(bytes).substr(0, std::strlen(kEmulatorsHeader));
  // A start made up entirely of zero bytes is accepted as well as the header itself.
  bool allZero = std::all_of(start.begin(), start.end(), [](char c) { return c == '\0'; });
  return allZero ||
         HeaderMatches(start, std::string_view(kEmulatorsHeader).substr(0, start.size()));
}

RecordWriter EncodeEmulatorsFile(const std::vector<EmulatorList>& lists,
                                 const ArchiverTable& archivers) {
  RecordWriter writer;
  writer.WriteBytes(kEmulatorsHeader);
  writer.PadTo(kListCountOffset);
  // The count is stored as the highest index: 3 lists write 2, and no lists write -1.
  writer.WriteInt16(static_cast<int16_t>(static_cast<int>(lists.size()) - 1));
  writer.PadTo(kListSizesOffset);
  for (const EmulatorList& list : lists)
    writer.WriteInt16(static_cast<int16_t>(static_cast<int>(list.Emulators.size()) - 1));
  writer.WriteGap(kListsGap);
  for (const EmulatorList& list : lists) WriteList(writer, list);
  writer.WriteGap(kArchiverGap);
  for (const std::string& path : archivers.ProgramPaths) writer.WriteText(path);
  writer.WriteGap(kArchiverGap);
  for (const std::string& params : archivers.ExtractParams) writer.WriteText(params);
  return writer;
}

void DecodeEmulatorsFile(RecordReader reader, std::vector<EmulatorList>& lists,
                         ArchiverTable& archivers) {
  int highest = reader.Int16At(kListCountOffset);
  // A negative highest index means no lists. A stored 2 means 3.
  size_t count = highest < 0 ? 0 : static_cast<size_t>(highest) + 1;
  reader.Seek(kListSizesOffset);
  // The sizes are repeated in each list's own header, which is what the reading follows.
  reader.SkipGap(2 * count + kListsGap);
  // The table starts at the stored count, capped at what the remaining bytes could hold plus one.
  // The loop grows it one list at a time if more lists really follow.
  lists.assign(std::min(count, reader.Remaining() / kEmulatorSize + 1), EmulatorList{});
  for (size_t i = 0; i < count; ++i) {
    if (i == lists.size()) lists.emplace_back();
    ReadList(reader, lists[i]);
  }
  reader.SkipGap(kArchiverGap);
  // As many texts are read as the ArchiverTable already has entries, so its fixed size, not the
  // file, sets how many.
  for (std::string& path : archivers.ProgramPaths) path = reader.ReadText();
  reader.SkipGap(kArchiverGap);
  for (std::string& params : archivers.ExtractParams) params = reader.ReadText();
}

RecordWriter EncodeGroupsFile(const std::vector<EmuGroup>& groups) {
  RecordWriter writer;
  writer.PadTo(kGroupCountOffset);
  // The same highest-index convention applies: 13 groups write 12.
  writer.WriteInt16(static_cast<int16_t>(static_cast<int>(groups.size()) - 1));
  writer.PadTo(kGroupsOffset);
  for (const EmuGroup& group : groups) WriteGroup(writer, group);
  return writer;
}

void DecodeGroupsFile(RecordReader reader, std::vector<EmuGroup>& groups) {
  int stored = reader.Int16At(kGroupCountOffset);
  // At least the built-in groups are always read, even when the stored count is smaller or
  // negative.
  int highest = std::max<int>(stored, kBuiltInGroupCount - 1);
  reader.Seek(kGroupsOffset);
  groups.clear();
  groups.reserve(std::min<size_t>(highest + 1, reader.Remaining() / kGroupSize));
  try {
    for (int i = 0; i <= highest; ++i) groups.push_back(ReadGroup(reader));
  } catch (const ZdError&) {
    // This is the number of groups read whole before the error. Built-in slots beyond it start
    // empty.
    size_t whole = groups.size();
    if (groups.size() < static_cast<size_t>(kBuiltInGroupCount)) groups.resize(kBuiltInGroupCount);
    // Built-in groups a short file does not hold start empty; a group it says it holds and
    // does not is a cut file (a negative count says it holds none).
    if (stored >= 0 && whole <= static_cast<size_t>(stored)) throw;
  }
}

RecordWriter EncodePluginsFile(const std::vector<Plugin>& plugins) {
  RecordWriter writer;
  writer.WriteBytes(kPluginsHeader);
  writer.PadTo(kPluginCountOffset);
  // This is the plug-in count as the highest index; an empty table writes -1.
  writer.WriteInt16(static_cast<int16_t>(static_cast<int>(plugins.size()) - 1));
  writer.PadTo(kPluginsOffset);
  for (const Plugin& plugin : plugins) WritePlugin(writer, plugin);
  return writer;
}

void DecodePluginsFile(RecordReader reader, std::vector<Plugin>& plugins) {
  int highest = reader.Int16At(kPluginCountOffset);
  reader.Seek(kPluginsOffset);
  plugins.clear();
  plugins.reserve(
      std::min<size_t>(highest < 0 ? 0 : highest + 1, reader.Remaining() / kPluginSize));
  // The loop reads highest + 1 records, none for a negative count. A file that ends early throws
  // past-end, which the caller reports as a cut file.
  for (int i = 0; i <= highest; ++i) plugins.push_back(ReadPlugin(reader));
}

}  // namespace zd
