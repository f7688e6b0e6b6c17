#pragma once
// Whether the checksums a rom header stores agree with the image they describe. Each console
// sums its image its own way; files above kChecksumSizeLimit are not read whole.
#include <cstdint>
#include <string>

#include "browser/GenesisLayout.h"

namespace zd {

class RomFile;

inline constexpr int64_t kChecksumSizeLimit = int64_t{32} * 1024 * 1024;

enum class ChecksumStatus { kMatches, kDiffers, kNotChecked };

// "matches the data", "does not match the data", "not checked (file larger than 32 MiB)".
std::string ChecksumStatusText(ChecksumStatus status);
inline ChecksumStatus StatusOf(bool matches) {
  return matches ? ChecksumStatus::kMatches : ChecksumStatus::kDiffers;
}

// The 16-bit sum of a Super Nintendo image (copier header left out). An image whose size is
// not a power of two is summed as the console sees it: the part beyond the largest power of
// two repeats until it fills the next one.
uint16_t SnesImageSum(const std::string& image);
// Compares `stored` with the sum of the file's image; a file of 512 bytes plus a multiple of
// 32 KiB starts with a copier header that is not summed.
ChecksumStatus SnesChecksumStatus(const RomFile& file, uint16_t stored);

// The 16-bit sum of the big-endian words from rom address 0x200 to the end, read through
// the file's layout.
uint16_t GenesisRomSum(const RomFile& file, GenesisLayout layout);
ChecksumStatus GenesisChecksumStatus(const RomFile& file, GenesisLayout layout, uint16_t stored);

// The boot rom's check over the header bytes 0x134 to 0x14C (`titleToVersion` holds those 25
// bytes).
uint8_t GameboyHeaderCheck(const std::string& titleToVersion);
// The 16-bit sum of every byte but the two of the global checksum at 0x14E.
ChecksumStatus GameboyGlobalChecksumStatus(const RomFile& file, uint16_t stored);

}  // namespace zd
