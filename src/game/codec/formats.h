#pragma once
// The versions of the engine's binary formats. Every payload is written in
// the newest one; older ones are still read, each record leaving the fields
// its version lacks at their defaults.

#include <cstddef>
#include <cstdint>

namespace vastrel::game {

inline constexpr std::uint32_t kOldestFormat = 7;
inline constexpr std::uint32_t kCurrentFormat = 13;

// The longest text a reader accepts.
inline constexpr std::size_t kMaxTextBytes = 16'777'216;

}  // namespace vastrel::game
