#pragma once
// Display names read from rom files: one reader per console header, a generic reader for a
// name at a fixed offset, and the name and text routines the rom list uses.
//
// Readers take the full path of the file and throw ZdError when it cannot be opened or read.
// Bytes a reader wants beyond the end of a file count as zero bytes. Names come back as
// UTF-8; header bytes that are not valid UTF-8 are read as Windows-1252.
#include <cstdint>
#include <optional>
#include <string>

#include "browser/RomFile.h"
#include "shell/AppState.h"
#include "shell/SetupRecords.h"

namespace zd {

// True when a group's name method (NameOffset, NameLength) reads a name from the file: one
// of the built-in readers (the kNameOffset* values), or a positive offset with a positive
// length for ReadNameAt.
bool HasNameMethod(int32_t nameOffset, int32_t nameLength);
// The name the group's name method reads from the file, "" when the method reads none.
std::string ReadRomName(AppState& state, const std::string& path, int32_t nameOffset,
                        int32_t nameLength);

// The same from a file already open; `path` names it.
std::string ReadRomName(AppState& state, const RomFile& file, const std::string& path,
                        int32_t nameOffset, int32_t nameLength);
// The same for every name method that never asks the user anything, which may run beside the
// rest of the program; nothing for the Genesis method, which may.
std::optional<std::string> ReadRomNameQuietly(const RomFile& file, const std::string& path,
                                              int32_t nameOffset, int32_t nameLength);

// Genesis name (bin, smd or md layout by extension), or "*Genesis: " + the file name.
std::string GetGenesisName(AppState& state, const std::string& path);
// The domestic name of a Genesis image in the halves layout ("md").
std::string ReadMdName(AppState& state, const std::string& path);
// Super Nintendo name, or "*Snes: " + the file name.
std::string GetSnesName(const std::string& path);
// Nintendo 64 title, in whichever of the three byte orders the image is stored.
std::string GetN64Name(const std::string& path);
// Virtual Boy title, 544 bytes before the end of the file.
std::string GetVirtualBoyName(const std::string& path);
// The `length` bytes at `offset` without leading and trailing spaces. The name ends at the
// end of the file: what would lie beyond it is zero bytes, which end a name anyway.
std::string ReadNameAt(int64_t offset, int64_t length, const std::string& path);

// The name the rom list shows for a file: the read name cut at its first zero byte, trimmed
// and capitalised; the file name without its last extension, capitalised, when that leaves
// nothing.
std::string RomListName(std::string_view readName, std::string_view fileName);

// Every character, upper-cased, is A to Z or a space ("" passes).
bool IsLetterText(const std::string& text);
// Every character, upper-cased, is A to Z, 0 to 9, a space, "." or "-" ("" passes).
bool IsNameText(const std::string& text);

}  // namespace zd
