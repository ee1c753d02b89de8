#pragma once
// The mine check a jump's arrival makes, led by the vehicles the run keeps by
// system: mines strike only where a living, owned mine stands, and most
// sectors a jump ends in hold none, so the look at every vehicle of the game
// that the groups and their hostile mines take is made only where one does.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/movement/vehicle_places.h"

#include <span>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::movement {

// combat::minesWouldStrike of the vehicles at the location. The places must
// know every move of the state's vehicles since they were last forgotten.
[[nodiscard]] bool minesWouldStrikeAt(Rules const& rules, GameState const& state, VehiclePlaces& places,
                                      Location location, std::span<VehicleId const> ids);

}  // namespace vastrel::game::movement
