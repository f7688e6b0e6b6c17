#include "browser/RomChecksums.h"

#include <algorithm>
#include <bit>

#include "browser/RomFile.h"

namespace zd {
namespace {

constexpr int64_t kSnesCopierHeader = 512;
constexpr int64_t kSnesBank = 0x8000;
constexpr int64_t kGenesisSumStart = 0x200;
constexpr int64_t kGenesisBlock = 0x4000;  // within one smd block, as ReadGenesisBytes needs
constexpr int64_t kGameboyGlobalChecksum = 0x14E;

uint32_t ByteSum(const std::string& bytes, size_t first, size_t count) {
  const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data()) + first;
  uint32_t sum = 0;
  for (size_t at = 0; at < count; ++at) sum += byte[at];
  return sum;
}

// The sum of `count` bytes from `first` as the console sees them over `span` bytes (a power of
// two at least `count`): the largest power of two in front once, the rest mirrored the same way
// up to the next power of two, and that block repeated over the span.
uint32_t MirroredSum(const std::string& bytes, size_t first, size_t count, size_t span) {
  if (count == 0) return 0;
  const size_t head = std::bit_floor(count);
  if (head == count) return ByteSum(bytes, first, count) * static_cast<uint32_t>(span / count);
  const size_t block = std::bit_ceil(count);
  const uint32_t once =
      ByteSum(bytes, first, head) + MirroredSum(bytes, first + head, count - head, block - head);
  return once * static_cast<uint32_t>(span / block);
}

}  // namespace

std::string ChecksumStatusText(ChecksumStatus status) {
  switch (status) {
    case ChecksumStatus::kMatches:
      return "matches the data";
    case ChecksumStatus::kDiffers:
      return "does not match the data";
    case ChecksumStatus::kNotChecked:
      break;
  }
  return "not checked (file larger than 32 MiB)";
}

uint16_t SnesImageSum(const std::string& image) {
  if (image.empty()) return 0;
  return static_cast<uint16_t>(MirroredSum(image, 0, image.size(), std::bit_ceil(image.size())));
}

ChecksumStatus SnesChecksumStatus(const RomFile& file, uint16_t stored) {
  if (file.Size() > kChecksumSizeLimit) return ChecksumStatus::kNotChecked;
  const int64_t skip = file.Size() % kSnesBank == kSnesCopierHeader ? kSnesCopierHeader : 0;
  return StatusOf(SnesImageSum(file.ReadInside(skip, file.Size() - skip)) == stored);
}

uint16_t GenesisRomSum(const RomFile& file, GenesisLayout layout) {
  const int64_t romSize =
      layout == GenesisLayout::kSmd ? std::max<int64_t>(file.Size() - 512, 0) : file.Size();
  uint32_t sum = 0;
  int64_t end = 0;
  for (int64_t block = kGenesisSumStart; block < romSize; block = end) {
    // Pieces start at even addresses and stay inside one 16 KB block of the rom.
    end = std::min(romSize, (block / kGenesisBlock + 1) * kGenesisBlock);
    const std::string bytes = ReadGenesisBytes(file, layout, block, end - block);
    const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t pairs = bytes.size() / 2;
    for (size_t pair = 0; pair < pairs; ++pair)
      sum += static_cast<uint32_t>(byte[2 * pair] << 8 | byte[2 * pair + 1]);
    if (bytes.size() % 2) sum += static_cast<uint32_t>(byte[bytes.size() - 1] << 8);
  }
  return static_cast<uint16_t>(sum);
}

ChecksumStatus GenesisChecksumStatus(const RomFile& file, GenesisLayout layout, uint16_t stored) {
  if (file.Size() > kChecksumSizeLimit) return ChecksumStatus::kNotChecked;
  return StatusOf(GenesisRomSum(file, layout) == stored);
}

uint8_t GameboyHeaderCheck(const std::string& titleToVersion) {
  uint8_t check = 0;
  for (char byte : titleToVersion)
    check = static_cast<uint8_t>(check - static_cast<uint8_t>(byte) - 1);
  return check;
}

ChecksumStatus GameboyGlobalChecksumStatus(const RomFile& file, uint16_t stored) {
  if (file.Size() > kChecksumSizeLimit) return ChecksumStatus::kNotChecked;
  const std::string image = file.ReadInside(0, file.Size());
  uint32_t sum = ByteSum(image, 0, image.size());
  for (int64_t at = kGameboyGlobalChecksum; at < kGameboyGlobalChecksum + 2; ++at)
    if (at < static_cast<int64_t>(image.size())) sum -= static_cast<uint8_t>(image[size_t(at)]);
  return StatusOf(static_cast<uint16_t>(sum) == stored);
}

}  // namespace zd
