#pragma once
// Handling of secret bytes: wiping that the compiler cannot drop, and
// comparison whose time does not depend on where two keys differ.

#include "net/bytes.h"

#include <span>

namespace vastrel::net {

// Overwrites the bytes with zeros.
void wipe(MutableBytes bytes) noexcept;
void wipe(std::span<char> text) noexcept;

// Whether the two values are equal, in constant time.
[[nodiscard]] bool sameKey(Bytes32 const& a, Bytes32 const& b) noexcept;

}  // namespace vastrel::net
