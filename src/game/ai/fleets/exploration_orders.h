#pragma once
// The Exploration minister: warships and loaded carriers outside the fleets
// scout through the warp points that lead into systems the empire has not
// seen, each to the nearest one left.

#include "game/model/game_state.h"

#include <cstdint>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

struct AiContext;

// Sends scouts toward the situation's unvisited warp points, taking each
// point off that list as it is given out. With none left, an empire with
// many Attack Ships sends them through the unexplored warp points again, and
// with many more ships than points a point gets two or three scouts. A
// neutral empire never explores.
void orderExplorers(AiContext& context);

// How far the vehicle can still go this turn: the movement it has left in a
// simultaneous game (planned before the turn moves), its speed otherwise; 0
// while it may not move yet.
[[nodiscard]] std::int32_t movementThisTurn(Rules const& rules, GameState const& state, Vehicle const& vehicle);

}  // namespace vastrel::game::ai
