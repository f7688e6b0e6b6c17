/*
 * Turns the header bytes a clsRomHeaderInfo holds for a Super Nintendo, Genesis or Game Boy rom
 * into the token and text pairs the header pages fill in. Raw bytes become text through RawField
 * and TextField, and words are read high or low byte first. Codes become words through the info's
 * GetData lookups in the code tables. Each builder also opens the rom file again by name to
 * compare the stored checksum with the image, and adds a "%comments%" text when the bytes fail a
 * header test. The Genesis and Game Boy builders give an empty list when the info holds no header,
 * so the matching header call must come first.
 */
#include "browser/RomHeaderFields.h"

#include <algorithm>

#include "browser/GenesisLayout.h"
#include "browser/RomChecksums.h"
#include "browser/RomFile.h"
#include "browser/modRomNameRetreival.h"
#include "shell/TextEncoding.h"
#include "shell/TextLines.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

constexpr char kGenesisNoHeaderComment[] =
    "This file has no \"SEGA\" where a Genesis header starts (rom address 0x100), so the "
    "fields above may not be a header at all.";
constexpr char kGameboyBadHeaderComment[] =
    "The header check byte at 0x14D does not match the header, so the fields above may not be "
    "a Game Boy header at all.";

// A text field of a raw header: cut at its first zero byte, without surrounding spaces.
template <typename Bytes>
std::string RawField(const Bytes& header, size_t offset, size_t length) {
  // offset + length must lie within the header; the last Genesis field, 0xF0 plus 16, ends exactly
  // at its 256 bytes.
  std::string bytes(header.begin() + static_cast<long>(offset),
                    header.begin() + static_cast<long>(offset + length));
  // The cut comes first, so bytes after a zero never reach the text, and a field whose first byte
  // is zero gives an empty text.
  return TrimSpaces(bytes.substr(0, bytes.find('\0')));
}

template <typename Bytes>
std::string TextField(const Bytes& header, size_t offset, size_t length) {
  return DecodeFileText(RawField(header, offset, length));
}

template <typename Bytes>
uint16_t LittleEndianWord(const Bytes& header, size_t offset) {
  // Low byte first: bytes 34 12 give 0x1234.
  return static_cast<uint16_t>(header[offset] | (header[offset + 1] << 8));
}

// One table text per character of the field, each followed by a space.
std::string CharacterTexts(const clsRomHeaderInfo& info, const std::string& table,
                           const std::string& section, const std::string& characters) {
  std::string texts;
  // Each character is looked up as a one-letter key in `section`, and a space follows even the
  // last text, so "JU" gives the texts for J and U, each followed by a space.
  for (char c : characters) texts += info.GetData(table, section, std::string(1, c)) + " ";
  return texts;
}

template <typename Bytes>
uint16_t BigEndianWord(const Bytes& header, size_t offset) {
  // High byte first: bytes 12 34 give 0x1234, as the Genesis checksum at 0x8E and the Game Boy
  // global checksum at 0x1A are stored.
  return static_cast<uint16_t>(header[offset] << 8 | header[offset + 1]);
}

// The cast keeps only the low 32 bits of the offset.
std::string OffsetText(int64_t offset) { return "0x" + HexText(static_cast<uint32_t>(offset)); }

// What "%comments%" says of a Super Nintendo file whose header search took no candidate.
std::string SnesComments(const SnesSearch* search) {
  if (!search)
    return "This file is too short to hold a Super Nintendo header, so nothing was read.";
  // A taken header needs no comment, so the field stays empty.
  if (search->result == SnesSearchResult::kTaken) return "";
  return "No Super Nintendo header passed its tests in this file. The fields above are the "
         "bytes at " +
         OffsetText(search->offset) + ", which may not be a header at all.";
}

// Only digits and capital letters make a new licence code; any other byte leaves the maker blank.
bool IsCodeCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

std::string SnesChecksumStatusField(const clsRomHeaderInfo& info) {
  const SnesSearch* search = info.snes_GetSearch();
  // Without a search no header was read, so the status stays blank instead of naming a check that
  // was not done.
  if (!search) return "";
  // Opening the file again can throw ZdError, which nothing here catches.
  return ChecksumStatusText(SnesChecksumStatus(RomFile(info.FileName), search->record.checksum));
}

}  // namespace

std::vector<HeaderField> SnesHeaderFields(const clsRomHeaderInfo& info,
                                          const std::string& fileName) {
  // Every value but the checksum status and the comments comes as text from the info's snes_
  // getters.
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
      {"%rom_maker%", info.snes_GetRomMaker()},
      {"%rom_sram_size%", info.snes_GetSramSize()},
      {"%rom_checksum_status%", SnesChecksumStatusField(info)},
      {"%comments%", SnesComments(info.snes_GetSearch())},
  };
}

