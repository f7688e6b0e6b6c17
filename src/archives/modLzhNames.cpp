#include "archives/modLzhNames.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "shell/TextEncoding.h"

namespace zd {

namespace {

// Every level shares these fields: the method ("-lh5-") at +2, the compressed size at +7, the
// original size at +11 and the level at +20.
constexpr size_t kCommonFieldsSize = 21;
constexpr size_t kOriginalSizeAt = 11;
// The method of folder entries (and of links, whose target follows the name after a "|").
constexpr std::string_view kFolderMethod = "-lhd-";
constexpr size_t kLevel01NameOffset = 22;
constexpr size_t kLevel2FixedSize = 26;
constexpr size_t kLevel3FixedSize = 32;
constexpr uint16_t kLevel3WordSize = 4;
constexpr uint32_t kLevel3MaxHeaderSize = 1024 * 1024;
constexpr uint8_t kExtendedFileName = 0x01;
constexpr uint8_t kExtendedFolderName = 0x02;
constexpr char kFolderSeparator = '\xFF';  // between folder names in an extended header

struct ExtendedNames {
  std::optional<std::string> fileName;
  std::string folder;
};

// Walks a chain of extended headers from `at`, which must end by `end`; each ends with the
// size of the next (2 bytes, or 4 at level 3), and a size of 0 ends the chain. False on a
// damaged chain.
bool ReadExtendedHeaders(const ByteSource& source, uint64_t at, uint64_t end, uint32_t size,
                         size_t sizeBytes, ExtendedNames& names) {
  std::string extended;
  while (size != 0) {
    if (size < 1 + sizeBytes || at + size > end || !source.ReadExact(at, size, extended))
      return false;
    const std::string_view data = std::string_view(extended).substr(1, size - 1 - sizeBytes);
    const uint8_t type = static_cast<uint8_t>(extended[0]);
    if (type == kExtendedFileName) names.fileName = std::string(data);
    if (type == kExtendedFolderName) names.folder = std::string(data);
    at += size;
    size = sizeBytes == 2 ? LittleEndian16(extended, size - 2) : LittleEndian32(extended, size - 4);
  }
  return true;
}

std::string JoinFolderAndName(std::string folder, const std::string& name) {
  std::replace(folder.begin(), folder.end(), kFolderSeparator, '/');
  if (folder.empty()) return name;
  if (name.empty()) {
    if (folder.back() == '/') folder.pop_back();
    return folder;
  }
  if (folder.back() != '/') folder += '/';
  return folder + name;
}

struct Entry {
  std::optional<std::string> name;  // none for an entry that names nothing
  uint64_t size = 0;                // unpacked bytes
  uint64_t next = 0;
};

std::optional<Entry> ReadLevel01(const ByteSource& source, uint64_t at, uint8_t level) {
  std::string header;
  std::string headerSizeField;
  if (!source.ReadExact(at, 1, headerSizeField)) return std::nullopt;
  const size_t headerSize = static_cast<uint8_t>(headerSizeField[0]) + size_t{2};
  if (!source.ReadExact(at, headerSize, header) || headerSize <= kLevel01NameOffset)
    return std::nullopt;
  const size_t nameSize = static_cast<uint8_t>(header[21]);
  if (kLevel01NameOffset + nameSize > headerSize) return std::nullopt;
  Entry entry;
  const std::string baseName = header.substr(kLevel01NameOffset, nameSize);
  const uint32_t compressedSize = LittleEndian32(header, 7);
  entry.size = LittleEndian32(header, kOriginalSizeAt);
  entry.next = at + headerSize + compressedSize;
  if (level == 0) {
    entry.name = DecodeFileText(baseName);
    return entry;
  }
  // Level 1: after the name come the CRC, the OS byte and the size of the first extended
  // header; the extended headers follow the base header and count in the compressed size.
  const size_t firstSizeAt = kLevel01NameOffset + nameSize + 3;
  if (firstSizeAt + 2 > headerSize) return std::nullopt;
  const uint16_t firstSize = LittleEndian16(header, firstSizeAt);
  ExtendedNames names;
  if (!ReadExtendedHeaders(source, at + headerSize, entry.next, firstSize, 2, names))
    return std::nullopt;
  entry.name = DecodeFileText(JoinFolderAndName(names.folder, names.fileName.value_or(baseName)));
  return entry;
}

std::optional<Entry> ReadLevel2Or3(const ByteSource& source, uint64_t at, uint8_t level) {
  std::string fixed;
  const size_t fixedSize = level == 2 ? kLevel2FixedSize : kLevel3FixedSize;
  if (!source.ReadExact(at, fixedSize, fixed)) return std::nullopt;
  uint32_t headerSize, firstSize;
  if (level == 2) {
    headerSize = LittleEndian16(fixed, 0);
    firstSize = LittleEndian16(fixed, 24);
  } else {
    if (LittleEndian16(fixed, 0) != kLevel3WordSize) return std::nullopt;
    headerSize = LittleEndian32(fixed, 24);
    firstSize = LittleEndian32(fixed, 28);
  }
  if (headerSize < fixedSize || headerSize > kLevel3MaxHeaderSize) return std::nullopt;
  std::string header;
  if (!source.ReadExact(at, headerSize, header)) return std::nullopt;
  ExtendedNames names;
  if (!ReadExtendedHeaders(MemoryByteSource(header), fixedSize, headerSize, firstSize,
                           level == 2 ? 2 : 4, names))
    return std::nullopt;
  Entry entry;
  // A folder entry carries only a folder name.
  if (names.fileName || !names.folder.empty())
    entry.name = DecodeFileText(JoinFolderAndName(names.folder, names.fileName.value_or("")));
  entry.size = LittleEndian32(fixed, kOriginalSizeAt);
  entry.next = at + headerSize + LittleEndian32(fixed, 7);
  return entry;
}

}  // namespace

std::vector<std::string> ListLzhNames(const ByteSource& source) {
  std::vector<std::string> names;
  for (ListedMember& member : ListLzhMembers(source)) names.push_back(std::move(member.name));
  return names;
}

std::vector<ListedMember> ListLzhMembers(const ByteSource& source) {
  std::vector<ListedMember> members;
  const uint64_t size = source.Size();
  uint64_t at = 0;
  std::string common;
  // The archive ends with a zero byte, which is too short to be read as a header.
  while (at + 1 < size && members.size() < kMaxArchiveNames) {
    if (!source.ReadExact(at, kCommonFieldsSize, common)) break;
    if (common[2] != '-' || common[6] != '-') break;  // not a method name: end or damage
    const uint8_t level = static_cast<uint8_t>(common[20]);
    std::optional<Entry> entry;
    if (level <= 1)
      entry = ReadLevel01(source, at, level);
    else if (level <= 3)
      entry = ReadLevel2Or3(source, at, level);
    if (!entry) break;
    if (entry->name) {
      ListedMember member;
      member.name = std::move(*entry->name);
      member.size = entry->size;
      member.file = std::string_view(common).substr(2, kFolderMethod.size()) != kFolderMethod;
      members.push_back(std::move(member));
    }
    at = entry->next;
  }
  return members;
}

}  // namespace zd
