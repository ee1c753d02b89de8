#include "game/abilities/ability.h"

#include "datafile/name_key_into.h"
#include "datafile/names.h"
#include "datafile/numbers.h"
#include "datafile/text_memo.h"

#include <array>
#include <string>
#include <unordered_map>

namespace vastrel::game {
namespace {

constexpr std::array<std::string_view, kAbilityTypeCount> kAbilityTypeNames = {
    "Warp Point - Turbulence",
    "Star - Unstable",
    "Sector - Sight Obscuration",
    "Sector - Sensor Interference",
    "Sector - Shield Disruption",
    "Sector - Damage",
    "System - Sensor Interference",
    "System - Damage",
    "System - Ability Required",
    "System - Movement Towards Center",
    "System - Movement Random",
    "System - Destructive Center",
    "Ancient Ruins",
    "Ancient Ruins Unique",
    "Resource Generation - Minerals",
    "Resource Generation - Organics",
    "Resource Generation - Radioactives",
    "Point Generation - Research",
    "Point Generation - Intelligence",
    "Spaceport",
    "Palace",
    "Supply Generation",
    "Planet - Change Minerals Value",
    "Planet - Change Organics Value",
    "Planet - Change Radioactives Value",
    "Planet - Change Conditions",
    "Planet - Change Population Happiness",
    "Planet - Change Ground Defense",
    "Planet - Shield Generation",
    "Planet - Change Atmosphere",
    "Shield Generation",
    "Phased Shield Generation",
    "Component Repair",
    "Cargo Storage",
    "Drop Troops",
    "Launch/Recover Fighters",
    "Launch/Recover Satellites",
    "Lay Mines",
    "Launch Drones",
    "Multiplex Tracking",
    "Combat To Hit Offense Plus",
    "Combat To Hit Defense Plus",
    "Combat To Hit Offense Minus",
    "Combat To Hit Defense Minus",
    "Mine Sweeping",
    "Medical Bay",
    "Movement Bonus",
    "Emissive Armor",
    "Shield Regeneration",
    "Master Computer",
    "Cloak Level",
    "Sensor Level",
    "Emergency Resupply",
    "Emergency Energy",
    "Long Range Scanner",
    "Long Range Scanner - System",
    "Open Warp Point Distance",
    "Close Warp Point",
    "Create Planet Size",
    "Destroy Planet Size",
    "Create Star",
    "Destroy Star",
    "Create Storm",
    "Destroy Storm",
    "Create Nebulae",
    "Destroy Nebulae",
    "Create Black Hole",
    "Destroy Black Hole",
    "Create Constructed Planet",
    "Constructed Planet Requirements",
    "Stop Planet Destroyer",
    "Stop Star Destroyer",
    "Stop Nebulae Creator",
    "Stop Black Hole Creator",
    "Stop Open Warp Point",
    "Stop Close Warp Point",
    "Boarding Attack",
    "Boarding Defense",
    "Standard Ship Movement",
    "Ship Bridge",
    "Ship Auxiliary Control",
    "Ship Life Support",
    "Ship Crew Quarters",
    "Scanner Jammer",
    "Quantum Reactor",
    "Supply Storage",
    "Space Yard",
    "Resource Storage - Mineral",
    "Resource Storage - Organics",
    "Resource Storage - Radioactives",
    "Resource Gen Modifier Planet - Minerals",
    "Resource Gen Modifier Planet - Organics",
    "Resource Gen Modifier Planet - Radioactives",
    "Resource Gen Modifier System - Minerals",
    "Resource Gen Modifier System - Organics",
    "Resource Gen Modifier System - Radioactives",
    "Planet Point Generation Modifier - Research",
    "Planet Point Generation Modifier - Intelligence",
    "System Point Generation Modifier - Research",
    "System Point Generation Modifier - Intelligence",
    "Combat Modifier - System",
    "Damage Modifier - System",
    "Planet Value Change - System",
    "Planet Conditions Change - System",
    "Change Bad Event Chance - System",
    "Change Bad Intelligence Chance - System",
    "Change Population Happiness - System",
    "Ship Training",
    "Fleet Training",
    "Ship Training - System",
    "Fleet Training - System",
    "Modify Reproduction - System",
    "Change Population - System",
    "Plague Prevention - System",
    "Resource Conversion",
    "Resource Reclamation",
    "Self-Destruct",
    "Colonize Planet - Rock",
    "Colonize Planet - Ice",
    "Colonize Planet - Gas",
    "Point-Defense",
    "Armor",
    "Remote Resource Generation - Minerals",
    "Remote Resource Generation - Organics",
    "Remote Resource Generation - Radioactives",
    "Armor Regeneration",
    "Shield Generation From Damage",
    "Component Destroyed On Use",
    "Combat Best Experience",
    "Combat Movement",
    "Solar Supply Generation",
    "Extra Movement Generation",
    "Weapons Always Hit",
    "Modified Maintenance Cost",
    "Solar Resource Generation - Minerals",
    "Solar Resource Generation - Organics",
    "Solar Resource Generation - Radioactives",
    "Reduced Maintenance Cost - System",
    "Shield Modifier - System",
    "Generate Points Minerals",
    "Generate Points Organics",
    "Generate Points Radioactives",
    "Generate Points Research",
    "Generate Points Intelligence",
    "Random",
    "Warp Point - Unstable",
    "Warp Point - Periodic",
    "Warp Point - Ability Required",
    "Sector - Ability Required",
    "Resupply Pod",
    "Maximum Population",
    "AI Tag",
    "Unknown",
};

using C = AbilityCombine;

// Kinds 0 to 138; every later kind is Unspecified.
constexpr std::array<AbilityCombine, 139> kCombineRules = {
    C::Sum,  // 0 Warp Point - Turbulence
    C::Unspecified,  // 1 Star - Unstable
    C::Largest,  // 2 Sector - Sight Obscuration
    C::Sum,  // 3 Sector - Sensor Interference
    C::Sum,  // 4 Sector - Shield Disruption
    C::Sum,  // 5 Sector - Damage
    C::Unspecified,  // 6 System - Sensor Interference
    C::Unspecified,  // 7 System - Damage
    C::Unspecified,  // 8 System - Ability Required
    C::Sum,  // 9 System - Movement Towards Center
    C::Sum,  // 10 System - Movement Random
    C::Sum,  // 11 System - Destructive Center
    C::Largest,  // 12 Ancient Ruins
    C::Largest,  // 13 Ancient Ruins Unique
    C::Unspecified,  // 14 Resource Generation - Minerals
    C::Unspecified,  // 15 Resource Generation - Organics
    C::Unspecified,  // 16 Resource Generation - Radioactives
    C::Unspecified,  // 17 Point Generation - Research
    C::Unspecified,  // 18 Point Generation - Intelligence
    C::Unspecified,  // 19 Spaceport
    C::Unspecified,  // 20 Palace
    C::Unspecified,  // 21 Supply Generation
    C::Unspecified,  // 22 Planet - Change Minerals Value
    C::Unspecified,  // 23 Planet - Change Organics Value
    C::Unspecified,  // 24 Planet - Change Radioactives Value
    C::Sum,  // 25 Planet - Change Conditions
    C::Sum,  // 26 Planet - Change Population Happiness
    C::Sum,  // 27 Planet - Change Ground Defense
    C::Sum,  // 28 Planet - Shield Generation
    C::Largest,  // 29 Planet - Change Atmosphere
    C::Sum,  // 30 Shield Generation
    C::Sum,  // 31 Phased Shield Generation
    C::Sum,  // 32 Component Repair
    C::Sum,  // 33 Cargo Storage
    C::Unspecified,  // 34 Drop Troops
    C::Sum,  // 35 Launch/Recover Fighters
    C::Sum,  // 36 Launch/Recover Satellites
    C::Sum,  // 37 Lay Mines
    C::Sum,  // 38 Launch Drones
    C::Largest,  // 39 Multiplex Tracking
    C::PerFamily,  // 40 Combat To Hit Offense Plus
    C::PerFamily,  // 41 Combat To Hit Defense Plus
    C::PerFamily,  // 42 Combat To Hit Offense Minus
    C::PerFamily,  // 43 Combat To Hit Defense Minus
    C::Sum,  // 44 Mine Sweeping
    C::Largest,  // 45 Medical Bay
    C::Smallest,  // 46 Movement Bonus
    C::Largest,  // 47 Emissive Armor
    C::Sum,  // 48 Shield Regeneration
    C::Present,  // 49 Master Computer
    C::PerSightType,  // 50 Cloak Level
    C::PerSightType,  // 51 Sensor Level
    C::Sum,  // 52 Emergency Resupply
    C::Sum,  // 53 Emergency Energy
    C::Largest,  // 54 Long Range Scanner
    C::Present,  // 55 Long Range Scanner - System
    C::Largest,  // 56 Open Warp Point Distance
    C::Present,  // 57 Close Warp Point
    C::Largest,  // 58 Create Planet Size
    C::Largest,  // 59 Destroy Planet Size
    C::Present,  // 60 Create Star
    C::Present,  // 61 Destroy Star
    C::Present,  // 62 Create Storm
    C::Present,  // 63 Destroy Storm
    C::Present,  // 64 Create Nebulae
    C::Present,  // 65 Destroy Nebulae
    C::Present,  // 66 Create Black Hole
    C::Present,  // 67 Destroy Black Hole
    C::Largest,  // 68 Create Constructed Planet
    C::Unspecified,  // 69 Constructed Planet Requirements
    C::Present,  // 70 Stop Planet Destroyer
    C::Present,  // 71 Stop Star Destroyer
    C::Present,  // 72 Stop Nebulae Creator
    C::Present,  // 73 Stop Black Hole Creator
    C::Present,  // 74 Stop Open Warp Point
    C::Present,  // 75 Stop Close Warp Point
    C::Sum,  // 76 Boarding Attack
    C::Sum,  // 77 Boarding Defense
    C::Sum,  // 78 Standard Ship Movement
    C::Present,  // 79 Ship Bridge
    C::Present,  // 80 Ship Auxiliary Control
    C::Count,  // 81 Ship Life Support
    C::Count,  // 82 Ship Crew Quarters
    C::Present,  // 83 Scanner Jammer
    C::Present,  // 84 Quantum Reactor
    C::Sum,  // 85 Supply Storage
    C::Present,  // 86 Space Yard
    C::Unspecified,  // 87 Resource Storage - Mineral
    C::Unspecified,  // 88 Resource Storage - Organics
    C::Unspecified,  // 89 Resource Storage - Radioactives
    C::Unspecified,  // 90 Resource Gen Modifier Planet - Minerals
    C::Unspecified,  // 91 Resource Gen Modifier Planet - Organics
    C::Unspecified,  // 92 Resource Gen Modifier Planet - Radioactives
    C::Unspecified,  // 93 Resource Gen Modifier System - Minerals
    C::Unspecified,  // 94 Resource Gen Modifier System - Organics
    C::Unspecified,  // 95 Resource Gen Modifier System - Radioactives
    C::Unspecified,  // 96 Planet Point Generation Modifier - Research
    C::Unspecified,  // 97 Planet Point Generation Modifier - Intelligence
    C::Unspecified,  // 98 System Point Generation Modifier - Research
    C::Unspecified,  // 99 System Point Generation Modifier - Intelligence
    C::Largest,  // 100 Combat Modifier - System
    C::Largest,  // 101 Damage Modifier - System
    C::Largest,  // 102 Planet Value Change - System
    C::Largest,  // 103 Planet Conditions Change - System
    C::Unspecified,  // 104 Change Bad Event Chance - System
    C::Largest,  // 105 Change Bad Intelligence Chance - System
    C::Largest,  // 106 Change Population Happiness - System
    C::Largest,  // 107 Ship Training
    C::Largest,  // 108 Fleet Training
    C::Largest,  // 109 Ship Training - System
    C::Largest,  // 110 Fleet Training - System
    C::Largest,  // 111 Modify Reproduction - System
    C::Largest,  // 112 Change Population - System
    C::Largest,  // 113 Plague Prevention - System
    C::Largest,  // 114 Resource Conversion
    C::Largest,  // 115 Resource Reclamation
    C::Present,  // 116 Self-Destruct
    C::Present,  // 117 Colonize Planet - Rock
    C::Present,  // 118 Colonize Planet - Ice
    C::Present,  // 119 Colonize Planet - Gas
    C::Unspecified,  // 120 Point-Defense
    C::Present,  // 121 Armor
    C::Unspecified,  // 122 Remote Resource Generation - Minerals
    C::Unspecified,  // 123 Remote Resource Generation - Organics
    C::Unspecified,  // 124 Remote Resource Generation - Radioactives
    C::Sum,  // 125 Armor Regeneration
    C::Sum,  // 126 Shield Generation From Damage
    C::Present,  // 127 Component Destroyed On Use
    C::Present,  // 128 Combat Best Experience
    C::Largest,  // 129 Combat Movement
    C::Sum,  // 130 Solar Supply Generation
    C::FirstPerId,  // 131 Extra Movement Generation
    C::Present,  // 132 Weapons Always Hit
    C::Sum,  // 133 Modified Maintenance Cost
    C::Unspecified,  // 134 Solar Resource Generation - Minerals
    C::Unspecified,  // 135 Solar Resource Generation - Organics
    C::Unspecified,  // 136 Solar Resource Generation - Radioactives
    C::Smallest,  // 137 Reduced Maintenance Cost - System
    C::Largest,  // 138 Shield Modifier - System
};

constexpr std::array<std::string_view, 9> kCombineNames = {
    "sum", "largest", "smallest", "count", "present", "per_sight_type", "first_per_id", "per_family", "unspecified",
};

// The kinds a name can be looked up as: all but Unknown, which only a miss gives.
constexpr int kNamedKinds = kAbilityTypeCount - 1;

constexpr std::string_view kAiTagKey = "ai tag";

bool startsWithAiTag(std::string_view key) noexcept {
    return key.size() >= kAiTagKey.size() && key.substr(0, kAiTagKey.size()) == kAiTagKey;
}

std::unordered_map<std::string, AbilityType> const& nameIndex() {
    static std::unordered_map<std::string, AbilityType> const index = [] {
        std::unordered_map<std::string, AbilityType> map;
        map.reserve(kNamedKinds);
        for (int kind = 0; kind < kNamedKinds; ++kind)
            map.try_emplace(datafile::nameKey(kAbilityTypeNames[static_cast<std::size_t>(kind)]),
                            static_cast<AbilityType>(kind));
        return map;
    }();
    return index;
}

std::int64_t numberOrZero(std::string_view text) noexcept { return datafile::parseInteger(text).value_or(0); }

}  // namespace

std::string_view abilityCombineName(AbilityCombine combine) noexcept {
    auto const index = static_cast<std::size_t>(combine);
    return index < kCombineNames.size() ? kCombineNames[index] : std::string_view("?");
}

std::int64_t Ability::value1Number() const noexcept { return numberOrZero(value1); }
std::int64_t Ability::value2Number() const noexcept { return numberOrZero(value2); }

std::string_view modCombineName(std::uint8_t rule) noexcept {
    switch (rule) {
    case kModCombineSum: return "sum";
    case kModCombineMax: return "max";
    case kModCombineMin: return "min";
    default: return "?";
    }
}

std::string_view abilityTypeName(AbilityType type) noexcept {
    auto const index = static_cast<std::size_t>(type);
    return index < kAbilityTypeNames.size() ? kAbilityTypeNames[index] : std::string_view("?");
}

std::optional<AbilityType> abilityTypeFromName(std::string_view name) {
    // Asked for every ability of every list the turn parses, mostly of the
    // same few texts: each text's kind is worked out once for the thread.
    thread_local datafile::TextMemo<std::optional<AbilityType>> known;
    if (std::optional<AbilityType> const* const kept = known.find(name)) return *kept;
    thread_local std::string key;
    datafile::assignNameKey(key, name);
    std::optional<AbilityType> type;
    if (key.empty() || key == "none") {
        type = std::nullopt;
    } else if (startsWithAiTag(key)) {
        type = AbilityType::AiTag;
    } else {
        auto const& index = nameIndex();
        auto const found = index.find(key);
        type = found != index.end() ? found->second : AbilityType::Unknown;
    }
    return known.keep(name, type);
}

AbilityCombine combineRule(AbilityType type) noexcept {
    auto const index = static_cast<std::size_t>(type);
    return index < kCombineRules.size() ? kCombineRules[index] : AbilityCombine::Unspecified;
}

namespace {

ParsedAbility parsedAs(AbilityType type, Ability const& ability) {
    ParsedAbility parsed;
    parsed.type = type;
    parsed.value1 = ability.value1Number();
    parsed.value2 = ability.value2Number();
    parsed.value1Text = ability.value1;
    parsed.name = ability.name;
    return parsed;
}

}  // namespace

ParsedAbility parseAbility(Ability const& ability) {
    return parsedAs(abilityTypeFromName(ability.name).value_or(AbilityType::Unknown), ability);
}

std::vector<ParsedAbility> parseAbilities(std::vector<Ability> const& abilities) {
    std::vector<ParsedAbility> parsed;
    parsed.reserve(abilities.size());
    for (Ability const& ability : abilities)
        if (auto const type = abilityTypeFromName(ability.name)) parsed.push_back(parsedAs(*type, ability));
    return parsed;
}

}  // namespace vastrel::game

namespace vastrel::ruleset {

std::uint8_t abilityTypeStatus(std::string_view name) {
    using game::AbilityType;
    static std::unordered_map<std::string, std::uint8_t> const statuses = [] {
        std::unordered_map<std::string, std::uint8_t> map;
        map.reserve(game::kNamedKinds);
        for (int kind = 0; kind < game::kNamedKinds; ++kind)
            map.try_emplace(datafile::nameKey(game::abilityTypeName(static_cast<AbilityType>(kind))),
                            kAbilityInEffect);
        for (AbilityType kind : {AbilityType::SystemSensorInterference, AbilityType::SystemDamage,
                                 AbilityType::SystemAbilityRequired})
            map[datafile::nameKey(game::abilityTypeName(kind))] = kAbilityNoEffect;
        return map;
    }();
    std::string const key = datafile::nameKey(name);
    if (game::startsWithAiTag(key)) return kAbilityInEffect;
    auto const found = statuses.find(key);
    return found != statuses.end() ? found->second : kAbilityUnknown;
}

}  // namespace vastrel::ruleset
