#pragma once
// Counts the memory allocations made through operator new on the calling thread, so that a
// test can show a piece of work allocates nothing (a search that copied its text would).
// Linking this in replaces the program's operator new and delete with counting ones that use
// malloc and free, as the standard library's own do.
#include <cstddef>

namespace zd::test {

// Allocations made on this thread since the program started.
size_t AllocationsOnThisThread();

// The allocations made on this thread while it lives.
class AllocationCount {
 public:
  AllocationCount() : start_(AllocationsOnThisThread()) {}
  size_t Made() const { return AllocationsOnThisThread() - start_; }

 private:
  size_t start_;
};

}  // namespace zd::test
