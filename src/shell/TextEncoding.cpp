/*
 * Converts between the UTF-8 held in memory and file bytes that are either UTF-8 or Windows-1252,
 * and measures and cuts UTF-8 by characters. Utf8SequenceLength is the single validity test used
 * by the UTF-8 check, the conversion back to Windows-1252, the repair of stray bytes and the
 * terminal escaping. AppendUtf8 encodes in the other direction. kHighControls maps the bytes
 * 0x80..0x9F by index one way and is searched the other way. EncodeFileText learns the encoding
 * from the flag that DecodeFileTextKeepingCodePage returned.
 */
#include "shell/TextEncoding.h"

#include <cstdint>
#include <cstring>

namespace zd {

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252; 0 where the code page has no character
// (those bytes are kept as the C1 control of the same value).
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one code point as one to four bytes, chosen by its size: 0xE9 is below 0x800, so it
// becomes 0xC0|3 and 0x80|0x29, the bytes C3 A9.
void AppendUtf8(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Length of the valid UTF-8 sequence starting at `i`, 0 when it is not valid.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length;
  uint32_t minimum;
  uint32_t codePoint;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past U+10FFFF and
  // UTF-16 surrogates, so any length returned is for a shortest encodable form.
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return 0;
  return length;
}

// The code point of the valid sequence of `length` bytes at `i`.
uint32_t CodePointAt(std::string_view text, size_t i, size_t length) {
  uint32_t codePoint = static_cast<uint8_t>(text[i]);
  if (length > 1) {
    codePoint &= (length == 2) ? 0x1F : (length == 3) ? 0x0F : 0x07;
    for (size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (text[i + k] & 0x3F);
  }
  return codePoint;
}

void AppendEscapedByte(std::string& out, const char* prefix, uint8_t value) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  out += prefix;
  out += kHexDigits[value >> 4];
  out += kHexDigits[value & 0x0F];
}

}  // namespace

bool IsValidUtf8Sequence(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<uint8_t>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t length = Utf8SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    auto byte = static_cast<uint8_t>(c);
    // Only the bytes 0x80..0x9F go through the table. Every other byte is its own code point, as
    // is each of those the table leaves at 0, so 0xE9 becomes U+00E9.
    if (byte >= 0x80 && byte < 0xA0 && kHighControls[byte - 0x80] != 0)
      AppendUtf8(out, kHighControls[byte - 0x80]);
    else
      AppendUtf8(out, byte);
  }
  return out;
}

std::string DecodeFileText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Windows1252ToUtf8(bytes);
}

bool Utf8ToWindows1252(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return false;
    uint32_t codePoint = CodePointAt(text, i, length);
    i += length;
    // Reverses Windows1252ToUtf8: U+0000..U+007F, U+00A0..U+00FF and the C1 code points the table
    // leaves at 0 each map back to their own single byte.
    bool c1Kept = codePoint >= 0x80 && codePoint < 0xA0 && kHighControls[codePoint - 0x80] == 0;
    if (codePoint < 0x80 || c1Kept || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
      out += static_cast<char>(codePoint);
      continue;
    }
    // Any other code point must be one of the table's characters, and its index k gives the byte
    // 0x80 + k. A code point that is not found makes the whole conversion fail.
    size_t k = 0;
    while (k < 32 && kHighControls[k] != codePoint) ++k;
    if (k == 32) return false;
    out += static_cast<char>(0x80 + k);
  }
  return true;
}

FileText DecodeFileTextKeepingCodePage(std::string bytes) {
  if (IsValidUtf8(bytes)) return {std::move(bytes), false};
  return {Windows1252ToUtf8(bytes), true};
}

namespace {

// A value from outside (a file or folder name) can carry bytes that are not UTF-8. Stored as
// they are, they would make the reader take the whole file for Windows-1252 and misread every
// other value; stored as the Windows-1252 characters they stand for, they read back as they
// would have, and nothing else changes.
std::string StrayBytesAsWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    size_t length = Utf8SequenceLength(text, i);
    // A byte that starts no valid sequence is converted on its own as Windows-1252, and the scan
    // goes on at the next byte. Valid sequences are copied unchanged.
    if (length == 0) {
      out += Windows1252ToUtf8(text.substr(i, 1));
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace

std::string EncodeFileText(const std::string& text, bool windows1252) {
  // The text is repaired first, so both branches start from valid UTF-8. When one character has no
  // Windows-1252 byte, the whole file is stored as UTF-8 rather than losing that character.
  const std::string valid = IsValidUtf8(text) ? text : StrayBytesAsWindows1252(text);
  if (windows1252) {
    std::string bytes;
    if (Utf8ToWindows1252(valid, bytes)) return bytes;
  }
  return valid;
}

size_t Utf8Length(std::string_view text) {
  size_t count = 0;
  for (char c : text)
    if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) ++count;
  return count;
}

std::string Utf8Left(std::string_view text, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<uint8_t>(text[i]) & 0xC0) == 0x80) continue;
    // Cuts in front of the lead byte that follows the first `count` characters, so a sequence is
    // never split. A text with fewer characters comes back whole.
    if (seen == count) return std::string(text.substr(0, i));
    ++seen;
  }
  return std::string(text);
}

std::string_view CutUtf8(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // The text is longer than maxBytes here, so text[maxBytes] exists and is the first byte left
  // out. When it is a lead byte, the cut already falls on a character boundary.
  size_t end = maxBytes;
  // Step back over continuation bytes to the start of the character that does not fit.
  while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size() * 3);
  for (size_t i = 0; i < units.size(); ++i) {
    const uint32_t unit = units[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600.
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00u));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string EscapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      AppendEscapedByte(out, "\\x", static_cast<uint8_t>(text[i++]));
      continue;
    }
    const uint32_t codePoint = CodePointAt(text, i, length);
    if (codePoint == '\n')
      out += "\\n";
    else if (codePoint == '\r')
      out += "\\r";
    else if (codePoint == '\t')
      out += "\\t";
    else if (codePoint < 0x20 || codePoint == 0x7F)
      AppendEscapedByte(out, "\\x", static_cast<uint8_t>(codePoint));
    else if (codePoint >= 0x80 && codePoint < 0xA0)
      AppendEscapedByte(out, "\\u00", static_cast<uint8_t>(codePoint));
    else
      out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace zd
