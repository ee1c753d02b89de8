// The state questions route planning and the movement ask about systems and
// movers: a system's destructive centre and a fleet's mine-sweeper flag.

#include "game/abilities/ability.h"
#include "game/model/fleet_presence.h"
#include "game/model/game_state.h"
#include "datafile/names.h"

#include <limits>

namespace vastrel::game {

namespace {

std::int64_t systemAbilitySum(GameState const& state, SystemId system, AbilityType kind) {
    System const* const found = state.findSystem(system);
    if (found == nullptr) return 0;
    std::int64_t sum = 0;
    for (Ability const& ability : found->abilities) {
        if (abilityTypeFromName(ability.name) != kind) continue;
        std::int64_t const value = ability.value1Number();
        // Saturate: a modded data set may list absurd values.
        if (value > 0 && sum > std::numeric_limits<std::int64_t>::max() - value) {
            sum = std::numeric_limits<std::int64_t>::max();
        } else if (value < 0 && sum < std::numeric_limits<std::int64_t>::min() - value) {
            sum = std::numeric_limits<std::int64_t>::min();
        } else {
            sum += value;
        }
    }
    return sum;
}

}  // namespace

std::int64_t GameState::destructiveCenter(SystemId system) const {
    return systemAbilitySum(*this, system, AbilityType::SystemDestructiveCenter);
}

std::int64_t GameState::movementTowardsCenter(SystemId system) const {
    return systemAbilitySum(*this, system, AbilityType::SystemMovementTowardsCenter);
}

std::int64_t GameState::movementRandom(SystemId system) const {
    return systemAbilitySum(*this, system, AbilityType::SystemMovementRandom);
}

bool GameState::isMineSweeper(Vehicle const& vehicle) const {
    if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= designs.size()) return false;
    return datafile::sameName(designs[static_cast<std::size_t>(vehicle.design)].design_type, "Mine Sweeper");
}

Vehicle const& GameState::fleetRepresentative(Vehicle const& vehicle) const {
    Fleet const* const own = vehicle.fleet.isSome() ? fleet(vehicle.fleet) : nullptr;
    if (own == nullptr) return vehicle;
    // The members fleetMembers lists, each found once, without the list:
    // every step of a fleet asks this.
    Vehicle const* best = nullptr;
    for (VehicleId const id : own->members) {
        Vehicle const* const member = findVehicle(id);
        if (!isPresentIn(member, *own)) continue;
        if (best == nullptr || member->slot < best->slot || (member->slot == best->slot && member->id < best->id)) {
            best = member;
        }
    }
    return best != nullptr ? *best : vehicle;
}

}  // namespace vastrel::game
