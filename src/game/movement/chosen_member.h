#pragma once
// The one member of a fleet that acts alone for the fleet's Use Component,
// Self-Destruct and Scrap orders, so that a repeating list takes the fleet
// apart one member at a time in a fixed order.

#include "game/model/fleet.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

namespace vastrel::game::movement {

// The present member with the lowest slot, at equal slots the one listed
// first; none when the fleet has no present member.
[[nodiscard]] inline VehicleId lowestSlotMember(GameState const& state, Fleet const& fleet) {
    VehicleId chosen;
    std::int32_t best = 0;
    for (VehicleId const id : state.fleetMembers(fleet)) {
        Vehicle const* const member = state.findVehicle(id);
        if (member == nullptr) continue;
        if (chosen.isNone() || member->slot < best) {
            chosen = id;
            best = member->slot;
        }
    }
    return chosen;
}

}  // namespace vastrel::game::movement
