#pragma once
// Rom images built in code for the header reader tests.
#include "browser/modRomImages.h"

namespace zd::test {

inline void Put(std::string& image, size_t offset, const std::string& bytes) {
  PutBytesAt(image, offset, bytes);
}
inline std::string Padded(const std::string& text, size_t length, char fill = ' ') {
  return PadText(text, length, fill);
}
using zd::GenesisBin;
using zd::GenesisMd;
using zd::GenesisSmd;
using zd::SnesRecord;
using zd::SnesRecordBytes;

}  // namespace zd::test
