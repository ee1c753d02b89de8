// Hostile mines where vehicles stand, and the cloaks that mine sweepers
// give away when they sweep their own empire's tagged minefield.

#include "game/abilities/ability.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {

// A mine counts only when it is hostile to every listed vehicle: one vehicle of its owner, or of
// an empire it is not hostile to, rules it out and the next mine is tried. Ids without a vehicle
// do not object, so with an empty list any living mine there of a known empire is enough.
bool Rules::enemyMinesAt(GameState const& state, Location const& location,
                         std::span<VehicleId const> vehicles) const {
    for (Vehicle const& mines : state.vehicles) {
        if (!mines.isAlive() || !(mines.location == location) || state.findEmpire(mines.owner) == nullptr) continue;
        if (vehicleType(state, mines) != VehicleType::Mine) continue;
        bool const strikesAll = std::all_of(vehicles.begin(), vehicles.end(), [&](VehicleId id) {
            Vehicle const* const vehicle = state.findVehicle(id);
            return vehicle == nullptr || (vehicle->owner != mines.owner && state.hostile(mines.owner, vehicle->owner));
        });
        if (strikesAll) return true;
    }
    return false;
}

bool Rules::sweepersDecloak(GameState& state, Location const& location, std::span<VehicleId const> vehicles) const {
    if (vehicles.empty()) return false;
    Vehicle const* const first = state.findVehicle(vehicles.front());
    // The first vehicle's owner stands for the whole list, so callers should pass vehicles of one
    // empire.
    Empire const* const owner = first != nullptr ? state.findEmpire(first->owner) : nullptr;
    if (owner == nullptr || std::find(owner->tagged_minefields.begin(), owner->tagged_minefields.end(), location) ==
                                owner->tagged_minefields.end()) {
        return false;
    }
    // One living sweeper is enough, but the loop below then uncovers every cloaked vehicle listed,
    // sweeper or not.
    bool const sweeps = std::any_of(vehicles.begin(), vehicles.end(), [&](VehicleId id) {
        Vehicle const* const vehicle = state.findVehicle(id);
        return vehicle != nullptr && vehicle->isAlive() &&
               vehicleAbilityTotal(state, *vehicle, AbilityType::MineSweeping, 0) > 0;
    });
    if (!sweeps || !enemyMinesAt(state, location, vehicles)) return false;
    bool decloaked = false;
    for (VehicleId const id : vehicles) {
        Vehicle* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || vehicle->status != kVehicleCloaked) continue;
        vehicle->status = kVehicleNormal;
        decloaked = true;
        // The clamp follows the status change, so it sees the vehicle uncloaked.
        if (vehicle->isAlive() && isShipOrBase(vehicleType(state, *vehicle))) clampMovement(state, *vehicle);
    }
    // True only if some cloak dropped, which sweepMines takes as its cue to check contacts.
    return decloaked;
}

}  // namespace vastrel::game
