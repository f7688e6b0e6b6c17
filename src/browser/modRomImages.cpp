/*
 * Builds rom images as byte strings. Each builder starts from a zero-filled image of a fixed or
 * given size and writes header fields at fixed offsets through PutBytesAt, with text fitted to its
 * field by PadText. The Genesis helpers derive their smd and md layouts from one plain bin image
 * by reordering its bytes. SwapBytePairs turns a big-endian N64 image into the pair-swapped form.
 */
#include "browser/modRomImages.h"

#include <utility>

namespace zd {

void PutBytesAt(std::string& image, size_t offset, const std::string& bytes) {
  // Growing first keeps replace from throwing when offset lies past the end, and makes it
  // overwrite exactly bytes.size() bytes, so nothing after shifts. Example: a 10-byte image,
  // offset 8 and 4 bytes grows to 12 bytes.
  if (image.size() < offset + bytes.size()) image.resize(offset + bytes.size(), '\0');
  image.replace(offset, bytes.size(), bytes);
}

std::string PadText(const std::string& text, size_t length, char fill) {
  // substr cuts a longer text and resize pads a shorter one: "ABC" with length 5 gives "ABC  ".
  std::string padded = text.substr(0, length);
  padded.resize(length, fill);
  return padded;
}

std::string SnesRecordBytes(const SnesRecord& record) {
  // 21 title bytes, then 7 single bytes and 2 words of 2 bytes each, make the 32-byte record.
  std::string bytes = PadText(record.title, 21);
  for (uint8_t b : {record.mapMode, record.romType, record.romSize, record.sramSize, record.country,
                    record.license, record.version})
    bytes += static_cast<char>(b);
  for (uint16_t word : {record.complement, record.checksum}) {
    // Low byte first: 0x1234 is written as 0x34 then 0x12.
    bytes += static_cast<char>(word & 0xFF);
    bytes += static_cast<char>(word >> 8);
  }
  return bytes;
}

std::string BuildSnesImage(const SnesRecord& record) {
  std::string image(0x8000, '\0');
  // 0x7FC0 + 32 ends at 0x7FE0, inside the 32 KB, so the image does not grow.
  PutBytesAt(image, 0x7FC0, SnesRecordBytes(record));
  // The reset vector points into the bank, as in every working image.
  PutBytesAt(image, 0x7FFC, std::string("\x00\x80", 2));
  return image;
}

std::string GenesisBin(const std::string& overseasName, const std::string& domesticName,
                       size_t size) {
  std::string image(size, '\0');
  PutBytesAt(image, 0x100, PadText("SEGA MEGA DRIVE", 16));
  PutBytesAt(image, 0x110, PadText("(C)TEST 1994", 16));
  // The two 48-byte name fields sit back to back: domestic at 0x120, overseas at 0x150, which the
  // name readers look for.
  PutBytesAt(image, 0x120, PadText(domesticName, 48));
  PutBytesAt(image, 0x150, PadText(overseasName, 48));
  // This 14-byte string fills 0x180 to 0x18D, so the next two bytes follow it directly at 0x18E.
  PutBytesAt(image, 0x180, "GM 00001234-01");
  PutBytesAt(image, 0x18E, std::string("\x0A\xB3", 2));
  PutBytesAt(image, 0x190, PadText("J6", 16));
  PutBytesAt(image, 0x1F0, PadText("JUE", 16));
  return image;
}

std::string GenesisSmd(const std::string& bin) {
  std::string smd(512, '\0');
  // Each 16 KB block gives 8192 even and 8192 odd bytes. A short last block is padded with zeros
  // to a full block, so a 0x8000-byte bin becomes 512 + 0x8000 bytes.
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

std::string GenesisMd(const std::string& bin) {
  std::string odd, even;
  // An odd-length image loses its last byte, since the loop needs a full pair.
  for (size_t i = 0; i + 1 < bin.size(); i += 2) {
    even += bin[i];
    odd += bin[i + 1];
  }
  return odd + even;
}

std::string BuildGameBoyImage(const std::string& title) {
  static const unsigned char kLogo[48] = {
      0xCE, 0xED, 0x66, 0x66, 0xCC, 0x0D, 0x00, 0x0B, 0x03, 0x73, 0x00, 0x83,
      0x00, 0x0C, 0x00, 0x0D, 0x00, 0x08, 0x11, 0x1F, 0x88, 0x89, 0x00, 0x0E,
      0xDC, 0xCC, 0x6E, 0xE6, 0xDD, 0xDD, 0xD9, 0x99, 0xBB, 0xBB, 0x67, 0x63,
      0x6E, 0x0E, 0xEC, 0xCC, 0xDD, 0xDC, 0x99, 0x9F, 0xBB, 0xB9, 0x33, 0x3E};
  std::string image(0x8000, '\0');
  PutBytesAt(image, 0x100, std::string("\x00\xC3\x50\x01", 4));  // nop; jp $0150
  PutBytesAt(image, 0x104, std::string(reinterpret_cast<const char*>(kLogo), sizeof kLogo));
  // Zero padding fills the 15 title bytes, 0x134 to 0x142.
  PutBytesAt(image, 0x134, PadText(title, 15, '\0'));
  PutBytesAt(image, 0x147,
             std::string("\x00\x00\x00\x01\x33\x00", 6));  // rom only, 32 KB, overseas
  uint8_t check = 0;
  // The checksum runs over the 25 bytes 0x134 to 0x14C, subtracting each byte plus one. The
  // uint8_t cast wraps the result modulo 256.
  for (size_t at = 0x134; at <= 0x14C; ++at) check = static_cast<uint8_t>(check - image[at] - 1);
  image[0x14D] = static_cast<char>(check);
  return image;
}

std::string BuildN64Image(const std::string& title, size_t size) {
  std::string image(size, '\0');
  // The first four bytes are the big-endian pattern that DetectN64Order checks for.
  PutBytesAt(image, 0, std::string("\x80\x37\x12\x40\x00\x00\x00\x0F\x80\x00\x04\x00", 12));
  PutBytesAt(image, 0x20, PadText(title, 20));
  // Written right after the 20-byte title, which ends at 0x33.
  PutBytesAt(image, 0x3B, "NZDE");  // cartridge, game code, region
  return image;
}

std::string SwapBytePairs(std::string image) {
  // In an odd-length image the last byte keeps its place.
  for (size_t at = 0; at + 1 < image.size(); at += 2) std::swap(image[at], image[at + 1]);
  return image;
}

std::string BuildVirtualBoyImage(const std::string& title, size_t size) {
  std::string image(size, '\0');
  // For the default 0x1000 bytes this is 0xDE0; the title fills 0xDE0 to 0xDF3 and the codes start
  // at 0xDF9.
  const size_t header = size - 0x220;
  PutBytesAt(image, header, PadText(title, 20));
  PutBytesAt(image, header + 0x19, "ZDVZDE");  // maker and game codes
  return image;
}

}  // namespace zd
