#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/modLargeBuffers.h"

namespace zd {
namespace {

// Whether this kernel gives huge pages to memory that asks for them.
bool HugePagesOnRequest() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(setting, modes);
  return modes.find("[always]") != std::string::npos ||
         modes.find("[madvise]") != std::string::npos;
}

// The flags the kernel keeps for the mapping that holds `address` ("rd wr mr ... hg").
std::string FlagsOfMappingAt(const void* address) {
  const auto wanted = reinterpret_cast<uintptr_t>(address);
  std::ifstream maps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(maps, line);) {
    uintptr_t start = 0;
    uintptr_t end = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> start >> dash >> end && dash == '-' && line.find(':') > 8) {
      inside = start <= wanted && wanted < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line.substr(8) + " ";
    }
  }
  return "";
}

TEST(LargeBuffers, ALargeListKeepsItsElementsAndAsksForHugePages) {
  std::vector<uint64_t> list = {1, 2, 3};
  constexpr size_t kCount = size_t{4} << 20;  // 32 MiB
  ReserveLarge(list, kCount);
  EXPECT_GE(list.capacity(), kCount);
  EXPECT_EQ(list, (std::vector<uint64_t>{1, 2, 3}));
  if (!HugePagesOnRequest()) GTEST_SKIP() << "this kernel gives no huge pages on request";
  EXPECT_NE(FlagsOfMappingAt(list.data() + kCount / 2).find(" hg "), std::string::npos);
}

}  // namespace
}  // namespace zd
