#pragma once
// The lists of a large folder (100,000 records, rows and file entries) ask the kernel for huge
// pages before they are first written: their first touch then costs a few dozen page faults
// instead of tens of thousands.
#include <cstddef>
#include <vector>

namespace zd {

// Advises huge pages for the whole 2 MiB pages inside `bytes` bytes at `data`; buffers too
// small to hold two are left alone. Advice only: without transparent huge pages nothing
// changes.
void AdviseHugePages(const void* data, size_t bytes);

// vector::reserve, with the room advised as above.
template <typename T>
void ReserveLarge(std::vector<T>& list, size_t count) {
  list.reserve(count);
  AdviseHugePages(list.data(), list.capacity() * sizeof(T));
}

}  // namespace zd
