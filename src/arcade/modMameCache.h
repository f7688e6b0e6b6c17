#pragma once
// The Mame game list's cache, Db/Mame.zdCache: the short names and descriptions Mame printed,
// so that Mame is asked only when the cache cannot be read or Mame itself changed.
//
// Layout (little-endian): the 30-byte header at 0; at 80 the last index as 16 bits; the short
// names from 256, each a 16-bit length and its bytes; 255 zero bytes; the descriptions the same
// way. A list of more than 32,767 games stores 32,767 at 80 and its real last index as 32 bits
// at 82. The Mame program the list came from is noted at 86 (zero when unknown).
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/modMameListing.h"

namespace zd {

inline constexpr char kMameCacheHeader[] = "Zephyrdeck Mame data file v0.1";
inline constexpr size_t kMameCacheHeaderSize = 30;
inline constexpr size_t kMameCacheLastIndexOffset = 80;
inline constexpr size_t kMameCacheLongLastIndexOffset = 82;
inline constexpr size_t kMameCacheProgramOffset = 86;
inline constexpr size_t kMameCacheNamesOffset = 256;
inline constexpr size_t kMameCacheGap = 255;
// The largest last index the 16-bit field holds itself.
inline constexpr int32_t kMameCacheShortLastIndex = 32767;

// Which Mame program a list came from: a changed size or time means Mame was replaced.
struct MameProgramStamp {
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  uint64_t pathHash = 0;
  bool operator==(const MameProgramStamp&) const = default;
  bool Known() const { return size != 0 || modifiedNs != 0 || pathHash != 0; }
};
// The stamp of the program file; an unknown (zero) stamp when it cannot be read.
MameProgramStamp StampOfProgram(const std::string& program);

struct MameCache {
  MameGameList games;
  MameProgramStamp program;
};

std::string EncodeMameCache(const MameCache& cache);
// The same for a game list kept elsewhere, without a copy of it.
std::string EncodeMameCache(const MameGameList& games, const MameProgramStamp& program);
// Encodes the cache and replaces the file at `path` with it on the other core, while Mame
// mode's entry goes on (here, when no thread can be had); the future gives the write's
// failure. `games` must stay as they are until it is done.
std::future<void> WriteMameCacheAside(const std::string& path, const MameGameList& games,
                                      const MameProgramStamp& program);

enum class MameCacheProblem { None, TooShort, OtherVersion, Damaged };
struct MameCacheRead {
  MameCacheProblem problem = MameCacheProblem::None;
  MameCache cache;
};
// Reads the bytes of a cache. A header of another version is OtherVersion; a file shorter than
// the header is TooShort; counts or lengths that do not fit the file are Damaged. Nothing is
// sized from a count before the bytes it needs are known to be there.
MameCacheRead DecodeMameCache(std::string_view bytes);

}  // namespace zd
