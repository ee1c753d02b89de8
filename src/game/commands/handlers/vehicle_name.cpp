/*
 * Settles the vehicle's own name first, since the state-wide lookup could match it.
 */
#include "game/commands/handlers/vehicle_name.h"

namespace vastrel::game {

bool vehicleNameTaken(GameState const& state, Vehicle const& vehicle, std::string_view name) {
    if (vehicle.name == name) return false;
    return state.nameInUse(name);
}

}  // namespace vastrel::game
