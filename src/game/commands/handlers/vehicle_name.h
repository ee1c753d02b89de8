#pragma once
// Whether a vehicle may take a new name: Rename asks before it renames.

#include "game/model/game_state.h"
#include "game/model/vehicle.h"

#include <string_view>

namespace vastrel::game {

// False when the name is the vehicle's own (keeping a name is no clash);
// otherwise whether a living vehicle or a space object already bears it.
[[nodiscard]] bool vehicleNameTaken(GameState const& state, Vehicle const& vehicle, std::string_view name);

}  // namespace vastrel::game
