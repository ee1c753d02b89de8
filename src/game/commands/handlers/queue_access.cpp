/*
 * Resolves a queue target to the construction queue inside the colony or vehicle that owns it,
 * giving null for a missing or foreign builder alike.
 */
#include "game/commands/handlers/queue_access.h"

namespace vastrel::game::detail {

ConstructionQueue* ownQueue(GameState& state, EmpireId empire, QueueTarget const& target) noexcept {
    if (target.isColony()) {
        Colony* const colony = state.findColony(target.planet);
        return colony != nullptr && colony->owner == empire ? &colony->queue : nullptr;
    }
    Vehicle* const vehicle = state.findVehicle(target.vehicle);
    return vehicle != nullptr && vehicle->owner == empire ? &vehicle->queue : nullptr;
}

}  // namespace vastrel::game::detail
