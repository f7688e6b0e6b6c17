#pragma once
// A ZIP file cut short inside its first member, as a broken download leaves it: a local header
// that promises more deflated data than follows, and no central directory after it.
#include <cstdint>
#include <string>

namespace zd::test {

inline std::string ZipCutInsideItsFirstMember(const std::string& name) {
  auto little = [](uint32_t value, int bytes) {
    std::string field;
    for (int i = 0; i < bytes; ++i) field += static_cast<char>((value >> (8 * i)) & 0xFF);
    return field;
  };
  return std::string("PK\x03\x04", 4) + little(20, 2) + little(0, 2) + little(8, 2) + little(0, 4) +
         little(0x1D0C0DE5, 4) + little(40000, 4) + little(90000, 4) +
         little(static_cast<uint32_t>(name.size()), 2) + little(0, 2) + name +
         std::string(64, '\x55');
}

}  // namespace zd::test
