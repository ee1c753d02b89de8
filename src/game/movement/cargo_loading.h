#pragma once
// Loading a ship or base from its empire's colonies and bases in its sector.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/movement/unit_transfer.h"

#include <cstdint>

namespace vastrel::game {
class Rules;
}  // namespace vastrel::game

namespace vastrel::game::movement {

// Loads up to `most` (people in millions, or units) of the choice into the
// vehicle as far as its room goes: first from its empire's colonies in the
// sector, each keeping one million, then from its uncloaked bases there, which
// may be emptied. `out`, when given, tells that matching cargo was there but
// nothing could be loaded. Answers the amount loaded.
std::int64_t loadCargo(Rules const& rules, GameState& state, VehicleId vehicle, UnitChoice const& choice,
                       std::int64_t most, bool* out = nullptr);

}  // namespace vastrel::game::movement
