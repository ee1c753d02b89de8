/*
 * Scans the whole component table for the part that best answers an ability name or a list of
 * weapon families. A name is first turned into a wish, which tests each part's abilities; usable
 * then filters by vehicle type and research, and a ranking value decides among the rest.
 * forTemplate is the entry point for template names and chooses between the weapon search and the
 * ability search. Nothing is cached, so each call walks the table again.
 */
#include "game/ai/designs/component_picker.h"

#include "datafile/names.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

namespace vastrel::game::ai {

bool ranksByAmount(AbilityType kind) noexcept {
    switch (kind) {
    case AbilityType::ShieldGeneration:
    case AbilityType::PhasedShieldGeneration:
    case AbilityType::CargoStorage:
    case AbilityType::DropTroops:
    case AbilityType::LaunchRecoverFighters:
    case AbilityType::LaunchRecoverSatellites:
    case AbilityType::LayMines:
    case AbilityType::LaunchDrones:
    case AbilityType::MineSweeping:
    case AbilityType::StandardShipMovement:
    case AbilityType::SupplyStorage: return true;
    // A kind not listed above falls back to ranking by technology in bestFor.
    default: return false;
    }
}

bool meansAnyWeapon(std::string_view abilityName) noexcept {
    return datafile::sameName(abilityName, "Weapon") || datafile::sameName(abilityName, "Weapons");
}

bool isColonyModuleAbility(std::string_view abilityName) noexcept {
    return datafile::sameName(abilityName, "Colonize Planet - Rock") ||
           datafile::sameName(abilityName, "Colonize Planet - Ice") ||
           datafile::sameName(abilityName, "Colonize Planet - Gas");
}

AbilityWish::AbilityWish(std::string_view abilityName) : name(abilityName), kind(abilityTypeFromName(abilityName)) {}

bool AbilityWish::heldBy(AbilityList abilities) const {
    if (!kind) return false;
    // Many different names share these two kinds, so comparing the kind alone would let one AI tag
    // answer a wish for another.
    bool const byName = *kind == AbilityType::AiTag || *kind == AbilityType::Unknown;
    for (ParsedAbility const& ability : abilities) {
        if (byName ? datafile::sameName(ability.name, name) : ability.type == *kind) return true;
    }
    return false;
}

std::int64_t totalTechLevel(Rules const& rules, std::uint32_t component) noexcept {
    Component const* const record = rules.component(component);
    if (record == nullptr) return 0;
    std::int64_t total = 0;
    for (TechRequirement const& requirement : record->requirements)
        total = saturatingAdd(total, std::int64_t{requirement.level});
    return total;
}

bool ComponentPicker::usable(std::uint32_t component) const noexcept {
    Component const* const record = rules_->component(component);
    if (record == nullptr) return false;
    auto const type = static_cast<unsigned>(vehicleType_);
    // vehicleTypes holds one bit per vehicle type: type 2 is allowed when the bit worth 4 is set.
    // The range test comes first, so that the shift is never made with an out of range type.
    if (type >= 16 || ((record->vehicleTypes >> type) & 1U) == 0) return false;
    return rules_->meetsRequirements(*empire_, record->requirements);
}

std::optional<std::uint32_t> ComponentPicker::bestFor(std::string_view abilityName) const {
    AbilityWish const wish(abilityName);
    // An empty name or "none" ends here, before any part is looked at.
    if (!wish.kind) return std::nullopt;
    AbilityType const kind = *wish.kind;
    bool const byAmount = ranksByAmount(kind);
    std::optional<std::uint32_t> best;
    std::int64_t bestValue = 0;
    auto const count = static_cast<std::uint32_t>(rules_->components.size());
    for (std::uint32_t index = 0; index < count; ++index) {
        AbilityList const abilities = rules_->abilitiesOfComponent(index);
        if (!wish.heldBy(abilities) || !usable(index)) continue;
        // A yard or a cloak comes with costs of its own; only a wish for one
        // takes it.
        if (kind != AbilityType::SpaceYard && hasAbility(abilities, AbilityType::SpaceYard)) continue;
        if (kind != AbilityType::CloakLevel && hasAbility(abilities, AbilityType::CloakLevel)) continue;
        std::int64_t const value = kind == AbilityType::CloakLevel ? sumAbilityValue(abilities, kind, 1)
                                   : byAmount                      ? sumAbility(abilities, kind)
                                                                   : totalTechLevel(*rules_, index);
        // The >= lets a later part win a tie: values 3, 5, 5 at positions 10, 11, 12 give 12.
        // Testing `best` first takes the first candidate whatever its value, even one below the
        // starting 0.
        if (!best || value >= bestValue) {
            best = index;
            bestValue = value;
        }
    }
    return best;
}

std::optional<std::uint32_t> ComponentPicker::bestWeapon(std::array<std::int32_t, 5> const& families) const {
    auto const count = static_cast<std::uint32_t>(rules_->components.size());
    // The order of the families outranks technology. With families 0, 7, 3 the 0 is skipped, and a
    // usable weapon of family 7 is taken even when family 3 has a more advanced one.
    for (std::int32_t const family : families) {
        if (family == 0) continue;
        std::optional<std::uint32_t> best;
        std::int64_t bestLevel = 0;
        for (std::uint32_t index = 0; index < count; ++index) {
            WeaponData const& weapon = rules_->components[index].weapon;
            if (weapon.type == WeaponType::None || weapon.family != family || !usable(index)) continue;
            std::int64_t const level = totalTechLevel(*rules_, index);
            if (!best || level >= bestLevel) {
                best = index;
                bestLevel = level;
            }
        }
        // Returns inside the family loop, so a later family is searched only when the ones before
        // it gave nothing usable.
        if (best) return best;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> ComponentPicker::forTemplate(DesignTemplate const& wanted, std::string_view abilityName,
                                                          bool secondary) const {
    // `secondary` matters only for the weapon words; for other names both kinds of slot get the
    // same part.
    if (meansAnyWeapon(abilityName))
        return bestWeapon(secondary ? wanted.secondaryWeaponFamilies : wanted.majorityWeaponFamilies);
    return bestFor(abilityName);
}

}  // namespace vastrel::game::ai
