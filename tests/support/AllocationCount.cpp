/*
 * Replaces the global operator new and delete forms with ones that count each allocation in a
 * per-thread counter and take memory from malloc and free. AllocationCount reads that counter when
 * it is made and again later, and the difference is the allocations made in between.
 */
#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread, so allocations made on other threads never reach a test's count.
thread_local size_t allocations = 0;

void* Allocate(size_t size) {
  ++allocations;
  // A request of 0 bytes asks malloc for 1, so that a null result can only mean failure.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

}  // namespace

namespace zd::test {

size_t AllocationsOnThisThread() { return allocations; }

}  // namespace zd::test

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
// The nothrow forms count too, but give null on failure instead of throwing.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
// Deletes leave the counter alone; each form frees, since every new above takes its memory from
// malloc.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
