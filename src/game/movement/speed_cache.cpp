#include "game/movement/speed_cache.h"

#include "game/movement/movement_queries.h"
#include "game/rules/rules.h"

namespace vastrel::game::movement {

std::int32_t SpeedCache::speed(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return entry(rules, state, vehicle).speed;
}

VehicleType SpeedCache::type(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return entry(rules, state, vehicle).type;
}

std::pair<VehicleType, std::int32_t> SpeedCache::typeAndSpeed(Rules const& rules, GameState const& state,
                                                             Vehicle const& vehicle) {
    Entry const& found = entry(rules, state, vehicle);
    return {found.type, found.speed};
}

SpeedCache::Entry const& SpeedCache::entry(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    Entry* const held = entries_.find(vehicle.id);
    bool const supplied = vehicle.supply > 0;
    if (held != nullptr && held->design == vehicle.design && held->status == vehicle.status &&
        held->supplied == supplied && held->owner == vehicle.owner && held->immobileUntil == vehicle.immobile_until &&
        held->turn == state.turn && held->damage == vehicle.component_damage && held->stacks == vehicle.stacks) {
        return *held;
    }
    Entry& made = held != nullptr ? *held : entries_[vehicle.id];
    made.design = vehicle.design;
    made.status = vehicle.status;
    made.supplied = supplied;
    made.owner = vehicle.owner;
    made.immobileUntil = vehicle.immobile_until;
    made.turn = state.turn;
    made.damage = vehicle.component_damage;
    made.stacks = vehicle.stacks;
    made.type = rules.vehicleType(state, vehicle);
    made.speed = currentSpeed(rules, state, vehicle);
    return made;
}

}  // namespace vastrel::game::movement
