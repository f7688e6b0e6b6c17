// libFuzzer target: the ZIP reader on arbitrary bytes.
#include "FuzzNames.h"
#include "archives/modZipNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return zd::fuzz::CheckReader(zd::ListZipNames, data, size);
}
