#pragma once
// Figures the records keep in 32 bits are worked out in 64: data sets and
// decoded states may carry numbers that would overflow on the way.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vastrel::game::detail {

[[nodiscard]] constexpr std::int32_t clampTo32(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace vastrel::game::detail

namespace vastrel::game::detail {

[[nodiscard]] inline std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace vastrel::game::detail
