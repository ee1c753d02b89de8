/*
 * Holds the classic ability and design-type names in number order and looks them up. Ability
 * numbers run through three sources: a long literal table, twenty tag names made at first use, and
 * five closing literals. classicAbilityName alone knows where one source ends and the next begins,
 * and classicAbilityNumber searches by calling it, so the two directions cannot disagree. Design
 * types have one table and only a lookup from name to code. A name's place is its number, so
 * inserting, removing or moving an entry renumbers others.
 */
#include "classicfile/classic_tables.h"

#include "core/format.h"
#include "datafile/names.h"

#include <array>
#include <string>

namespace vastrel::classicfile {

namespace {

// These bounds are tied to the array sizes: kLowNames holds kFirstAiTag - 1 = 143 names and
// aiTagNames holds 163 - 144 + 1 = 20. Change a bound and its array together, or the index
// arithmetic in classicAbilityName runs past an end or skips names.
constexpr std::uint16_t kFirstAiTag = 144;
constexpr std::uint16_t kLastAiTag = 163;

// Numbers 1 to 143; 144 to 163 are made; 164 to 168 follow.
constexpr std::array<std::string_view, 143> kLowNames{
    "Random",
    "Warp Point - Unstable",
    "Warp Point - Turbulence",
    "Warp Point - Periodic",
    "Warp Point - Ability Required",
    "Star - Unstable",
    "Sector - Sight Obscuration",
    "Sector - Sensor Interference",
    "Sector - Shield Disruption",
    "Sector - Damage",
    "Sector - Ability Required",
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
    "Shield Generation",
    "Phased Shield Generation",
    "Component Repair",
    "Cargo Storage",
    "Drop Troops",
    "Launch/Recover Fighters",
    "Lay Mines",
    "Multiplex Tracking",
    "Combat To Hit Offense Plus",
    "Combat To Hit Defense Plus",
    "Mine Sweeping",
    "Medical Bay",
    "Resupply Pod",
    "Movement Bonus",
    "Emissive Armor",
    "Shield Regeneration",
    "Master Computer",
    "Cloak Level",
    "Sensor Level",
    "Emergency Resupply",
    "Emergency Energy",
    "Long Range Scanner",
    "Open Warp Point Distance",
    "Create Planet Size",
    "Destroy Planet Size",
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
    "Maximum Population",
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
    "Modify Reproduction - System",
    "Change Population - System",
    "Plague Prevention - System",
    "Resource Conversion",
    "Resource Reclamation",
    "Close Warp Point",
    "Destroy Star",
    "Create Star",
    "Destroy Storm",
    "Create Storm",
    "Self-Destruct",
    "Colonize Planet - Rock",
    "Colonize Planet - Ice",
    "Colonize Planet - Gas",
    "Point-Defense",
    "Armor",
    "Launch/Recover Satellites",
    "Remote Resource Generation - Minerals",
    "Remote Resource Generation - Organics",
    "Remote Resource Generation - Radioactives",
    "Armor Regeneration",
    "Shield Generation From Damage",
    "System - Movement Towards Center",
    "System - Movement Random",
    "System - Destructive Center",
    "Destroy Nebulae",
    "Create Nebulae",
    "Destroy Black Hole",
    "Create Black Hole",
    "Stop Planet Destroyer",
    "Stop Star Destroyer",
    "Stop Nebulae Creator",
    "Stop Black Hole Creator",
    "Stop Open Warp Point",
    "Stop Close Warp Point",
    "Component Destroyed On Use",
    "Ancient Ruins",
    "Ancient Ruins Unique",
    "Combat Best Experience",
    "Combat Movement",
    "Solar Supply Generation",
    "Extra Movement Generation",
    "Planet - Change Atmosphere",
    "Weapons Always Hit",
    "Create Constructed Planet",
    "Constructed Planet Requirements",
    "Modified Maintenance Cost",
    "Ship Training - System",
    "Fleet Training - System",
    "Long Range Scanner - System",
    "Solar Resource Generation - Minerals",
    "Solar Resource Generation - Organics",
    "Solar Resource Generation - Radioactives",
    "Reduced Maintenance Cost - System",
    "Shield Modifier - System",
    "Combat To Hit Offense Minus",
    "Combat To Hit Defense Minus",
    "Launch Drones",
};

// The first entry is number kLastAiTag + 1 = 164 and the fifth is 168, so kLastClassicAbility must
// not go beyond 168 unless names are added here. Too few names for the declared size still compile
// and leave empty views at the end.
constexpr std::array<std::string_view, 5> kHighNames{
    "Generate Points Minerals",   "Generate Points Organics",     "Generate Points Radioactives",
    "Generate Points Research",   "Generate Points Intelligence",
};

// The code is the index plus one: "Attack Ship" is 1 and "Drone Carrier" 39. An unknown name has
// no code, so 0 is never returned as one.
constexpr std::array<std::string_view, 39> kDesignTypes{
    "Attack Ship",        "Defense Ship",      "Attack Base",          "Defense Base",       "Base Space Yard",
    "Population Transport", "Troop Transport", "Carrier",              "Colony (Rock)",      "Colony (Ice)",
    "Colony (Gas)",       "Mine Layer",        "Mine Sweeper",         "Boarding Ship",      "Open Warp Point",
    "Close Warp Point",   "Create Planet",     "Destroy Planet",       "Create Star",        "Destroy Star",
    "Create Storm",       "Destroy Storm",     "Space Yard Ship",      "Mine",               "Satellite",
    "Weapon Platform",    "Troop",             "Fighter",              "Create Black Hole",  "Destroy Black Hole",
    "Create Nebulae",     "Destroy Nebulae",   "Satellite Layer",      "Kamikaze Attack Ship", "Recon Satellite",
    "Cargo Transport",    "Anti-Planet Drone", "Anti-Ship Drone",      "Drone Carrier",
};

// Made once, on the first call, and kept for the rest of the program. classicAbilityName returns
// views into these strings, so the array has to be handed out by reference; views into a returned
// copy would dangle.
std::array<std::string, 20> const& aiTagNames() {
    static std::array<std::string, 20> const names = [] {
        std::array<std::string, 20> made;
        // The number is padded to two digits: k = 0 makes "AI Tag 01" and k = 19 makes "AI Tag
        // 20".
        for (std::size_t k = 0; k < made.size(); ++k) made[k] = core::format("AI Tag {:02}", k + 1);
        return made;
    }();
    return names;
}

}  // namespace

// The view points at literals or at the static tag names, so a caller may keep it without copying.
// The tests run in rising order, and each relies on the earlier ones having returned.
std::string_view classicAbilityName(std::uint16_t number) {
    // Number 0 and numbers past the table give an empty view. Without this test, 0 would index
    // before the start of kLowNames.
    if (number == 0 || number > kLastClassicAbility) return {};
    if (number < kFirstAiTag) return kLowNames[number - 1];
    if (number <= kLastAiTag) return aiTagNames()[number - kFirstAiTag];
    return kHighNames[number - kLastAiTag - 1];
}

// Tries the numbers from 1 upwards and returns the first match, so the lowest number wins if two
// names count as the same. "AI Tag 05" gives 148, since its index 4 is added to 144. A name that
// is not found costs a comparison with the whole table.
std::optional<std::uint16_t> classicAbilityNumber(std::string_view name) {
    // An empty name has no number; abilitiesToClassic then writes it as 0.
    if (name.empty()) return std::nullopt;
    for (std::uint16_t number = 1; number <= kLastClassicAbility; ++number) {
        if (datafile::sameName(classicAbilityName(number), name)) return number;
    }
    return std::nullopt;
}

std::optional<std::uint16_t> classicDesignTypeCode(std::string_view name) noexcept {
    for (std::size_t i = 0; i < kDesignTypes.size(); ++i) {
        // Compares exactly, unlike the data-set matching used for abilities, so "attack ship" in
        // small letters finds nothing.
        if (kDesignTypes[i] == name) return static_cast<std::uint16_t>(i + 1);
    }
    return std::nullopt;
}

}  // namespace vastrel::classicfile
