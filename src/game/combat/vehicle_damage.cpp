// One hit on a ship or base: the carry, shields, shield regeneration and
// emissive armor, then whole components destroyed in a drawn order.

#include "game/abilities/ability_totals.h"
#include "game/combat/damage_types.h"
#include "game/combat/detail/carriers.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::game {
namespace {

using combat::DamageType;

// The plain types keep what they could not spend for the piece's next hit.
bool keepsCarry(DamageType type) noexcept { return combat::isPlainDamageType(type); }

// Shield regeneration from damage and emissive armor act on these.
bool meetsArmorEffects(DamageType type) noexcept {
    return type == DamageType::Normal || type == DamageType::SkipsNormalShields ||
           type == DamageType::SkipsAllShields || (type >= DamageType::QuadDamageToShields &&
                                                   type <= DamageType::QuarterDamageToShields);
}

struct Candidate {
    std::size_t entry = 0;
    std::int32_t structure = 0;
    bool armor = false;
};

// The mounted structure of each entry of the design, worked out once per hit.
std::vector<std::int32_t> entryStructures(Rules const& rules, Design const& design) {
    std::vector<std::int32_t> structures;
    structures.reserve(design.entries.size());
    for (DesignEntry const& entry : design.entries) structures.push_back(rules.entryStructure(entry));
    return structures;
}

bool everyEntryDestroyed(Vehicle const& vehicle, std::span<std::int32_t const> structures) noexcept {
    if (structures.empty()) return false;
    for (std::size_t i = 0; i < structures.size(); ++i) {
        if (combat::detail::entryWorks(vehicle, i, structures[i])) return false;
    }
    return true;
}

// Draws the order in which the candidates fall: one draw per candidate while
// the weights add up to 2 or more. Armor goes to the front, so every armor
// component falls before any other, armor in the reverse of the order drawn.
std::vector<Candidate> destructionOrder(std::vector<Candidate> left, Random& random) {
    std::vector<Candidate> armor;
    std::vector<Candidate> rest;
    armor.reserve(left.size());
    rest.reserve(left.size());
    auto weight = [](Candidate const& c) -> std::int64_t { return std::max(c.structure, 0); };
    std::int64_t total = 0;
    for (Candidate const& c : left) total += weight(c);
    while (!left.empty()) {
        std::size_t chosen = 0;
        if (total > 0) {
            auto const r = static_cast<std::int64_t>(total == 1 ? 0 : random.below(static_cast<std::uint64_t>(total)));
            std::int64_t running = 0;
            for (chosen = 0; chosen < left.size(); ++chosen) {
                running += weight(left[chosen]);
                if (running > r) break;
            }
        }
        total -= weight(left[chosen]);
        (left[chosen].armor ? armor : rest).push_back(left[chosen]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    std::reverse(armor.begin(), armor.end());
    armor.insert(armor.end(), rest.begin(), rest.end());
    return armor;
}

std::int64_t destroyWithStructures(Rules const& rules, GameState& state, Vehicle& vehicle, Design const& design,
                                   std::span<std::int32_t const> structures, std::int64_t damage,
                                   DamageType type, Random& random) {
    if (vehicle.component_damage.size() < design.entries.size())
        vehicle.component_damage.resize(design.entries.size(), 0);
    if (damage < 1) return 0;
    std::optional<combat::ComponentCategory> const category = combat::damageProfile(type).componentCategory;
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < design.entries.size(); ++i) {
        if (!combat::detail::entryWorks(vehicle, i, structures[i])) continue;
        std::int32_t const component = design.entries[i].component;
        if (category && !combat::componentInCategory(rules, component, *category)) continue;
        bool const armor =
            hasAbility(rules.abilitiesOfComponent(static_cast<std::uint32_t>(component)), AbilityType::Armor);
        candidates.push_back(Candidate{i, structures[i], armor});
    }
    if (type == DamageType::SkipsArmor || type == DamageType::SkipsShieldsAndArmor) {
        // Armor is passed over while anything else is left to hit.
        bool const allArmor = std::all_of(candidates.begin(), candidates.end(), [](Candidate const& c) { return c.armor; });
        if (!allArmor) std::erase_if(candidates, [](Candidate const& c) { return c.armor; });
    }
    if (candidates.empty()) return damage;
    bool const anyArmor = std::any_of(candidates.begin(), candidates.end(), [](Candidate const& c) { return c.armor; });
    std::int32_t threshold = 0;
    bool first = true;
    for (Candidate const& c : candidates) {
        if (anyArmor && !c.armor) continue;
        if (first || c.structure < threshold) threshold = c.structure;
        first = false;
    }
    // Too little for even the lightest component that must fall first:
    // nothing is drawn and the whole hit waits for the next one.
    if (damage < threshold) return damage;
    std::int32_t destroyed = 0;
    for (Candidate const& c : destructionOrder(std::move(candidates), random)) {
        if (damage < c.structure) break;
        rules.destroyEntry(design, vehicle, c.entry);
        damage -= c.structure;
        ++destroyed;
    }
    if (destroyed > 0 && !everyEntryDestroyed(vehicle, structures)) rules.refreshVehicleLimits(state, vehicle);
    return damage;
}

}  // namespace

std::int64_t Rules::destroyComponents(GameState& state, Vehicle& vehicle, std::int64_t damage, DamageType type,
                                      Random& random) const {
    Design const* const design = combat::detail::designOf(state, vehicle.design);
    if (design == nullptr) return damage < 1 ? 0 : damage;
    std::vector<std::int32_t> const structures = entryStructures(*this, *design);
    return destroyWithStructures(*this, state, vehicle, *design, structures, damage, type, random);
}

combat::VehicleHit Rules::damageVehicle(GameState& state, Vehicle& vehicle, combat::ShieldState& shields,
                                        std::int64_t& carry, std::int64_t damage, DamageType type,
                                        Random& random) const {
    combat::VehicleHit hit;
    combat::DamageProfile const profile = combat::damageProfile(type);
    bool const effectOnly = type == DamageType::IncreaseReloadTime || type == DamageType::DisruptReloadTime ||
                            type == DamageType::CrewConversion || combat::isPlanetDamageType(type);
    if (effectOnly || damage < 0) return hit;
    bool const keeps = keepsCarry(type);
    std::int64_t const old = keeps ? carry : 0;
    if (keeps) carry = 0;
    std::int64_t h = saturatingAdd(damage, old);
    if (h <= 0) return hit;

    if (combat::shieldsApply(profile, shields)) {
        std::int32_t const before = shields.current;
        h = shields.absorb(h, profile);
        hit.shieldDamage = clampTo32(std::int64_t{before} - shields.current);
    }
    if (profile.shieldsOnly || h <= 0) return hit;

    Design const* const design = combat::detail::designOf(state, vehicle.design);
    std::vector<std::int32_t> const structures =
        design != nullptr ? entryStructures(*this, *design) : std::vector<std::int32_t>{};
    if (meetsArmorEffects(type)) {
        std::int64_t fromDamage = 0;
        std::int64_t emissive = 0;
        if (vehicle.status != kVehicleMothballed) {
            // Both figures in one walk over the carriers.
            bool emissiveFound = false;
            combat::detail::anyCarrier(
                *this, state, vehicle,
                [&](std::int32_t component, DesignEntry const&) {
                    for (ParsedAbility const& ability : abilitiesOfComponent(static_cast<std::uint32_t>(component))) {
                        if (ability.type == AbilityType::ShieldGenerationFromDamage) {
                            fromDamage = saturatingAdd(fromDamage, ability.value1);
                        } else if (ability.type == AbilityType::EmissiveArmor) {
                            if (!emissiveFound || ability.value1 > emissive) emissive = ability.value1;
                            emissiveFound = true;
                        }
                    }
                    return false;
                },
                structures);
        }
        if (design != nullptr) {
            AbilityList const hull = abilitiesOfVehicleSize(static_cast<std::uint32_t>(design->hull));
            fromDamage = saturatingAdd(fromDamage, sumAbility(hull, AbilityType::ShieldGenerationFromDamage));
            emissive = std::max(emissive, maxAbility(hull, AbilityType::EmissiveArmor));
        }
        if (fromDamage != 0 && shields.maximum > 0) {
            std::int64_t const regained = saturatingAdd(shields.current, std::min(h, fromDamage));
            shields.current = clampTo32(std::min<std::int64_t>(regained, shields.maximum));
        }
        if (emissive != 0) {
            // A hit the armor shrugs off entirely leaves the earlier damage
            // waiting as it was.
            if (emissive >= damage) {
                carry = old;
                return hit;
            }
            if (emissive >= h) return hit;
            h = saturatingSubtract(h, emissive);
        }
    }

    hit.componentDamage = h;
    if (design == nullptr) {
        if (keeps) carry = h;
        return hit;
    }
    std::int64_t const leftover = destroyWithStructures(*this, state, vehicle, *design, structures, h, type, random);
    if (keeps) carry = leftover;
    hit.destroyed = everyEntryDestroyed(vehicle, structures);
    return hit;
}

}  // namespace vastrel::game
