/*
 * Decides whether a vehicle's kept supply facts still hold and rebuilds them when they do not.
 * holdsFor compares the remembered inputs with the vehicle; remade overwrites them and takes the
 * facts from the table of plain kinds, or works them out for this vehicle alone.
 */
#include "game/movement/supply_cache.h"

namespace vastrel::game::movement {
namespace {

bool allZero(ComponentDamage const& values) noexcept {
    std::int32_t any = 0;
    for (std::int32_t const value : values) any |= value;
    return any == 0;
}

}  // namespace

bool SupplyCache::Entry::holdsFor(Vehicle const& vehicle) const {
    if (!(design == vehicle.design && status == vehicle.status && owner == vehicle.owner && count == vehicle.count &&
          stacks == vehicle.stacks)) {
        return false;
    }
    if (zeros == kListed) return damage == vehicle.component_damage;
    // Five remembered zeros do not hold for a list of six: the length must match too.
    return vehicle.component_damage.size() == zeros && allZero(vehicle.component_damage);
}

MoveSupply const& SupplyCache::remade(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    Entry& made = entries_[vehicle.id];
    made.design = vehicle.design;
    made.status = vehicle.status;
    made.owner = vehicle.owner;
    made.count = vehicle.count;
    made.stacks = vehicle.stacks;
    // The length must stay below kListed, or it would read as that marker.
    bool const undamaged = allZero(vehicle.component_damage) && vehicle.component_damage.size() < Entry::kListed;
    if (undamaged) {
        made.zeros = static_cast<std::uint32_t>(vehicle.component_damage.size());
        made.damage.clear();
    } else {
        made.zeros = Entry::kListed;
        made.damage = vehicle.component_damage;
    }
    // Damage and stacks are not part of PlainKind, so such facts must not be shared.
    if (!undamaged || !vehicle.stacks.empty()) {
        made.facts = moveSupplyOf(rules, state, vehicle);
        return made.facts;
    }
    auto const [kind, fresh] = plainKinds_.try_emplace(PlainKind{vehicle.design, vehicle.status, vehicle.owner.value,
                                                                 vehicle.count, vehicle.component_damage.size()});
    if (fresh) kind->second = moveSupplyOf(rules, state, vehicle);
    made.facts = kind->second;
    return made.facts;
}

}  // namespace vastrel::game::movement
