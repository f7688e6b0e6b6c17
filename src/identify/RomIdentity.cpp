#include "identify/RomIdentity.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <nettle/sha1.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "browser/FileGroups.h"
#include "browser/GenesisLayout.h"
#include "browser/RomFile.h"
#include "shell/SetupRecords.h"
#include "shell/modPathNames.h"
#include "shell/modSeedManifest.h"

namespace zd {
namespace {

constexpr int64_t kSnesCopierHeader = 512;
constexpr int64_t kInesHeader = 16;
constexpr int64_t kInesTrainer = 512;
constexpr int64_t kSmdHeader = 512;
constexpr int64_t kSmdBlock = 0x4000;
// Read a block at a time: a multiple of the smd block and of the N64 word, small enough to stay
// in the processor's second-level cache between the read, the turning round and the hashing.
constexpr int64_t kReadBlock = 16 * kSmdBlock;
// The first read takes this much more, so that the data's first block, after the largest header
// a layout leaves out (an iNES header and trainer), comes with the bytes that tell the layout.
constexpr int64_t kLeadIn = 1024;
// The CRC32 and the SHA-1 of a block go through it in slices that stay in the first-level cache.
constexpr size_t kHashSlice = 16 * 1024;

// CRC32 through libdeflate (carry-less multiplication where the processor has it), SHA-1
// through nettle (the processor's SHA instructions where it has them).
class DigestBuilder {
 public:
  DigestBuilder() { sha1_init(&sha1_); }
  void Add(const char* bytes, size_t count) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes);
    for (size_t at = 0; at < count; at += kHashSlice) {
      const size_t slice = std::min(kHashSlice, count - at);
      crc_ = libdeflate_crc32(crc_, data + at, slice);
      sha1_update(&sha1_, slice, data + at);
    }
    size_ += static_cast<int64_t>(count);
  }
  RomDataDigest Finish() {
    RomDataDigest digest;
    digest.crc32 = crc_;
    sha1_digest(&sha1_, SHA1_DIGEST_SIZE, digest.sha1.data());
    digest.size = size_;
    return digest;
  }

 private:
  uint32_t crc_ = 0;
  sha1_ctx sha1_{};
  int64_t size_ = 0;
};

void SwapPairs(char* bytes, size_t count) {
  for (size_t i = 0; i + 1 < count; i += 2) std::swap(bytes[i], bytes[i + 1]);
}

void ReverseWords(char* bytes, size_t count) {
  for (size_t i = 0; i + 3 < count; i += 4) {
    std::swap(bytes[i], bytes[i + 3]);
    std::swap(bytes[i + 1], bytes[i + 2]);
  }
}

// The halves of `count` bytes (odd bytes of the data, then its even ones) into `to` in order;
// an odd count's last byte reads as zero.
void Interleave(const char* halves, size_t count, char* to) {
  const size_t half = count / 2;
  for (size_t i = 0; i < half; ++i) {
    to[2 * i + 1] = halves[i];
    to[2 * i] = halves[half + i];
  }
  if (count % 2) to[count - 1] = '\0';
}

// The blocks a thread reads and turns round in: made once, however many roms it hashes.
struct ReadBuffers {
  std::unique_ptr<char[]> read{new char[kLeadIn + kReadBlock]};
  std::unique_ptr<char[]> turned{new char[kReadBlock]};
};

ReadBuffers& ThreadBuffers() {
  thread_local ReadBuffers buffers;
  return buffers;
}

// The layout told by the file's first bytes, `head` (as many as it has, up to some).
RomDataLayout LayoutOf(int group, std::string_view head, const RomFile& file,
                       const std::string& path) {
  RomDataLayout layout;
  if (head.size() >= 8 && head.substr(0, 4) == "NES\x1A") {
    layout.skip = kInesHeader;
    layout.note = "iNES header left out";
    if (static_cast<uint8_t>(head[6]) & 0x04) {
      layout.skip += kInesTrainer;
      layout.note = "iNES header and trainer left out";
    }
    return layout;
  }
  if (group == kGroupSnes && file.Size() % 1024 == kSnesCopierHeader) {
    layout.skip = kSnesCopierHeader;
    layout.note = "copier header left out";
  } else if (group == kGroupN64 && head.size() >= 4) {
    if (head.substr(0, 4) == std::string_view("\x37\x80\x40\x12", 4)) {
      layout.order = RomDataLayout::Order::kN64ByteSwapped;
      layout.note = "byte pairs swapped to big-endian order";
    } else if (head.substr(0, 4) == std::string_view("\x40\x12\x37\x80", 4)) {
      layout.order = RomDataLayout::Order::kN64LittleEndian;
      layout.note = "words turned to big-endian order";
    }
  } else if (group == kGroupGenesis) {
    switch (GenesisLayoutOf(file, path)) {
      case GenesisLayout::kSmd:
        layout.order = RomDataLayout::Order::kGenesisSmd;
        layout.skip = kSmdHeader;
        layout.note = "smd copier header left out and blocks de-interleaved";
        break;
      case GenesisLayout::kMd:
        layout.order = RomDataLayout::Order::kGenesisMd;
        layout.note = "md halves interleaved";
        break;
      case GenesisLayout::kBin:
        break;
    }
  }
  return layout;
}

