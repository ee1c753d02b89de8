#pragma once
// Whether a vehicle belongs to a fleet and stands where the fleet is: asked
// of every member by the tidying of fleets and by every step of a fleet, so
// written here to be inlined.

#include "game/model/game_state.h"

namespace vastrel::game {

[[nodiscard]] inline bool isFleetMember(Vehicle const* vehicle, Fleet const& fleet) noexcept {
    return vehicle != nullptr && vehicle->count > 0 && vehicle->fleet == fleet.id;
}

[[nodiscard]] inline bool isPresentIn(Vehicle const* vehicle, Fleet const& fleet) noexcept {
    return isFleetMember(vehicle, fleet) && vehicle->location == fleet.location;
}

}  // namespace vastrel::game
