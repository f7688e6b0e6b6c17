/*
 * Lists the members of RAR archives by walking their block headers directly, without unpacking
 * anything. ListRarMembers chooses the RAR5 walk or the older walk by the leading signature, and
 * ListRarNames keeps only the names. Each walk stops at the end header, at an encryption marker,
 * at a header that does not fit, or after kMaxArchiveNames members, and returns whatever it listed
 * up to that point. DecodeRarUnicodeName unpacks the two-form names found in the older file
 * headers.
 */
#include "archives/modRarNames.h"

#include <optional>

#include "shell/TextEncoding.h"

namespace zd {

namespace {

constexpr std::string_view kRar4Signature{"Rar!\x1A\x07\x00", 7};
constexpr std::string_view kRar5Signature{"Rar!\x1A\x07\x01\x00", 8};

// RAR 1.5-4.x block types and flags.
constexpr uint8_t kRarMainHeader = 0x73;
constexpr uint8_t kRarFileHeader = 0x74;
constexpr uint8_t kRarEndOfArchive = 0x7B;
constexpr uint16_t kRarMainHeadersEncrypted = 0x0080;
constexpr uint16_t kRarFileEncrypted = 0x0004;
constexpr uint16_t kRarFileWindowBits = 0x00E0;  // all set: a folder
constexpr uint16_t kRarFileLargeSizes = 0x0100;
constexpr uint16_t kRarFileUnicodeName = 0x0200;
constexpr uint16_t kRarLongBlock = 0x8000;  // a 32-bit data size follows the block header
constexpr size_t kRarBlockHeaderSize = 7;
constexpr size_t kRarFileHeaderSize = 32;

// RAR5 header types and flags.
constexpr uint64_t kRar5FileHeader = 2;
constexpr uint64_t kRar5EncryptionHeader = 4;
constexpr uint64_t kRar5EndOfArchive = 5;
constexpr uint64_t kRar5HasExtraArea = 0x01;
constexpr uint64_t kRar5HasData = 0x02;
constexpr uint64_t kRar5FileHasTime = 0x02;
constexpr uint64_t kRar5FileHasCrc = 0x04;
constexpr uint64_t kRar5FileIsFolder = 0x01;
constexpr uint64_t kRar5MaxHeaderSize = 2 * 1024 * 1024;
constexpr size_t kRar5MaxVintSize = 10;

// The marker block at offset 0 is walked as an ordinary block (type 0x72, size 7).
std::vector<ListedMember> ListRar4Members(const ByteSource& source) {
  std::vector<ListedMember> names;
  const uint64_t size = source.Size();
  uint64_t at = 0;
  std::string header;
  // The loop first reads the 7-byte block header to learn its size (type at byte 2, flags at 3,
  // size at 5), then rereads the whole header into the same buffer. A size under 7 would make no
  // progress, so it ends the walk.
  while (at + 1 < size && names.size() < kMaxArchiveNames) {
    if (!source.ReadExact(at, kRarBlockHeaderSize, header)) break;
    const uint8_t type = static_cast<uint8_t>(header[2]);
    const uint16_t flags = LittleEndian16(header, 3);
    const uint16_t headerSize = LittleEndian16(header, 5);
    if (headerSize < kRarBlockHeaderSize || !source.ReadExact(at, headerSize, header)) break;
    uint64_t next = at + headerSize;
    if (type == kRarEndOfArchive) break;
    // Everything after an encrypted main header is unreadable without the password.
    if (type == kRarMainHeader && (flags & kRarMainHeadersEncrypted)) break;
    if (type == kRarFileHeader) {
      // The name follows 32 fixed bytes. When the large-size flag adds the high halves of the
      // packed size (byte 32) and the unpacked size (byte 36), it follows 40 bytes instead.
      size_t nameOffset = kRarFileHeaderSize;
      if (flags & kRarFileLargeSizes) nameOffset += 8;
      if (headerSize < nameOffset) break;
      uint64_t packedSize = LittleEndian32(header, 7);
      if (flags & kRarFileLargeSizes) packedSize |= uint64_t{LittleEndian32(header, 32)} << 32;
      const uint16_t nameSize = LittleEndian16(header, 26);
      if (nameOffset + nameSize > headerSize) break;
      const std::string_view field = std::string_view(header).substr(nameOffset, nameSize);
      ListedMember member;
      member.name =
          (flags & kRarFileUnicodeName) ? DecodeRarUnicodeName(field) : DecodeFileText(field);
      member.size = LittleEndian32(header, 11);
      if (flags & kRarFileLargeSizes) member.size |= uint64_t{LittleEndian32(header, 36)} << 32;
      // Only all three bits set (0xE0) marks a folder. The values 0x00 to 0xC0 mean a file.
      member.file = (flags & kRarFileWindowBits) != kRarFileWindowBits;
      member.encrypted = (flags & kRarFileEncrypted) != 0;
      names.push_back(std::move(member));
      // The member is kept even when its packed size runs past the end of the file. The walk just
      // cannot go on from there.
      if (packedSize > size) break;
      next += packedSize;
    } else if ((flags & kRarLongBlock) && headerSize >= kRarBlockHeaderSize + 4) {
      next += LittleEndian32(header, 7);
    }
    at = next;
  }
  return names;
}

// Reads RAR5's variable-length integer at `at` of `bytes` and moves `at` past it.
std::optional<uint64_t> ReadVint(std::string_view bytes, size_t& at) {
  // Example: the bytes 0x85 0x01 give 0x05 | 0x01 << 7 = 133. Running out of bytes, or ten bytes
  // that all have the high bit set, gives nullopt.
  uint64_t value = 0;
  for (size_t i = 0; i < kRar5MaxVintSize && at < bytes.size(); ++i) {
    const uint8_t byte = static_cast<uint8_t>(bytes[at++]);
    value |= uint64_t{byte & 0x7Fu} << (7 * i);
    if (!(byte & 0x80)) return value;
  }
  return std::nullopt;
}

// The member of a RAR5 file header held in `header` (the bytes after the size field), or
// nothing when the header is cut short.
std::optional<ListedMember> Rar5File(std::string_view header, size_t at) {
  // The fields come in this order: file flags, unpacked size, attributes (skipped), a 4-byte time
  // and a 4-byte CRC when flagged, compression info and host OS (both skipped), then the name
  // length and the name.
  const std::optional<uint64_t> fileFlags = ReadVint(header, at);
  if (!fileFlags) return std::nullopt;
  const std::optional<uint64_t> unpackedSize = ReadVint(header, at);
  if (!unpackedSize || !ReadVint(header, at)) return std::nullopt;
  if (*fileFlags & kRar5FileHasTime) at += 4;
  if (*fileFlags & kRar5FileHasCrc) at += 4;
  if (!ReadVint(header, at) || !ReadVint(header, at)) return std::nullopt;
  const std::optional<uint64_t> nameSize = ReadVint(header, at);
  // The fixed 4-byte skips can move at past the end of the header. It is checked first so that the
  // subtraction bounding the name cannot wrap.
  if (!nameSize || at > header.size() || *nameSize > header.size() - at) return std::nullopt;
  ListedMember member;
  member.name = DecodeFileText(header.substr(at, static_cast<size_t>(*nameSize)));
  member.size = *unpackedSize;
  member.file = !(*fileFlags & kRar5FileIsFolder);
  return member;
}

std::vector<ListedMember> ListRar5Members(const ByteSource& source) {
  std::vector<ListedMember> names;
  const uint64_t size = source.Size();
  uint64_t at = kRar5Signature.size();
  std::string sizeField, header;
  while (names.size() < kMaxArchiveNames) {
    // CRC32, then the header size as a variable-length integer.
    sizeField.resize(4 + kRar5MaxVintSize);
    sizeField.resize(source.Read(at, sizeField.data(), sizeField.size()));
    size_t fieldEnd = 4;
    const std::optional<uint64_t> headerSize = ReadVint(sizeField, fieldEnd);
    // A zero size, or one over 2 MiB, stops the walk. This bounds the buffer that a bad size field
    // could ask for.
    if (!headerSize || *headerSize == 0 || *headerSize > kRar5MaxHeaderSize) break;
    const uint64_t headerStart = at + fieldEnd;
    if (!source.ReadExact(headerStart, static_cast<size_t>(*headerSize), header)) break;
    size_t field = 0;
    const std::optional<uint64_t> type = ReadVint(header, field);
    const std::optional<uint64_t> flags = ReadVint(header, field);
    if (!type || !flags) break;
    if (*type == kRar5EncryptionHeader || *type == kRar5EndOfArchive) break;
    // The extra-area size is read only to move past it, so that Rar5File starts right after the
    // data size.
    if ((*flags & kRar5HasExtraArea) && !ReadVint(header, field)) break;
    uint64_t dataSize = 0;
    if (*flags & kRar5HasData) {
      const std::optional<uint64_t> stored = ReadVint(header, field);
      if (!stored) break;
      dataSize = *stored;
    }
    if (*type == kRar5FileHeader) {
      std::optional<ListedMember> member = Rar5File(header, field);
      if (!member) break;
      names.push_back(std::move(*member));
    }
    // Example: a header of size 30 starting at 20 with 1000 data bytes puts the next CRC at 20 +
    // 30 + 1000 = 1050.
    if (dataSize > size) break;
    at = headerStart + *headerSize + dataSize;
  }
  return names;
}

}  // namespace

std::string DecodeRarUnicodeName(std::string_view field) {
  // With no zero byte the whole field is decoded as text. With a zero byte and nothing after it,
  // only the code-page part is decoded.
  const size_t zero = field.find('\0');
  if (zero == std::string_view::npos) return DecodeFileText(field);
  const std::string_view ansi = field.substr(0, zero);
  const std::string_view packed = field.substr(zero + 1);
  if (packed.empty()) return DecodeFileText(ansi);
  const auto byteAt = [](std::string_view bytes, size_t i) {
    return static_cast<uint8_t>(bytes[i]);
  };
  // The packed form never yields more characters than the field has bytes.
  const size_t maxUnits = field.size();
  std::u16string units;
  size_t at = 0;
  // The first packed byte is the high byte shared by opcode 1 and by corrected runs. Each flags
  // byte after it holds four 2-bit opcodes, read from the top bits down.
  const char16_t highByte = static_cast<char16_t>(byteAt(packed, at++) << 8);
  uint8_t flags = 0;
  int flagBits = 0;
  while (at < packed.size() && units.size() < maxUnits) {
    if (flagBits == 0) {
      flags = byteAt(packed, at++);
      flagBits = 8;
    }
    // Opcode 0 is one byte as a unit with high byte 0. Opcode 1 is one byte under the shared high
    // byte: high 0x04 with byte 0x10 gives U+0410. Opcode 2 is a full unit, low byte first. Opcode
    // 3 is a run. An opcode whose bytes are cut short adds nothing.
    switch (flags >> 6) {
      case 0:
        if (at >= packed.size()) break;
        units += static_cast<char16_t>(byteAt(packed, at++));
        break;
      case 1:
        if (at >= packed.size()) break;
        units += static_cast<char16_t>(byteAt(packed, at++) | highByte);
        break;
      case 2:
        if (at + 1 >= packed.size()) break;
        units += static_cast<char16_t>(byteAt(packed, at) | byteAt(packed, at + 1) << 8);
        at += 2;
        break;
      case 3: {
        // A run copied from the code-page name, optionally shifted into the high byte's page.
        if (at >= packed.size()) break;
        const uint8_t runByte = byteAt(packed, at++);
        uint8_t correction = 0;
        const bool corrected = runByte & 0x80;
        if (corrected) {
          if (at >= packed.size()) break;
          correction = byteAt(packed, at++);
        }
        // A run is 2 to 129 units, copied from the field's bytes at the same positions as the
        // units being written. With a correction, the correction is added to each byte mod 256 and
        // the result takes the shared high byte.
        for (int run = (runByte & 0x7F) + 2; run > 0 && units.size() < maxUnits; --run) {
          const size_t position = units.size();
          const uint8_t source = position < field.size() ? byteAt(field, position) : 0;
          units += corrected ? static_cast<char16_t>(((source + correction) & 0xFF) | highByte)
                             : static_cast<char16_t>(source);
        }
        break;
      }
    }
    flags = static_cast<uint8_t>(flags << 2);
    flagBits -= 2;
  }
  // Only the units before the first zero unit make up the name.
  const size_t end = units.find(u'\0');
  if (end != std::u16string::npos) units.resize(end);
  return Utf16ToUtf8(units);
}

std::vector<ListedMember> ListRarMembers(const ByteSource& source) {
  std::string signature;
  // The RAR5 signature is tried first. A file that matches neither signature gives an empty list.
  if (source.ReadExact(0, kRar5Signature.size(), signature) && signature == kRar5Signature)
    return ListRar5Members(source);
  // Anything else named .rar would be walked as blocks of garbage and could yield made-up names.
  if (source.ReadExact(0, kRar4Signature.size(), signature) && signature == kRar4Signature)
    return ListRar4Members(source);
  return {};
}

std::vector<std::string> ListRarNames(const ByteSource& source) {
  std::vector<std::string> names;
  for (ListedMember& member : ListRarMembers(source)) names.push_back(std::move(member.name));
  return names;
}

}  // namespace zd
