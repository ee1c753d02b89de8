#pragma once
// The paces ship movement may be animated at, as factors of the classic
// game's own pace (1). The Options window offers them and the classic
// preferences store one of them.

#include <cstddef>
#include <span>

namespace vastrel::client::classic {

// 0.125, 0.25, 0.5, 1, 2, 4 and 8, in that order.
[[nodiscard]] std::span<double const, 7> movementSpeedSteps() noexcept;

// The index of the step nearest to `factor` on a log scale. Starting from
// the step 1 the steps are tried from the slowest up, and one is taken only
// when it is strictly nearer than the one held: a tie next to 1 stays at 1,
// any other tie takes the slower step. A factor of 0 or less, or NaN, gives
// the step 1.
[[nodiscard]] std::size_t nearestSpeedStep(double factor) noexcept;

}  // namespace vastrel::client::classic
