#pragma once
// What one planning or command step of a turn-based game sets moving at once.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <optional>
#include <vector>

namespace vastrel::game {

struct MoveRequest {
    EmpireId empire;
    std::vector<VehicleId> vehicles;
    std::vector<FleetId> fleets;
    std::vector<ObjectId> colonies;
    std::vector<VehicleId> tagged;
    // A human mover gets entry questions to answer instead of a decision.
    bool fromHuman = false;
    bool turnStart = false;
    // The group of an answered entry question may enter its sector.
    std::optional<EntryQuestion> permittedEntry;
    // A diplomatic message was sent: deliver the undelivered ones at once.
    bool deliverMessages = false;

    // Names nothing: movement then moves every vehicle of the empire that
    // has orders.
    [[nodiscard]] bool namesNothing() const noexcept {
        return vehicles.empty() && fleets.empty() && colonies.empty() && tagged.empty() && !permittedEntry;
    }
};

}  // namespace vastrel::game
