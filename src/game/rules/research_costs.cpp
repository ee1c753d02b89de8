/*
 * Prices one research level in saturating steps, so a product too large for 64 bits ends at the
 * cap instead of wrapping.
 */
#include "game/rules/research_costs.h"

#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {

std::int64_t researchLevelCost(std::int64_t levelCost, std::int32_t level, std::int32_t method) noexcept {
    std::int64_t const base = saturatingMultiply(level, levelCost);
    std::int64_t cost = base;
    if (method == kResearchCostSquared) {
        cost = saturatingMultiply(base, level);
    } else if (method != kResearchCostLinear) {
        // The two prices meet at level 2. With a level cost of 5000, level 1 takes the linear 5000
        // over 2500, level 3 takes 22500 over 15000.
        cost = std::max(base, saturatingMultiply(base, level) / 2);
    }
    return std::min(cost, kMaxTechLevelCost);
}

std::int64_t Rules::techLevelCost(std::uint32_t area, std::int32_t level, std::int32_t method) const noexcept {
    TechArea const* const found = techArea(area);
    if (found == nullptr) return kMaxTechLevelCost;
    return researchLevelCost(found->levelCost, level, method);
}

}  // namespace vastrel::game
