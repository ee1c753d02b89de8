#pragma once
// Route questions other subsystems ask: the route between two places, and
// (as Rules members, defined in route_queries.cpp) a fleet's speed this turn
// and the turns a vehicle needs to reach a place. They read the state only.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/movement/route_planning.h"

#include <optional>

namespace vastrel::game::movement {

// The route an empire's mover that may pass warp points (not a mine sweeper)
// takes from one place to another; nothing when there is none.
[[nodiscard]] std::optional<Route> routeBetween(GameState const& state, EmpireId empire, Location from, Location to);

}  // namespace vastrel::game::movement
