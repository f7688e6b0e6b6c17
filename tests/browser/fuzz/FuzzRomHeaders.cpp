// libFuzzer target: the rom header readers (display names of every built-in method and of a
// name at a fixed offset, the header pages' readers, the Genesis layouts) on arbitrary files.
// Names are UTF-8, without blanks at either end where they are trimmed; raw header bytes are the
// file's own bytes.
//
// Input: the file; its last byte chooses the file's extension.
#include "DataFolders.h"
#include "FuzzSupport.h"
#include "browser/GenesisLayout.h"
#include "browser/RomFile.h"
#include "browser/clsRomHeaderInfo.h"
#include "browser/modRomNameRetreival.h"
#include "shell/AppState.h"
#include "shell/TextEncoding.h"

namespace {

using zd::fuzz::Require;
using zd::fuzz::Scratch;

constexpr const char* kExtensions[] = {"bin", "smd", "md", "gen", "smc", "v64", "vb", "gb"};

// The file's bytes from `offset`, zero bytes past its end.
std::string BytesAt(const std::string& file, size_t offset, size_t length) {
  std::string bytes(length, '\0');
  if (offset < file.size()) file.copy(bytes.data(), length, offset);
  return bytes;
}

bool Trimmed(const std::string& name) {
  return name.empty() || (name.front() != ' ' && name.back() != ' ');
}

void CheckName(const std::string& name) {
  Require(zd::IsValidUtf8(name), "a display name is UTF-8");
  Require(Trimmed(name), "a display name has no blanks at either end");
}

void CheckNames(zd::AppState& state, const std::string& path, const std::string& bytes) {
  for (int32_t method :
       {zd::kNameOffsetGenesis, zd::kNameOffsetN64, zd::kNameOffsetVirtualBoy, zd::kNameOffsetNone})
    CheckName(zd::ReadRomName(state, path, method, 20));
  // The Super Nintendo title keeps its padding; the rom list trims it.
  const std::string snes = zd::ReadRomName(state, path, zd::kNameOffsetSnes, 20);
  Require(zd::IsValidUtf8(snes), "a display name is UTF-8");
  CheckName(zd::RomListName(snes, "file.smc"));
  const std::string genesis = zd::GetGenesisName(state, path);
  Require(genesis.empty() || genesis.starts_with("*Genesis: ") ||
              (genesis[0] >= 'A' && genesis[0] <= 'Z'),
          "a Genesis name starts with a letter, or is the marked file name");
  // A user group's name at an offset the file's first bytes give.
  const int32_t offset = static_cast<int32_t>(static_cast<uint8_t>(BytesAt(bytes, 0, 1)[0])) * 7;
  const std::string atOffset = zd::ReadNameAt(offset, 24, path);
  Require(Trimmed(atOffset) && atOffset.size() <= 24, "a name at an offset fits its length");
  CheckName(zd::RomListName(zd::ReadRomName(state, path, offset + 1, 24), "file.bin"));
}

void CheckHeaderPages(zd::AppState& state, const std::string& path, const std::string& bytes) {
  zd::clsRomHeaderInfo info(state);
  info.FileName = path;
  info.snes_GetHeader();
  for (const std::string& text :
       {info.snes_GetGameTitle(), info.snes_GetRomSpeed(), info.snes_GetRomMemMap(),
        info.snes_GetRomType(), info.snes_GetRomSize(), info.snes_GetRomCountry(),
        info.snes_GetRomLicense(), info.snes_GetRomVersion(), info.snes_GetRomChecksum(),
        info.snes_GetRomInverseChecksum()})
    Require(zd::IsValidUtf8(text), "a header page text is UTF-8");
  info.gb_GetHeader();
  const zd::GameboyHeaderBytes* gameboy = info.gb_GetPointer();
  Require(gameboy && std::string(gameboy->begin(), gameboy->end()) ==
                         BytesAt(bytes, zd::kGameboyHeaderOffset, zd::kGameboyHeaderSize),
          "the Game Boy header is the file's bytes at 0x134");
  info.gen_GetHeader();
  Require(info.gen_GetPointer() != nullptr, "the Genesis header is read");
}

void CheckGenesisLayouts(const std::string& path, const std::string& bytes) {
  const zd::RomFile file(path);
  for (zd::GenesisLayout layout :
       {zd::GenesisLayout::kBin, zd::GenesisLayout::kSmd, zd::GenesisLayout::kMd}) {
    const std::string header = zd::ReadGenesisBytes(file, layout, 0x100, 256);
    Require(header.size() == 256, "a Genesis read gives the length asked for");
    if (layout == zd::GenesisLayout::kBin)
      Require(header == BytesAt(bytes, 0x100, 256), "a plain Genesis image reads as it is");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string snes(0x8000, '\0');
  snes.replace(0x7FC0, 21, "SUPER FUZZ WORLD     ");
  snes[0x7FD9] = 1;                             // country
  snes.replace(0x7FDC, 4, "\x34\x12\xCB\xED");  // complement, checksum
  std::string genesis(0x200, ' ');
  genesis.replace(0x100, 16, "SEGA MEGA DRIVE ");
  genesis.replace(0x150, 11, "SONIC FUZZY");
  std::string n64(0x40, '\0');
  n64.replace(0, 4, "\x80\x37\x12\x40");
  n64.replace(0x20, 10, "FUZZ64    ");
  zd::fuzz::WriteSeeds({snes, genesis, genesis + '\x01', genesis + '\x02', n64});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* extension = kExtensions[data[size - 1] % std::size(kExtensions)];
  const std::string bytes = zd::fuzz::Bytes(data, size);
  const std::string path = Scratch().Write(std::string("rom.") + extension, bytes);
  zd::SilentHost host;
  zd::AppState state(host);
  state.appDir = std::string(ZD_SOURCE_DATA_DIR) + "/";
  CheckNames(state, path, bytes);
  CheckHeaderPages(state, path, bytes);
  CheckGenesisLayouts(path, bytes);
  std::remove(path.c_str());
  return 0;
}
