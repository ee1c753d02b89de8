#include "game/numbers/saturating.h"
#include "game/queries/detail/ability_lists.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/detail/ship_speed.h"
#include "game/queries/detail/speed_gathering.h"
#include "game/queries/speed_tables.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {
namespace {

// A ship short of hands loses half its speed for each thing it lacks, but
// always crawls on.
std::int64_t halved(std::int64_t speed) noexcept { return std::max<std::int64_t>(speed / 2, 1); }

Hull const* shipHull(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    Design const* const design = detail::designAt(state, vehicle.design);
    Hull const* const hull = design == nullptr ? nullptr : rules.vehicleSize(static_cast<std::uint32_t>(design->hull));
    return hull == nullptr || hull->enginesPerMove <= 0 ? nullptr : hull;
}

std::int32_t shipSpeedFrom(Rules const& rules, GameState const& state, Vehicle const& vehicle, Hull const& hull,
                           detail::SpeedFigures const& read) {
    // The whole engine total, as the design's speed takes it, so that a ship
    // always moves as fast as its design promises.
    std::int64_t const engines = read.engineTotal / hull.enginesPerMove;
    if (engines == 0) return 0;
    std::int64_t const bonus = read.bonus;
    std::int64_t speed = engines;
    if (bonus < 100) {
        speed = saturatingAdd(engines, bonus);
        if (speed <= 0) return 0;
    }
    if (Empire const* const owner = state.findEmpire(vehicle.owner)) {
        speed = saturatingAdd(speed, rules.traitBonus(owner->race, "Vehicle Speed"));
        if (speed <= 0) return 0;
    }
    if (vehicle.supply <= 0 && !read.reactor) return 1;
    if (!read.master) {
        if (!read.bridge) speed = halved(speed);
        if (!read.crew) speed = halved(speed);
        if (!read.life) speed = halved(speed);
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(speed, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t Rules::vehicleSpeed(GameState const& state, Vehicle const& vehicle) const {
    if (vehicle.status == kVehicleMothballed) return 0;
    switch (vehicleType(state, vehicle)) {
    case VehicleType::Ship: break;
    case VehicleType::Fighter:
    case VehicleType::Drone: {
        // A group keeps to the pace of its slowest design.
        auto speedOf = [&](Design const* of) {
            return of == nullptr ? 0 : designSpeed(static_cast<std::uint32_t>(of->hull), of->entries);
        };
        std::int32_t slowest = speedOf(detail::designAt(state, vehicle.design));
        for (UnitStack const& stack : vehicle.stacks) {
            slowest = std::min(slowest, speedOf(detail::designAt(state, stack.design)));
        }
        return slowest != 0 && vehicle.supply <= 0 ? 1 : slowest;
    }
    default: return 0;
    }

    Hull const* const hull = shipHull(*this, state, vehicle);
    if (hull == nullptr) return 0;
    detail::SpeedFigures figures;
    if (!detail::tabledSpeedFigures(*this, state, vehicle, figures)) {
        // Read in place: the copy Rules::vehicleAbilities makes differs from
        // the lists only in shield totals, which the speed does not read.
        detail::SpeedGathering gathering;
        detail::visitAbilityLists(*this, state, vehicle, detail::SpeedGathering::kKinds, [&](AbilityList list) {
            gathering.add(list);
            return false;
        });
        figures = gathering.figures();
    }
    return shipSpeedFrom(*this, state, vehicle, *hull, figures);
}

std::int32_t detail::shipSpeedWith(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                   AbilityList abilities) {
    if (vehicle.status == kVehicleMothballed) return 0;
    Hull const* const hull = shipHull(rules, state, vehicle);
    if (hull == nullptr) return 0;
    SpeedGathering gathering;
    gathering.add(abilities);
    return shipSpeedFrom(rules, state, vehicle, *hull, gathering.figures());
}

}  // namespace vastrel::game
