/*
 * Reads the 32-byte header record at each candidate offset of a rom file and decides which one, if
 * any, to take. Parse splits a record into its fields, ChecksumPasses checks the stored checksum
 * pair, and FindSnesHeader walks the candidates in order and returns at the first decision it
 * reaches.
 */
#include "browser/SnesHeader.h"

#include "browser/RomFile.h"

namespace zd {
namespace {

// Little-endian: bytes 0x34 then 0x12 at `at` give 0x1234.
uint16_t Word(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                               (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

uint8_t Byte(const std::string& bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

}  // namespace

SnesHeaderRecord SnesHeaderRecord::Parse(const std::string& bytes) {
  SnesHeaderRecord record;
  record.title = bytes.substr(0, kSnesTitleLength);
  record.mapMode = Byte(bytes, 21);
  record.romType = Byte(bytes, 22);
  record.romSize = Byte(bytes, 23);
  record.sramSize = Byte(bytes, 24);
  record.country = Byte(bytes, 25);
  record.license = Byte(bytes, 26);
  record.version = Byte(bytes, 27);
  record.complement = Word(bytes, 28);
  record.checksum = Word(bytes, 30);
  return record;
}

bool SnesHeaderRecord::ChecksumPasses() const {
  // The two values must differ and their bits together must cover 0xFFFF: 0x1234 with 0xEDCB
  // passes, and 0xFFFF with 0xFFFF fails.
  return checksum != complement && (checksum | complement) == 0xFFFF;
}

SnesSearch FindSnesHeader(const RomFile& file, SnesTitleTest titleTest,
                          bool countryZeroTakesAnyTitle) {
  SnesSearch search;
  for (size_t candidate = 0; candidate < kSnesCandidateOffsets.size(); ++candidate) {
    search.offset = kSnesCandidateOffsets[candidate];
    search.record = SnesHeaderRecord::Parse(file.ReadAt(search.offset, kSnesRecordSize));
    const std::string& title = search.record.title;
    // The second-look candidate is judged by its title before the checksum, so a matching title
    // there is taken even when the checksum fails.
    if (candidate == kSnesSecondLookCandidate && titleTest(title.substr(0, 4))) {
      search.result = SnesSearchResult::kTaken;
      return search;
    }
    if (!search.record.ChecksumPasses()) continue;
    if (search.record.country == 0) {
      bool taken = countryZeroTakesAnyTitle || titleTest(title.substr(0, 1));
      search.result = taken ? SnesSearchResult::kTaken : SnesSearchResult::kRejected;
      return search;
    }
    if (titleTest(title.substr(0, 4))) {
      search.result = SnesSearchResult::kTaken;
      return search;
    }
  }
  // Reached only when no candidate decided; the record and offset left in `search` are those of
  // the last candidate read.
  search.result = SnesSearchResult::kNotFound;
  return search;
}

}  // namespace zd
