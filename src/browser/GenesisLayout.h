#pragma once
// The three file layouts of Genesis roms, and reading rom bytes through them.
#include <cstdint>
#include <string>

namespace zd {

class RomFile;

enum class GenesisLayout {
  kBin,  // the rom as it is
  kSmd,  // 512-byte copier header, then per 16 KB block its odd bytes, then its even bytes
  kMd,   // all odd bytes of the rom, then all even bytes
};

// By the file's extension: "smd" and "md" (any letter case) name their layouts, anything
// else is taken as a plain image. Many ".md" files are plain images, though: one that has
// "SEGA" at 0x100, where a plain image keeps its header, is read plain.
GenesisLayout GenesisLayoutOf(const RomFile& file, const std::string& path);

// `length` bytes of the rom from the even rom address `romOffset`, wherever the layout keeps
// them. In the smd layout the range must lie within one 16 KB block, as the header does.
std::string ReadGenesisBytes(const RomFile& file, GenesisLayout layout, int64_t romOffset,
                             int64_t length);

}  // namespace zd
