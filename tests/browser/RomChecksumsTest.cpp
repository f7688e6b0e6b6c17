#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RomBuilders.h"
#include "TempDir.h"
#include "browser/RomChecksums.h"
#include "browser/RomFile.h"

namespace zd {
namespace {

using test::Put;

uint32_t PlainSum(const std::string& bytes, size_t first, size_t count) {
  uint32_t sum = 0;
  for (size_t at = first; at < first + count; ++at) sum += static_cast<uint8_t>(bytes[at]);
  return sum;
}

std::string Word(uint16_t value, bool bigEndian) {
  char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
  return bigEndian ? std::string{high, low} : std::string{low, high};
}

// Bytes that differ from place to place, so that a byte read from the wrong place or
// summed twice changes the result.
std::string Patterned(size_t size) {
  std::string bytes(size, '\0');
  for (size_t at = 0; at < size; ++at) bytes[at] = static_cast<char>((at * 7 + at / 251) & 0xFF);
  return bytes;
}

// A file larger than the limit, holey so it costs no disk.
std::string WriteHugeFile(const std::string& path, const std::string& start) {
  test::WriteFile(path, start);
  std::filesystem::resize_file(path, 33u << 20);
  return path;
}

// A Super Nintendo image with its header record stamped with the right checksum.
// `consoleSum` is how the console adds the image up (given per case, not computed by the code
// under test); the checksum and its complement always add 0x1FE to it, whatever their value.
struct SnesCase {
  const char* what;
  size_t imageSize;
  size_t copierHeader;
  size_t record;
  size_t mirroredTail;  // bytes beyond the largest power of two, counted twice
};

TEST(RomChecksums, SnesStatusAgreesWithTheConsolesSum) {
  test::TempDir dir;
  const SnesCase cases[] = {
      {"low mapped", 0x80000, 0, 0x7FC0, 0},
      {"high mapped", 0x100000, 0, 0xFFC0, 0},
      {"copier header", 0x80000, 512, 0x7FC0, 0},
      {"12 Mbit", 0x180000, 0, 0xFFC0, 0x80000},
  };
  for (const SnesCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string image = Patterned(c.imageSize);
    Put(image, c.record,
        SnesRecordBytes({.title = "SUM TEST", .complement = 0xFFFF, .checksum = 0}));
    const size_t head = c.imageSize - c.mirroredTail;
    const uint16_t sum =
        static_cast<uint16_t>(PlainSum(image, 0, head) + 2 * PlainSum(image, head, c.mirroredTail));
    EXPECT_EQ(SnesImageSum(image), sum);
    Put(image, c.record + 28, Word(static_cast<uint16_t>(~sum), false) + Word(sum, false));
    const std::string file = std::string(c.copierHeader, '\x55') + image;
    const std::string path = dir.File("s.sfc");
    test::WriteFile(path, file);
    EXPECT_EQ(SnesChecksumStatus(RomFile(path), sum), ChecksumStatus::kMatches);
    EXPECT_EQ(SnesChecksumStatus(RomFile(path), static_cast<uint16_t>(sum + 1)),
              ChecksumStatus::kDiffers);

    std::string flipped = file;
    flipped[flipped.size() - 3] ^= 0x10;
    test::WriteFile(path, flipped);
    EXPECT_EQ(SnesChecksumStatus(RomFile(path), sum), ChecksumStatus::kDiffers);
  }
  const std::string huge = WriteHugeFile(dir.File("huge.sfc"), "x");
  EXPECT_EQ(SnesChecksumStatus(RomFile(huge), 0), ChecksumStatus::kNotChecked);
}

TEST(RomChecksums, SnesSumRepeatsEveryTailUntilThePowerOfTwo) {
  // 1 MiB + 256 KiB + 128 KiB: the 256 KiB counts twice and the 128 KiB four times.
  std::string image(0x160000, '\0');
  image[0x10] = 1;
  image[0x100000] = 10;
  image[0x140000] = 100;
  EXPECT_EQ(SnesImageSum(image), 1 + 2 * 10 + 4 * 100);
  EXPECT_EQ(SnesImageSum(""), 0);
}

TEST(RomChecksums, GenesisSumIsTheSameThroughEveryLayout) {
  test::TempDir dir;
  std::string bin = test::GenesisBin("SUM", "SUM", 0x10000);
  Put(bin, 0x200, Patterned(0x10000 - 0x200));
  // Big-endian words from 0x200: a high byte added as a low one would change the sum.
  uint32_t sum = 0;
  for (size_t at = 0x200; at < bin.size(); at += 2)
    sum += static_cast<uint8_t>(bin[at]) * 256u + static_cast<uint8_t>(bin[at + 1]);
  const uint16_t expected = static_cast<uint16_t>(sum);
  struct Case {
    const char* name;
    std::string image;
    GenesisLayout layout;
  } cases[] = {
      {"g.bin", bin, GenesisLayout::kBin},
      {"g.smd", test::GenesisSmd(bin), GenesisLayout::kSmd},
      {"g.md", test::GenesisMd(bin), GenesisLayout::kMd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(c.name);
    test::WriteFile(path, c.image);
    EXPECT_EQ(GenesisRomSum(RomFile(path), c.layout), expected);
    EXPECT_EQ(GenesisChecksumStatus(RomFile(path), c.layout, expected), ChecksumStatus::kMatches);
    std::string flipped = c.image;
    flipped[flipped.size() - 1] ^= 1;
    test::WriteFile(path, flipped);
    EXPECT_EQ(GenesisChecksumStatus(RomFile(path), c.layout, expected), ChecksumStatus::kDiffers);
  }
  const std::string huge = WriteHugeFile(dir.File("huge.bin"), bin);
  EXPECT_EQ(GenesisChecksumStatus(RomFile(huge), GenesisLayout::kBin, expected),
            ChecksumStatus::kNotChecked);
}

TEST(RomChecksums, GameboyChecks) {
  test::TempDir dir;
  std::string image = Patterned(0x8000);
  // The boot rom's check: x = x - byte - 1 over 0x134 to 0x14C.
  uint8_t check = 0;
  for (size_t at = 0x134; at <= 0x14C; ++at) check = uint8_t(check - uint8_t(image[at]) - 1);
  EXPECT_EQ(GameboyHeaderCheck(image.substr(0x134, 25)), check);

  const uint16_t global =
      static_cast<uint16_t>(PlainSum(image, 0, 0x14E) + PlainSum(image, 0x150, 0x8000 - 0x150));
  const std::string path = dir.File("g.gb");
  test::WriteFile(path, image);
  EXPECT_EQ(GameboyGlobalChecksumStatus(RomFile(path), global), ChecksumStatus::kMatches);
  image[0x14E] ^= 0x40;  // the checksum's own bytes are not summed
  test::WriteFile(path, image);
  EXPECT_EQ(GameboyGlobalChecksumStatus(RomFile(path), global), ChecksumStatus::kMatches);
  image[0x7FFF] ^= 0x40;
  test::WriteFile(path, image);
  EXPECT_EQ(GameboyGlobalChecksumStatus(RomFile(path), global), ChecksumStatus::kDiffers);
  const std::string huge = WriteHugeFile(dir.File("huge.gb"), image);
  EXPECT_EQ(GameboyGlobalChecksumStatus(RomFile(huge), global), ChecksumStatus::kNotChecked);
}

}  // namespace
}  // namespace zd
