/*
 * Two gates that compare an empire's present income with the limit in its settings and change
 * nothing; an income equal to the limit already counts as enough.
 */
#include "game/ai/colonies/producer_limits.h"

#include "game/rules/rules.h"

namespace vastrel::game::ai {

bool wantsMoreResearch(Rules const& rules, GameState const& state, Empire const& empire,
                       AiSettings const& settings) noexcept {
    if (empire.economy.research >= settings.maxResearchPoints) return false;
    // One area open to research is enough, so the walk stops there.
    for (std::uint32_t area = 0; area < rules.techAreas.size(); ++area) {
        if (rules.canResearchNow(state, empire, area)) return true;
    }
    return false;
}

bool wantsMoreIntelligence(GameState const& state, Empire const& empire, AiSettings const& settings) noexcept {
    return state.options.allow_intel && empire.economy.intelligence < settings.maxIntelligencePoints;
}

}  // namespace vastrel::game::ai
