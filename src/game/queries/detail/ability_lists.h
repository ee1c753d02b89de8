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
#include <type_traits>
#include <utility>
#include <vector>

namespace vastrel::game::detail {

// Calls `visit` with each list that Rules::vehicleAbilities copies, in its
// order, until it answers true; answers whether it did. The copy keeps each
// ability's kind and values, but for the shield totals that
// Rules::appendEntryAbilities moves onto a component's first shield entry
// and the component family it marks; an entry of no known component adds
// nothing. Lists that hold none of `kinds` are passed over unvisited (and an
// entry's damage is looked at only when its component holds one), so a
// visit that reads only those kinds answers as over every list.
// `kinds` is an AbilityKinds or, for one kind, an AbilityType (one bit to
// test for each entry).
template <typename Kinds, typename Visit>
bool visitAbilityLists(Rules const& rules, GameState const& state, Vehicle const& vehicle, Kinds const& kinds,
                       Visit&& visit) {
    auto const holding = [&kinds](AbilityKinds const& held) {
        if constexpr (std::is_same_v<Kinds, AbilityType>) return held.holds(kinds);
        else return held.holdsAnyOf(kinds);
    };
    if (vehicle.status == kVehicleMothballed || !holding(rules.vehiclePartKinds)) return false;
    auto inDesign = [&](Design const& design, bool workingOnly) {
        auto const hull = static_cast<std::uint32_t>(design.hull);
        if (holding(rules.kindsOfVehicleSize(hull)) && visit(rules.abilitiesOfVehicleSize(hull))) return true;
        ComponentDamage const& damage = vehicle.component_damage;
        for (std::size_t i = 0; i < design.entries.size(); ++i) {
            auto const position = static_cast<std::uint32_t>(design.entries[i].component);
            // A position that names no component holds no kind.
            if (!holding(rules.kindsOfComponent(position))) continue;
            if (workingOnly && i < damage.size() && damage[i] >= rules.entryStructure(design.entries[i])) continue;
            if (visit(rules.abilitiesOfComponent(position))) return true;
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

// Every list, whatever kinds they hold.
template <typename Visit>
bool visitAbilityLists(Rules const& rules, GameState const& state, Vehicle const& vehicle, Visit&& visit) {
    static constexpr AbilityKinds kEveryKind = AbilityKinds::all();
    return visitAbilityLists<AbilityKinds>(rules, state, vehicle, kEveryKind, std::forward<Visit>(visit));
}

}  // namespace vastrel::game::detail
