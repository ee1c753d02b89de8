// The damage types by name, their profiles and shields taking a hit.

#include "game/combat/damage_types.h"

#include "game/abilities/ability_totals.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>

namespace vastrel::game::combat {
namespace {

// Maps damage type texts to DamageType values, expands a value into a DamageProfile of flags and
// scale factors, and lets a ShieldState spend its points against such a profile. Control runs from
// damageTypeFromName through damageProfile to absorb, which returns the damage left for whatever
// lies behind the shields. componentInCategory tells whether a component belongs to a category
// that a profile may name. The position of a text in kNames is its enum number, so the table and
// DamageType have to change together.
constexpr std::array<std::string_view, kDamageTypeCount> kNames = {
    "Normal",
    "Shields Only",
    "Skips Normal Shields",
    "Skips All Shields",
    "Skips Armor",
    "Skips Shields And Armor",
    "Quad Damage To Shields",
    "Double Damage To Shields",
    "Half Damage To Shields",
    "Quarter Damage To Shields",
    "Only Engines",
    "Only Weapons",
    "Only Shield Generators",
    "Only Master Computers",
    "Only Boarding Parties",
    "Only Security Stations",
    "Only Planet Destroyers",
    "Increase Reload Time",
    "Disrupt Reload Time",
    "Crew Conversion",
    "Pushes Target",
    "Pulls Target",
    "Random Target Movement",
    "Plague Level 1",
    "Plague Level 2",
    "Plague Level 3",
    "Plague Level 4",
    "Plague Level 5",
    "Only Planet Population",
    "Only Planet Conditions",
    "Only Resupply Depots",
    "Only Spaceports",
};

}  // namespace

std::string normalizedWord(std::string_view text) {
    std::string word;
    word.reserve(text.size());
    for (char const c : text) {
        if (c >= 'A' && c <= 'Z') {
            word.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            // Digits have to stay: "Plague Level 1" becomes "plaguelevel1", and without the digit
            // all five plague levels would compare equal and the first would win.
            word.push_back(c);
        }
    }
    return word;
}

std::string_view damageTypeName(DamageType type) noexcept {
    auto const index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

// Normalizes the table's texts as well as the given one, so case, spaces and punctuation do not
// matter: "skips-armor" finds type 4. An empty text matches no row and ends as Normal.
DamageType damageTypeFromName(std::string_view name) {
    std::string const wanted = normalizedWord(name);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (normalizedWord(kNames[i]) == wanted) return static_cast<DamageType>(i);
    }
    return DamageType::Normal;
}

bool componentInCategory(Rules const& rules, std::int32_t component, ComponentCategory category) noexcept {
    Component const* const found = rules.component(static_cast<std::uint32_t>(component));
    // Weapons below reads the record, so the null check has to come first.
    if (found == nullptr) return false;
    AbilityList const abilities = rules.abilitiesOfComponent(static_cast<std::uint32_t>(component));
    switch (category) {
    case ComponentCategory::Engines: return hasAbility(abilities, AbilityType::StandardShipMovement);
    case ComponentCategory::Weapons: return found->weapon.type != WeaponType::None;
    case ComponentCategory::ShieldGenerators:
        return hasAbility(abilities, AbilityType::ShieldGeneration) ||
               hasAbility(abilities, AbilityType::PhasedShieldGeneration) ||
               hasAbility(abilities, AbilityType::PlanetShieldGeneration);
    case ComponentCategory::MasterComputers: return hasAbility(abilities, AbilityType::MasterComputer);
    case ComponentCategory::BoardingParties: return hasAbility(abilities, AbilityType::BoardingAttack);
    case ComponentCategory::SecurityStations: return hasAbility(abilities, AbilityType::BoardingDefense);
    case ComponentCategory::PlanetDestroyers: return hasAbility(abilities, AbilityType::DestroyPlanetSize);
    }
    return false;
}

DamageProfile damageProfile(DamageType type) noexcept {
    DamageProfile p;
    int const n = damageTypeNumber(type);
    // Every type but Normal and the shield-scaling ones leaves the armor to
    // its own rules.
    auto special = [&p] {
        p.plainDamage = false;
        p.armorFirst = false;
    };
    switch (type) {
    case DamageType::Normal: break;
    case DamageType::ShieldsOnly:
        p.shieldsOnly = true;
        special();
        break;
    case DamageType::SkipsNormalShields: p.shieldMode = kSkipsNormalShields; break;
    case DamageType::SkipsAllShields: p.shieldMode = kSkipsAllShields; break;
    case DamageType::SkipsArmor:
        p.armorFirst = false;
        p.skipsArmor = true;
        break;
    case DamageType::SkipsShieldsAndArmor:
        p.shieldMode = kSkipsAllShields;
        p.armorFirst = false;
        p.skipsArmor = true;
        break;
    case DamageType::QuadDamageToShields: p.shieldMultiplier = 4; break;
    case DamageType::DoubleDamageToShields: p.shieldMultiplier = 2; break;
    case DamageType::HalfDamageToShields: p.shieldDivisor = 2; break;
    case DamageType::QuarterDamageToShields: p.shieldDivisor = 4; break;
    case DamageType::OnlyWeapons:
    case DamageType::OnlyShieldGenerators:
    case DamageType::OnlyMasterComputers:
        // These three pass all shields and then share the category step; the other four are still
        // stopped by shields.
        p.shieldMode = kSkipsAllShields;
        [[fallthrough]];
    case DamageType::OnlyEngines:
    case DamageType::OnlyBoardingParties:
    case DamageType::OnlySecurityStations:
    case DamageType::OnlyPlanetDestroyers:
        // Types 10 to 16 map onto categories 0 to 6 by subtraction: OnlyMasterComputers is 13, and
        // 13 - 10 gives MasterComputers, 3. Both enums have to keep the same order.
        p.componentCategory = static_cast<ComponentCategory>(n - damageTypeNumber(DamageType::OnlyEngines));
        special();
        break;
    case DamageType::IncreaseReloadTime:
    case DamageType::DisruptReloadTime:
    case DamageType::CrewConversion:
        p.shieldMode = kSkipsAllShields;
        p.doesDamage = false;
        special();
        break;
    case DamageType::PushesTarget:
    case DamageType::PullsTarget:
    case DamageType::RandomTargetMovement: special(); break;
    default:
        // Takes the planet types 23 to 31 and also a value outside the enum; shieldMode keeps its
        // default here.
        p.doesDamage = false;
        special();
        break;
    }
    return p;
}

std::int64_t ShieldState::absorb(std::int64_t damage, DamageProfile const& profile) noexcept {
    if (damage <= 0 || !shieldsApply(profile, *this)) return damage;
    // A negative current counts as empty. What is taken below never exceeds held, so it fits 32
    // bits and cannot push current below 0.
    std::int64_t const held = std::max(current, 0);
    if (profile.shieldsOnly) {
        current -= static_cast<std::int32_t>(std::min(damage, held));
        // Damage beyond the shields is lost: 50 against 30 points empties them and passes 0.
        return 0;
    }
    // Quad damage of 10 scales to 40; 30 points held take 30, and the remaining 10 turn back into
    // 10 / 4 = 2, rounded down. Half damage of 20 scales to 10; 6 points held take 6, and 4 * 2 =
    // 8 pass.
    if (profile.shieldMultiplier != 1 || profile.shieldDivisor != 1) {
        // Scaled into shield points and back: what the shields did not take
        // passes at its own strength.
        std::int64_t const scaled = saturatingMultiply(damage, profile.shieldMultiplier) / profile.shieldDivisor;
        std::int64_t const taken = std::min(scaled, held);
        current -= static_cast<std::int32_t>(taken);
        // The product cannot overflow for profiles from damageProfile: where shieldDivisor is
        // above 1, scaled has already been divided by it.
        return profile.shieldDivisor * (scaled - taken) / profile.shieldMultiplier;
    }
    std::int64_t const taken = std::min(damage, held);
    current -= static_cast<std::int32_t>(taken);
    return damage - taken;
}

}  // namespace vastrel::game::combat
