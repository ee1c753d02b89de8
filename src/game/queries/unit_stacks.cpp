/*
 * Reads and rewrites the stacks of a group while keeping its design, count, damage list and stacks
 * in step. setUnitStacks does the writing: addUnits and takeUnits take a copy from unitStacks,
 * change it and hand it over. Afterwards the group's design is that of the first stack kept, its
 * count is the sum, and stacks are listed only for two designs or more.
 */
#include "game/queries/unit_stacks.h"

#include "game/numbers/saturating.h"
#include "game/queries/detail/design_lookup.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// One zero for each entry of the design, or an empty list when the state has no such design.
ComponentDamage undamaged(GameState const& state, std::int32_t design) {
    Design const* const record = detail::designAt(state, design);
    return ComponentDamage(record == nullptr ? 0 : record->entries.size(), 0);
}

}  // namespace

UnitStacks unitStacks(Vehicle const& group) {
    if (group.count <= 0) return {};
    if (group.stacks.empty()) return {UnitStack{group.design, group.count}};
    return group.stacks;
}

std::int32_t Vehicle::unitsOfDesign(std::int32_t wanted) const noexcept {
    if (count <= 0) return 0;
    if (stacks.empty()) return wanted == design ? count : 0;
    // Several stacks may name the same design, so the sum is kept in 64 bits and clamped at the
    // end.
    std::int64_t total = 0;
    for (UnitStack const& stack : stacks) {
        if (stack.design == wanted && stack.count > 0) total += stack.count;
    }
    return clampTo32(total);
}

Vehicle stackVehicle(GameState const& state, Vehicle const& group, UnitStack const& stack) {
    Vehicle vehicle;
    vehicle.id = group.id;
    vehicle.owner = group.owner;
    vehicle.name = group.name;
    vehicle.location = group.location;
    vehicle.supply = group.supply;
    vehicle.status = group.status;
    vehicle.design = stack.design;
    vehicle.count = stack.count;
    vehicle.component_damage = undamaged(state, stack.design);
    return vehicle;
}

void GameState::setUnitStacks(Vehicle& group, std::span<UnitStack const> stacks) {
    // Counts are added in 64 bits so that merging cannot overflow; the
    // caller's list may be the group's own, so it is read whole first.
    struct Merged {
        std::int32_t design;
        std::int64_t count;
    };
    std::vector<Merged> merged;
    for (UnitStack const& stack : stacks) {
        // A stack of a design the state lacks would leave the group naming
        // no design; its units cannot exist and are dropped.
        if (stack.count <= 0 || detail::designAt(*this, stack.design) == nullptr) continue;
        // Stacks of one design join at its first place: 3 of design 4, 2 of design 7 and 5 of
        // design 4 become 8 of design 4 and 2 of design 7, a group of design 4 with count 10.
        auto const same = std::find_if(merged.begin(), merged.end(),
                                       [&](Merged const& m) { return m.design == stack.design; });
        if (same == merged.end()) {
            merged.push_back(Merged{stack.design, stack.count});
        } else {
            same->count += stack.count;
        }
    }
    // An emptied group keeps its design and damage list; only the count and stacks show that
    // nothing is left.
    if (merged.empty()) {
        group.stacks.clear();
        group.count = 0;
        return;
    }
    std::int32_t const design = merged.front().design;
    std::size_t const entries = designs[static_cast<std::size_t>(design)].entries.size();
    // The damage figures match the entries of the leading design by place, so they survive only
    // while that design stays and the list has its length.
    if (design != group.design || group.component_damage.size() != entries) {
        group.component_damage.assign(entries, 0);
    }
    group.design = design;
    std::int64_t total = 0;
    for (Merged const& m : merged) total += m.count;
    group.count = clampTo32(total);
    group.stacks.clear();
    if (merged.size() >= 2) {
        for (Merged const& m : merged) group.stacks.push_back(UnitStack{m.design, clampTo32(m.count)});
    }
}

void GameState::addUnits(Vehicle& group, std::int32_t design, std::int32_t number) {
    if (number <= 0) return;
    UnitStacks stacks = unitStacks(group);
    // Added last, so a group that already holds units of a known design keeps its leading design
    // and with it its damage.
    stacks.push_back(UnitStack{design, number});
    setUnitStacks(group, stacks);
}

// Answers how many units were really taken, which may be fewer than asked: 5 wanted from a stack
// of 3 gives 3.
std::int32_t GameState::takeUnits(Vehicle& group, std::int32_t design, std::int32_t number) {
    if (group.count <= 0 || number <= 0) return 0;
    UnitStacks stacks = unitStacks(group);
    std::int32_t taken = 0;
    for (UnitStack& stack : stacks) {
        if (taken >= number) break;
        if (stack.design != design || stack.count <= 0) continue;
        std::int32_t const share = std::min(stack.count, number - taken);
        stack.count -= share;
        taken += share;
    }
    // Stacks brought to 0 are dropped here; if the leading design runs out, the next one takes its
    // place with no damage.
    if (taken > 0) setUnitStacks(group, stacks);
    return taken;
}

}  // namespace vastrel::game
