// Questions about a whole game state (its dates among them, the computer
// bonus of income), and the clearing of per-turn lists.

#include "game/model/game_state.h"

#include "game/numbers/saturating.h"

#include <algorithm>
#include <array>

namespace vastrel::game {

std::int32_t GameState::phaseTurn() const noexcept {
    return clampTo32(saturatingAdd(turn, options.simultaneous ? 1 : 0));
}

std::int32_t GameState::phaseDate() const noexcept { return clampTo32(saturatingAdd(kFirstDate, phaseTurn())); }

std::vector<VehicleId> GameState::vehiclesAt(Location const& location) const {
    std::vector<VehicleId> here;
    for (Vehicle const& vehicle : vehicles) {
        if (vehicle.location == location) {
            here.push_back(vehicle.id);
        }
    }
    return here;
}

bool GameState::hasLivingHuman() const noexcept {
    // In a turn-based game the empire whose turn has started still counts as
    // a human player while its turn lasts, even if it has just been destroyed.
    if (!options.simultaneous && player_turn.started != 0) {
        if (Empire const* current = findEmpire(player_turn.empire)) {
            return current->isHuman();
        }
    }
    return std::any_of(empires.begin(), empires.end(),
                       [](Empire const& empire) { return empire.isHuman() && empire.isAlive(); });
}

bool GameState::hasNothingLeft(EmpireId empire) const noexcept {
    bool const colony = std::any_of(colonies.begin(), colonies.end(), [empire](std::optional<Colony> const& slot) {
        return slot.has_value() && slot->owner == empire;
    });
    bool const vehicle = std::any_of(vehicles.begin(), vehicles.end(), [empire](Vehicle const& each) {
        return each.owner == empire && each.count > 0;
    });
    return !colony && !vehicle;
}

std::int64_t GameState::computerBonusFactor(EmpireId empire) const noexcept {
    Empire const* const found = findEmpire(empire);
    if (found == nullptr || found->isHuman()) return 1;
    constexpr std::array<std::int64_t, 4> kByBonus = {1, 2, 3, 5};
    return kByBonus[static_cast<std::size_t>(std::clamp(options.ai_bonus, 0, 3))];
}

void GameState::clearTurnLists() noexcept {
    for (Empire& empire : empires) {
        empire.ai_memory.clearTurnLists();
        for (Relation& relation : empire.relations) {
            relation.clearTurnCounters();
        }
    }
}

}  // namespace vastrel::game
