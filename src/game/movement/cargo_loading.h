#pragma once
// Loading a ship or base from its empire's colonies and bases in its sector,
// and unloading it into them, onto hostile colonies as troops, or into the
// empire's other ships there.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/movement/unit_transfer.h"

#include <cstdint>
#include <span>

namespace vastrel::game {
class Rules;
}  // namespace vastrel::game

namespace vastrel::game::movement {

// Loads up to `most` (people in millions, or units) of the choice into the
// vehicle as far as its room goes: first from its empire's colonies in the
// sector, each keeping one million, then from its uncloaked bases there, which
// may be emptied. `out`, when given, tells that matching cargo was there but
// nothing could be loaded. A negative `most` sets no bound. Answers the
// amount loaded.
std::int64_t loadCargo(Rules const& rules, GameState& state, VehicleId vehicle, UnitChoice const& choice,
                       std::int64_t most, bool* out = nullptr);

// Unloads up to `most` of the choice from the vehicle: into its empire's
// colonies in the sector (people as far as each colony's population limit,
// units as far as its cargo room), then, for troops with no target named,
// onto the colonies there of empires its own is hostile to, then into its
// empire's other ships and bases there that are not `excluded`. A target
// colony (`targetColony`) or vehicle (`targetVehicle`) limits the unloading
// to that one. `out`, when given, tells that matching cargo was aboard and
// somewhere was tried but nothing could be unloaded. A negative `most` sets
// no bound. Answers the amount unloaded.
std::int64_t dropCargo(Rules const& rules, GameState& state, VehicleId vehicle, UnitChoice const& choice,
                       std::int64_t most, std::span<VehicleId const> excluded, ObjectId targetColony,
                       VehicleId targetVehicle, bool* out = nullptr);

}  // namespace vastrel::game::movement
