#pragma once
// A rom's identity as the software lists and DAT files count it: the CRC32 and SHA-1 of the
// game's data alone, whatever a copier or a dumper put around it or however it ordered the
// bytes on the disk.
#include <array>
#include <cstdint>
#include <string>

namespace zd {

class RomFile;

// How a file keeps the game's data.
struct RomDataLayout {
  enum class Order {
    kAsIs,             // the data as it is, after `skip` bytes
    kN64ByteSwapped,   // ".v64": every pair of bytes swapped
    kN64LittleEndian,  // ".n64": every 4-byte word reversed
    kGenesisSmd,       // 512-byte copier header, then per 16 KB block its odd bytes, then its even
    kGenesisMd,        // all odd bytes of the rom, then all even bytes
  };
  Order order = Order::kAsIs;
  int64_t skip = 0;  // bytes in front of the data (a copier or iNES header)
  // What was done to reach the data, "" for a file that is the data: "copier header left
  // out", "iNES header left out", ... (shown by zdtool identify).
  std::string note;
};

struct RomDataDigest {
  uint32_t crc32 = 0;
  std::array<uint8_t, 20> sha1{};
  int64_t size = 0;  // bytes of data hashed

  std::string Crc32Hex() const;  // eight lower-case hexadecimal digits
  std::string Sha1Hex() const;   // forty lower-case hexadecimal digits
  bool operator==(const RomDataDigest&) const = default;
};

// The layout of the file at `path` of emulator group `group` (by its extension, see
// FileGroups): a Super Nintendo image whose size is 512 bytes past a multiple of 1 KB carries
// a copier header; a file starting "NES" 0x1A carries an iNES header (and a 512-byte trainer
// when its flags say so); a Nintendo 64 image is told by its first four bytes; a Genesis image
// by its extension as the name reader does. Throws ZdError when the file cannot be read.
RomDataLayout RomDataLayoutOf(int group, const std::string& path);
// The same of the file open as `file` (`path` names it).
RomDataLayout RomDataLayoutOf(int group, const RomFile& file, const std::string& path);

struct HashedRom {
  RomDataLayout layout;
  RomDataDigest digest;
};

// The layout and the digest of the data of the file at `path` of group `group`: the file opened
// once and read once, a block at a time into blocks the thread keeps, its first block telling
// the layout too (a Genesis "md" image reads its two halves side by side). Throws ZdError when
// the file cannot be read.
HashedRom HashRomAndLayout(int group, const std::string& path);
// Its digest alone: how the identifier hashes a folder's roms.
RomDataDigest HashRom(int group, const std::string& path);

// Asks the system to start reading the first block HashRom reads of the file at `path`, so that
// it is on its way from the disk while other roms are hashed. Nothing is waited for; a file
// that cannot be opened is passed over.
void StartReadingRom(const std::string& path);

// The digest of a rom's data, its group told by its extension among the built-in groups: the
// one call for anyone who wants to know a rom by its contents (play history, the lists).
RomDataDigest RomDataHash(const std::string& path);

}  // namespace zd
