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
// False (and `out` unusable) when a character has no Windows-1252 byte.
bool Utf8ToWindows1252(std::string_view text, std::string& out);

// A file's text together with how its bytes were stored, so that a rewrite can store the
// lines it did not change as they were.
struct FileText {
  std::string text;          // UTF-8
  bool windows1252 = false;  // the file's bytes were not UTF-8
};
FileText DecodeFileTextKeepingCodePage(std::string bytes);
// The bytes to store: Windows-1252 for a text read so, as long as every character has a byte
// there; UTF-8 otherwise. Stray bytes that are not UTF-8 are stored as the Windows-1252
// characters they stand for, so that the file reads back as one encoding.
std::string EncodeFileText(const std::string& text, bool windows1252);

// Length in characters, and the first `count` characters, of a UTF-8 text.
size_t Utf8Length(std::string_view text);
std::string Utf8Left(std::string_view text, size_t count);

// The longest start of a UTF-8 text that fits in `maxBytes` without cutting a character.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);

// UTF-16 code units (names stored so in archives) as UTF-8; a surrogate without its partner
// becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

// Text from outside made safe to print on a terminal: control characters (C0, DEL, and the C1
// range that terminals read as escape sequences) become "\n", "\r", "\t", "\xNN" or "\u00NN",
// and bytes that are not UTF-8 become "\xNN". Backslashes stay: they separate folders in
// names written on DOS and Windows.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace zd
