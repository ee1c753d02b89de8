#pragma once
// Adding to a stored real such as a planet's conditions: the sum is worked
// out in Extended, so every computer stores the same double.

#include "game/numbers/extended.h"

#include <cstdint>

namespace vastrel::game {

// value + delta in Extended, returned as the nearest double (ties to even)
// and held to 0..1.5: a sum of 0 or below gives 0, one above 1.5 gives 1.5.
[[nodiscard]] double addToDouble(double value, Extended delta);

// value times 100 in Extended, to the nearest whole number (ties to even):
// a stored real shown as a percentage.
[[nodiscard]] std::int64_t percentOfDouble(double value);

}  // namespace vastrel::game
