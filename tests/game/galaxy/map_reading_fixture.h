#pragma once
// A small data set for the map reading tests: two system types and one
// SectType record or more of every kind, each told apart by its texts, and
// the head every map text starts with.

#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"

#include <memory>
#include <string>
#include <utility>

namespace vastrel::game::testing {

inline SectType sectType(std::string kind) {
    SectType record;
    record.physicalType = std::move(kind);
    return record;
}

inline SectType planetSectType(std::string kind, std::string size, std::string surface, std::string atmosphere) {
    SectType record = sectType(std::move(kind));
    record.planetSize = std::move(size);
    record.planetPhysicalType = std::move(surface);
    record.planetAtmosphere = std::move(atmosphere);
    return record;
}

inline SectType starSectType(std::string kind, std::string size, std::string color, std::string age) {
    SectType record = sectType(std::move(kind));
    record.starSize = std::move(size);
    record.starColor = std::move(color);
    record.starAge = std::move(age);
    record.starLuminosity = "Lum " + record.starSize;
    return record;
}

// Records: 0 Star Large Yellow, 1 Star Small Red, 2 Planet Medium Rock
// Oxygen, 3 Planet Large Gas Giant Hydrogen, 4 Asteroids Small Rock None,
// 5 Storm, 6 Warp Point, 7 Destroyed Star, 8 Comet, 9 of no kind, 10 Planet
// Small Gas None. System types: 0 "Ordinary", 1 "Nebula" (physical type
// "Dust").
inline std::shared_ptr<Rules const> const& mapReadingRules() {
    static std::shared_ptr<Rules const> const rules = [] {
        ruleset::Ruleset set;
        set.sectTypes.push_back(starSectType("Star", "Large", "Yellow", "Old"));
        set.sectTypes.push_back(starSectType("Star", "Small", "Red", "Young"));
        set.sectTypes.push_back(planetSectType("Planet", "Medium", "Rock", "Oxygen"));
        set.sectTypes.push_back(planetSectType("Planet", "Large", "Gas Giant", "Hydrogen"));
        set.sectTypes.push_back(planetSectType("Asteroids", "Small", "Rock", "None"));
        SectType storm = sectType("Storm");
        storm.stormSize = "Huge";
        set.sectTypes.push_back(storm);
        set.sectTypes.push_back(sectType("Warp Point"));
        set.sectTypes.push_back(starSectType("Destroyed Star", "Tiny", "Grey", "Dead"));
        set.sectTypes.push_back(sectType("Comet"));
        set.sectTypes.push_back(sectType("Nebula Cloud"));
        set.sectTypes.push_back(planetSectType("Planet", "Small", "Gas", "None"));
        SystemType ordinary;
        ordinary.name = "Ordinary";
        set.systemTypes.push_back(ordinary);
        SystemType nebula;
        nebula.name = "Nebula";
        nebula.systemPhysicalType = "Dust";
        set.systemTypes.push_back(nebula);
        set.buildNameIndexes();
        return makeRules(std::move(set));
    }();
    return rules;
}

inline std::string const kMapHead = "format = \"vastrel-map\"\nversion = 1\n";

}  // namespace vastrel::game::testing
