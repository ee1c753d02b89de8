#include "game/movement/supply_cache.h"

namespace vastrel::game::movement {

MoveSupply const& SupplyCache::remade(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    Entry& made = entries_[vehicle.id];
    made.design = vehicle.design;
    made.status = vehicle.status;
    made.owner = vehicle.owner;
    made.count = vehicle.count;
    made.damage = vehicle.component_damage;
    made.stacks = vehicle.stacks;
    if (!vehicle.component_damage.empty() || !vehicle.stacks.empty()) {
        made.facts = moveSupplyOf(rules, state, vehicle);
        return made.facts;
    }
    auto const [kind, fresh] =
        plainKinds_.try_emplace(PlainKind{vehicle.design, vehicle.status, vehicle.owner.value, vehicle.count});
    if (fresh) kind->second = moveSupplyOf(rules, state, vehicle);
    made.facts = kind->second;
    return made.facts;
}

}  // namespace vastrel::game::movement
