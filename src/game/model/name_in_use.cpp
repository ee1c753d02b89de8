/*
 * Tests a name by exact, case-sensitive comparison, first against living vehicles and then against
 * the objects listed by the galaxy's systems.
 */
#include "game/model/game_state.h"

#include <algorithm>

namespace vastrel::game {

bool GameState::nameInUse(std::string_view name) const {
    // A dead vehicle still in the list does not hold on to its name.
    bool const byVehicle = std::any_of(vehicles.begin(), vehicles.end(), [&](Vehicle const& vehicle) {
        return vehicle.isAlive() && vehicle.name == name;
    });
    if (byVehicle) {
        return true;
    }
    // Only objects that a system lists are in the galaxy.
    for (System const& system : galaxy.systems) {
        for (ObjectId const id : system.objects) {
            Object const* const object = findObject(id);
            // A listed id with no object behind it is passed over.
            if (object != nullptr && object->name == name) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace vastrel::game
