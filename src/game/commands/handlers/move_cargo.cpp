/*
 * Moves people or units from one holder's lists into another's, taking the smallest of what is
 * asked, what the source has, what the capacity carries and what the receiving entry can still
 * count. moveCargo picks the path by its design argument, while movePopulation enters the people
 * path with no capacity limit. Both paths settle the amount before they write, so a result of 0
 * leaves both holders as they were.
 */
#include "game/commands/handlers/move_cargo.h"

#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>

namespace vastrel::game {
namespace {

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

// Only whole items count: a capacity of 23 at 5 each gives 4. A weight of 0 or less means no
// limit, which also keeps the division away from zero, and a negative capacity holds nothing.
std::int64_t capacityLimit(std::int64_t capacity, std::int64_t each) {
    if (each <= 0) return kNoLimit;
    return capacity < 0 ? 0 : capacity / each;
}

// `fits` is how many millions the capacity takes.
std::int64_t movePeople(PopulationGroups& from, PopulationGroups& to, std::int64_t fits,
                        EmpireId race, std::int64_t amount, bool fromColony) {
    auto const source =
        std::find_if(from.begin(), from.end(), [&](PopulationGroup const& group) { return group.race == race; });
    if (source == from.end()) return 0;

    std::int64_t available = source->amount;
    // The last million may belong to another race, so the limit comes from the sum of the groups:
    // with groups of 3 and 4, all 4 may leave, but a lone group of 4 gives only 3.
    if (fromColony) {
        std::int64_t total = 0;
        for (PopulationGroup const& group : from) total = saturatingAdd(total, group.amount);
        available = std::min(available, total - 1);
    }
    auto target = std::find_if(to.begin(), to.end(), [&](PopulationGroup const& group) { return group.race == race; });
    // The arriving people must fit in the group they join.
    std::int64_t const room = target == to.end() ? kNoLimit : kNoLimit - std::max<std::int64_t>(target->amount, 0);
    std::int64_t const moved = std::min({fits, amount, available, room});
    if (moved <= 0) return 0;

    source->amount -= moved;
    if (source->amount <= 0) from.erase(source);
    target = std::find_if(to.begin(), to.end(), [&](PopulationGroup const& group) { return group.race == race; });
    if (target == to.end()) {
        to.push_back(PopulationGroup{race, moved});
    } else {
        target->amount += moved;
    }
    return moved;
}

std::int64_t moveUnits(Rules const& rules, GameState const& state, CargoHold from, CargoHold to,
                       std::int64_t capacity, std::int32_t design, std::int64_t amount) {
    auto const source = std::find_if(from.units.begin(), from.units.end(),
                                     [&](UnitStack const& stack) { return stack.design == design; });
    if (source == from.units.end()) return 0;

    // A design index outside the table still moves, at 1 kT a unit.
    std::int64_t size = 1;
    if (design >= 0 && static_cast<std::size_t>(design) < state.designs.size())
        size = std::max(1, rules.hullSize(state.designs[static_cast<std::size_t>(design)]));
    auto target = std::find_if(to.units.begin(), to.units.end(),
                               [&](UnitStack const& stack) { return stack.design == design; });
    // Stack counts are 32-bit, so the room left in the receiving stack is measured against that
    // range; this also lets the narrowing of the moved amount below keep its value.
    constexpr std::int64_t kMostUnits = std::numeric_limits<std::int32_t>::max();
    std::int64_t const room = target == to.units.end() ? kMostUnits : kMostUnits - std::max(target->count, 0);
    std::int64_t const moved = std::min({capacityLimit(capacity, size), amount, std::int64_t{source->count}, room});
    if (moved <= 0) return 0;

    auto const count = static_cast<std::int32_t>(moved);
    source->count -= count;
    if (source->count <= 0) from.units.erase(source);
    target = std::find_if(to.units.begin(), to.units.end(),
                          [&](UnitStack const& stack) { return stack.design == design; });
    if (target == to.units.end()) {
        to.units.push_back(UnitStack{design, count});
    } else {
        target->count += count;
    }
    return moved;
}

}  // namespace

std::int64_t moveCargo(Rules const& rules, GameState const& state, CargoHold from, CargoHold to,
                       std::int64_t capacity, std::uint32_t unitDesign, EmpireId race, std::int64_t amount,
                       bool fromColony) {
    // This test must come before the cast below, which would turn the marker into design -1.
    if (unitDesign == kMovePopulation) {
        std::int64_t const mass = rules.settings.integer("Population Mass", 5);
        return movePeople(from.population, to.population, capacityLimit(capacity, mass), race, amount, fromColony);
    }
    return moveUnits(rules, state, from, to, capacity, static_cast<std::int32_t>(unitDesign), amount);
}

std::int64_t movePopulation(PopulationGroups& source, PopulationGroups& destination,
                            EmpireId race, std::int64_t most) {
    // With fromColony false the source may be emptied of its people.
    return movePeople(source, destination, kNoLimit, race, most, false);
}

}  // namespace vastrel::game
