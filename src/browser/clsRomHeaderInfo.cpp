/*
 * Reads rom headers from the file named by FileName and keeps them for the getters. snes_GetHeader
 * stores the found record and the bytes in front of it, and the Super Nintendo getters format a
 * field directly or look it up in the Snes code table through clsCfgWriter. The Genesis and Game
 * Boy paths only copy raw bytes and set the flag their pointer getters test.
 */
#include "browser/clsRomHeaderInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "browser/GenesisLayout.h"
#include "browser/RomFile.h"
#include "browser/modRomNameRetreival.h"
#include "shell/TextEncoding.h"
#include "shell/TextLines.h"
#include "shell/clsCfgWriter.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

template <size_t N>
void CopyInto(std::array<uint8_t, N>& target, const std::string& bytes) {
  // Copies at most N bytes; a shorter string leaves the rest of target unchanged.
  std::copy_n(bytes.begin(), std::min(bytes.size(), N), target.begin());
}

// Licence 0x33 says the maker code stands in the extended header, 16 bytes in front.
constexpr uint8_t kSnesExtendedLicense = 0x33;
constexpr int64_t kSnesMakerCodeDistance = 16;

}  // namespace

std::string HexText(uint32_t value) {
  char text[12];
  // %X gives upper-case digits without padding, at most 8 for 32 bits, so 12 bytes hold them with
  // the terminator; 0x1A gives "1A".
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

std::string clsRomHeaderInfo::SnesTable() const { return state_->appDir + "Data/Snes.ini"; }
std::string clsRomHeaderInfo::GenesisTable() const { return state_->appDir + "Data/Genesis.ini"; }
std::string clsRomHeaderInfo::GameboyTable() const { return state_->appDir + "Data/Gameboy.ini"; }
std::string clsRomHeaderInfo::N64Table() const { return state_->appDir + "Data/N64.ini"; }

void clsRomHeaderInfo::snes_GetHeader() {
  snesRead_ = false;  // nothing of an earlier file stays when this one is too short
  RomFile file(FileName);
  if (file.Size() < kSnesMinimumSize) return;
  snes_ = FindSnesHeader(file, isAlphaNumeric, true);
  // The maker code bytes are fetched whatever the licence; only snes_GetRomMaker uses them.
  snesMakerCode_ = file.ReadAt(snes_.offset - kSnesMakerCodeDistance, 2);
  snesRead_ = true;
}

std::string clsRomHeaderInfo::SnesTableText(const std::string& section,
                                            const std::string& key) const {
  return snesRead_ ? GetData(SnesTable(), section, key) : "";
}

std::string clsRomHeaderInfo::snes_GetGameTitle() const {
  return snesRead_ ? Capitalise(TrimSpaces(DecodeFileText(snes_.record.title))) : "";
}

std::string clsRomHeaderInfo::snes_GetRomSpeed() const {
  // The high nibble of the map mode is the key, in hexadecimal: mapMode 0x31 looks up "3" here and
  // "1" in [RomMakeup2].
  return SnesTableText("RomMakeup1", HexText(snes_.record.mapMode >> 4));
}

std::string clsRomHeaderInfo::snes_GetRomMemMap() const {
  return SnesTableText("RomMakeup2", HexText(snes_.record.mapMode & 0x0F));
}

std::string clsRomHeaderInfo::snes_GetRomType() const {
  // These tables are keyed by the code in decimal, unlike the map mode keys: romType 2 looks up
  // "2".
  return SnesTableText("RomType", std::to_string(snes_.record.romType));
}

std::string clsRomHeaderInfo::snes_GetRomSize() const {
  return SnesTableText("RomSize", std::to_string(snes_.record.romSize));
}

std::string clsRomHeaderInfo::snes_GetRomCountry() const {
  return SnesTableText("Countries", std::to_string(snes_.record.country));
}

std::string clsRomHeaderInfo::snes_GetRomLicense() const {
  return SnesTableText("Licenses", std::to_string(snes_.record.license));
}

std::string clsRomHeaderInfo::snes_GetSramSize() const {
  return SnesTableText("SramSize", std::to_string(snes_.record.sramSize));
}

std::string clsRomHeaderInfo::snes_GetRomMaker() const {
  if (!snesRead_ || snes_.record.license != kSnesExtendedLicense) return snes_GetRomLicense();
  const std::string code = DecodeFileText(snesMakerCode_);
  // Only two hexadecimal characters reach stoi, so it cannot throw; "C3" gives 195, the key looked
  // up in [Licenses].
  const bool hex = snesMakerCode_.size() == 2 &&
                   std::all_of(snesMakerCode_.begin(), snesMakerCode_.end(),
                               [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  if (!hex) return "maker code " + code;
  const std::string text =
      SnesTableText("Licenses", std::to_string(std::stoi(snesMakerCode_, nullptr, 16)));
  // For licence 0x33 the result is never empty: a number missing from the table falls back to the
  // raw code.
  return text.empty() ? "maker code " + code : text + " (" + code + ")";
}

std::string clsRomHeaderInfo::snes_GetRomVersion() const {
  if (!snesRead_) return "";
  std::string digits = std::to_string(snes_.record.version);
  // Pads the version to two digits after "1.": 3 gives "1.03", 12 gives "1.12", 123 gives "1.123".
  return "1." + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
}

std::string clsRomHeaderInfo::snes_GetRomChecksum() const {
  return snesRead_ ? HexText(snes_.record.checksum) : "";
}

std::string clsRomHeaderInfo::snes_GetRomInverseChecksum() const {
  return snesRead_ ? HexText(snes_.record.complement) : "";
}

void clsRomHeaderInfo::gen_GetHeader() {
  RomFile file(FileName);
  // Asks for 256 bytes at rom offset 0x100 through the layout GenesisLayoutOf picks from the file
  // and its name.
  CopyInto(genesis_,
           ReadGenesisBytes(file, GenesisLayoutOf(file, FileName), 0x100, kGenesisHeaderSize));
  genesisRead_ = true;
}

void clsRomHeaderInfo::gb_GetHeader() {
  RomFile file(FileName);
  CopyInto(gameboy_, file.ReadAt(kGameboyHeaderOffset, kGameboyHeaderSize));
  gameboyRead_ = true;
}

std::string clsRomHeaderInfo::GetData(const std::string& file, const std::string& section,
                                      const std::string& key) const {
  clsCfgWriter config(*state_, file, section, key);
  config.GetData();
  return config.KeyData;
}

bool clsRomHeaderInfo::isAlphaNumeric(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    // Only ASCII lower-case letters are raised by 32; any other byte must already be in the
    // allowed set to pass.
    char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') || upper == ' ' ||
           upper == '.';
  });
}

}  // namespace zd
