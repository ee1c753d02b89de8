#pragma once
// Recognising a classic saved game by its first bytes, so that opening one
// where an engine file is expected can say what it is. The classic binary
// files themselves are read elsewhere; this is the one test the container
// needs.

#include <cstdint>
#include <span>

namespace vastrel::classicfile {

// Six tagged integers (a tag byte 2, 3 or 4 followed by 1, 2 or 4 value
// bytes), then a byte 12 or 6. False for input too short to hold them.
[[nodiscard]] bool hasKeyHeader(std::span<std::uint8_t const> bytes) noexcept;

}  // namespace vastrel::classicfile