// Turns a block of data read from the disk round into the data's order; gives where it is.
char* InDataOrder(RomDataLayout::Order order, char* block, size_t count, ReadBuffers& buffers) {
  using Order = RomDataLayout::Order;
  switch (order) {
    case Order::kN64ByteSwapped:
      SwapPairs(block, count);
      return block;
    case Order::kN64LittleEndian:
      ReverseWords(block, count);
      return block;
    case Order::kGenesisSmd:
      // Each 16 KB block on its own; a short last block is interleaved as far as it goes.
      for (size_t at = 0; at < count; at += kSmdBlock)
        Interleave(block + at, std::min<size_t>(kSmdBlock, count - at), buffers.turned.get() + at);
      return buffers.turned.get();
    case Order::kAsIs:
    case Order::kGenesisMd:
      return block;
  }
  return block;
}

// An md image's data: its odd half and its even half read side by side, a block of each at a
// time, and interleaved.
RomDataDigest HashMdHalves(const RomFile& file, ReadBuffers& buffers) {
  DigestBuilder digest;
  const int64_t half = file.Size() / 2;
  constexpr int64_t kHalfBlock = kReadBlock / 2;
  char* halves = buffers.read.get();
  for (int64_t at = 0; at < half; at += kHalfBlock) {
    const size_t count = static_cast<size_t>(std::min(kHalfBlock, half - at));
    const size_t odd = file.ReadInsideTo(at, halves, count);
    const size_t even = file.ReadInsideTo(half + at, halves + count, count);
    if (odd < count || even < count) break;  // the file shrank meanwhile
    Interleave(halves, 2 * count, buffers.turned.get());
    digest.Add(buffers.turned.get(), 2 * count);
  }
  return digest.Finish();
}

// The data from `offset` on, read a block at a time into the read buffer and hashed with
// `digest` (which may hold data already).
RomDataDigest HashFrom(const RomFile& file, int64_t offset, RomDataLayout::Order order,
                       DigestBuilder& digest, ReadBuffers& buffers) {
  while (offset < file.Size()) {
    const size_t count = file.ReadInsideTo(offset, buffers.read.get(), kReadBlock);
    if (count == 0) break;  // the file shrank meanwhile
    digest.Add(InDataOrder(order, buffers.read.get(), count, buffers), count);
    offset += static_cast<int64_t>(count);
  }
  return digest.Finish();
}

}  // namespace

std::string RomDataDigest::Crc32Hex() const {
  uint8_t bytes[4] = {static_cast<uint8_t>(crc32 >> 24), static_cast<uint8_t>(crc32 >> 16),
                      static_cast<uint8_t>(crc32 >> 8), static_cast<uint8_t>(crc32)};
  return LowerHex(bytes, 4);
}

std::string RomDataDigest::Sha1Hex() const { return LowerHex(sha1.data(), sha1.size()); }

RomDataLayout RomDataLayoutOf(int group, const std::string& path) {
  return RomDataLayoutOf(group, RomFile(path), path);
}

RomDataLayout RomDataLayoutOf(int group, const RomFile& file, const std::string& path) {
  char start[8] = {};
  const size_t startSize = file.ReadInsideTo(0, start, sizeof start);
  return LayoutOf(group, std::string_view(start, startSize), file, path);
}

HashedRom HashRomAndLayout(int group, const std::string& path) {
  RomFile file(path);
  ReadBuffers& buffers = ThreadBuffers();
  // One read gives the bytes that tell the layout and the data's first block.
  char* first = buffers.read.get();
  const size_t count = file.ReadInsideTo(0, first, kLeadIn + kReadBlock);
  HashedRom rom{LayoutOf(group, std::string_view(first, count), file, path), {}};
  using Order = RomDataLayout::Order;
  if (rom.layout.order == Order::kGenesisMd) {
    rom.digest = HashMdHalves(file, buffers);
    return rom;
  }
  DigestBuilder digest;
  const int64_t skip = rom.layout.skip;
  // A whole read block of data at most, so that the smd blocks after it start where the
  // reading does.
  const size_t firstData =
      count > static_cast<size_t>(skip) ? std::min<size_t>(count - skip, kReadBlock) : 0;
  if (firstData > 0)
    digest.Add(InDataOrder(rom.layout.order, first + skip, firstData, buffers), firstData);
  rom.digest =
      HashFrom(file, skip + static_cast<int64_t>(firstData), rom.layout.order, digest, buffers);
  return rom;
}

void StartReadingRom(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return;
  ::posix_fadvise(descriptor, 0, kLeadIn + kReadBlock, POSIX_FADV_WILLNEED);
  ::close(descriptor);
}

RomDataDigest HashRom(int group, const std::string& path) {
  return HashRomAndLayout(group, path).digest;
}

RomDataDigest RomDataHash(const std::string& path) {
  return HashRom(ClassifyFile(BuiltInGroupTable(), FileNameOf(path)).group, path);
}

}  // namespace zd
