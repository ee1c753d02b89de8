#pragma once
// The 32 damage types of weapons and what each does to shields, armor and
// components; the shield state of one combat piece; the records a hit and a
// design's durability are reported in.

#include "game/names/model_names.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}  // namespace vastrel::game

namespace vastrel::game::combat {

// The data set names a weapon's damage type by these texts, in this order.
enum class DamageType : std::uint8_t {
    Normal = 0,
    ShieldsOnly = 1,
    SkipsNormalShields = 2,
    SkipsAllShields = 3,
    SkipsArmor = 4,
    SkipsShieldsAndArmor = 5,
    QuadDamageToShields = 6,
    DoubleDamageToShields = 7,
    HalfDamageToShields = 8,
    QuarterDamageToShields = 9,
    OnlyEngines = 10,
    OnlyWeapons = 11,
    OnlyShieldGenerators = 12,
    OnlyMasterComputers = 13,
    OnlyBoardingParties = 14,
    OnlySecurityStations = 15,
    OnlyPlanetDestroyers = 16,
    IncreaseReloadTime = 17,
    DisruptReloadTime = 18,
    CrewConversion = 19,
    PushesTarget = 20,
    PullsTarget = 21,
    RandomTargetMovement = 22,
    PlagueLevel1 = 23,
    PlagueLevel2 = 24,
    PlagueLevel3 = 25,
    PlagueLevel4 = 26,
    PlagueLevel5 = 27,
    OnlyPlanetPopulation = 28,
    OnlyPlanetConditions = 29,
    OnlyResupplyDepots = 30,
    OnlySpaceports = 31,
};
inline constexpr int kDamageTypeCount = 32;

[[nodiscard]] constexpr int damageTypeNumber(DamageType type) noexcept { return static_cast<int>(type); }
// Act on planets only.
[[nodiscard]] constexpr bool isPlanetDamageType(DamageType type) noexcept { return damageTypeNumber(type) >= 23; }
// Effects rather than damage.
[[nodiscard]] constexpr bool isEffectDamageType(DamageType type) noexcept {
    return damageTypeNumber(type) >= 17 && damageTypeNumber(type) <= 22;
}
[[nodiscard]] constexpr bool isPlainDamageType(DamageType type) noexcept {
    return type == DamageType::Normal || (damageTypeNumber(type) >= 2 && damageTypeNumber(type) <= 9);
}

// ASCII letters lowered and digits kept; everything else dropped.
[[nodiscard]] std::string normalizedWord(std::string_view text);
// The type's name; "Normal" for a value outside the table.
[[nodiscard]] std::string_view damageTypeName(DamageType type) noexcept;
// Compared by normalizedWord; a text that names no type is Normal.
[[nodiscard]] DamageType damageTypeFromName(std::string_view name);

// What the types 10 to 16 are limited to, in their order.
enum class ComponentCategory : std::uint8_t {
    Engines = 0,
    Weapons = 1,
    ShieldGenerators = 2,
    MasterComputers = 3,
    BoardingParties = 4,
    SecurityStations = 5,
    PlanetDestroyers = 6,
};
// Nothing for a component that names no record or a category above 6.
[[nodiscard]] bool componentInCategory(Rules const& rules, std::int32_t component, ComponentCategory category) noexcept;

inline constexpr std::uint8_t kShieldsStop = 0;
inline constexpr std::uint8_t kSkipsNormalShields = 1;  // phased shields still stop it
inline constexpr std::uint8_t kSkipsAllShields = 2;

struct DamageProfile {
    std::uint8_t shieldMode = kShieldsStop;
    // Damage against shields is scaled by multiplier / divisor.
    std::int32_t shieldMultiplier = 1;
    std::int32_t shieldDivisor = 1;
    bool shieldsOnly = false;
    bool plainDamage = true;
    bool armorFirst = true;
    bool skipsArmor = false;
    std::optional<ComponentCategory> componentCategory;
    bool doesDamage = true;  // false for the effect types 17 to 19 and the planet types

    friend bool operator==(DamageProfile const&, DamageProfile const&) = default;
};

[[nodiscard]] DamageProfile damageProfile(DamageType type) noexcept;

inline constexpr std::uint8_t kNoShields = 0;
inline constexpr std::uint8_t kNormalShields = 1;
inline constexpr std::uint8_t kPhasedShields = 2;

// One per combat piece, kept by the battle.
struct ShieldState {
    std::int32_t current = 0;
    std::int32_t maximum = 0;
    std::uint8_t kind = kNoShields;

    // Takes what the shields stop of the damage; returns what passes.
    std::int64_t absorb(std::int64_t damage, DamageProfile const& profile) noexcept;

    friend bool operator==(ShieldState const&, ShieldState const&) = default;
};

// Mode not "skips all", and "skips normal" only against phased shields.
[[nodiscard]] constexpr bool shieldsApply(DamageProfile const& profile, ShieldState const& shields) noexcept {
    return profile.shieldMode != kSkipsAllShields &&
           (profile.shieldMode != kSkipsNormalShields || shields.kind == kPhasedShields);
}

// What one hit on a ship or base did.
struct VehicleHit {
    std::int32_t shieldDamage = 0;
    std::int64_t componentDamage = 0;  // 0 when nothing reached the components
    bool destroyed = false;  // every component is destroyed
    // The damage list was written: widened to the design, or an entry destroyed.
    bool entriesWritten = false;

    friend bool operator==(VehicleHit const&, VehicleHit const&) = default;
};

// What it takes to destroy one vehicle of a design.
struct DesignDurability {
    std::int32_t structure = 0;  // mounted structure of every entry
    std::int64_t shields = 0;  // normal plus phased, of the hull and every entry
    bool shieldsDoubled = false;  // Fighter, Troop and Weapon Platform hulls
    std::uint8_t shieldKind = kNoShields;

    friend bool operator==(DesignDurability const&, DesignDurability const&) = default;
};

}  // namespace vastrel::game::combat
