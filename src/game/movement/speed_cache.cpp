#include "game/movement/speed_cache.h"

#include "game/movement/movement_queries.h"
#include "game/rules/rules.h"

namespace vastrel::game::movement {

SpeedCache::Entry const& SpeedCache::remade(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    Entry* const held = entries_.find(vehicle.id);
    bool const supplied = vehicle.supply > 0;
    Entry& made = held != nullptr ? *held : entries_[vehicle.id];
    made.design = vehicle.design;
    made.status = vehicle.status;
    made.supplied = supplied;
    made.owner = vehicle.owner;
    made.immobileUntil = vehicle.immobile_until;
    made.turn = state.turn;
    if (vehicle.stacks.empty() && allZero(vehicle.component_damage) &&
        vehicle.component_damage.size() < Entry::kSeparate) {
        made.plainDamage = static_cast<std::uint32_t>(vehicle.component_damage.size());
    } else {
        made.plainDamage = Entry::kSeparate;
        KeptLists& lists = lists_[vehicle.id];
        lists.damage = vehicle.component_damage;
        lists.stacks = vehicle.stacks;
    }
    made.type = rules.vehicleType(state, vehicle);
    made.speed = currentSpeed(rules, state, vehicle);
    return made;
}

}  // namespace vastrel::game::movement
