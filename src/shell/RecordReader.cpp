#include "shell/RecordReader.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "shell/ZdError.h"

namespace zd {

namespace {

// Texts are UTF-8 in memory; texts written on Windows hold Windows-1252 bytes instead, so bytes
// that are not valid UTF-8 are read as Windows-1252.
// Code points of the bytes 0x80..0x9F in Windows-1252; 0 where the code page has no character
// (those bytes are kept as the C1 control of the same value).
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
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
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return 0;
  return length;
}


bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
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

}  // namespace

RecordReader RecordReader::FromFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ZdError::FromErrno(errno, path);
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad()) throw ZdError::FromErrno(errno ? errno : EIO, path);
  return RecordReader(std::move(content).str());
}

std::string_view RecordReader::Take(size_t count) {
  if (position_ > bytes_.size() || count > bytes_.size() - position_)
    throw ZdError(kErrInputPastEnd, "Input past end of file");
  std::string_view piece(bytes_.data() + position_, count);
  position_ += count;
  return piece;
}

std::string RecordReader::ReadBytes(size_t count) { return std::string(Take(count)); }

uint16_t RecordReader::ReadUInt16() {
  std::string_view b = Take(2);
  return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | static_cast<uint8_t>(b[1]) << 8);
}

int16_t RecordReader::ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }

uint32_t RecordReader::ReadUInt32() {
  std::string_view b = Take(4);
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(b[i]);
  return value;
}

int32_t RecordReader::ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

std::string RecordReader::ReadText() {
  uint16_t length = ReadUInt16();
  return DecodeFileText(Take(length));
}

RecordVariant RecordReader::ReadVariant() {
  uint16_t type = ReadUInt16();
  switch (type) {
    case kVariantEmpty: return RecordVariant::Empty();
    case kVariantNull: return RecordVariant::Null();
    case kVariantInt16: return RecordVariant::Int16(ReadInt16());
    case kVariantInt32: return RecordVariant::Int32(ReadInt32());
    case kVariantText: return RecordVariant::Text(ReadText());
    case kVariantBoolean: return RecordVariant::Boolean(ReadInt16() != 0);
    default:
      throw ZdError(kErrInvalidFileFormat,
                    "Unknown value type " + std::to_string(type) + " at offset " +
                        std::to_string(position_ - 2));
  }
}

int16_t RecordReader::Int16At(size_t offset) {
  size_t saved = position_;
  position_ = offset;
  try {
    int16_t value = ReadInt16();
    position_ = saved;
    return value;
  } catch (...) {
    position_ = saved;
    throw;
  }
}

int32_t RecordReader::Int32At(size_t offset) {
  size_t saved = position_;
  position_ = offset;
  try {
    int32_t value = ReadInt32();
    position_ = saved;
    return value;
  } catch (...) {
    position_ = saved;
    throw;
  }
}

bool HeaderMatches(std::string_view bytes, std::string_view header) {
  if (bytes.size() != header.size()) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(bytes[i]) != lower(header[i])) return false;
  }
  return true;
}

}  // namespace zd
