// The kept index of where the vehicles are.

#include "game/turn/turn_vehicles.h"

namespace vastrel::game {

std::shared_ptr<SystemVehicles const> keptVehiclePlaces(GameState const& state) {
    // One per thread, as a turn runs on one thread; a turn's phases alternate
    // with no other state, so one index is enough.
    thread_local std::shared_ptr<SystemVehicles const> kept;
    if (!kept || !kept->describes(state))
        kept = std::make_shared<SystemVehicles const>(state, SystemVehicles::PlacesOnly{});
    return kept;
}

}  // namespace vastrel::game
