#pragma once
// What the unit planners weigh with beyond the context: how many units lie
// beyond the share that is to stay in cargo.

#include <cstdint>

namespace vastrel::game::ai {

// How much of `amount` lies beyond `percent` percent of `total`: 0 when the
// total is 0 or less or the amount's share is at most the percentage; else
// the share beyond it times the total, truncated (saturated), all in
// Extended.
[[nodiscard]] std::int64_t excessOverPercent(std::int64_t total, std::int64_t amount, std::int64_t percent);

}  // namespace vastrel::game::ai
