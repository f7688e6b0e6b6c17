#include "shell/modLargeBuffers.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>

namespace zd {

void AdviseHugePages(const void* data, size_t bytes) {
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  if (!data || bytes < 2 * kHugePage) return;
  const auto start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (end <= first) return;
  // A refusal (no transparent huge pages in this kernel) leaves the pages as they were.
  ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void ReturnFreedMemory() { ::malloc_trim(0); }

void ReturnLargeFreedMemoryAtOnce() {
  // Setting the bound fixes the other one too, at its default.
  ::mallopt(M_TRIM_THRESHOLD, 1 << 20);
}

}  // namespace zd
