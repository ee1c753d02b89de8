#include "game/numbers/saturating.h"
#include "game/queries/detail/ability_lists.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/detail/ship_speed.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vastrel::game {
namespace {

// A ship short of hands loses half its speed for each thing it lacks, but
// always crawls on.
std::int64_t halved(std::int64_t speed) noexcept { return std::max<std::int64_t>(speed / 2, 1); }

// The kinds detail::shipSpeedWith reads.
bool movesShip(AbilityType kind) noexcept {
    switch (kind) {
    case AbilityType::StandardShipMovement:
    case AbilityType::MovementBonus:
    case AbilityType::ExtraMovementGeneration:
    case AbilityType::QuantumReactor:
    case AbilityType::MasterComputer:
    case AbilityType::ShipBridge:
    case AbilityType::ShipAuxiliaryControl:
    case AbilityType::ShipCrewQuarters:
    case AbilityType::ShipLifeSupport: return true;
    default: return false;
    }
}

}  // namespace

std::int32_t Rules::vehicleSpeed(GameState const& state, Vehicle const& vehicle) const {
    if (vehicle.status == kVehicleMothballed) return 0;
    Design const* const design = detail::designAt(state, vehicle.design);
    switch (vehicleType(state, vehicle)) {
    case VehicleType::Ship: break;
    case VehicleType::Fighter:
    case VehicleType::Drone: {
        // A group keeps to the pace of its slowest design.
        auto speedOf = [&](Design const* of) {
            return of == nullptr ? 0 : designSpeed(static_cast<std::uint32_t>(of->hull), of->entries);
        };
        std::int32_t slowest = speedOf(design);
        for (UnitStack const& stack : vehicle.stacks) {
            slowest = std::min(slowest, speedOf(detail::designAt(state, stack.design)));
        }
        return slowest != 0 && vehicle.supply <= 0 ? 1 : slowest;
    }
    default: return 0;
    }

    if (design == nullptr) return 0;
    Hull const* const hull = vehicleSize(static_cast<std::uint32_t>(design->hull));
    if (hull == nullptr || hull->enginesPerMove <= 0) return 0;
    // The speed reads a few kinds, each only in list order: those entries
    // alone answer as the whole list would, and most components hold none.
    std::vector<ParsedAbility> moving;
    detail::visitAbilityLists(*this, state, vehicle, [&](AbilityList list) {
        for (ParsedAbility const& entry : list)
            if (movesShip(entry.type)) moving.push_back(entry);
        return false;
    });
    return detail::shipSpeedWith(*this, state, vehicle, moving);
}

std::int32_t detail::shipSpeedWith(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                   AbilityList abilities) {
    if (vehicle.status == kVehicleMothballed) return 0;
    Design const* const design = detail::designAt(state, vehicle.design);
    Hull const* const hull = design == nullptr ? nullptr : rules.vehicleSize(static_cast<std::uint32_t>(design->hull));
    if (hull == nullptr || hull->enginesPerMove <= 0) return 0;
    // The whole engine total, as the design's speed takes it, so that a ship
    // always moves as fast as its design promises.
    std::int64_t const engines =
        sumAbilityValue(abilities, AbilityType::StandardShipMovement, 0) / hull->enginesPerMove;
    if (engines == 0) return 0;
    std::int64_t const bonus = saturatingAdd(minAbility(abilities, AbilityType::MovementBonus),
                                                     firstPerIdTotal(abilities, AbilityType::ExtraMovementGeneration));
    std::int64_t speed = engines;
    if (bonus < 100) {
        speed = saturatingAdd(engines, bonus);
        if (speed <= 0) return 0;
    }
    if (Empire const* const owner = state.findEmpire(vehicle.owner)) {
        speed = saturatingAdd(speed, rules.traitBonus(owner->race, "Vehicle Speed"));
        if (speed <= 0) return 0;
    }
    if (vehicle.supply <= 0 && !hasAbility(abilities, AbilityType::QuantumReactor)) return 1;
    if (!hasAbility(abilities, AbilityType::MasterComputer)) {
        if (!hasAbility(abilities, AbilityType::ShipBridge) &&
            !hasAbility(abilities, AbilityType::ShipAuxiliaryControl))
            speed = halved(speed);
        if (!hasAbility(abilities, AbilityType::ShipCrewQuarters)) speed = halved(speed);
        if (!hasAbility(abilities, AbilityType::ShipLifeSupport)) speed = halved(speed);
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(speed, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace vastrel::game
