#pragma once
// A small data set of sight: hulls of every vehicle type that matters,
// sensor, cloak and shroud components, watchtower and veil facilities and a
// "Galaxy Seen" trait. The visibility tests and the benchmark share it.

#include "game/rules/rules.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::sight {

enum Hulls : std::int32_t { kShipHull, kBaseHull, kFighterHull, kSatelliteHull, kMineHull, kShroudHull };
enum Components : std::int32_t {
    kEmSensor,       // Sensor Level EM Active 2
    kPsychicSensor,  // Sensor Level Psychic 4
    kCloak,          // Cloak Level EM Active 3 and EM Passive 3
    kPsychicCloak,   // Cloak Level Psychic 3 only
    kShroud,         // Sector - Sight Obscuration 6
    kArmour,         // nothing to do with sight
};
enum Facilities : std::int32_t {
    kWatchtower,  // Sensor Level EM Passive 3
    kVeil,        // Cloak Level EM Active 3
    kPsychicVeil, // Cloak Level Psychic 2
    kShed,        // nothing to do with sight
};
enum Traits : std::int32_t { kGalaxySeen };
inline constexpr std::int32_t kComponentStructure = 10;

inline Ability ability(std::string name, std::string value1, std::string value2 = "0") {
    return Ability{std::move(name), {}, std::move(value1), std::move(value2)};
}

// `emSensorLevel` is the EM Sensor's level: another makes a data set whose
// ships see otherwise.
inline std::shared_ptr<Rules const> makeSightRules(std::string const& emSensorLevel = "2") {
    ruleset::Ruleset ruleset;
    auto const hull = [&](VehicleType type, std::vector<Ability> abilities = {}) {
        Hull made;
        made.vehicleType = type;
        made.abilities = std::move(abilities);
        ruleset.vehicleSizes.push_back(std::move(made));
    };
    hull(VehicleType::Ship);
    hull(VehicleType::Base);
    hull(VehicleType::Fighter);
    hull(VehicleType::Satellite);
    hull(VehicleType::Mine);
    hull(VehicleType::Ship, {ability("Sector - Sight Obscuration", "5")});
    auto const component = [&](std::string name, std::vector<Ability> abilities) {
        Component made;
        made.name = std::move(name);
        made.family = static_cast<std::int32_t>(ruleset.components.size()) + 1;
        made.structure = kComponentStructure;
        made.abilities = std::move(abilities);
        ruleset.components.push_back(std::move(made));
    };
    component("EM Sensor", {ability("Sensor Level", "EM Active", emSensorLevel)});
    component("Psychic Sensor", {ability("Sensor Level", "Psychic", "4")});
    component("Cloak", {ability("Cloak Level", "EM Active", "3"), ability("Cloak Level", "EM Passive", "3")});
    component("Psychic Cloak", {ability("Cloak Level", "Psychic", "3")});
    component("Shroud", {ability("Sector - Sight Obscuration", "6")});
    component("Armour", {});
    auto const facility = [&](std::string name, std::vector<Ability> abilities) {
        Facility made;
        made.name = std::move(name);
        made.family = static_cast<std::int32_t>(ruleset.facilities.size()) + 1;
        made.abilities = std::move(abilities);
        ruleset.facilities.push_back(std::move(made));
    };
    facility("Watchtower", {ability("Sensor Level", "EM Passive", "3")});
    facility("Veil", {ability("Cloak Level", "EM Active", "3")});
    facility("Psychic Veil", {ability("Cloak Level", "Psychic", "2")});
    facility("Shed", {});
    RacialTrait seen;
    seen.name = "Far Seers";
    seen.traitType = "Galaxy Seen";
    ruleset.racialTraits.push_back(std::move(seen));
    return std::make_shared<Rules const>(std::move(ruleset), std::filesystem::path{});
}

}  // namespace vastrel::game::sight
