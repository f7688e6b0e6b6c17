/*
 * Maps Genesis rom addresses to file positions for the three layouts. GenesisLayoutOf picks the
 * layout from the extension and a header check. ReadGenesisBytes reads the even and odd halves
 * separately and interleaves them.
 */
#include "browser/GenesisLayout.h"

#include "browser/RomFile.h"
#include "browser/modRomNameRetreival.h"
#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

constexpr int64_t kSmdCopierHeader = 512;
constexpr int64_t kSmdBlock = 0x4000;

// Where the layout keeps the byte at an even rom address and the odd byte after it.
struct PairPlaces {
  int64_t even;
  int64_t odd;
};

PairPlaces PlacesOf(const RomFile& file, GenesisLayout layout, int64_t romOffset) {
  if (layout == GenesisLayout::kSmd) {
    // For example, romOffset 0x4100 gives block 512+0x4000=0x4200 and within 0x80, so the even
    // byte is at 0x6280 and the odd byte at 0x4280.
    int64_t block = kSmdCopierHeader + romOffset / kSmdBlock * kSmdBlock;
    int64_t within = romOffset % kSmdBlock / 2;
    return {block + kSmdBlock / 2 + within, block + within};
  }
  // The odd bytes fill the first half of the file and the even bytes the second half.
  return {file.Size() / 2 + romOffset / 2, romOffset / 2};
}

}  // namespace

GenesisLayout GenesisLayoutOf(const RomFile& file, const std::string& path) {
  std::string extension = GetExtension(FileNameOf(path));
  if (EqualsNoCase(extension, "smd")) return GenesisLayout::kSmd;
  if (EqualsNoCase(extension, "md"))
    return file.ReadAt(0x100, 4) == "SEGA" ? GenesisLayout::kBin : GenesisLayout::kMd;
  return GenesisLayout::kBin;
}

std::string ReadGenesisBytes(const RomFile& file, GenesisLayout layout, int64_t romOffset,
                             int64_t length) {
  if (layout == GenesisLayout::kBin) return file.ReadAt(romOffset, length);
  PairPlaces places = PlacesOf(file, layout, romOffset);
  // For length 5, three even bytes and two odd bytes are read. A short read leaves zeros in the
  // result.
  std::string even = file.ReadAt(places.even, (length + 1) / 2);
  std::string odd = file.ReadAt(places.odd, length / 2);
  std::string bytes(static_cast<size_t>(length), '\0');
  for (size_t i = 0; i < even.size(); ++i) bytes[2 * i] = even[i];
  for (size_t i = 0; i < odd.size(); ++i) bytes[2 * i + 1] = odd[i];
  return bytes;
}

}  // namespace zd
