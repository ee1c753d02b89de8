#pragma once
// A program that links counting_allocator.cpp counts what its operator new
// hands out, so that a benchmark or a test can show that code allocates
// nothing: the whole program's count, and each thread's own.

#include <cstdint>

namespace vastrel::test {

// Allocations through operator new since the program started.
[[nodiscard]] std::uint64_t allocationCount() noexcept;

// Those of the calling thread alone.
[[nodiscard]] std::uint64_t threadAllocationCount() noexcept;

}  // namespace vastrel::test
