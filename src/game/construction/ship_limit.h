#pragma once
// Whether an empire has reached its limit on ships and bases, which every
// ship item of its construction step asks before it is built.

#include "game/model/game_state.h"
#include "game/model/ids.h"

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::construction {

// hasShipsAndBases(rules, state, empire, state.options.max_ships_per_player).
// An empire at its limit mostly stays there for the rest of its step: the
// places of the ships and bases last found to reach it are kept (one set on
// this thread), and while the vehicle at each of them still is one of the
// empire's ships or bases they answer alone, without the walk over every
// vehicle.
[[nodiscard]] bool atShipLimit(Rules const& rules, GameState const& state, EmpireId empire);

}  // namespace vastrel::game::construction
