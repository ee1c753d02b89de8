// What a vehicle's working components give in battle: ability sums over its
// carriers, power and supply, structure and the destruction of one entry.

#include "game/abilities/ability_totals.h"
#include "game/combat/damage_types.h"
#include "game/combat/detail/carriers.h"
#include "game/combat/detail/entry_figures.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/detail/entry_structure.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <map>
#include <span>

namespace vastrel::game {
namespace {

// Answers what a vehicle can still do by walking its design's entries against its
// component_damage. The ability, weapon and category queries run visitors through anyCarrier or
// anyCarrierOfKind and return early for a mothballed vehicle; carrierTotals itself makes no such
// test, so its callers must. The power and supply questions build on vehicleHasAbility and inherit
// that early return. The structure figures take each entry's full amount from tableEntryStructure,
// and destroyEntry writes the damage that the later queries read.
bool mothballed(Vehicle const& vehicle) noexcept { return vehicle.status == kVehicleMothballed; }

}  // namespace

namespace combat::detail {

CarrierTotals carrierTotals(Rules const& rules, GameState const& state, Vehicle const& vehicle, AbilityType kind,
                            std::span<std::int32_t const> structures) {
    // The found flag lets the first value become the maximum whatever its sign: values -5 and then
    // -3 give -3 rather than the starting maximum.
    CarrierTotals totals;
    auto visit = [&](std::int32_t component, DesignEntry const&) {
        for (ParsedAbility const& ability : rules.abilitiesOfComponent(static_cast<std::uint32_t>(component))) {
            if (ability.type != kind) continue;
            totals.sum = saturatingAdd(totals.sum, ability.value1);
            if (!totals.found || ability.value1 > totals.max) totals.max = ability.value1;
            totals.found = true;
        }
        // False keeps the walk going, so that each carrier is added rather than just the first.
        return false;
    };
    // An empty span means that the caller has no structures at hand. Both walks give the same kind
    // of totals, because the visitor filters by type itself and does not rely on the kind passed
    // to anyCarrierOfKind.
    if (structures.empty()) {
        anyCarrierOfKind(rules, state, vehicle, kind, visit);
    } else {
        anyCarrier(rules, state, vehicle, visit, structures);
    }
    return totals;
}

}  // namespace combat::detail

// Adds each matching ability: components with 10, 10 and 5 make 25, where vehicleAbilityMax gives
// 10.
std::int64_t Rules::vehicleAbilitySum(GameState const& state, Vehicle const& vehicle, AbilityType kind) const {
    if (mothballed(vehicle)) return 0;
    return combat::detail::carrierTotals(*this, state, vehicle, kind).sum;
}

std::int64_t Rules::vehicleAbilityMax(GameState const& state, Vehicle const& vehicle, AbilityType kind) const {
    if (mothballed(vehicle)) return 0;
    return combat::detail::carrierTotals(*this, state, vehicle, kind).max;
}

bool Rules::vehicleHasAbility(GameState const& state, Vehicle const& vehicle, AbilityType kind) const {
    if (mothballed(vehicle)) return false;
    return combat::detail::anyCarrierOfKind(*this, state, vehicle, kind, [&](std::int32_t component, DesignEntry const&) {
        return hasAbility(abilitiesOfComponent(static_cast<std::uint32_t>(component)), kind);
    });
}

// Looks at the design alone, so damage and mothballing play no part, unlike in vehicleHasAbility.
bool Rules::designHasAbility(Design const& design, AbilityType kind) const noexcept {
    return std::any_of(design.entries.begin(), design.entries.end(), [&](DesignEntry const& entry) {
        return hasAbility(abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)), kind);
    });
}

std::int64_t Rules::hullAbilitySum(Design const& design, AbilityType kind) const noexcept {
    return sumAbility(abilitiesOfVehicleSize(static_cast<std::uint32_t>(design.hull)), kind);
}

// The mount scales the component's own sum: 30 under a shieldPercent of 150 gives 45. The mount is
// dereferenced without a test for null, so mountApplies has to be asked first.
std::int64_t Rules::entryShieldAbility(DesignEntry const& entry, AbilityType kind) const {
    std::int64_t const own = sumAbility(abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)), kind);
    if (own == 0 || !mountApplies(entry)) return own;
    return percentOfRounded(own, mount(static_cast<std::uint32_t>(entry.mount))->shieldPercent);
}

