#pragma once
// Whole-number arithmetic that stops at the ends of its range instead of
// wrapping. Data sets may carry absurd numbers and saved games or peers may
// carry damaged ones; no rule may overflow on them (signed overflow is
// undefined behaviour), and wherever a result fits it is the plain one.
//
// Also the capped addition of stores, pools and the figures that feed them:
// a positive addition never lifts an amount past kAmountCap and never cuts
// one that is already above it.

#include "game/model/resources.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vastrel::game {

// The cap of stored resources, the research and intelligence pools and the
// economy figures that feed them.
inline constexpr std::int64_t kAmountCap = 2'000'000'000;

[[nodiscard]] constexpr std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

[[nodiscard]] constexpr std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

[[nodiscard]] constexpr std::int64_t saturatingMultiply(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// A figure worked out in 64 bits, held to the 32-bit range a record keeps.
[[nodiscard]] constexpr std::int32_t clampTo32(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// old + addition, at most the larger of old and kAmountCap. A negative
// addition lowers the amount as usual (saturating at the 64-bit minimum).
[[nodiscard]] constexpr std::int64_t cappedAdd(std::int64_t old, std::int64_t addition) noexcept {
    return std::min(saturatingAdd(old, addition), std::max(old, kAmountCap));
}

// The same for each of the three resources.
[[nodiscard]] constexpr Resources saturatingAdd(Resources const& a, Resources const& b) noexcept {
    return Resources{saturatingAdd(a.minerals, b.minerals), saturatingAdd(a.organics, b.organics),
                     saturatingAdd(a.radioactives, b.radioactives)};
}

[[nodiscard]] constexpr Resources saturatingSubtract(Resources const& a, Resources const& b) noexcept {
    return Resources{saturatingSubtract(a.minerals, b.minerals), saturatingSubtract(a.organics, b.organics),
                     saturatingSubtract(a.radioactives, b.radioactives)};
}

[[nodiscard]] constexpr Resources cappedAdd(Resources const& old, Resources const& addition) noexcept {
    return Resources{cappedAdd(old.minerals, addition.minerals), cappedAdd(old.organics, addition.organics),
                     cappedAdd(old.radioactives, addition.radioactives)};
}

}  // namespace vastrel::game
