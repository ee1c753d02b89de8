#pragma once
// The vehicles of each system for the phases of a turn, which ask for them
// many times over a state whose vehicles mostly stay where they are.

#include "game/model/game_state.h"
#include "game/queries/system_vehicles.h"

#include <memory>

namespace vastrel::game {

// An index of places only that answers as one made now: the one kept from
// the last ask on this thread while the state is the same one and every
// vehicle is in the system it was in, else one made afresh and kept. A
// holder's index stays as it was handed over whatever later asks make.
[[nodiscard]] std::shared_ptr<SystemVehicles const> keptVehiclePlaces(GameState const& state);

}  // namespace vastrel::game
