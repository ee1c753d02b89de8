#pragma once
// The Mega Evil Empire: the empire whose score has pulled so far ahead of
// everyone's that the others' computer players gang up on it.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// The Mega Evil Empire as the viewer sees it, or none. `scores` holds one
// score per empire id (a missing entry counts 0, dead empires count 0); the
// data set's Settings decide whether the rule is played, the threshold and
// how far ahead a computer or a human leader must be. Never the viewer; none
// for a viewer that names no empire.
[[nodiscard]] EmpireId megaEvilEmpire(Rules const& rules, std::vector<std::int64_t> const& scores,
                                      GameState const& state, EmpireId viewer);

}  // namespace vastrel::game::ai
