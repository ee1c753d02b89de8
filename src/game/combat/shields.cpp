// Shields and hit points: a vehicle's shield state, a design's durability,
// whether a damage type can matter to a vehicle, and armor regeneration.

#include "game/abilities/ability_totals.h"
#include "game/combat/damage_types.h"
#include "game/combat/design_tables.h"
#include "game/combat/detail/carriers.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// Adds up what a vehicle's hull and components give in normal and phased shields, settles that
// into a ShieldState, and answers related combat questions: a design's durability, whether a
// damage type matters, and armor regrowth. For a live vehicle, shield and armor work reads the
// DesignTable when combat::openTable yields one and otherwise walks the design's entries. Both
// paths apply the same tests, so a change to one belongs in the other. Sums are kept in saturating
// 64-bit arithmetic until settleShields brings them down to the 32-bit fields of the ShieldState.
constexpr std::int64_t kMostShields = 1'000'000'000;

// Normal and phased generation stay apart until the end, because the kind is chosen from the parts
// while the capacity is their sum.
struct ShieldParts {
    std::int64_t normal = 0;
    std::int64_t phased = 0;
};

// Normal shields take precedence over phased ones whatever the amounts: 50 normal and 200 phased
// give kNormalShields, though the maximum counts all 250.
std::uint8_t shieldKindOf(ShieldParts const& parts) noexcept {
    if (parts.normal > 0) return combat::kNormalShields;
    return parts.phased > 0 ? combat::kPhasedShields : combat::kNoShields;
}

// The piece's maximum and kind from the generators' parts, the bonus and the
// penalty; the current shields refilled or lowered to the maximum.
std::int32_t settleShields(ShieldParts const& parts, std::int32_t bonus, std::int32_t penalty,
                           combat::ShieldState& shields, bool refill) {
    std::int64_t maximum = saturatingAdd(parts.normal, parts.phased);
    // A bonus only strengthens shields that exist: with both parts at 0, a bonus of 30 adds
    // nothing.
    if (bonus > 0 && maximum > 0) maximum = saturatingAdd(maximum, bonus);
    // The penalty is widened before it is negated, so even the lowest 32-bit value cannot
    // overflow. Parts of 100, a bonus of 20 and a penalty of 150 give -30, which the clamp raises
    // to 0. The upper bound keeps the cast to 32 bits lossless.
    maximum = std::clamp<std::int64_t>(saturatingAdd(maximum, -std::int64_t{penalty}), 0, kMostShields);
    shields.maximum = static_cast<std::int32_t>(maximum);
    // Taken from the parts and not from the maximum, so a penalty that wipes out the maximum still
    // leaves the generators' kind in place.
    shields.kind = shieldKindOf(parts);
    // Without a refill the current shields can only fall: 80 stays 80 under a maximum of 100 and
    // becomes 60 under a maximum of 60.
    shields.current = refill ? shields.maximum : std::min(shields.current, shields.maximum);
    return shields.current;
}

}  // namespace

// Rewrites all three fields of `shields` and returns the current value. A vehicle that has no
// design, is mothballed or is unpowered skips the summing but still reaches settleShields with
// empty parts, so its earlier shields are lowered instead of being left standing.
std::int32_t Rules::refreshShields(GameState const& state, Vehicle const& vehicle, std::int32_t bonus,
                                   std::int32_t penalty, combat::ShieldState& shields, bool refill) const {
    ShieldParts parts;
    Design const* const design = combat::detail::designOf(state, vehicle.design);
    if (design != nullptr && vehicle.status != kVehicleMothballed && isPowered(state, vehicle)) {
        if (combat::DesignTable const* const table = combat::openTable(*this, state, vehicle.design)) {
            parts.normal = table->hullNormalShields;
            parts.phased = table->hullPhasedShields;
            for (combat::EntryShields const& entry : table->shieldEntries) {
                // entry.entry is the position in the design's entry list, by which the vehicle's
                // damage and the table's structures are both looked up. A generator that does not
                // work gives nothing, while the hull's share above counts regardless of damage.
                if (!combat::detail::entryWorks(vehicle, entry.entry, table->structures[entry.entry])) continue;
                parts.normal = saturatingAdd(parts.normal, entry.normal);
                parts.phased = saturatingAdd(parts.phased, entry.phased);
            }
            return settleShields(parts, bonus, penalty, shields, refill);
        }
        parts.normal = hullAbilitySum(*design, AbilityType::ShieldGeneration);
        parts.phased = hullAbilitySum(*design, AbilityType::PhasedShieldGeneration);
        for (std::size_t i = 0; i < design->entries.size(); ++i) {
            DesignEntry const& entry = design->entries[i];
            if (!combat::detail::entryWorks(vehicle, i, entryStructure(entry))) continue;
            parts.normal = saturatingAdd(parts.normal, entryShieldAbility(entry, AbilityType::ShieldGeneration));
            parts.phased = saturatingAdd(parts.phased, entryShieldAbility(entry, AbilityType::PhasedShieldGeneration));
        }
    }
    return settleShields(parts, bonus, penalty, shields, refill);
}

