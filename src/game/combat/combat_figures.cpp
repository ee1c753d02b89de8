// The to-hit figures of empires and vehicles, and a vehicle's fleet
// experience.

#include "game/combat/combat_queries.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <cstdint>

namespace vastrel::game {
namespace {

// The race's characteristics are percentages with 100 as normal.
std::int64_t raceFigure(Rules const& rules, Empire const& empire, Characteristic characteristic) noexcept {
    // A race without a known culture gets 0, the neutral value here. A characteristic of 100 then
    // gives 0, and 120 with a spaceCombat of 5 gives 5 - 100 + 120 = 25.
    Culture const* const culture = rules.culture(empire.race);
    std::int64_t const spaceCombat = culture != nullptr ? culture->spaceCombat : 0;
    return spaceCombat - 100 + empire.race.characteristic(characteristic);
}

std::int64_t ownerFigure(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                         Characteristic characteristic) noexcept {
    // An owner that cannot be found counts like a normal race, with 0.
    Empire const* const owner = state.findEmpire(vehicle.owner);
    return owner != nullptr ? raceFigure(rules, *owner, characteristic) : 0;
}

}  // namespace

std::int32_t Rules::empireCombatOffense(Empire const& empire) const noexcept {
    return clampTo32(raceFigure(*this, empire, Characteristic::Aggressiveness));
}

std::int32_t Rules::empireCombatDefense(Empire const& empire) const noexcept {
    return clampTo32(raceFigure(*this, empire, Characteristic::Defensiveness));
}

std::int32_t Rules::vehicleCombatOffense(GameState const& state, Vehicle const& vehicle, std::int32_t bonus1,
                                         std::int32_t bonus2) const {
    // Mothballing drops the bonuses and the race's figure too, not just the abilities.
    if (vehicle.status == kVehicleMothballed) return 0;
    // The ability total is brought into 32 bits before it is added, which keeps the sum far from
    // the 64-bit limits. Bonuses 10 and 5, a race figure of 25 and abilities of -8 give 32.
    std::int64_t const abilities = clampTo32(vehicleToHitOffense(state, vehicle));
    return clampTo32(std::int64_t{bonus1} + bonus2 + ownerFigure(*this, state, vehicle, Characteristic::Aggressiveness) +
                     abilities);
}

// The counterpart of vehicleCombatOffense. Both bonuses are added, so a caller passes a handicap
// as a negative number.
std::int32_t Rules::vehicleCombatDefense(GameState const& state, Vehicle const& vehicle, std::int32_t bonus1,
                                         std::int32_t bonus2) const {
    if (vehicle.status == kVehicleMothballed) return 0;
    std::int64_t const abilities = clampTo32(vehicleToHitDefense(state, vehicle));
    return clampTo32(std::int64_t{bonus1} + bonus2 + ownerFigure(*this, state, vehicle, Characteristic::Defensiveness) +
                     abilities);
}

// Differs from vehicleCombatOffense in two ways: it does not test for mothballing itself, and a
// negative ability total counts as 0. A race figure of -10 with abilities of -5 gives -10 here,
// but -15 there without bonuses.
std::int32_t Rules::vehicleOffenseBonus(GameState const& state, Vehicle const& vehicle) const {
    std::int64_t const abilities = clampTo32(vehicleToHitOffense(state, vehicle));
    return clampTo32(ownerFigure(*this, state, vehicle, Characteristic::Aggressiveness) + std::max<std::int64_t>(abilities, 0));
}

// The race's figure may still pull the result below 0; only the abilities are kept from doing so.
std::int32_t Rules::vehicleDefenseBonus(GameState const& state, Vehicle const& vehicle) const {
    std::int64_t const abilities = clampTo32(vehicleToHitDefense(state, vehicle));
    return clampTo32(ownerFigure(*this, state, vehicle, Characteristic::Defensiveness) + std::max<std::int64_t>(abilities, 0));
}

namespace combat {

std::int32_t fleetExperience(GameState const& state, Vehicle const& vehicle) noexcept {
    if (vehicle.fleet.isNone()) return 0;
    Fleet const* const fleet = state.fleet(vehicle.fleet);
    return fleet != nullptr && fleet->owner == vehicle.owner ? fleet->experience : 0;
}

}  // namespace combat
}  // namespace vastrel::game
