/*
 * Turns the Mame game list and a stamp of the Mame program into the cache file's bytes and back,
 * and writes those bytes in the background. EncodeMameCache sizes one zero-filled buffer up front.
 * It then fills in the header, the last index, the stamp, the names, the gap and the descriptions.
 * DecodeMameCache checks the header, checks the game count against the byte size, and records
 * where every text lies before building a list over a copy of the bytes. WriteMameCacheAside runs
 * that encoding and the file replace through RunAside, or inline when RunAside gives no future.
 */
#include "arcade/modMameCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "shell/RecordReader.h"
#include "shell/RunAside.h"
#include "shell/ShortCopy.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

uint64_t Fnv1a(std::string_view text) {
  // Each byte is xored in before the multiply, so the same path text always gives the same 64-bit
  // value, across runs too.
  uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

// A text as the cache keeps it: at most 65,535 bytes, cut at a character's start.
std::string_view StoredText(std::string_view text) {
  // The 16-bit length field caps a text: a 70,000-byte description keeps at most 65,535 bytes,
  // fewer when that limit falls inside a UTF-8 character.
  return text.size() > 0xFFFF ? CutUtf8(text, 0xFFFF) : text;
}

// Little-endian numbers and texts written in place; each gives the place after it.
inline char* PutUInt(char* at, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return at + bytes;
}

inline char* PutText(char* at, std::string_view text) {
  text = StoredText(text);
  // The length goes low byte first: a 300-byte text writes 0x2C then 0x01.
  at[0] = static_cast<char>(text.size() & 0xFF);
  at[1] = static_cast<char>(text.size() >> 8);
  at += 2;
  // memcpy copies the text whenever CopyShortText returns false.
  if (!text.empty() && !CopyShortText<false>(text.data(), text.size(), at))
    std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

uint64_t ReadUInt64(RecordReader& reader) {
  // The low half comes first, matching the little-endian order PutUInt writes.
  const uint64_t low = reader.ReadUInt32();
  const uint64_t high = reader.ReadUInt32();
  return low | (high << 32);
}

// Reads `count` texts' places; false when the file ends before them.
bool ReadTextPlaces(RecordReader& reader, size_t count,
                    std::vector<std::pair<size_t, size_t>>& places) {
  places.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // Each length is checked against the bytes left before it is read, so a cut or damaged file
    // ends with false instead of reading past its end.
    if (reader.Remaining() < 2) return false;
    const size_t length = reader.ReadUInt16();
    if (reader.Remaining() < length) return false;
    places.emplace_back(reader.Position(), length);
    reader.Skip(length);
  }
  return true;
}

}  // namespace

MameProgramStamp StampOfProgram(const std::string& program) {
  MameProgramStamp stamp;
  struct stat info {};
  // A missing path or file leaves every field zero, which Known() reports as unknown.
  if (program.empty() || ::stat(program.c_str(), &info) != 0) return stamp;
  stamp.size = static_cast<uint64_t>(info.st_size);
  // The modification time becomes nanoseconds, so a rewrite within the same second still changes
  // the stamp.
  stamp.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000LL +
                     static_cast<int64_t>(info.st_mtim.tv_nsec);
  stamp.pathHash = Fnv1a(program);
  return stamp;
}

std::string EncodeMameCache(const MameCache& cache) {
  return EncodeMameCache(cache.games, cache.program);
}

std::string EncodeMameCache(const MameGameList& games, const MameProgramStamp& program) {
  // An empty list gives -1.
  const int32_t lastIndex = static_cast<int32_t>(games.size()) - 1;
  // Made once at its size, zero where no field is: the header's room and the gap between the
  // lists.
  size_t total = kMameCacheNamesOffset + kMameCacheGap;
  for (const MameGameView game : games)
    total += 4 + StoredText(game.name).size() + StoredText(game.description).size();
  std::string bytes(total, '\0');
  char* const start = bytes.data();
  std::memcpy(start, kMameCacheHeader, kMameCacheHeaderSize);
  // For 40,000 games the last index 39,999 is too large: 32,767 goes at 80 and 39,999 at 82. For
  // 100 games, 99 goes at 80 and 0 at 82.
  PutUInt(start + kMameCacheLastIndexOffset,
          static_cast<uint16_t>(std::min(lastIndex, kMameCacheShortLastIndex)), 2);
  PutUInt(start + kMameCacheLongLastIndexOffset,
          static_cast<uint32_t>(lastIndex > kMameCacheShortLastIndex ? lastIndex : 0), 4);
  char* at = PutUInt(start + kMameCacheProgramOffset, program.size, 8);
  at = PutUInt(at, static_cast<uint64_t>(program.modifiedNs), 8);
  PutUInt(at, program.pathHash, 8);
  at = start + kMameCacheNamesOffset;
  for (const MameGameView game : games) at = PutText(at, game.name);
  // The gap is only skipped; its bytes are still the zeros the buffer was made with.
  at += kMameCacheGap;
  for (const MameGameView game : games) at = PutText(at, game.description);
  return bytes;
}

