#include "game/colonies/landing.h"

#include "game/numbers/saturating.h"
#include "game/queries/detail/design_lookup.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace vastrel::game::colonies {
namespace {

constexpr std::array<VehicleType, 6> kLandingOrder = {VehicleType::Troop,     VehicleType::Fighter,
                                                      VehicleType::Mine,      VehicleType::Satellite,
                                                      VehicleType::Drone,     VehicleType::WeaponPlatform};

struct UnitShape {
    VehicleType type = VehicleType::Ship;
    std::int64_t size = 1;  // cargo space one unit takes
};

// Nothing for a design or hull the state and data set lack: such a stack
// is of no kind that lands.
std::optional<UnitShape> shapeOf(Rules const& rules, GameState const& state, std::int32_t design) {
    Design const* const found = detail::designAt(state, design);
    if (found == nullptr) return std::nullopt;
    Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(found->hull));
    if (hull == nullptr) return std::nullopt;
    return UnitShape{hull->vehicleType, std::max<std::int64_t>(rules.hullSize(*found), 1)};
}

void joinPeople(PopulationGroups& people, EmpireId race, std::int64_t amount) {
    auto const group =
        std::find_if(people.begin(), people.end(), [race](PopulationGroup const& each) { return each.race == race; });
    if (group == people.end()) {
        people.push_back(PopulationGroup{race, amount});
    } else {
        group->amount = saturatingAdd(group->amount, amount);
    }
}

void joinUnits(UnitStacks& units, std::int32_t design, std::int32_t count) {
    auto const stack =
        std::find_if(units.begin(), units.end(), [design](UnitStack const& each) { return each.design == design; });
    // A stack that cannot take them all keeps its count and the units
    // start a stack of their own, so that none is lost to the 32-bit count.
    if (stack != units.end() && stack->count <= std::numeric_limits<std::int32_t>::max() - count) {
        stack->count += count;
    } else {
        units.push_back(UnitStack{design, count});
    }
}

}  // namespace

PeopleLanded landPeople(Rules const& rules, GameState const& state, Colony& colony,
                        std::span<PopulationGroup const> groups) {
    PeopleLanded landed;
    std::int64_t held = 0;
    for (PopulationGroup const& group : groups) {
        held = saturatingAdd(held, group.amount);
        // The limit is asked again for each group: the peoples living there
        // decide whether the planet is breathable.
        std::int64_t const room =
            std::max<std::int64_t>(saturatingSubtract(rules.maxPopulation(state, colony), colony.totalPopulation()), 0);
        std::int64_t const moving = std::min(room, group.amount);
        if (moving < 1) continue;
        joinPeople(colony.population, group.race, moving);
        landed.moved = saturatingAdd(landed.moved, moving);
    }
    landed.carried = held > 0;
    return landed;
}

bool landUnits(Rules const& rules, GameState const& state, Colony& colony, std::span<UnitStack const> stacks) {
    bool someKindStayed = false;
    for (VehicleType const kind : kLandingOrder) {
        bool carried = false;
        bool landed = false;
        for (UnitStack const& stack : stacks) {
            if (stack.count < 1) continue;
            std::optional<UnitShape> const shape = shapeOf(rules, state, stack.design);
            if (!shape || shape->type != kind) continue;
            carried = true;
            std::int64_t const room = std::max<std::int64_t>(
                saturatingSubtract(rules.colonyCargoCapacity(state, colony), rules.cargoUsed(state, colony.cargo)), 0);
            auto const moving = static_cast<std::int32_t>(std::min<std::int64_t>(room / shape->size, stack.count));
            if (moving < 1) continue;
            joinUnits(colony.cargo.units, stack.design, moving);
            landed = true;
        }
        if (carried && !landed) someKindStayed = true;
    }
    return someKindStayed;
}

}  // namespace vastrel::game::colonies
