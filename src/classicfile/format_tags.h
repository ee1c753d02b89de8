#pragma once
// The tag bytes of the classic layout (docs/formats/classic-binary.md).

#include <cstdint>

namespace vastrel::classicfile::tag {

// Key header integers, by the number of value bytes that follow.
inline constexpr std::uint8_t kInteger1 = 2;
inline constexpr std::uint8_t kInteger2 = 3;
inline constexpr std::uint8_t kInteger4 = 4;
// A real: the 10 stored bytes follow, unkeyed.
inline constexpr std::uint8_t kReal = 5;
// A text below 256 bytes: a one-byte length; otherwise a 32-bit length.
inline constexpr std::uint8_t kShortText = 6;
inline constexpr std::uint8_t kLongText = 12;
// A boolean is kFalse or kFalse + 1, the flag keyed by one stream bit.
inline constexpr std::uint8_t kFalse = 8;

}  // namespace vastrel::classicfile::tag
