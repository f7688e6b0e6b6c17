// libFuzzer target: the ARJ reader on arbitrary bytes.
#include "FuzzNames.h"
#include "archives/modArjNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return zd::fuzz::CheckReader(zd::ListArjNames, data, size);
}
