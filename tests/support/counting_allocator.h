#pragma once
// A program that links counting_allocator.cpp counts what its operator new
// hands out, so that a benchmark or a test can show that code allocates
// nothing: the whole program's count, and each thread's own. It replaces
// every form of new and delete, so that every block is freed by the heap
// it came from, and can make one allocation fail.

#include <cstdint>

namespace vastrel::test {

// Allocations through operator new since the program started.
[[nodiscard]] std::uint64_t allocationCount() noexcept;

// Those of the calling thread alone.
[[nodiscard]] std::uint64_t threadAllocationCount() noexcept;

// 0: every allocation succeeds; n > 0: the n-th allocation of a throwing
// form of new from now throws std::bad_alloc (the nothrow forms, whose
// callers carry on without the block, never fail here).
void failAllocationAfter(long n) noexcept;

}  // namespace vastrel::test