// Rates the design with each entry counted in full: no vehicle is involved, so damage, power,
// bonus and penalty play no part, and kMostShields is not applied. The doubling is only flagged;
// `shields` holds the plain sum, and a reader has to apply shieldsDoubled as designHitPoints does.
combat::DesignDurability Rules::designDurability(Design const& design) const {
    combat::DesignDurability durability;
    ShieldParts parts{hullAbilitySum(design, AbilityType::ShieldGeneration),
                      hullAbilitySum(design, AbilityType::PhasedShieldGeneration)};
    for (DesignEntry const& entry : design.entries) {
        parts.normal = saturatingAdd(parts.normal, entryShieldAbility(entry, AbilityType::ShieldGeneration));
        parts.phased = saturatingAdd(parts.phased, entryShieldAbility(entry, AbilityType::PhasedShieldGeneration));
    }
    durability.structure = designStructure(design);
    durability.shields = saturatingAdd(parts.normal, parts.phased);
    Hull const* const hull = vehicleSize(static_cast<std::uint32_t>(design.hull));
    // A hull that cannot be found counts as a ship's, which leaves the shields undoubled.
    VehicleType const type = hull != nullptr ? hull->vehicleType : VehicleType::Ship;
    durability.shieldsDoubled =
        type == VehicleType::Fighter || type == VehicleType::Troop || type == VehicleType::WeaponPlatform;
    durability.shieldKind = shieldKindOf(parts);
    return durability;
}

// Shields of 40 and a structure of 100 make 180 hit points for a fighter and 140 for a ship.
std::int64_t Rules::designHitPoints(Design const& design) const {
    combat::DesignDurability const durability = designDurability(design);
    std::int64_t const shields = durability.shieldsDoubled ? saturatingMultiply(durability.shields, std::int64_t{2})
                                                           : durability.shields;
    return saturatingAdd(shields, durability.structure);
}

// The order of the tests matters: planet types are refused first, and a profile that names a
// component category is decided by that category alone, before the switch. A type without a case
// of its own counts as affecting the vehicle.
bool Rules::damageTypeAffects(GameState const& state, Vehicle const& vehicle, combat::ShieldState const& shields,
                              combat::DamageType type) const {
    using combat::DamageType;
    if (combat::isPlanetDamageType(type)) return false;
    combat::DamageProfile const profile = combat::damageProfile(type);
    if (profile.componentCategory) return hasWorkingInCategory(state, vehicle, *profile.componentCategory);
    switch (type) {
    // Looks at the current shields, so a vehicle whose shields are down is unaffected however high
    // its maximum.
    case DamageType::ShieldsOnly: return shields.current > 0;
    case DamageType::IncreaseReloadTime:
        return hasWorkingWeapon(state, vehicle) && !vehicleHasAbility(state, vehicle, AbilityType::MasterComputer);
    case DamageType::DisruptReloadTime: return hasWorkingWeapon(state, vehicle);
    case DamageType::CrewConversion: {
        if (vehicleType(state, vehicle) != VehicleType::Ship) return false;
        Design const* const design = combat::detail::designOf(state, vehicle.design);
        return design == nullptr || !designHasAbility(*design, AbilityType::MasterComputer);
    }
    default: return true;
    }
}

// Restores whole entries in design order and returns the structure restored. An entry too big for
// what is left of the budget is passed over without ending the walk: a budget of 50 and broken
// entries of 30, 40 and 20 restore the first and third and return 50.
std::int64_t Rules::regenerateArmor(GameState const& state, Vehicle& vehicle, std::int64_t budget) const {
    Design const* const design = combat::detail::designOf(state, vehicle.design);
    if (design == nullptr) return 0;
    std::int64_t restored = 0;
    // The damage list may be shorter than the design's entry list; taking the smaller size keeps
    // both loops inside both.
    std::size_t const reach = std::min(design->entries.size(), vehicle.component_damage.size());
    if (combat::DesignTable const* const table = combat::openTable(*this, state, vehicle.design)) {
        // Every ship is looked at between two battle rounds, and few entries
        // regrow: the table lists those, in order, with their structures.
        for (std::uint32_t const i : table->entriesWith(AbilityType::ArmorRegeneration)) {
            // Stopping here instead of skipping relies on the table listing its entries in
            // ascending order.
            if (i >= reach) break;
            std::int32_t const structure = table->structures[i];
            if (combat::detail::entryWorks(vehicle, i, structure)) continue;
            if (restored + structure > budget) continue;
            vehicle.component_damage[i] = 0;
            restored += structure;
        }
        return restored;
    }
    for (std::size_t i = 0; i < reach; ++i) {
        DesignEntry const& entry = design->entries[i];
        std::int32_t const structure = entryStructure(entry);
        if (combat::detail::entryWorks(vehicle, i, structure)) continue;
        if (!hasAbility(abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)),
                        AbilityType::ArmorRegeneration))
            continue;
        if (restored + structure > budget) continue;
        vehicle.component_damage[i] = 0;
        restored += structure;
    }
    return restored;
}

// Applies the tests of regenerateArmor without a budget, and the two must stay in step. A true
// answer does not promise a repair: regenerateArmor still returns 0 when each broken entry costs
// more than its budget.
bool Rules::canRegenerateArmor(GameState const& state, Vehicle const& vehicle) const {
    Design const* const design = combat::detail::designOf(state, vehicle.design);
    if (design == nullptr) return false;
    std::size_t const reach = std::min(design->entries.size(), vehicle.component_damage.size());
    if (combat::DesignTable const* const table = combat::openTable(*this, state, vehicle.design)) {
        for (std::uint32_t const i : table->entriesWith(AbilityType::ArmorRegeneration)) {
            if (i >= reach) break;
            if (!combat::detail::entryWorks(vehicle, i, table->structures[i])) return true;
        }
        return false;
    }
    for (std::size_t i = 0; i < reach; ++i) {
        DesignEntry const& entry = design->entries[i];
        if (!combat::detail::entryWorks(vehicle, i, entryStructure(entry)) &&
            hasAbility(abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)),
                       AbilityType::ArmorRegeneration))
            return true;
    }
    return false;
}

}  // namespace vastrel::game
