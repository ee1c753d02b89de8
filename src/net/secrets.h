#pragma once
// Handling of secret bytes: wiping that the compiler cannot drop, and
// comparison whose time does not depend on where two keys differ.

#include "net/bytes.h"

#include <span>
#include <string_view>

namespace vastrel::net {

// Overwrites the bytes with zeros.
void wipe(MutableBytes bytes) noexcept;
void wipe(std::span<char> text) noexcept;

// Whether the two values are equal, in constant time.
[[nodiscard]] bool sameKey(Bytes32 const& a, Bytes32 const& b) noexcept;

// Whether the two texts have the same length and bytes. Every position of the
// longer text is looked at (a position past the end of the shorter counts as
// a zero byte), so the time depends on the lengths alone.
[[nodiscard]] bool sameTextConstantTime(std::string_view a, std::string_view b) noexcept;

}  // namespace vastrel::net
