#pragma once
// Texts are UTF-8 in memory. Files written on Windows hold Windows-1252 bytes instead: a text
// that is not valid UTF-8 is read as Windows-1252.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zd {

// Whether every byte is below 0x80; eight bytes at a time, as most texts are ASCII.
inline bool IsAscii(std::string_view bytes) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  const size_t size = bytes.size();
  uint64_t word = 0;
  if (size < 8) {
    for (char c : bytes)
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
  }
  for (size_t i = 0; i + 8 <= size; i += 8) {
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & kHighBits) return false;
  }
  std::memcpy(&word, bytes.data() + size - 8, 8);  // the last bytes, overlapping
  return (word & kHighBits) == 0;
}

bool IsValidUtf8Sequence(std::string_view bytes);
inline bool IsValidUtf8(std::string_view bytes) {
  return IsAscii(bytes) || IsValidUtf8Sequence(bytes);
}
// Windows-1252 bytes as UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);
// Bytes from a file as a UTF-8 text: kept when valid UTF-8, else read as Windows-1252.
std::string DecodeFileText(std::string_view bytes);
// A file or folder name from the file system as the program shows and stores it: read as the
// texts of its files are (DecodeFileText), so that a name shows the same in the list, the
// details pane, the titles and after a trip through the folder's database. The entry itself is
// always opened and started by its own bytes.
inline std::string ShownFileName(std::string_view bytes) { return DecodeFileText(bytes); }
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
