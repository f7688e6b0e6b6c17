#pragma once
// The Super Nintendo internal header and the search for it. The name reader and the header
// page look for it the same way and differ only in how they judge a title.
#include <array>
#include <cstdint>
#include <string>

namespace zd {

class RomFile;

// Files shorter than this hold no header and are not searched.
inline constexpr int64_t kSnesMinimumSize = 32704;
inline constexpr int kSnesRecordSize = 32;
inline constexpr int kSnesTitleLength = 21;
// Low-mapped behind a 512-byte copier header, low-mapped, high-mapped behind a copier header,
// high-mapped, then the first two once more with a looser title test on the fifth.
inline constexpr std::array<int64_t, 6> kSnesCandidateOffsets = {0x81C0, 0x7FC0, 0x101C0,
                                                                 0xFFC0, 0x7FC0, 0x81C0};
inline constexpr size_t kSnesSecondLookCandidate = 4;

struct SnesHeaderRecord {
  std::string title;  // the 21 bytes as stored
  uint8_t mapMode = 0;
  uint8_t romType = 0;
  uint8_t romSize = 0;
  uint8_t sramSize = 0;
  uint8_t country = 0;
  uint8_t license = 0;
  uint8_t version = 0;
  uint16_t complement = 0;
  uint16_t checksum = 0;

  // From the 32 bytes of the record.
  static SnesHeaderRecord Parse(const std::string& bytes);
  // A checksum and its complement that are unequal and together fill all sixteen bits.
  bool ChecksumPasses() const;
};

enum class SnesSearchResult {
  kTaken,     // a candidate passed
  kRejected,  // a Japanese header passed the checksum but its title did not
  kNotFound,  // every candidate failed
};

struct SnesSearch {
  SnesHeaderRecord record;  // the header taken, else the last one read
  int64_t offset = 0;       // where in the file that record lies
  SnesSearchResult result = SnesSearchResult::kNotFound;
};

using SnesTitleTest = bool (*)(const std::string& text);

// Tries the candidates in order. `titleTest` judges the first four characters of a title;
// a header with country code 0 that passes the checksum ends the search: it is taken at
// once when `countryZeroTakesAnyTitle`, else only when `titleTest` passes its first character.
SnesSearch FindSnesHeader(const RomFile& file, SnesTitleTest titleTest,
                          bool countryZeroTakesAnyTitle);

}  // namespace zd
