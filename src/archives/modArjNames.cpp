#include "archives/modArjNames.h"

#include <optional>

#include "shell/TextEncoding.h"

namespace zd {

namespace {

constexpr uint16_t kArjHeaderId = 0xEA60;
constexpr size_t kArjMaxBasicHeaderSize = 2600;
// The fixed fields of a basic header, counted by its "first header size" byte; newer versions
// add fields after them, and the name follows whatever is there.
constexpr size_t kArjMinFirstHeaderSize = 30;
constexpr size_t kArjIdAndSizeBytes = 4;
constexpr size_t kArjCrcBytes = 4;
constexpr size_t kArjExtendedSizeBytes = 2;
// Fields of a basic header, counted from its id.
constexpr size_t kArjFlagsAt = 8;
constexpr size_t kArjFileTypeAt = 10;
constexpr size_t kArjCompressedSizeAt = 16;
constexpr size_t kArjOriginalSizeAt = 20;
constexpr uint8_t kArjGarbledFlag = 0x01;
constexpr uint8_t kArjBinaryFile = 0;
constexpr uint8_t kArjTextFile = 1;

// Skips the extended headers after a basic header (each a 16-bit size, the data and a CRC,
// ended by a size of 0) and returns where the entry's data begins.
std::optional<uint64_t> SkipExtendedHeaders(const ByteSource& source, uint64_t at) {
  std::string sizeField;
  while (true) {
    if (!source.ReadExact(at, kArjExtendedSizeBytes, sizeField)) return std::nullopt;
    const uint16_t size = LittleEndian16(sizeField, 0);
    at += kArjExtendedSizeBytes;
    if (size == 0) return at;
    at += size + kArjCrcBytes;
  }
}

struct BasicHeader {
  std::string bytes;  // id, size and the basic header itself
  uint64_t dataStart = 0;
};

// Reads the header at `at`; nothing at the end-of-archive header or at anything that is not
// a sound header.
std::optional<BasicHeader> ReadBasicHeader(const ByteSource& source, uint64_t at) {
  BasicHeader header;
  if (!source.ReadExact(at, kArjIdAndSizeBytes, header.bytes)) return std::nullopt;
  if (LittleEndian16(header.bytes, 0) != kArjHeaderId) return std::nullopt;
  const uint16_t basicSize = LittleEndian16(header.bytes, 2);
  if (basicSize == 0 || basicSize > kArjMaxBasicHeaderSize) return std::nullopt;
  if (!source.ReadExact(at, kArjIdAndSizeBytes + basicSize, header.bytes)) return std::nullopt;
  const std::optional<uint64_t> dataStart =
      SkipExtendedHeaders(source, at + kArjIdAndSizeBytes + basicSize + kArjCrcBytes);
  if (!dataStart) return std::nullopt;
  header.dataStart = *dataStart;
  return header;
}

}  // namespace

std::vector<std::string> ListArjNames(const ByteSource& source) {
  std::vector<std::string> names;
  for (ListedMember& member : ListArjMembers(source)) names.push_back(std::move(member.name));
  return names;
}

std::vector<ListedMember> ListArjMembers(const ByteSource& source) {
  std::vector<ListedMember> members;
  const uint64_t size = source.Size();
  const std::optional<BasicHeader> main = ReadBasicHeader(source, 0);
  if (!main) return members;
  uint64_t at = main->dataStart;
  while (at + 1 < size && members.size() < kMaxArchiveNames) {
    const std::optional<BasicHeader> header = ReadBasicHeader(source, at);
    if (!header) break;
    const std::string& bytes = header->bytes;
    const size_t firstHeaderSize = static_cast<uint8_t>(bytes[kArjIdAndSizeBytes]);
    const size_t nameStart = kArjIdAndSizeBytes + firstHeaderSize;
    if (firstHeaderSize < kArjMinFirstHeaderSize || nameStart >= bytes.size()) break;
    const size_t nameEnd = bytes.find('\0', nameStart);
    if (nameEnd == std::string::npos) break;
    const uint64_t next = header->dataStart + LittleEndian32(bytes, kArjCompressedSizeAt);
    if (next + 1 >= size) break;
    ListedMember member;
    member.name = DecodeFileText(std::string_view(bytes).substr(nameStart, nameEnd - nameStart));
    member.size = LittleEndian32(bytes, kArjOriginalSizeAt);
    const uint8_t type = static_cast<uint8_t>(bytes[kArjFileTypeAt]);
    member.file = type == kArjBinaryFile || type == kArjTextFile;
    member.encrypted = (static_cast<uint8_t>(bytes[kArjFlagsAt]) & kArjGarbledFlag) != 0;
    members.push_back(std::move(member));
    at = next;
  }
  return members;
}

}  // namespace zd
