/*
 * Looks for another empire's colony among the system's objects first, and asks the kept vehicle
 * places only when none is found. An unknown system gives false.
 */
#include "game/movement/meeting_check.h"

namespace vastrel::game::movement {

bool othersPresentIn(GameState const& state, VehiclePlaces& places, SystemId system, EmpireId empire) {
    System const* const where = state.findSystem(system);
    if (where == nullptr) return false;
    // Owners that findEmpire does not know never count.
    auto const other = [&](EmpireId owner) { return owner != empire && state.findEmpire(owner) != nullptr; };
    for (ObjectId const id : where->objects) {
        Colony const* const colony = state.findColony(id);
        if (colony != nullptr && other(colony->owner)) return true;
    }
    return places.anyIn(state, where->id, [&](Vehicle const& vehicle) { return vehicle.isAlive() && other(vehicle.owner); });
}

}  // namespace vastrel::game::movement
