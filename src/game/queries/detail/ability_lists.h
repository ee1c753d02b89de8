#pragma once
// The lists a vehicle's abilities are copied from, walked in place: queries
// that look at a few kinds answer as Rules::vehicleAbilities's copy would,
// without making it.

#include "game/abilities/ability_totals.h"
#include "game/model/game_state.h"
#include "game/queries/detail/design_lookup.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::detail {

// Calls `visit` with each list that Rules::vehicleAbilities copies, in its
// order, until it answers true; answers whether it did. The copy keeps each
// ability's kind and values, but for the shield totals that
// Rules::appendEntryAbilities moves onto a component's first shield entry
// and the component family it marks; an entry of no known component adds
// nothing.
template <typename Visit>
bool visitAbilityLists(Rules const& rules, GameState const& state, Vehicle const& vehicle, Visit&& visit) {
    if (vehicle.status == kVehicleMothballed) return false;
    auto inDesign = [&](Design const& design, bool workingOnly) {
        if (visit(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(design.hull)))) return true;
        std::vector<std::int32_t> const& damage = vehicle.component_damage;
        for (std::size_t i = 0; i < design.entries.size(); ++i) {
            auto const position = static_cast<std::uint32_t>(design.entries[i].component);
            if (workingOnly && i < damage.size() && damage[i] >= rules.entryStructure(design.entries[i])) continue;
            if (rules.component(position) != nullptr && visit(rules.abilitiesOfComponent(position))) return true;
        }
        return false;
    };
    if (vehicle.stacks.empty()) {
        Design const* const design = designAt(state, vehicle.design);
        return design != nullptr && inDesign(*design, true);
    }
    return std::ranges::any_of(vehicle.stacks, [&](UnitStack const& stack) {
        Design const* const design = designAt(state, stack.design);
        return design != nullptr && inDesign(*design, false);
    });
}

}  // namespace vastrel::game::detail
