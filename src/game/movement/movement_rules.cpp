#include "game/movement/movement_rules.h"

#include "game/commands/seams/immediate_seams.h"

namespace vastrel::game::movement {

void resupplyVehicle(TurnContext&, VehicleId) {}

bool vehicleCanCloak(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return seams::canCloak(rules, state, vehicle);
}

void clampVehicleMovement(Rules const& rules, GameState const& state, Vehicle& vehicle) {
    seams::clampMovement(rules, state, vehicle);
}

}  // namespace vastrel::game::movement
