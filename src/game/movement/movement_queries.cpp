/*
 * Answers read-only questions about speed, direction and targets from the game state passed in,
 * and keeps nothing between calls. The target check relies on the object check before it looks for
 * a colony, so an id outside the galaxy's lists counts as gone.
 */
#include "game/movement/movement_queries.h"

#include "game/rules/rules.h"
#include "game/turn/turn_queries.h"

#include <algorithm>
#include <cstdlib>

namespace vastrel::game::movement {

std::int32_t currentSpeed(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    // The vehicle can move again on the turn equal to immobile_until.
    if (state.turn < vehicle.immobile_until) {
        return 0;
    }
    return rules.vehicleSpeed(state, vehicle);
}

std::int32_t headingBetween(Sector from, Sector to) noexcept {
    std::int32_t const dx = static_cast<std::int32_t>(to.x) - from.x;
    std::int32_t const dy = static_cast<std::int32_t>(to.y) - from.y;
    if (dx == 0 && dy == 0) {
        return 0;
    }
    std::int32_t const a = std::abs(dx);
    std::int32_t const b = std::abs(dy);
    std::int32_t const m = std::max(a, b);
    // Squaring (a + b) < sqrt(2) * m keeps this in whole numbers: a straight heading wins when the
    // smaller offset is under about 0.414 of the larger. For (5, 2), 49 < 50 gives 2; for (5, 3),
    // 64 < 50 fails and gives 3.
    if ((a + b) * (a + b) < 2 * m * m) {
        if (b < a) {
            return dx > 0 ? 2 : 6;
        }
        return dy < 0 ? 0 : 4;
    }
    if (dx > 0) {
        return dy < 0 ? 1 : 3;
    }
    return dy > 0 ? 5 : 7;
}

bool objectInSystem(Galaxy const& galaxy, ObjectId object) noexcept {
    if (object.value < 0 || static_cast<std::size_t>(object.value) >= galaxy.objects.size()) {
        return false;
    }
    SystemId const system = galaxy.objects[static_cast<std::size_t>(object.value)].system;
    if (system.value < 0 || static_cast<std::size_t>(system.value) >= galaxy.systems.size()) {
        return false;
    }
    auto const& listed = galaxy.systems[static_cast<std::size_t>(system.value)].objects;
    return std::find(listed.begin(), listed.end(), object) != listed.end();
}

bool attackTargetGone(GameState const& state, EmpireId empire, Order const& order) {
    // A vehicle id, 0 included, takes precedence over the order's object.
    if (order.vehicle >= 0) {
        Vehicle const* const target = state.findVehicle(VehicleId{order.vehicle});
        return target == nullptr || target->count < 1 || target->owner == empire;
    }
    if (order.object < 0) {
        return true;
    }
    ObjectId const id{order.object};
    if (!objectInSystem(state.galaxy, id)) {
        return true;
    }
    Object const* const object = state.findObject(id);
    if (object == nullptr) {
        return true;
    }
    // Other kinds need no colony to remain targets; a planet or asteroid field without one counts
    // as gone.
    if (object->kind != kObjectPlanet && object->kind != kObjectAsteroidField) {
        return false;
    }
    Colony const* const colony = state.findColony(id);
    return colony == nullptr || colony->owner == empire;
}

bool isComputerEmpire(GameState const& state, EmpireId empire) noexcept {
    Empire const* const found = state.findEmpire(empire);
    return found != nullptr && isComputerControlled(*found);
}

}  // namespace vastrel::game::movement
