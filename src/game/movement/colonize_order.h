#pragma once
// Colonists taken on for the Colonize order.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>

namespace vastrel::game {
class Rules;
}  // namespace vastrel::game

namespace vastrel::game::movement {

// A living vehicle with no people aboard, standing with a colony of its own
// empire, takes on as many people as it has room for from its empire's
// colonies there (each keeps one million) and then from its uncloaked bases
// there. Answers the millions loaded.
std::int64_t loadColonists(Rules const& rules, GameState& state, VehicleId vehicle);

}  // namespace vastrel::game::movement
