#pragma once
// What one level of a tech area costs, by the game's research cost method.

#include <cstdint>

namespace vastrel::game {

// The ways a game prices research (its tech cost option); every other value
// prices as kResearchCostBalanced.
inline constexpr std::int32_t kResearchCostLinear = 0;    // level x cost
inline constexpr std::int32_t kResearchCostBalanced = 1;  // the larger of level x cost and half its square
inline constexpr std::int32_t kResearchCostSquared = 2;   // level x level x cost

// No level ever costs more than this; there is no lower limit.
inline constexpr std::int64_t kMaxTechLevelCost = 2'000'000'000;

// The cost of `level` in an area of "Level Cost" `levelCost`.
[[nodiscard]] std::int64_t researchLevelCost(std::int64_t levelCost, std::int32_t level, std::int32_t method) noexcept;

}  // namespace vastrel::game
