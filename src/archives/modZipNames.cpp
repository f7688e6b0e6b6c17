/*
 * Lists ZIP members and finds members whose stored bytes overlap. The main path finds the end
 * record from the back of the file, takes the Zip64 values when the 32-bit fields overflowed, and
 * walks the central directory. When that fails or stops early, a walk of the local headers from
 * the front is tried, the longer list wins, and the listing is marked damaged.
 * ZipMembersSharingData reuses the directory walk to compute each member's byte span and report
 * the spans that overlap.
 */
#include "archives/modZipNames.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "shell/TextEncoding.h"

namespace zd {

namespace {

constexpr std::string_view kLocalHeaderSignature{"PK\x03\x04", 4};
constexpr std::string_view kCentralHeaderSignature{"PK\x01\x02", 4};
constexpr std::string_view kEndOfDirectorySignature{"PK\x05\x06", 4};
constexpr std::string_view kZip64LocatorSignature{"PK\x06\x07", 4};
constexpr std::string_view kZip64EndSignature{"PK\x06\x06", 4};

constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndOfDirectorySize = 22;
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kZip64EndSize = 56;
constexpr size_t kMaxCommentSize = 0xFFFF;
// The local-header walk looks for its first header within this many leading bytes.
constexpr size_t kPrefixSearchSize = 255;

struct CentralDirectory {
  uint64_t offset = 0;  // as stored
  uint64_t size = 0;
  uint64_t end = 0;  // where the directory ends in this file: the (Zip64) end record
};

// Finds the end-of-central-directory record from the back of the file, and the Zip64 record
// that replaces its fields when they overflowed.
std::optional<CentralDirectory> FindCentralDirectory(const ByteSource& source) {
  const uint64_t size = source.Size();
  if (size < kEndOfDirectorySize) return std::nullopt;
  // The end record is 22 bytes and may be followed by a comment of up to 65535 bytes, so only that
  // much of the tail needs searching.
  const uint64_t tailSize = std::min<uint64_t>(size, kEndOfDirectorySize + kMaxCommentSize);
  std::string tail;
  if (!source.ReadExact(size - tailSize, static_cast<size_t>(tailSize), tail)) return std::nullopt;
  // Candidates are tried from the back, and the first whose comment length fits within the tail
  // wins. For a 22-byte tail only position 0 is checked.
  for (size_t at = tail.size() - kEndOfDirectorySize + 1; at-- > 0;) {
    if (tail.compare(at, 4, kEndOfDirectorySignature) != 0) continue;
    const uint16_t commentSize = LittleEndian16(tail, at + 20);
    if (at + kEndOfDirectorySize + commentSize > tail.size()) continue;
    CentralDirectory directory;
    directory.size = LittleEndian32(tail, at + 12);
    directory.offset = LittleEndian32(tail, at + 16);
    directory.end = size - tailSize + at;
    // A field at its maximum (0xFFFFFFFF, or 0xFFFF for the entry count) means the real value is
    // in the Zip64 end record. That record is found through the 20-byte locator just before the
    // end record.
    const bool overflowed = directory.size == 0xFFFFFFFF || directory.offset == 0xFFFFFFFF ||
                            LittleEndian16(tail, at + 10) == 0xFFFF;
    std::string locator, zip64End;
    if (overflowed && directory.end >= kZip64LocatorSize &&
        source.ReadExact(directory.end - kZip64LocatorSize, kZip64LocatorSize, locator) &&
        locator.compare(0, 4, kZip64LocatorSignature) == 0) {
      const uint64_t zip64EndOffset = LittleEndian64(locator, 8);
      if (source.ReadExact(zip64EndOffset, kZip64EndSize, zip64End) &&
          zip64End.compare(0, 4, kZip64EndSignature) == 0) {
        directory.size = LittleEndian64(zip64End, 40);
        directory.offset = LittleEndian64(zip64End, 48);
        directory.end = zip64EndOffset;
      }
    }
    // When the Zip64 records are missing or unreadable, the 32-bit values are returned as they
    // are.
    return directory;
  }
  return std::nullopt;
}

bool HasSignatureAt(const ByteSource& source, uint64_t offset, std::string_view signature) {
  std::string bytes;
  return source.ReadExact(offset, signature.size(), bytes) && bytes == signature;
}

struct DirectoryEntry {
  std::string name;
  uint64_t localHeader = 0;  // where its local header is in this file
  uint64_t compressedSize = 0;
};

struct DirectoryWalk {
  std::vector<DirectoryEntry> entries;
  bool complete = false;  // every entry up to the directory's end was read
};

// Replaces the 32-bit fields that overflowed with those of the Zip64 extra field, which holds
// only the overflowed ones, in this order.
void ReadZip64Fields(std::string_view extra, uint32_t uncompressed, DirectoryEntry& entry) {
  constexpr uint32_t kOverflow = 0xFFFFFFFF;
  for (size_t at = 0; at + 4 <= extra.size();) {
    const uint16_t id = LittleEndian16(extra, at);
    const size_t size = LittleEndian16(extra, at + 2);
    // A block whose stated size runs past the extra field is cut to the bytes that are there. at
    // still moves by the stated size, which ends the loop.
    const std::string_view fields = extra.substr(at + 4, std::min(size, extra.size() - at - 4));
    at += 4 + size;
    if (id != 0x0001) continue;
    size_t field = 0;
    // Each overflowed field takes 8 bytes. The uncompressed size is read only to step past it. A
    // field missing from a short block still advances the position and leaves that value
    // unchanged.
    auto next = [&](uint64_t& value) {
      if (field + 8 <= fields.size()) value = LittleEndian64(fields, field);
      field += 8;
    };
    uint64_t ignored = 0;
    if (uncompressed == kOverflow) next(ignored);
    if (entry.compressedSize == kOverflow) next(entry.compressedSize);
    if (entry.localHeader == kOverflow) next(entry.localHeader);
    return;
  }
}

DirectoryWalk WalkCentralDirectory(const ByteSource& source, const CentralDirectory& directory,
                                   size_t maxEntries) {
  DirectoryWalk walk;
  // A stub put in front of a finished archive leaves the stored offsets short by its length;
  // the directory then still ends right before the end record.
  uint64_t start = directory.offset;
  // Example: the stored offset is 5000, but a 1000-byte stub puts the directory at 6000. start
  // becomes 6000 and a shift of 1000 is added to every local-header offset.
  if (!HasSignatureAt(source, start, kCentralHeaderSignature) && directory.size <= directory.end)
    start = directory.end - directory.size;
  const uint64_t shift = start - directory.offset;
  uint64_t at = start;
  std::string header, name, extra;
  while (walk.entries.size() < maxEntries) {
    if (!source.ReadExact(at, kCentralHeaderSize, header) ||
        header.compare(0, 4, kCentralHeaderSignature) != 0)
      break;
    const uint16_t nameSize = LittleEndian16(header, 28);
    const uint16_t extraSize = LittleEndian16(header, 30);
    if (!source.ReadExact(at + kCentralHeaderSize, nameSize, name)) break;
    DirectoryEntry entry;
    entry.name = DecodeFileText(name);
    entry.compressedSize = LittleEndian32(header, 20);
    entry.localHeader = LittleEndian32(header, 42);
    if (source.ReadExact(at + kCentralHeaderSize + nameSize, extraSize, extra))
      ReadZip64Fields(extra, LittleEndian32(header, 24), entry);
    entry.localHeader += shift;
    walk.entries.push_back(std::move(entry));
    // The next entry follows the 46 fixed bytes, the name, the extra field and the comment.
    at += kCentralHeaderSize + nameSize + extraSize + LittleEndian16(header, 32);
  }
  // The walk counts as complete only if it hit the cap or landed exactly on the directory's stated
  // end. A bad signature partway through leaves it incomplete.
  walk.complete = walk.entries.size() >= maxEntries || at == start + directory.size;
  return walk;
}

std::optional<uint64_t> FindFirstLocalHeader(const ByteSource& source) {
  std::string prefix;
  prefix.resize(kPrefixSearchSize);
  // Read may return fewer than 255 bytes for a short file, and the search covers only what came
  // back.
  prefix.resize(source.Read(0, prefix.data(), prefix.size()));
  const size_t found = prefix.find(kLocalHeaderSignature);
  if (found == std::string::npos) return std::nullopt;
  return found;
}

// Each entry is skipped by its stored compressed size, so the walk ends after an entry whose
// sizes follow its data in a descriptor.
std::vector<std::string> WalkLocalHeaders(const ByteSource& source) {
  std::vector<std::string> names;
  const std::optional<uint64_t> first = FindFirstLocalHeader(source);
  if (!first) return names;
  uint64_t at = *first;
  std::string header, name;
  while (names.size() < kMaxArchiveNames) {
    if (!source.ReadExact(at, kLocalHeaderSize, header) ||
        header.compare(0, 4, kLocalHeaderSignature) != 0)
      break;
    const uint16_t nameSize = LittleEndian16(header, 26);
    if (!source.ReadExact(at + kLocalHeaderSize, nameSize, name)) break;
    names.push_back(DecodeFileText(name));
    // Example: a header at 0 with a 5-byte name, no extra field and 100 compressed bytes puts the
    // next header at 30 + 5 + 100 = 135.
    at += kLocalHeaderSize + nameSize + LittleEndian16(header, 28) + LittleEndian32(header, 18);
  }
  return names;
}

}  // namespace

ZipListing ReadZipListing(const ByteSource& source) {
  ZipListing listing;
  DirectoryWalk fromDirectory;
  if (const std::optional<CentralDirectory> directory = FindCentralDirectory(source)) {
    fromDirectory = WalkCentralDirectory(source, *directory, kMaxArchiveNames);
    for (DirectoryEntry& entry : fromDirectory.entries)
      listing.names.push_back(std::move(entry.name));
    // A complete directory walk is used as it is. Only a missing or incomplete directory falls
    // through to the local headers.
    if (fromDirectory.complete) return listing;
  }
  listing.damaged = true;
  std::vector<std::string> fromLocalHeaders = WalkLocalHeaders(source);
  // The local walk replaces the directory names only when it found more of them.
  if (fromLocalHeaders.size() > listing.names.size()) listing.names = std::move(fromLocalHeaders);
  return listing;
}

std::vector<std::string> ListZipNames(const ByteSource& source) {
  return ReadZipListing(source).names;
}

std::vector<std::string> ZipMembersSharingData(const ByteSource& source) {
  const std::optional<CentralDirectory> directory = FindCentralDirectory(source);
  if (!directory) return {};
  // Here the walk has no cap and must be complete, so a damaged directory reports no sharing at
  // all.
  const DirectoryWalk walk = WalkCentralDirectory(source, *directory, SIZE_MAX);
  if (!walk.complete) return {};
  // Each member's bytes: from its local header to the end of its data.
  struct Span {
    uint64_t start, end;
    size_t entry;
  };
  std::vector<Span> spans;
  std::string header;
  for (size_t i = 0; i < walk.entries.size(); ++i) {
    const DirectoryEntry& entry = walk.entries[i];
    uint64_t dataStart = entry.localHeader + kLocalHeaderSize;
    if (source.ReadExact(entry.localHeader, kLocalHeaderSize, header) &&
        header.compare(0, 4, kLocalHeaderSignature) == 0)
      dataStart += LittleEndian16(header, 26) + LittleEndian16(header, 28);
    spans.push_back({entry.localHeader, dataStart + entry.compressedSize, i});
  }
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.start < b.start; });
  std::vector<bool> sharing(walk.entries.size(), false);
  const Span* reaching = nullptr;  // of the spans so far, the one that reaches furthest
  for (const Span& span : spans) {
    // Sweeping by start against the span that reaches furthest catches every overlap with an
    // earlier span. For A [0,100), B [50,80) and C [90,120), both B and C start before 100, so all
    // three are marked. Two directory entries that point at one local header always overlap.
    if (reaching && span.start < reaching->end)
      sharing[span.entry] = sharing[reaching->entry] = true;
    if (!reaching || span.end > reaching->end) reaching = &span;
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < walk.entries.size(); ++i)
    if (sharing[i]) names.push_back(walk.entries[i].name);
  return names;
}

}  // namespace zd
