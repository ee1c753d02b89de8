#pragma once
// What the galaxy generation tests share: a small data set with one system
// type and one quadrant type whose placement, distance and names a test
// chooses, the sample data set, and builders with systems placed by hand.

#include "game/galaxy/galaxy_builder.h"
#include "game/galaxy/galaxy_generation.h"
#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::testing {

// "Star 1" to "Star 255": a name for every system a galaxy may have.
inline std::vector<std::string> plentyOfNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 255; ++i) names.push_back("Star " + std::to_string(i));
    return names;
}

struct SmallQuadrant {
    std::string placement = "Random";
    std::int32_t minDistance = 0;
    std::vector<std::string> names = plentyOfNames();
    std::string maxSystems = "255";
};

inline std::shared_ptr<Rules const> smallQuadrantRules(SmallQuadrant const& wanted) {
    ruleset::Ruleset set;
    SystemType plain;
    plain.name = "Plain";
    set.systemTypes.push_back(plain);
    QuadrantType quadrant;
    quadrant.name = "Test Quadrant";
    quadrant.systemPlacement = wanted.placement;
    quadrant.minDistanceBetweenSystems = wanted.minDistance;
    quadrant.maxWarpPointsPerSystem = 4;
    quadrant.entries.push_back(QuadrantTypeEntry{0, 100});
    set.quadrantTypes.push_back(quadrant);
    SectType warpPoint;
    warpPoint.physicalType = "Warp Point";
    set.sectTypes.push_back(warpPoint);
    set.systemNames = wanted.names;
    set.settings.set("Maximum Number Of Systems", wanted.maxSystems);
    set.buildNameIndexes();
    return makeRules(std::move(set));
}

inline std::shared_ptr<Rules const> const& sampleGalaxyRules() {
    static std::shared_ptr<Rules const> const rules = makeRules(sampleRuleset());
    return rules;
}

// Generates or fails the test.
inline GeneratedGalaxy generated(Rules const& rules, GalaxySettings const& settings, Random& random) {
    auto outcome = generateGalaxy(rules, settings, random);
    if (!outcome.ok()) {
        ADD_FAILURE() << outcome.error();
        return {};
    }
    return std::move(outcome).value();
}

// A builder whose systems stand where a test puts them, named "S0", "S1"...
inline void placeByHand(GalaxyBuilder& builder, std::vector<std::pair<int, int>> const& positions) {
    for (auto const& [x, y] : positions) {
        System system;
        system.id = SystemId{static_cast<std::int32_t>(builder.galaxy.systems.size())};
        system.name = "S" + std::to_string(system.id.value);
        system.x = x;
        system.y = y;
        builder.galaxy.systems.edit().push_back(system);
    }
    builder.links.assign(builder.galaxy.systems.size(), {});
}

inline GalaxySettings systemsWanted(std::uint32_t systems) {
    GalaxySettings settings;
    settings.systems = systems;
    return settings;
}

}  // namespace vastrel::game::testing
