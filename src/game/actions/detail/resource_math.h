#pragma once
// Resource sums and the other helpers of the vehicle actions, on the
// engine's saturating arithmetic: held at the limits instead of wrapping.

#include "game/model/resources.h"
#include "game/numbers/saturating.h"

#include <cstdint>

namespace vastrel::game::detail::held {

// The engine's saturating arithmetic under the names the vehicle actions use.
[[nodiscard]] inline std::int64_t add(std::int64_t a, std::int64_t b) noexcept { return saturatingAdd(a, b); }
[[nodiscard]] inline std::int64_t subtract(std::int64_t a, std::int64_t b) noexcept { return saturatingSubtract(a, b); }
[[nodiscard]] inline std::int64_t multiply(std::int64_t a, std::int64_t b) noexcept { return saturatingMultiply(a, b); }

// A design counter grown by a count.
[[nodiscard]] inline std::int32_t add32(std::int32_t a, std::int64_t b) noexcept { return clampTo32(add(a, b)); }

inline void addTo(Resources& into, Resources const& amount) noexcept { into = saturatingAdd(into, amount); }

inline void takeFrom(Resources& from, Resources const& amount) noexcept { from = saturatingSubtract(from, amount); }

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
