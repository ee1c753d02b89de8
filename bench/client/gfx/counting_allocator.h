#pragma once
// The benchmark program's operator new counts what it hands out, so that a
// benchmark can show that a steady frame allocates nothing.

#include <cstdint>

namespace vastrel::gfx::bench {

// Allocations through operator new since the program started.
[[nodiscard]] std::uint64_t allocationCount() noexcept;

}  // namespace vastrel::gfx::bench
