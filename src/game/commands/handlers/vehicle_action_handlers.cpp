// Analyze, SelfDestruct and FireOn: the Scrap window's actions that need no
// choice beyond the vehicle.

#include "game/actions/run_vehicle_action.h"
#include "game/commands/dispatch/command_handlers.h"

namespace vastrel::game::detail {

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::Analyze const& command) {
    return runVehicleAction(rules, state, empire, command.vehicle, VehicleAction::Analyze, -1);
}

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire,
                            cmd::SelfDestruct const& command) {
    return runVehicleAction(rules, state, empire, command.vehicle, VehicleAction::SelfDestruct, -1);
}

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::FireOn const& command) {
    return runVehicleAction(rules, state, empire, command.vehicle, VehicleAction::FireOn, -1);
}

}  // namespace vastrel::game::detail
