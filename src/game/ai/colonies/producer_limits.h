#pragma once
// Whether more research or intelligence is worth producing: the colony-type
// choice and the facility planner both stop adding producers once the race's
// limit is reached or nothing is left to spend the points on.

#include "game/ai/data/ai_rules.h"
#include "game/model/game_state.h"

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// Some area the empire may research is below its maximum level and its
// research income is below the race's Maximum Research Point Generation.
[[nodiscard]] bool wantsMoreResearch(Rules const& rules, GameState const& state, Empire const& empire,
                                     AiSettings const& settings) noexcept;
// The game allows intelligence and the empire's intelligence income is below
// the race's Maximum Intelligence Point Generation.
[[nodiscard]] bool wantsMoreIntelligence(GameState const& state, Empire const& empire,
                                         AiSettings const& settings) noexcept;

}  // namespace vastrel::game::ai
