#pragma once
// The one command body through which Scrap, Mothball, Retrofit, Analyze,
// SelfDestruct and FireOn reach the vehicle actions.

#include "game/actions/vehicle_action.h"
#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>

namespace vastrel::game {

class Rules;

// A turn-based game carries the action out at once (checked a second time
// as for carrying out: reactivation must then be affordable) and removes
// what died. A simultaneous game makes the action the vehicle's only order,
// which the movement phase checks again and carries out. `design` is the new
// design of a retrofit, -1 otherwise.
[[nodiscard]] CommandResult runVehicleAction(Rules const& rules, GameState& state, EmpireId empire,
                                             VehicleId vehicle, VehicleAction action, std::int32_t design);

}  // namespace vastrel::game
