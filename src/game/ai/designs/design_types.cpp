/*
 * Works out a design's type name from its parts and figures, and turns a type name into the role
 * number planners use. designTypeOf keeps a stored name that is on the known list and otherwise
 * tries its tables and hull rules in a fixed order, where the first match wins. designRole then
 * looks that name up in kRoles, so a name changed in one table must be changed in the other. The
 * closing helpers pick out the fleet roles and spell colony type names the same way.
 */
#include "game/ai/designs/design_types.h"

#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <utility>

namespace vastrel::game {

// Negative components are skipped before the cast, which would turn -1 into a huge unsigned index.
// No entries gives false.
bool Rules::anyComponentHas(std::span<DesignEntry const> entries, AbilityType kind) const {
    return std::ranges::any_of(entries, [&](DesignEntry const& entry) {
        return entry.component >= 0 &&
               hasAbility(abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)), kind);
    });
}

}  // namespace vastrel::game

namespace vastrel::game::ai {
namespace {

using Named = std::pair<AbilityType, std::string_view>;

// Order is priority: a design able to settle both rock and ice is named "Colony (Rock)". The names
// must begin with "Colony", since designRole knows colony ships by that prefix.
constexpr std::array<Named, 3> kColonyModules{{
    {AbilityType::ColonizePlanetRock, "Colony (Rock)"},
    {AbilityType::ColonizePlanetIce, "Colony (Ice)"},
    {AbilityType::ColonizePlanetGas, "Colony (Gas)"},
}};

// Also in order of priority: a design that both lays and sweeps mines is a "Mine Layer".
constexpr std::array<Named, 6> kSpecialShips{{
    {AbilityType::LaunchRecoverSatellites, "Satellite Layer"},
    {AbilityType::LaunchDrones, "Drone Carrier"},
    {AbilityType::LayMines, "Mine Layer"},
    {AbilityType::MineSweeping, "Mine Sweeper"},
    {AbilityType::BoardingAttack, "Boarding Ship"},
    {AbilityType::SpaceYard, "Space Yard Ship"},
}};

// None of these names has a row in kRoles, so designRole gives them kOtherRole.
constexpr std::array<Named, 12> kStellarManipulations{{
    {AbilityType::OpenWarpPointDistance, "Open Warp Point"},
    {AbilityType::CloseWarpPoint, "Close Warp Point"},
    {AbilityType::CreatePlanetSize, "Create Planet"},
    {AbilityType::DestroyPlanetSize, "Destroy Planet"},
    {AbilityType::CreateStar, "Create Star"},
    {AbilityType::DestroyStar, "Destroy Star"},
    {AbilityType::CreateStorm, "Create Storm"},
    {AbilityType::DestroyStorm, "Destroy Storm"},
    {AbilityType::CreateBlackHole, "Create Black Hole"},
    {AbilityType::DestroyBlackHole, "Destroy Black Hole"},
    {AbilityType::CreateNebulae, "Create Nebulae"},
    {AbilityType::DestroyNebulae, "Destroy Nebulae"},
}};

template <std::size_t N>
std::optional<std::string_view> firstHeld(Rules const& rules, Design const& design,
                                          std::array<Named, N> const& table) {
    // The table is the outer loop, so its order decides and not the order of the design's entries.
    // The view returned points at a literal and stays valid.
    for (auto const& [kind, name] : table) {
        if (rules.anyComponentHas(design.entries, kind)) return name;
    }
    return std::nullopt;
}

// Compared byte for byte, unlike the sameName tests elsewhere: a stored name that differs in case
// from the listed one is not accepted, and the type is worked out from the parts.
bool storedNameExact(std::string_view stored) {
    return std::ranges::any_of(designTypeNames(), [&](std::string_view name) { return name == stored; });
}

// Counts warheads alone; another kind of weapon that lists planets among its targets does not make
// an anti-planet drone.
bool hitsPlanets(Rules const& rules, Design const& design) {
    for (DesignEntry const& entry : design.entries) {
        if (entry.component < 0) continue;
        Component const* const component = rules.component(static_cast<std::uint32_t>(entry.component));
        if (component == nullptr || component->weapon.type != WeaponType::Warhead) continue;
        if (std::ranges::any_of(component->weapon.targets,
                                [](std::string const& target) { return datafile::sameName(target, "Planets"); }))
            return true;
    }
    return false;
}

std::string_view typeByVehicle(Rules const& rules, Design const& design, DesignStats const& stats) {
    switch (stats.vehicleType) {
        case VehicleType::Fighter: return "Fighter";
        case VehicleType::Satellite:
            return rules.anyComponentHas(design.entries, AbilityType::SensorLevel) ? "Recon Satellite" : "Satellite";
        case VehicleType::Mine: return "Mine";
        case VehicleType::Troop: return "Troop";
        case VehicleType::Drone: return hitsPlanets(rules, design) ? "Anti-Planet Drone" : "Anti-Ship Drone";
        case VehicleType::WeaponPlatform: return "Weapon Platform";
        // Ships end here, since designTypeOf has dealt with bases before calling. Any cargo space
        // at all makes a transport, even on an armed ship.
        default: return stats.cargoSpace > 0 ? "Population Transport" : "Attack Ship";
    }
}

// How a row is compared: Name and Base by sameName on the full name, ColonyPrefix by the leading
// bytes. Base also lets the hull change the role.
enum class Match : std::uint8_t { Name, ColonyPrefix, Base };

struct RoleName {
    std::string_view name;
    std::int32_t role;
    Match match = Match::Name;
};

// In the order the names are tried. A base type is role 2 on a ship hull and
// role 3 on any other.
constexpr std::array<RoleName, 25> kRoles{{
    {"Attack Ship", 1},
    {"Defense Ship", 2},
    {"Attack Base", 3, Match::Base},
    {"Defense Base", 3, Match::Base},
    {"Base Space Yard", 4},
    {"Colony", 5, Match::ColonyPrefix},
    {"Population Transport", 6},
    {"Cargo Transport", 6},
    {"Troop Transport", 7},
    {"Carrier", 8},
    {"Drone Carrier", 9},
    {"Mine Layer", 10},
    {"Satellite Layer", 11},
    {"Mine Sweeper", 12},
    {"Boarding Ship", 13},
    {"Kamikaze Attack Ship", 14},
    {"Space Yard Ship", 15},
    {"Mine", 17},
    {"Satellite", 17},
    {"Weapon Platform", 17},
    {"Troop", 17},
    {"Fighter", 17},
    {"Recon Satellite", 17},
    {"Anti-Ship Drone", 17},
    {"Anti-Planet Drone", 17},
}};

// For a name that is not empty but has no row, such as "Create Star"; an empty name gives 0
// instead.
constexpr std::int32_t kOtherRole = 16;

}  // namespace

std::string designTypeOf(Rules const& rules, Design const& design, DesignStats const& stats) {
    // A listed stored name wins whatever the parts say; everything below is for the other designs.
    if (storedNameExact(design.design_type)) return design.design_type;
    // Asked before the hull, so a base with a colony module is still a colony type.
    if (auto const colony = firstHeld(rules, design, kColonyModules)) return std::string(*colony);
    // Bases are settled here and never reach the carrier or special ship tests: a base with
    // fighter bays is a "Defense Base". "Attack Base" can come only from a stored name.
    if (stats.vehicleType == VehicleType::Base)
        return rules.anyComponentHas(design.entries, AbilityType::SpaceYard) ? "Base Space Yard" : "Defense Base";
    // Comes before kSpecialShips, so a ship with fighter bays and mine layers is a "Carrier".
    if (rules.anyComponentHas(design.entries, AbilityType::LaunchRecoverFighters)) return "Carrier";
    if (auto const special = firstHeld(rules, design, kSpecialShips)) return std::string(*special);
    if (auto const stellar = firstHeld(rules, design, kStellarManipulations)) return std::string(*stellar);
    return std::string(typeByVehicle(rules, design, stats));
}

// The first matching row decides. The figures are read just for the hull type on Base rows:
// "Defense Base" gives 2 on a ship hull and 3 on a base.
std::int32_t designRole(std::string_view typeName, DesignStats const& stats) {
    if (typeName.empty()) return 0;
    for (RoleName const& row : kRoles) {
        switch (row.match) {
            case Match::ColonyPrefix:
                // Byte for byte: "colony (rock)" is no colony ship.
                if (typeName.starts_with(row.name)) return row.role;
                break;
            case Match::Base:
                if (datafile::sameName(typeName, row.name))
                    return stats.vehicleType == VehicleType::Ship ? 2 : row.role;
                break;
            case Match::Name:
                if (datafile::sameName(typeName, row.name)) return row.role;
                break;
        }
    }
    return kOtherRole;
}

// The numbers are those of kRoles, so a role added there must be placed here as well if it belongs
// in fleets. A "Defense Base" on a ship hull has role 2 and counts; on a base hull it has role 3
// and does not.
bool isFleetRole(std::int32_t role) noexcept {
    switch (role) {
        case 1:
        case 2:
        case 7:
        case 8:
        case 9:
        case 13:
        case 14: return true;
        default: return false;
    }
}

// Anything that matches neither Ice nor Rock becomes "Gas", including an unknown word.
std::string surfaceWord(std::string_view surface) {
    if (datafile::sameName(surface, "Ice")) return "Ice";
    if (datafile::sameName(surface, "Rock")) return "Rock";
    return "Gas";
}

// "Ice" gives "Colony (Ice)", spelled as in kColonyModules, so the result can be compared with the
// names designTypeOf returns.
std::string colonyDesignType(std::string_view surface) { return fmt::format("Colony ({})", surfaceWord(surface)); }

}  // namespace vastrel::game::ai
