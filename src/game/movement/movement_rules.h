#pragma once
// The supply and cloak rules as the movement phase calls them: each forwards
// to the one rule the turn phases and commands share.

#include "game/model/game_state.h"

namespace vastrel::game {
class Rules;
struct TurnContext;
}  // namespace vastrel::game

namespace vastrel::game::movement {

// Medical bays and supply at the vehicle's place after a step.
void resupplyVehicle(TurnContext& turn, VehicleId vehicle);

[[nodiscard]] bool vehicleCanCloak(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// A living ship or base keeps no more movement than its current speed.
void clampVehicleMovement(Rules const& rules, GameState const& state, Vehicle& vehicle);

}  // namespace vastrel::game::movement
