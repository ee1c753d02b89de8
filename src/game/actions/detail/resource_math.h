#pragma once
// Sums of resources that a data set or a damaged state could push past the
// 64-bit range: held at the limits instead of wrapping.

#include "game/model/resources.h"

#include <cstdint>
#include <limits>

namespace vastrel::game::detail::held {

[[nodiscard]] inline std::int64_t add(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

[[nodiscard]] inline std::int64_t subtract(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return difference;
}

[[nodiscard]] inline std::int64_t multiply(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    }
    return product;
}

// A design counter grown by a count.
[[nodiscard]] inline std::int32_t add32(std::int32_t a, std::int64_t b) noexcept {
    std::int64_t const sum = add(a, b);
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

inline void addTo(Resources& into, Resources const& amount) noexcept {
    into.minerals = add(into.minerals, amount.minerals);
    into.organics = add(into.organics, amount.organics);
    into.radioactives = add(into.radioactives, amount.radioactives);
}

inline void takeFrom(Resources& from, Resources const& amount) noexcept {
    from.minerals = subtract(from.minerals, amount.minerals);
    from.organics = subtract(from.organics, amount.organics);
    from.radioactives = subtract(from.radioactives, amount.radioactives);
}

[[nodiscard]] inline bool covers(Resources const& stored, Resources const& cost) noexcept {
    return stored.minerals >= cost.minerals && stored.organics >= cost.organics &&
           stored.radioactives >= cost.radioactives;
}

[[nodiscard]] inline std::int64_t total(Resources const& amount) noexcept {
    return add(add(amount.minerals, amount.organics), amount.radioactives);
}

// Each resource through the same function of one amount.
template <typename Each>
[[nodiscard]] Resources eachResource(Resources const& amount, Each&& each) {
    return Resources{each(amount.minerals), each(amount.organics), each(amount.radioactives)};
}

}  // namespace vastrel::game::detail::held
