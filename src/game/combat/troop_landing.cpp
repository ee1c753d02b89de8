// Landing troops from a vehicle's cargo on a hostile colony, whose troops
// hold a planet, and the militia raised from a colony's people.

#include "game/combat/troop_landing.h"

#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {
namespace {

// Moves troops of one design from a vehicle's cargo to a hostile colony's landed stacks and marks
// the vehicle's owner as invader. Every check in landTroops comes before the first write, so a
// refused landing returns 0 and changes nothing. Militia is worked out from the population through
// CombatSettings, whose per-group figure is capped at this limit, as is the sum.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

bool hasLandedTroops(Colony const& colony) noexcept {
    return std::any_of(colony.landed_troops.begin(), colony.landed_troops.end(),
                       [](UnitStack const& stack) { return stack.count > 0; });
}

}  // namespace

std::vector<EmpireId> landedTroopsHolder(Rules const&, GameState const&, Colony const& colony) {
    if (!hasLandedTroops(colony) || colony.invader.isNone()) return {};
    return {colony.invader};
}

std::int32_t Rules::landTroops(GameState& state, VehicleId vehicleId, ObjectId object, std::int32_t design,
                               std::int32_t count) const {
    Vehicle* const vehicle = state.findVehicle(vehicleId);
    Colony* const colony = state.findColony(object);
    Object const* const site = state.findObject(object);
    if (colony == nullptr || site == nullptr || design < 0 || count <= 0 || vehicle == nullptr) return 0;
    if (!isTroopDesign(state, design)) return 0;
    if (site->system != vehicle->location.system || site->sector != vehicle->location.sector) return 0;
    if (vehicle->owner == colony->owner) return 0;
    // Hostility in one direction is enough, whichever side it comes from.
    if (!state.hostile(vehicle->owner, colony->owner) && !state.hostile(colony->owner, vehicle->owner)) return 0;
    // Troops of a third empire on the planet keep everyone else off it.
    bool const held = hasLandedTroops(*colony) && colony->invader.isSome();
    if (held && colony->invader != vehicle->owner) return 0;

    UnitStacks& cargo = vehicle->cargo.units;
    auto const carried =
        std::find_if(cargo.begin(), cargo.end(), [design](UnitStack const& s) { return s.design == design && s.count > 0; });
    if (carried == cargo.end()) return 0;
    // Lands what there is when more is asked: 5 carried and 8 wanted land 5. An emptied stack is
    // then erased, so the cargo keeps no stack of count 0.
    std::int32_t const landed = std::min(carried->count, count);
    carried->count -= landed;
    if (carried->count == 0) cargo.erase(carried);

    UnitStack const arriving{design, landed};
    addUnitStacks(colony->landed_troops, std::span<UnitStack const>(&arriving, 1));
    colony->invader = vehicle->owner;
    // Reinforcements by the empire already holding ground keep the present militia figure; only a
    // negative one is worked out again.
    if (!held || colony->militia < 0)
        colony->militia = combat::militiaFromPopulation(combat::combatSettings(*this), colony->population);
    return landed;
}

}  // namespace vastrel::game

namespace vastrel::game::combat {

std::int32_t CombatSettings::defendingUnits(std::int64_t population) const noexcept {
    if (population <= 0) return 0;
    // A ratio below 2 counts as 1, which also rules out division by zero. At 100 people per
    // defender, 250 people give 2.
    std::int64_t const per = defendingUnitsPerPopulation < 2 ? 1 : defendingUnitsPerPopulation;
    return static_cast<std::int32_t>(std::min(population / per, kInt32Max));
}

std::int32_t militiaFromPopulation(CombatSettings const& settings, std::span<PopulationGroup const> population) noexcept {
    std::int64_t total = 0;
    // Each group rounds down by itself, so two groups of 50 at 100 per defender raise nobody.
    for (PopulationGroup const& group : population)
        total = std::min(total + settings.defendingUnits(group.amount), kInt32Max);
    return static_cast<std::int32_t>(total);
}

}  // namespace vastrel::game::combat
