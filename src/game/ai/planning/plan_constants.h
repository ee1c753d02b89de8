#pragma once
// The real constants the computer players' planners weigh with, made once.
// The tenths are the doubles nearest to them, not the nearest Extended
// values: the players' shares and thresholds were tuned with those.

#include "game/numbers/extended.h"

#include <cstdint>

namespace vastrel::game::ai {

namespace detail {
[[nodiscard]] inline Extended nearestDoubleOf(std::int64_t numerator, std::int64_t denominator) {
    return roundToDouble(Extended::fromInteger(numerator) / Extended::fromInteger(denominator));
}
}  // namespace detail

// The share of broken parts an attack or defense ship may carry into a fleet.
inline Extended const kThreeTenths = detail::nearestDoubleOf(3, 10);
// How much stronger than a threat the defence sent against it is at Low.
inline Extended const kThirteenTenths = detail::nearestDoubleOf(13, 10);
// The share of broken parts any other fleet ship may carry.
inline Extended const kOneQuarter = Extended::fromInteger(1) / Extended::fromInteger(4);
// The defence above Low, and the weight of a weak owner's colony.
inline Extended const kThreeHalves = Extended::fromInteger(3) / Extended::fromInteger(2);

}  // namespace vastrel::game::ai
