#pragma once
// How a pool of points is shared over a queue of projects. The research and
// the intelligence phases share their pools the same way, and the windows
// and forecasts show the same shares.

#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game {

// One share per remaining cost. In queue order each project takes what it
// still needs until the pool runs dry; evenly every project gets the pool
// divided by their number, rounded half to even, whatever it needs, so the
// shares may add up to a little more than the pool. A pool of 0 or less
// gives nothing.
[[nodiscard]] std::vector<std::int64_t> distributePoints(std::int64_t pool, std::span<std::int64_t const> remaining,
                                                         bool evenly);

}  // namespace vastrel::game
