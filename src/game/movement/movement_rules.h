#pragma once
// The supply and cloak rules movement relies on. Their subsystems own them;
// until those land they stay thin here, in one place, so that replacing them
// touches no caller.

#include "game/model/game_state.h"

namespace vastrel::game {
class Rules;
struct TurnContext;
}  // namespace vastrel::game

namespace vastrel::game::movement {

// Supply at the vehicle's place after a step. Nothing until supply lands.
void resupplyVehicle(TurnContext& turn, VehicleId vehicle);

[[nodiscard]] bool vehicleCanCloak(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// A living ship or base keeps no more movement than its current speed.
void clampVehicleMovement(Rules const& rules, GameState const& state, Vehicle& vehicle);

}  // namespace vastrel::game::movement
