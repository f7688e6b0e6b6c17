// libFuzzer target: the LZH reader on arbitrary bytes.
#include "FuzzNames.h"
#include "archives/modLzhNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return zd::fuzz::CheckReader(zd::ListLzhNames, data, size);
}
