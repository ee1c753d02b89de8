/*
 * Builds hulls, components, mounts and an empire by hand, so that a test of the design rules
 * states each fact it depends on. The part builders take tech requirements, and kKnown and
 * kUnknown supply one that researcher() meets and one it doesn't. rulesOf() then joins the
 * finished lists into a rule set, whose order, and so the indices the tests use, is that of the
 * vectors passed in.
 */
#pragma once
// Small data sets of our own for the design rules' tests: hulls, components
// and mounts made by hand, an empire that has researched area 0 to level 1
// and nothing of area 1.

#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "game/rules/rules_fixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {

// A requirement is an area and a level: {0, 1} is met by the levels {1, 0} of researcher(), while
// {1, 1} is not.
inline std::vector<game::TechRequirement> const kKnown{{0, 1}};
inline std::vector<game::TechRequirement> const kUnknown{{1, 1}};

inline game::Empire researcher() { return game::testing::empireWithLevels({1, 0}); }

inline game::Hull hull(std::string name, game::VehicleType type, std::int32_t tonnage,
                       std::vector<game::TechRequirement> requirements = {}) {
    game::Hull made;
    made.name = std::move(name);
    made.vehicleType = type;
    made.tonnage = tonnage;
    made.usesEngines = true;
    made.enginesPerMove = 1;
    made.requirements = std::move(requirements);
    return made;
}

// Gives each vehicle type its own bit, so value 3 becomes 8. The mask has 16 bits, and a type of
// 16 or more would be lost in the cast.
inline std::uint16_t typeBit(game::VehicleType type) { return static_cast<std::uint16_t>(1U << static_cast<unsigned>(type)); }

// A component ships may carry.
inline game::Component part(std::string name, std::int32_t family, std::vector<game::TechRequirement> requirements = {},
                            std::string group = {}) {
    game::Component made = game::testing::component(std::move(name), family, std::move(requirements));
    // Only the ship bit is set, so a test that needs the component on other vehicles has to change
    // the mask.
    made.vehicleTypes = typeBit(game::VehicleType::Ship);
    made.generalGroup = std::move(group);
    made.tonnage = 10;
    return made;
}

inline game::Component weapon(std::string name, std::int32_t family, game::WeaponType type,
                              std::vector<game::TechRequirement> requirements = {}) {
    game::Component made = part(std::move(name), family, std::move(requirements), "Weapons");
    made.weapon.type = type;
    return made;
}

inline game::Mount mount(std::string name, std::vector<game::TechRequirement> requirements = {},
                         std::string vehicleType = {}, std::int32_t minimum = 0, std::int32_t maximum = 0) {
    game::Mount made;
    made.longName = std::move(name);
    made.requirements = std::move(requirements);
    made.vehicleType = std::move(vehicleType);
    made.minimumHullSize = minimum;
    made.maximumHullSize = maximum;
    return made;
}

inline std::shared_ptr<game::Rules const> rulesOf(std::vector<game::Hull> hulls, std::vector<game::Component> parts,
                                                  std::vector<game::Mount> mounts = {}) {
    ruleset::Ruleset set;
    set.techAreas = {game::testing::techArea("Known"), game::testing::techArea("Unknown")};
    set.vehicleSizes = std::move(hulls);
    set.components = std::move(parts);
    set.mounts = std::move(mounts);
    // The indexes are built from the names in the lists, so this has to come after the lists are
    // filled and before the set is moved away.
    set.buildNameIndexes();
    return game::testing::makeRules(std::move(set));
}

}  // namespace vastrel::client::classic::testing
