/*
 * Turns a player's request into either a stored order or an immediate change, depending on the
 * game's turn mode. Ownership and the general checks come first in both modes; only the immediate
 * path checks again, acts and then clears away the dead.
 */
#include "game/actions/run_vehicle_action.h"

#include "game/turn/seams.h"

#include "game/actions/action_checks.h"
#include "game/actions/seams.h"
#include "game/actions/vehicle_losses.h"

namespace vastrel::game {

CommandResult runVehicleAction(Rules const& rules, GameState& state, EmpireId empire, VehicleId vehicleId,
                               VehicleAction action, std::int32_t design) {
    Vehicle* const vehicle = state.findVehicle(vehicleId);
    if (vehicle == nullptr || !vehicle->isAlive() || vehicle->owner != empire) {
        return CommandResult::refused("Not your vehicle");
    }
    if (auto refusal = checkVehicleAction(rules, state, empire, *vehicle, action, design, false)) {
        return CommandResult::refused(std::move(*refusal));
    }
    if (state.options.simultaneous) {
        Order order;
        order.kind = orderKindValue(vehicleActionOrderKind(action));
        order.location = vehicle->location;
        order.design = design;
        // The new list replaces whatever was queued, and the repeat fields are reset so that they
        // don't refer to the old orders.
        vehicle->orders = OrderList{order};
        vehicle->repeat_orders = 0;
        vehicle->repeat_position = 0;
        return CommandResult::success();
    }
    if (auto refusal = checkVehicleAction(rules, state, empire, *vehicle, action, design, true)) {
        return CommandResult::refused(std::move(*refusal));
    }
    reportVehicleLoss(rules, state, *vehicle, action, design);
    // The vehicle is looked up again by id after the action. Mothballing, reactivation and
    // retrofit leave it alive, so they skip the removal and the knowledge update.
    Vehicle const* const after = state.findVehicle(vehicleId);
    if (after == nullptr || !after->isAlive()) {
        state.removeDestroyedVehicles();
        turnSeams().updateKnowledge(rules, state);
    }
    return CommandResult::success();
}

}  // namespace vastrel::game
