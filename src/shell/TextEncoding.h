#pragma once
// Texts are UTF-8 in memory. Files written on Windows hold Windows-1252 bytes instead: a text
// that is not valid UTF-8 is read as Windows-1252.
#include <string>
#include <string_view>

namespace zd {

bool IsValidUtf8(std::string_view bytes);
// Windows-1252 bytes as UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);
// Bytes from a file as a UTF-8 text: kept when valid UTF-8, else read as Windows-1252.
std::string DecodeFileText(std::string_view bytes);
// The longest start of a UTF-8 text that fits in `maxBytes` without cutting a character.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);

}  // namespace zd
