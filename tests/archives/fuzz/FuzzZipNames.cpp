// libFuzzer target: the ZIP reader on arbitrary bytes, its listing and its look for members
// that share their data.
#include "FuzzNames.h"
#include "archives/modZipNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zd::fuzz::CheckReader(zd::ListZipNames, data, size);
  return zd::fuzz::CheckReader(
      [](const zd::ByteSource& source) {
        std::vector<std::string> names = zd::ZipMembersSharingData(source);
        // Only the listing is bounded by the list's size.
        if (names.size() > zd::kMaxArchiveNames) names.resize(zd::kMaxArchiveNames);
        return names;
      },
      data, size);
}
