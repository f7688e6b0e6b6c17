#include "identify/RomIdentity.h"

#include <libdeflate.h>
#include <nettle/sha1.h>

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
// Read a block at a time: a multiple of the smd block and of the N64 word.
constexpr int64_t kReadBlock = 64 * kSmdBlock;

// CRC32 through libdeflate (carry-less multiplication where the processor has it), SHA-1
// through nettle (the processor's SHA instructions where it has them).
class DigestBuilder {
 public:
  DigestBuilder() { sha1_init(&sha1_); }
  void Add(const char* bytes, size_t count) {
    if (count == 0) return;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes);
    crc_ = libdeflate_crc32(crc_, data, count);
    sha1_update(&sha1_, count, data);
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
  std::unique_ptr<char[]> read{new char[kReadBlock]};
  std::unique_ptr<char[]> turned{new char[kReadBlock]};
};

ReadBuffers& ThreadBuffers() {
  thread_local ReadBuffers buffers;
  return buffers;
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
  RomDataLayout layout;
  char start[8] = {};
  const size_t startSize = file.ReadInsideTo(0, start, sizeof start);
  const std::string_view head(start, startSize);
  if (startSize >= 8 && head.substr(0, 4) == "NES\x1A") {
    layout.skip = kInesHeader;
    layout.note = "iNES header left out";
    if (static_cast<uint8_t>(start[6]) & 0x04) {
      layout.skip += kInesTrainer;
      layout.note = "iNES header and trainer left out";
    }
    return layout;
  }
  if (group == kGroupSnes && file.Size() % 1024 == kSnesCopierHeader) {
    layout.skip = kSnesCopierHeader;
    layout.note = "copier header left out";
  } else if (group == kGroupN64 && startSize >= 4) {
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

RomDataDigest HashRomData(const std::string& path, const RomDataLayout& layout) {
  return HashRomData(RomFile(path), layout);
}

RomDataDigest HashRomData(const RomFile& file, const RomDataLayout& layout) {
  DigestBuilder digest;
  using Order = RomDataLayout::Order;
  if (layout.order == Order::kGenesisMd) {
    std::string image = file.ReadInside(0, file.Size());
    std::string bytes(image.size() / 2 * 2, '\0');
    Interleave(image.data(), bytes.size(), bytes.data());
    digest.Add(bytes.data(), bytes.size());
    return digest.Finish();
  }
  ReadBuffers& buffers = ThreadBuffers();
  for (int64_t offset = layout.skip; offset < file.Size(); offset += kReadBlock) {
    char* block = buffers.read.get();
    const size_t count = file.ReadInsideTo(offset, block, kReadBlock);
    if (count == 0) break;  // the file shrank meanwhile
    switch (layout.order) {
      case Order::kN64ByteSwapped:
        SwapPairs(block, count);
        break;
      case Order::kN64LittleEndian:
        ReverseWords(block, count);
        break;
      case Order::kGenesisSmd:
        // Each 16 KB block on its own; a short last block is interleaved as far as it goes.
        for (size_t at = 0; at < count; at += kSmdBlock)
          Interleave(block + at, std::min<size_t>(kSmdBlock, count - at),
                     buffers.turned.get() + at);
        block = buffers.turned.get();
        break;
      case Order::kAsIs:
      case Order::kGenesisMd:
        break;
    }
    digest.Add(block, count);
  }
  return digest.Finish();
}

RomDataDigest HashRom(int group, const std::string& path) {
  RomFile file(path);
  return HashRomData(file, RomDataLayoutOf(group, file, path));
}

RomDataDigest RomDataHash(const std::string& path) {
  return HashRom(ClassifyFile(BuiltInGroupTable(), FileNameOf(path)).group, path);
}

}  // namespace zd
