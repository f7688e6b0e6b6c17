#pragma once
// Whole rom headers for the header pages: the Super Nintendo header with its codes turned
// into text through the program's code tables (Data/Snes.ini), and the raw Genesis and
// Game Boy header bytes. Set FileName, call the console's GetHeader, then read.
// Reading throws ZdError when the file cannot be opened or read; bytes beyond the end of
// the file read as zero bytes.
#include <array>
#include <cstdint>
#include <string>

#include "browser/SnesHeader.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr size_t kGenesisHeaderSize = 256;  // rom 0x100 to 0x1FF
inline constexpr size_t kGameboyHeaderSize = 28;   // rom 0x134 (title) to 0x14F (checksum)
inline constexpr int64_t kGameboyHeaderOffset = 0x134;

using GenesisHeaderBytes = std::array<uint8_t, kGenesisHeaderSize>;
using GameboyHeaderBytes = std::array<uint8_t, kGameboyHeaderSize>;

class clsRomHeaderInfo {
 public:
  // The code tables are read from the program folder (state.appDir) + "Data/".
  explicit clsRomHeaderInfo(AppState& state) : state_(&state) {}

  std::string FileName;

  // Searches the Super Nintendo header; files shorter than 32,704 bytes are left unread.
  // Whether a candidate passed or not, the last record read is kept and the getters work.
  void snes_GetHeader();
  // Each getter gives "" until snes_GetHeader has read a record, and "" for a code the
  // table lacks.
  std::string snes_GetGameTitle() const;
  std::string snes_GetRomSpeed() const;
  std::string snes_GetRomMemMap() const;
  std::string snes_GetRomType() const;
  std::string snes_GetRomSize() const;
  std::string snes_GetRomCountry() const;
  std::string snes_GetRomLicense() const;
  std::string snes_GetRomVersion() const;
  std::string snes_GetRomChecksum() const;
  std::string snes_GetRomInverseChecksum() const;
  // [SramSize] text of the save memory code.
  std::string snes_GetSramSize() const;
  // For licence 0x33 the maker is the two-character code 16 bytes before the header, read as
  // hexadecimal and named through [Licenses] ("Square (C3)", or "maker code 4Y" for a code
  // that is no number); other licences as snes_GetRomLicense.
  std::string snes_GetRomMaker() const;
  // The search's outcome and where the record read lies; nullptr before a record was read.
  const SnesSearch* snes_GetSearch() const { return snesRead_ ? &snes_ : nullptr; }

  // Reads the 256 Genesis header bytes through the file's layout (smd, md, else plain).
  void gen_GetHeader();
  // The bytes read, nullptr before gen_GetHeader.
  const GenesisHeaderBytes* gen_GetPointer() const { return genesisRead_ ? &genesis_ : nullptr; }

  // Reads the 28 Game Boy header bytes at 0x134.
  void gb_GetHeader();
  const GameboyHeaderBytes* gb_GetPointer() const { return gameboyRead_ ? &gameboy_ : nullptr; }

  // The value of a key in a settings file of the program's own INI style, "" when missing.
  std::string GetData(const std::string& file, const std::string& section,
                      const std::string& key) const;
  // Every character, upper-cased, is A to Z, 0 to 9, a space or "." ("" passes).
  static bool isAlphaNumeric(const std::string& text);

  // The code table files.
  std::string SnesTable() const;
  std::string GenesisTable() const;
  std::string GameboyTable() const;
  std::string N64Table() const;

 private:
  std::string SnesTableText(const std::string& section, const std::string& key) const;

  AppState* state_;
  SnesSearch snes_;
  std::string snesMakerCode_;  // the two bytes in front of the record
  bool snesRead_ = false;
  GenesisHeaderBytes genesis_{};
  bool genesisRead_ = false;
  GameboyHeaderBytes gameboy_{};
  bool gameboyRead_ = false;
};

// Upper-case hexadecimal without leading zeros ("0" for 0).
std::string HexText(uint32_t value);

}  // namespace zd
