#include "browser/RomHeaderFields.h"

#include "browser/modRomNameRetreival.h"
#include "shell/TextEncoding.h"
#include "shell/TextLines.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

// A text field of a raw header: cut at its first zero byte, without surrounding spaces.
template <typename Bytes>
std::string RawField(const Bytes& header, size_t offset, size_t length) {
  std::string bytes(header.begin() + static_cast<long>(offset),
                    header.begin() + static_cast<long>(offset + length));
  return TrimSpaces(bytes.substr(0, bytes.find('\0')));
}

template <typename Bytes>
std::string TextField(const Bytes& header, size_t offset, size_t length) {
  return DecodeFileText(RawField(header, offset, length));
}

template <typename Bytes>
uint16_t LittleEndianWord(const Bytes& header, size_t offset) {
  return static_cast<uint16_t>(header[offset] | (header[offset + 1] << 8));
}

// One table text per character of the field, each followed by a space.
std::string CharacterTexts(const clsRomHeaderInfo& info, const std::string& table,
                           const std::string& section, const std::string& characters) {
  std::string texts;
  for (char c : characters) texts += info.GetData(table, section, std::string(1, c)) + " ";
  return texts;
}

}  // namespace

std::vector<HeaderField> SnesHeaderFields(const clsRomHeaderInfo& info,
                                          const std::string& fileName) {
  return {
      {"%rom_name%", info.snes_GetGameTitle()},
      {"%file_name%", fileName},
      {"%rom_speed%", info.snes_GetRomSpeed()},
      {"%storage_details%", info.snes_GetRomType()},
      {"%rom_size%", info.snes_GetRomSize()},
      {"%rom_mem_map%", info.snes_GetRomMemMap()},
      {"%rom_country%", info.snes_GetRomCountry()},
      {"%rom_license%", info.snes_GetRomLicense()},
      {"%rom_version%", info.snes_GetRomVersion()},
      {"%rom_checksum%", info.snes_GetRomChecksum()},
      {"%rom_inverse_checksum%", info.snes_GetRomInverseChecksum()},
  };
}

// Offsets below are within the 256 header bytes, which start at rom address 0x100.
std::vector<HeaderField> GenesisHeaderFields(const clsRomHeaderInfo& info) {
  const GenesisHeaderBytes* header = info.gen_GetPointer();
  if (!header) return {};
  // The checksum's bytes as hexadecimal digits, up to a zero byte (0x0A 0xB3 gives AB3).
  std::string checksum;
  for (size_t at = 0x8E; at < 0x90 && (*header)[at] != 0; ++at) checksum += HexText((*header)[at]);
  std::string table = info.GenesisTable();
  return {
      {"%intl_name%", Capitalise(TextField(*header, 0x50, 48))},
      {"%dom_name%", Capitalise(TextField(*header, 0x20, 48))},
      {"%console%", TextField(*header, 0x00, 16)},
      {"%copyright%", TextField(*header, 0x10, 16)},
      {"%product_type%", info.GetData(table, "Product Type", RawField(*header, 0x80, 3))},
      {"%product_code%", TextField(*header, 0x83, 11)},
      {"%checksum%", checksum},
      {"%io_support%", CharacterTexts(info, table, "io", RawField(*header, 0x90, 16))},
      {"%country%", CharacterTexts(info, table, "Countries", RawField(*header, 0xF0, 16))},
  };
}

// Offsets below are within the 28 header bytes, which start at rom address 0x134.
std::vector<HeaderField> GameboyHeaderFields(const clsRomHeaderInfo& info) {
  const GameboyHeaderBytes* header = info.gb_GetPointer();
  if (!header) return {};
  const GameboyHeaderBytes& bytes = *header;
  std::string table = info.GameboyTable();
  auto code = [&](const char* section, size_t offset) {
    return info.GetData(table, section, std::to_string(bytes[offset]));
  };
  return {
      {"%romname%", TextField(bytes, 0x00, 16)},
      {"%sgb_license%", HexText(LittleEndianWord(bytes, 0x10))},
      {"%sgb_flag%", HexText(bytes[0x12])},
      {"%mapper%", code("Mapper", 0x13)},
      {"%romsize%", code("Rom size", 0x14)},
      {"%ramsize%", code("Ram size", 0x15)},
      {"%country%", code("Country", 0x16)},
      {"%license%", code("Licenses", 0x17)},
      // The global checksum is stored high byte first.
      {"%checksum%", HexText(static_cast<uint16_t>(bytes[0x1A] << 8 | bytes[0x1B]))},
      {"%compliment%", HexText(LittleEndianWord(bytes, 0x18))},
  };
}

}  // namespace zd
