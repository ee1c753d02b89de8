// Colonies and vehicles changing hands between empires: the change of owner
// and the new owner's chart of the system. The callers report it.

#include "game/model/game_state.h"
#include "game/rules/rules.h"

namespace vastrel::game {

void GameState::chartSystem(EmpireId empire, SystemId system) { markSystemSeen(empire, system); }

void GameState::transferColony(ObjectId object, EmpireId newOwner) {
    Colony* const colony = findColony(object);
    if (colony == nullptr || findEmpire(newOwner) == nullptr || colony->owner == newOwner) return;
    colony->owner = newOwner;
    // What the old owner queued and its minister's care do not pass over.
    colony->queue.clear();
    colony->minister = 0;
    if (Object const* const planet = findObject(object)) chartSystem(newOwner, planet->system);
}

void Rules::transferColony(GameState& state, ObjectId object, EmpireId newOwner) const {
    Colony const* const before = state.findColony(object);
    if (before == nullptr || state.findEmpire(newOwner) == nullptr || before->owner == newOwner) return;
    state.transferColony(object, newOwner);
    if (hasNoPlagues(state, newOwner)) state.findColony(object)->plague_level = 0;
}

void GameState::transferVehicle(VehicleId id, EmpireId newOwner) {
    Vehicle* const vehicle = findVehicle(id);
    if (vehicle == nullptr || findEmpire(newOwner) == nullptr || vehicle->owner == newOwner) return;
    leaveFleetIfAny(*vehicle);
    vehicle->owner = newOwner;
    vehicle->orders.clear();
    vehicle->repeat_orders = 0;
    vehicle->minister = 0;
    chartSystem(newOwner, vehicle->location.system);
}

}  // namespace vastrel::game
