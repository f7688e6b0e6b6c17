#pragma once
// Little-endian numbers for files built by hand in the tests, as the program's record files
// (and the archive formats) lay them out: the low byte first.
#include <cstdint>
#include <string>

namespace zd::test {

inline std::string Le16(uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

inline std::string Le32(uint32_t value) {
  return Le16(static_cast<uint16_t>(value)) + Le16(static_cast<uint16_t>(value >> 16));
}

// A text after its length in two bytes, as the record files store texts.
inline std::string Le16Text(const std::string& text) {
  return Le16(static_cast<uint16_t>(text.size())) + text;
}

}  // namespace zd::test
