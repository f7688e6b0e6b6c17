#include "identify/RomIdentity.h"

#include <nettle/sha1.h>
#include <zlib.h>

#include <algorithm>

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

class DigestBuilder {
 public:
  DigestBuilder() { sha1_init(&sha1_); }
  void Add(const std::string& bytes) {
    if (bytes.empty()) return;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    crc_ = crc32_z(crc_, data, bytes.size());
    sha1_update(&sha1_, bytes.size(), data);
    size_ += static_cast<int64_t>(bytes.size());
  }
  RomDataDigest Finish() {
    RomDataDigest digest;
    digest.crc32 = static_cast<uint32_t>(crc_);
    sha1_digest(&sha1_, SHA1_DIGEST_SIZE, digest.sha1.data());
    digest.size = size_;
    return digest;
  }

 private:
  uLong crc_ = crc32_z(0, nullptr, 0);
  sha1_ctx sha1_{};
  int64_t size_ = 0;
};

void SwapPairs(std::string& bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
}

void ReverseWords(std::string& bytes) {
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    std::swap(bytes[i], bytes[i + 3]);
    std::swap(bytes[i + 1], bytes[i + 2]);
  }
}

// One 16 KB block of an smd image: its odd bytes, then its even bytes.
std::string DeinterleaveSmdBlock(const std::string& block) {
  size_t half = block.size() / 2;
  std::string bytes(block.size(), '\0');
  for (size_t i = 0; i < half; ++i) {
    bytes[2 * i + 1] = block[i];
    bytes[2 * i] = block[half + i];
  }
  return bytes;
}

}  // namespace

std::string RomDataDigest::Crc32Hex() const {
  uint8_t bytes[4] = {static_cast<uint8_t>(crc32 >> 24), static_cast<uint8_t>(crc32 >> 16),
                      static_cast<uint8_t>(crc32 >> 8), static_cast<uint8_t>(crc32)};
  return LowerHex(bytes, 4);
}

std::string RomDataDigest::Sha1Hex() const { return LowerHex(sha1.data(), sha1.size()); }

RomDataLayout RomDataLayoutOf(int group, const std::string& path) {
  RomFile file(path);
  RomDataLayout layout;
  std::string start = file.ReadInside(0, 8);
  if (start.size() >= 8 && start.compare(0, 4, "NES\x1A") == 0) {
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
  } else if (group == kGroupN64 && start.size() >= 4) {
    if (start.compare(0, 4, "\x37\x80\x40\x12") == 0) {
      layout.order = RomDataLayout::Order::kN64ByteSwapped;
      layout.note = "byte pairs swapped to big-endian order";
    } else if (start.compare(0, 4, "\x40\x12\x37\x80") == 0) {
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
  RomFile file(path);
  DigestBuilder digest;
  using Order = RomDataLayout::Order;
  if (layout.order == Order::kGenesisMd) {
    std::string image = file.ReadInside(0, file.Size());
    size_t half = image.size() / 2;
    std::string bytes(half * 2, '\0');
    for (size_t i = 0; i < half; ++i) {
      bytes[2 * i + 1] = image[i];
      bytes[2 * i] = image[half + i];
    }
    digest.Add(bytes);
    return digest.Finish();
  }
  for (int64_t offset = layout.skip; offset < file.Size(); offset += kReadBlock) {
    std::string block = file.ReadInside(offset, kReadBlock);
    switch (layout.order) {
      case Order::kN64ByteSwapped:
        SwapPairs(block);
        break;
      case Order::kN64LittleEndian:
        ReverseWords(block);
        break;
      case Order::kGenesisSmd: {
        std::string plain;
        plain.reserve(block.size());
        for (size_t at = 0; at < block.size(); at += kSmdBlock)
          plain += DeinterleaveSmdBlock(block.substr(at, kSmdBlock));
        block = std::move(plain);
        break;
      }
      case Order::kAsIs:
      case Order::kGenesisMd:
        break;
    }
    digest.Add(block);
  }
  return digest.Finish();
}

RomDataDigest RomDataHash(const std::string& path) {
  int group = ClassifyFile(BuiltInGroupTable(), FileNameOf(path)).group;
  return HashRomData(path, RomDataLayoutOf(group, path));
}

}  // namespace zd
