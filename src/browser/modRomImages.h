#pragma once
// Rom images built in code with the headers the name readers look for: the demo folder's
// roms, and fixtures for tests and benchmarks.
#include <cstdint>
#include <string>

namespace zd {

// Puts `bytes` into `image` at `offset`, growing the image with zero bytes as needed.
void PutBytesAt(std::string& image, size_t offset, const std::string& bytes);
// `text` padded with `fill` (or cut) to `length` bytes.
std::string PadText(const std::string& text, size_t length, char fill = ' ');

struct SnesRecord {
  std::string title;  // padded with spaces to 21 bytes
  uint8_t mapMode = 0x20;
  uint8_t romType = 0x02;
  uint8_t romSize = 0x09;
  uint8_t sramSize = 0x03;
  uint8_t country = 0x01;
  uint8_t license = 0x01;
  uint8_t version = 0;
  uint16_t complement = 0x1234;
  uint16_t checksum = 0xEDCB;
};

// The 32 bytes of a Super Nintendo header record.
std::string SnesRecordBytes(const SnesRecord& record);
// A low-mapped Super Nintendo image of 32 KB with its header record at 0x7FC0.
std::string BuildSnesImage(const SnesRecord& record);

// A Genesis rom of `size` bytes (plain "bin" layout) with its header filled in.
std::string GenesisBin(const std::string& overseasName, const std::string& domesticName,
                       size_t size = 0x8000);
// The interleaved copier layout: a 512-byte header, then per 16 KB block the odd bytes of the
// block followed by its even bytes.
std::string GenesisSmd(const std::string& bin);
// The halves layout: all odd bytes, then all even bytes.
std::string GenesisMd(const std::string& bin);

// A Game Boy image of 32 KB: entry point, logo, title at 0x134 and the header checksum.
std::string BuildGameBoyImage(const std::string& title);
// A Nintendo 64 image in big-endian order, its title at 0x20.
std::string BuildN64Image(const std::string& title, size_t size = 0x2000);
// The same bytes swapped in pairs, as ".v64" images are stored.
std::string SwapBytePairs(std::string image);
// A Virtual Boy image of `size` bytes, its 20-byte title 0x220 bytes before the end.
std::string BuildVirtualBoyImage(const std::string& title, size_t size = 0x1000);

}  // namespace zd