// Facilities of one family do not stack, but families do. Values 10 and 20 in one family and 15 in
// another give 20 + 15 = 35. Two matching abilities on a single facility also count once, with the
// larger value. Indices without a facility are skipped.
std::int64_t Rules::facilityAbilityByFamily(std::span<std::int32_t const> facilities, AbilityType kind) const {
    std::map<std::int32_t, std::int64_t> bestOfFamily;
    for (std::int32_t const index : facilities) {
        Facility const* const found = facility(static_cast<std::uint32_t>(index));
        if (found == nullptr) continue;
        for (ParsedAbility const& ability : abilitiesOfFacility(static_cast<std::uint32_t>(index))) {
            if (ability.type != kind) continue;
            // The first value of a family is stored as it is, so a family with nothing but
            // negative values keeps its negative best instead of 0.
            auto const [place, added] = bestOfFamily.try_emplace(found->family, ability.value1);
            if (!added) place->second = std::max(place->second, ability.value1);
        }
    }
    std::int64_t total = 0;
    for (auto const& [family, best] : bestOfFamily) total = saturatingAdd(total, best);
    return total;
}

bool Rules::hasWorkingWeapon(GameState const& state, Vehicle const& vehicle) const {
    if (mothballed(vehicle)) return false;
    return combat::detail::anyCarrier(*this, state, vehicle, [&](std::int32_t index, DesignEntry const&) {
        Component const* const found = component(static_cast<std::uint32_t>(index));
        // A vehicle whose working weapons are all warheads counts as unarmed here.
        return found != nullptr && found->weapon.type != WeaponType::None && found->weapon.type != WeaponType::Warhead;
    });
}

// Not the opposite of dependsOnSupply: a satellite without a reactor gets false from both. A base
// is true even when mothballed, while a reactor on a mothballed vehicle does not count.
bool Rules::hasOwnPower(GameState const& state, Vehicle const& vehicle) const {
    return vehicleType(state, vehicle) == VehicleType::Base ||
           vehicleHasAbility(state, vehicle, AbilityType::QuantumReactor);
}

// Only ships and fighters can depend on supply. A mothballed ship does so even with a reactor,
// since vehicleHasAbility then returns false.
bool Rules::dependsOnSupply(GameState const& state, Vehicle const& vehicle) const {
    VehicleType const type = vehicleType(state, vehicle);
    return (type == VehicleType::Ship || type == VehicleType::Fighter) &&
           !vehicleHasAbility(state, vehicle, AbilityType::QuantumReactor);
}

// With no supply left, a ship without a working reactor is unpowered, while a vehicle that is
// neither ship nor fighter stays powered.
bool Rules::isPowered(GameState const& state, Vehicle const& vehicle) const {
    // The supply first: it is one read, and the dependence walks the design.
    return vehicle.supply > 0 || !dependsOnSupply(state, vehicle);
}

bool Rules::hasWorkingInCategory(GameState const& state, Vehicle const& vehicle,
                                 combat::ComponentCategory category) const {
    if (mothballed(vehicle)) return false;
    return combat::detail::anyCarrier(*this, state, vehicle, [&](std::int32_t index, DesignEntry const&) {
        return combat::componentInCategory(*this, index, category);
    });
}

std::int32_t Rules::designStructure(Design const& design) const noexcept {
    std::int64_t total = 0;
    for (DesignEntry const& entry : design.entries) total += detail::tableEntryStructure(*this, entry);
    return clampTo32(total);
}

// Position i names the same component in the design and in the damage list. An entry counts in
// full or not at all: damage on one that still works is not subtracted.
std::int32_t Rules::workingStructure(GameState const& state, Vehicle const& vehicle) const noexcept {
    Design const* const design = combat::detail::designOf(state, vehicle.design);
    if (design == nullptr) return 0;
    std::span<std::int32_t const> const damage = vehicle.component_damage;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < design->entries.size(); ++i) {
        std::int32_t const structure = detail::tableEntryStructure(*this, design->entries[i]);
        if (combat::detail::entryWorks(damage, i, structure)) total += structure;
    }
    return clampTo32(total);
}

// A negative supply figure counts as 0, so that using the entry can never give supply back.
std::int32_t Rules::entrySupplyUse(DesignEntry const& entry) const noexcept {
    return std::max(mountedComponent(entry).supply, 0);
}

// The design must be the vehicle's own, as the index is used for both. An entry past the end
// changes nothing and returns 0; otherwise the result is the damage now stored, not the amount
// added.
std::int32_t Rules::destroyEntry(Design const& design, Vehicle& vehicle, std::size_t entry) const {
    if (entry >= design.entries.size()) return 0;
    // The damage list may be shorter than the design. With 4 values for 10 entries, marking entry
    // 7 would write past the end; the added zeros stand for no damage.
    if (vehicle.component_damage.size() < design.entries.size()) vehicle.component_damage.resize(design.entries.size(), 0);
    std::int32_t const damage = combat::detail::destroyedMark(*this, design, entry);
    vehicle.component_damage[entry] = damage;
    return damage;
}

}  // namespace vastrel::game
