#pragma once
// The fields of a rom header as the header pages show them: each page token with its text,
// codes turned into words through the code tables.
#include <string>
#include <vector>

#include "browser/clsRomHeaderInfo.h"

namespace zd {

struct HeaderField {
  std::string token;  // "%rom_name%"
  std::string value;
};

// After snes_GetHeader; `fileName` is the file name the list shows. The checksum statuses
// read the whole rom file again (files up to kChecksumSizeLimit); "%comments%" says when the
// bytes shown failed the tests of a header. Values are plain text.
std::vector<HeaderField> SnesHeaderFields(const clsRomHeaderInfo& info,
                                          const std::string& fileName);
// After gen_GetHeader.
std::vector<HeaderField> GenesisHeaderFields(const clsRomHeaderInfo& info);
// After gb_GetHeader.
std::vector<HeaderField> GameboyHeaderFields(const clsRomHeaderInfo& info);

}  // namespace zd
