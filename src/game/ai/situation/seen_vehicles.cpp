/*
 * Turns a list of vehicle ids into pointers to the state's own vehicles, moving along both lists
 * in step and falling back on a search for an id the walk does not meet.
 */
#include "game/ai/situation/seen_vehicles.h"

#include <limits>

namespace vastrel::game::ai {

std::vector<Vehicle const*> seenVehicles(GameState const& state, std::span<std::int32_t const> ids) {
    std::vector<Vehicle const*> found;
    found.reserve(ids.size());
    std::vector<Vehicle> const& vehicles = state.vehicles;
    std::size_t at = 0;
    std::int32_t previous = std::numeric_limits<std::int32_t>::min();
    for (std::int32_t const id : ids) {
        Vehicle const* vehicle = nullptr;
        // After a larger id the cursor may already stand past this vehicle: in 5, 9, 7 the 7 skips
        // the walk and is left to the search.
        if (id >= previous) {
            while (at < vehicles.size() && vehicles[at].id.value < id) ++at;
            if (at < vehicles.size() && vehicles[at].id.value == id) vehicle = &vehicles[at];
        }
        // Not met on the walk: the search decides, as it does for everyone
        // else.
        if (vehicle == nullptr) vehicle = state.findVehicle(VehicleId{id});
        previous = id;
        if (vehicle != nullptr) found.push_back(vehicle);
    }
    return found;
}

}  // namespace vastrel::game::ai
