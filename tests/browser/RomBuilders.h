#pragma once
// Rom images built in code for the header reader tests.
#include <cstdint>
#include <string>

namespace zd::test {

// Puts `bytes` into `image` at `offset`, growing the image with zero bytes as needed.
inline void Put(std::string& image, size_t offset, const std::string& bytes) {
  if (image.size() < offset + bytes.size()) image.resize(offset + bytes.size(), '\0');
  image.replace(offset, bytes.size(), bytes);
}

// `text` padded with `fill` (or cut) to `length` bytes.
inline std::string Padded(const std::string& text, size_t length, char fill = ' ') {
  std::string padded = text.substr(0, length);
  padded.resize(length, fill);
  return padded;
}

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
inline std::string SnesRecordBytes(const SnesRecord& record) {
  std::string bytes = Padded(record.title, 21);
  for (uint8_t b : {record.mapMode, record.romType, record.romSize, record.sramSize,
                    record.country, record.license, record.version})
    bytes += static_cast<char>(b);
  for (uint16_t word : {record.complement, record.checksum}) {
    bytes += static_cast<char>(word & 0xFF);
    bytes += static_cast<char>(word >> 8);
  }
  return bytes;
}

// A Genesis rom of `size` bytes (plain "bin" layout) with its header filled in.
inline std::string GenesisBin(const std::string& overseasName, const std::string& domesticName,
                              size_t size = 0x8000) {
  std::string image(size, '\0');
  Put(image, 0x100, Padded("SEGA MEGA DRIVE", 16));
  Put(image, 0x110, Padded("(C)TEST 1994", 16));
  Put(image, 0x120, Padded(domesticName, 48));
  Put(image, 0x150, Padded(overseasName, 48));
  Put(image, 0x180, "GM 00001234-01");
  Put(image, 0x18E, std::string("\x0A\xB3", 2));
  Put(image, 0x190, Padded("J6", 16));
  Put(image, 0x1F0, Padded("JUE", 16));
  return image;
}

// The interleaved copier layout: a 512-byte header, then per 16 KB block the odd bytes of the
// block followed by its even bytes.
inline std::string GenesisSmd(const std::string& bin) {
  std::string smd(512, '\0');
  for (size_t block = 0; block < bin.size(); block += 0x4000) {
    std::string odd, even;
    for (size_t i = block; i < block + 0x4000; i += 2) {
      even += i < bin.size() ? bin[i] : '\0';
      odd += i + 1 < bin.size() ? bin[i + 1] : '\0';
    }
    smd += odd + even;
  }
  return smd;
}

// The halves layout: all odd bytes, then all even bytes.
inline std::string GenesisMd(const std::string& bin) {
  std::string odd, even;
  for (size_t i = 0; i + 1 < bin.size(); i += 2) {
    even += bin[i];
    odd += bin[i + 1];
  }
  return odd + even;
}

}  // namespace zd::test
