// libFuzzer target: the RAR reader on arbitrary bytes.
#include "FuzzNames.h"
#include "archives/modRarNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The packed Unicode name form on its own as well: inside an archive it is reached only
  // behind a well-formed header.
  const std::string name = zd::DecodeRarUnicodeName(
      std::string_view(reinterpret_cast<const char*>(data), size < 512 ? size : 512));
  if (!zd::IsValidUtf8(name)) std::abort();
  return zd::fuzz::CheckReader(zd::ListRarNames, data, size);
}