MameCacheRead DecodeMameCache(std::string_view bytes) {
  MameCacheRead result;
  if (bytes.size() < kMameCacheHeaderSize) {
    result.problem = MameCacheProblem::TooShort;
    return result;
  }
  if (bytes.substr(0, kMameCacheHeaderSize) != kMameCacheHeader) {
    result.problem = MameCacheProblem::OtherVersion;
    return result;
  }
  result.problem = MameCacheProblem::Damaged;
  // Below this size the index and stamp fields are not all present.
  if (bytes.size() < kMameCacheNamesOffset) return result;
  try {
    RecordReader reader{std::string(bytes)};
    int32_t lastIndex = reader.Int16At(kMameCacheLastIndexOffset);
    if (lastIndex == kMameCacheShortLastIndex) {
      const int32_t longIndex = reader.Int32At(kMameCacheLongLastIndexOffset);
      // A stored 0 here means the list really ends at index 32,767, which is exactly 32,768 games.
      if (longIndex != 0) lastIndex = longIndex;
    }
    // The largest int32 is refused because adding one to it would overflow.
    if (lastIndex < -1 || lastIndex == std::numeric_limits<int32_t>::max()) return result;
    const size_t count = static_cast<size_t>(lastIndex + 1);
    // Every text takes at least its two length bytes, and the gap lies between the two lists.
    const size_t available = bytes.size() - kMameCacheNamesOffset;
    // Every game needs at least four bytes, two length bytes for each text. With 1,255 bytes after
    // offset 256, the 255-byte gap leaves 1,000, so at most 250 games fit.
    if (count > 0 && (available < kMameCacheGap || count > (available - kMameCacheGap) / 4))
      return result;
    reader.Seek(kMameCacheProgramOffset);
    result.cache.program.size = ReadUInt64(reader);
    result.cache.program.modifiedNs = static_cast<int64_t>(ReadUInt64(reader));
    result.cache.program.pathHash = ReadUInt64(reader);
    reader.Seek(kMameCacheNamesOffset);
    std::vector<std::pair<size_t, size_t>> names;
    std::vector<std::pair<size_t, size_t>> descriptions;
    if (!ReadTextPlaces(reader, count, names)) return result;
    if (reader.Remaining() < kMameCacheGap) return result;
    reader.SkipGap(kMameCacheGap);
    if (!ReadTextPlaces(reader, count, descriptions)) return result;
    // The texts are read in a copy of the file; bytes written on Windows are Windows-1252, and
    // are added in UTF-8 after it. Mame's own are UTF-8 and stay as they are.
    MameGameList games{std::string(bytes)};
    games.Reserve(count);
    for (size_t i = 0; i < count; ++i) {
      const auto [nameAt, nameSize] = names[i];
      const auto [descriptionAt, descriptionSize] = descriptions[i];
      const std::string_view name = bytes.substr(nameAt, nameSize);
      const std::string_view description = bytes.substr(descriptionAt, descriptionSize);
      // Valid UTF-8 is read where it lies; other text is decoded and appended to the block's end.
      if (IsValidUtf8(name) && IsValidUtf8(description))
        games.AddInBlock(nameAt, nameSize, descriptionAt, descriptionSize);
      else
        games.Add(DecodeFileText(name), DecodeFileText(description));
    }
    result.cache.games = std::move(games);
  } catch (const ZdError&) {
    // A list cut short by an error is dropped, so a Damaged result carries no games. The problem
    // was already set to Damaged above.
    result.cache.games.Clear();
    return result;
  }
  result.problem = MameCacheProblem::None;
  return result;
}

std::future<void> WriteMameCacheAside(const std::string& path, const MameGameList& games,
                                      const MameProgramStamp& program) {
  // `games` is captured by reference, which is why the caller must keep it unchanged until the
  // future completes; `path` and `program` are copied.
  const auto write = [path, &games, program] {
    ReplaceFileAtomically(path, EncodeMameCache(games, program));
  };
  std::future<void> written = RunAside(write);
  // An invalid future means RunAside started nothing. The write then runs here, and a ready future
  // carries its result or its exception.
  if (written.valid()) return written;
  std::promise<void> done;
  try {
    write();
    done.set_value();
  } catch (...) {
    done.set_exception(std::current_exception());
  }
  return done.get_future();
}

}  // namespace zd
