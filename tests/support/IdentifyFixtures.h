#pragma once
// Rom data and files for the identification tests: images filled with a pattern so that every
// byte counts, the file forms copiers and dumpers store them in, and the hashes of data worked
// out here with zlib and nettle directly.
#include <nettle/sha1.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "identify/RomIdentity.h"
#include "identify/SoftwareListIndex.h"

namespace zd::test {

// `image` with every byte from `from` on changed by a pattern: no two blocks alike.
inline std::string Patterned(std::string image, size_t from = 0, uint32_t seed = 1) {
  uint32_t state = seed * 2654435761u + 1;
  for (size_t at = from; at < image.size(); ++at) {
    state = state * 1664525u + 1013904223u;
    image[at] = static_cast<char>(image[at] ^ static_cast<char>(state >> 24));
  }
  return image;
}

inline std::string HexOf(const uint8_t* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

inline std::string Crc32Of(const std::string& data) {
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
  uint8_t bytes[4] = {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)};
  return HexOf(bytes, 4);
}

inline std::string Sha1Of(const std::string& data) {
  sha1_ctx context;
  sha1_init(&context);
  sha1_update(&context, data.size(), reinterpret_cast<const uint8_t*>(data.data()));
  uint8_t digest[SHA1_DIGEST_SIZE];
  sha1_digest(&context, SHA1_DIGEST_SIZE, digest);
  return HexOf(digest, SHA1_DIGEST_SIZE);
}

// A digest as a list gives it: CRC32, SHA-1 in hexadecimal, size.
inline RomDataDigest DigestOf(uint32_t crc32, const std::string& sha1, int64_t size) {
  RomDataDigest digest;
  digest.crc32 = crc32;
  digest.size = size;
  for (size_t i = 0; i < digest.sha1.size(); ++i)
    digest.sha1[i] = static_cast<uint8_t>(std::stoi(sha1.substr(2 * i, 2), nullptr, 16));
  return digest;
}

// Gives the rom of a software list file whose CRC32 and SHA-1 are `crc` and `sha1` the hashes of
// `data`, everything else of the list kept; false when the list has no such rom.
inline bool ReplaceRomHashes(std::string& listText, const std::string& crc, const std::string& sha1,
                             const std::string& data) {
  const std::string old = "crc=\"" + crc + "\" sha1=\"" + sha1 + "\"";
  const size_t at = listText.find(old);
  if (at == std::string::npos) return false;
  listText.replace(at, old.size(), "crc=\"" + Crc32Of(data) + "\" sha1=\"" + Sha1Of(data) + "\"");
  return true;
}

// The entry Super Mario World of snes.xml as a match gives it.
inline ListMatch SmwListMatch() {
  ListMatch match;
  match.list = "snes";
  match.entry = "smw";
  match.title = "Super Mario World (Europe, Rev. A)";
  match.year = "1991";
  match.publisher = "Nintendo";
  match.serial = "SNSP-MW-NOE";
  return match;
}

// An iNES file: the 16-byte header (PRG in 16 KB units, CHR in 8 KB units, `flags6`), a
// trainer when `flags6` asks for one, then the program and character roms.
inline std::string InesFile(const std::string& prg, const std::string& chr, uint8_t flags6 = 0) {
  std::string file("NES\x1A", 4);
  file += static_cast<char>(prg.size() / 16384);
  file += static_cast<char>(chr.size() / 8192);
  file += static_cast<char>(flags6);
  file += std::string(9, '\0');
  if (flags6 & 0x04) file += std::string(512, '\x5A');
  return file + prg + chr;
}

// A Nintendo 64 image as ".n64" files keep it: every 4-byte word reversed.
inline std::string ReversedWords(std::string image) {
  for (size_t at = 0; at + 3 < image.size(); at += 4) {
    std::swap(image[at], image[at + 3]);
    std::swap(image[at + 1], image[at + 2]);
  }
  return image;
}

}  // namespace zd::test
