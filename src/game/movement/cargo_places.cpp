// Where cargo can go: a vehicle's free room and the empire's colonies in a
// sector.

#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {

std::int64_t Rules::cargoRoom(GameState const& state, Vehicle const& vehicle) const {
    return std::max<std::int64_t>(0, std::int64_t{cargoCapacity(state, vehicle)} - cargoUsed(state, vehicle.cargo));
}

std::vector<ObjectId> GameState::ownColoniesAt(EmpireId empire, Location const& location) const {
    std::vector<ObjectId> own;
    for (ObjectId const planet : planetsAt(location)) {
        Colony const* const colony = findColony(planet);
        if (colony != nullptr && colony->owner == empire) own.push_back(planet);
    }
    return own;
}

}  // namespace vastrel::game
