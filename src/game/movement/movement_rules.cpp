/*
 * Passes calls on to the turn context and the rules, keeping no state; only the resupply call
 * looks its vehicle up by id.
 */
#include "game/movement/movement_rules.h"

#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

namespace vastrel::game::movement {

void resupplyVehicle(TurnContext& turn, VehicleId vehicle) {
    // An id that finds no vehicle is skipped silently.
    if (Vehicle* const found = turn.state->findVehicle(vehicle)) turn.resupplyVehicle(*found);
}

bool vehicleCanCloak(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return rules.canCloak(state, vehicle);
}

void clampVehicleMovement(Rules const& rules, GameState const& state, Vehicle& vehicle) {
    rules.clampMovement(state, vehicle);
}

}  // namespace vastrel::game::movement