// Offsets below are within the 256 header bytes, which start at rom address 0x100.
std::vector<HeaderField> GenesisHeaderFields(const clsRomHeaderInfo& info) {
  const GenesisHeaderBytes* header = info.gen_GetPointer();
  // No header read: no fields at all, and the file is not opened.
  if (!header) return {};
  const uint16_t checksum = BigEndianWord(*header, 0x8E);
  // GenesisLayoutOf picks the file's layout from the file and its name, and the sum then reads rom
  // addresses through that layout.
  RomFile file(info.FileName);
  const std::string status = ChecksumStatusText(
      GenesisChecksumStatus(file, GenesisLayoutOf(file, info.FileName), checksum));
  // Only the comment depends on this test; the fields are shown either way.
  const bool segaHeader = std::string(header->begin(), header->begin() + 4) == "SEGA";
  std::string table = info.GenesisTable();
  return {
      {"%intl_name%", Capitalise(TextField(*header, 0x50, 48))},
      {"%dom_name%", Capitalise(TextField(*header, 0x20, 48))},
      {"%console%", TextField(*header, 0x00, 16)},
      {"%copyright%", TextField(*header, 0x10, 16)},
      {"%product_type%", info.GetData(table, "Product Type", RawField(*header, 0x80, 3))},
      {"%product_code%", TextField(*header, 0x83, 11)},
      {"%checksum%", HexText(checksum)},
      {"%io_support%", CharacterTexts(info, table, "io", RawField(*header, 0x90, 16))},
      {"%country%", CharacterTexts(info, table, "Countries", RawField(*header, 0xF0, 16))},
      {"%checksum_status%", status},
      {"%comments%", segaHeader ? "" : kGenesisNoHeaderComment},
  };
}

// A Color game keeps its colour flag in the title's last byte.
std::string GameboyTitle(const GameboyHeaderBytes& bytes) {
  // With bit 7 of byte 0x0F set (0x80 or 0xC0), the title is 15 bytes, so the flag byte is not
  // shown as a character.
  return TextField(bytes, 0x00, (bytes[0x0F] & 0x80) ? 15 : 16);
}

std::string GameboyColourSupport(uint8_t flag) {
  // Only 0x80 and 0xC0 name colour support; any other value, such as a title character, gives an
  // empty text.
  if (flag == 0x80) return "Game Boy Color features, runs on every Game Boy";
  if (flag == 0xC0) return "Game Boy Color only";
  return "";
}

// Offsets below are within the 28 header bytes, which start at rom address 0x134.
std::vector<HeaderField> GameboyHeaderFields(const clsRomHeaderInfo& info) {
  const GameboyHeaderBytes* header = info.gb_GetPointer();
  // No header read: no fields, and the file is not opened.
  if (!header) return {};
  const GameboyHeaderBytes& bytes = *header;
  std::string table = info.GameboyTable();
  auto code = [&](const char* section, size_t offset) {
    // Codes are looked up by the decimal text of the byte, so 0x33 is looked up as "51".
    return info.GetData(table, section, std::to_string(bytes[offset]));
  };
  // Licence 0x33 names the maker by the two characters at 0x144 instead.
  std::string maker = code("Licenses", 0x17);
  if (bytes[0x17] == 0x33) {
    // Header bytes 0x10 and 0x11 here are rom addresses 0x144 and 0x145.
    const std::string newCode(bytes.begin() + 0x10, bytes.begin() + 0x12);
    maker = std::all_of(newCode.begin(), newCode.end(), IsCodeCharacter)
                ? info.GetData(table, "New licenses", newCode)
                : "";
  }
  const uint16_t globalChecksum = BigEndianWord(bytes, 0x1A);
  const bool headerCheckMatches =
      GameboyHeaderCheck(std::string(bytes.begin(), bytes.begin() + 0x19)) == bytes[0x19];
  // %license% keeps the old code's text even when the maker comes from the new code.
  return {
      {"%romname%", GameboyTitle(bytes)},
      {"%sgb_license%", HexText(LittleEndianWord(bytes, 0x10))},
      {"%sgb_flag%", HexText(bytes[0x12])},
      {"%mapper%", code("Mapper", 0x13)},
      {"%romsize%", code("Rom size", 0x14)},
      {"%ramsize%", code("Ram size", 0x15)},
      {"%country%", code("Country", 0x16)},
      {"%license%", code("Licenses", 0x17)},
      // The global checksum is stored high byte first.
      {"%checksum%", HexText(globalChecksum)},
      {"%compliment%", HexText(LittleEndianWord(bytes, 0x18))},
      {"%maker%", maker},
      {"%gbc_support%", GameboyColourSupport(bytes[0x0F])},
      {"%checksum_status%",
       ChecksumStatusText(GameboyGlobalChecksumStatus(RomFile(info.FileName), globalChecksum))},
      {"%header_check_status%", ChecksumStatusText(StatusOf(headerCheckMatches))},
      {"%comments%", headerCheckMatches ? "" : kGameboyBadHeaderComment},
  };
}

}  // namespace zd
