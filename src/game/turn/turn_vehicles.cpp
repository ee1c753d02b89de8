// The turn's kept index of where the vehicles are.

#include "game/turn/turn_context.h"

namespace vastrel::game {

SystemVehicles const& TurnContext::vehiclePlaces() {
    if (!keptVehiclePlaces || !keptVehiclePlaces->describes(*state))
        keptVehiclePlaces.emplace(*state, SystemVehicles::PlacesOnly{});
    return *keptVehiclePlaces;
}

}  // namespace vastrel::game
