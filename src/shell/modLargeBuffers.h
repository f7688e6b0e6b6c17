#pragma once
// The lists of a large folder (100,000 records, rows and file entries) ask the kernel for huge
// pages before they are first written: their first touch then costs a few dozen page faults
// instead of tens of thousands. Once read, what the read freed goes back to the system.
#include <cstddef>
#include <vector>

namespace zd {

// Advises huge pages for the whole 2 MiB pages inside `bytes` bytes at `data`; buffers too
// small to hold two are left alone. Advice only: without transparent huge pages nothing
// changes.
void AdviseHugePages(const void* data, size_t bytes);

// Gives the pages of the memory freed so far back to the system. The read of a large folder
// frees its temporary lists in the midst of what stays, and the allocator would otherwise keep
// those pages for later use, on every thread that did the work.
void ReturnFreedMemory();
// From now on, memory freed at the heap's end beyond a megabyte goes back to the system at
// once, and blocks of more than 128 KiB are given back when freed: otherwise the allocator
// raises both bounds to the size of the largest block freed so far (a large folder's lists),
// and keeps that much free memory for the rest of the run.
void ReturnLargeFreedMemoryAtOnce();

// vector::reserve, with the room advised as above.
template <typename T>
void ReserveLarge(std::vector<T>& list, size_t count) {
  list.reserve(count);
  AdviseHugePages(list.data(), list.capacity() * sizeof(T));
}

}  // namespace zd
