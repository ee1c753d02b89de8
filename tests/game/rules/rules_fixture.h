#pragma once
// What the tests of the Rules and their queries share: Rules made from a
// hand-built Ruleset (no installation, so no race presets), the sample data
// set, and small builders of data-set records.

#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::testing {

inline std::filesystem::path const kSampleInstall = std::filesystem::path(VASTREL_TEST_DATA) / "classic";

inline std::shared_ptr<Rules const> makeRules(ruleset::Ruleset ruleset) {
    return std::make_shared<Rules const>(std::move(ruleset), std::filesystem::path{});
}

// The sample data set, read once from its Data folder.
inline ruleset::Ruleset const& sampleRuleset() {
    static ruleset::Ruleset const loaded = [] {
        ruleset::LoadResult result = ruleset::loadRuleset(kSampleInstall / "Data");
        if (!result.ruleset) throw std::runtime_error("the sample data set did not load");
        return std::move(*result.ruleset);
    }();
    return loaded;
}

inline Ability ability(std::string name, std::string value1, std::string value2 = "0") {
    return Ability{std::move(name), {}, std::move(value1), std::move(value2)};
}

inline TechArea techArea(std::string name, std::int64_t levelCost = 100) {
    TechArea area;
    area.name = std::move(name);
    area.levelCost = levelCost;
    return area;
}

inline Facility facility(std::string name, std::int32_t family, std::int32_t roman,
                         std::vector<TechRequirement> requirements = {}, std::vector<Ability> abilities = {}) {
    Facility made;
    made.name = std::move(name);
    made.family = family;
    made.romanNumeral = roman;
    made.requirements = std::move(requirements);
    made.abilities = std::move(abilities);
    return made;
}

inline Component component(std::string name, std::int32_t family, std::vector<TechRequirement> requirements = {},
                           std::vector<Ability> abilities = {}) {
    Component made;
    made.name = std::move(name);
    made.family = family;
    made.requirements = std::move(requirements);
    made.abilities = std::move(abilities);
    return made;
}

inline RacialTrait trait(std::string name, std::string traitType, std::vector<std::string> values) {
    RacialTrait made;
    made.name = std::move(name);
    made.traitType = std::move(traitType);
    made.values = std::move(values);
    return made;
}

// A sector type of a planet of that size name, surface and atmosphere.
inline SectType planetSectType(std::string size, std::string surface, std::string atmosphere) {
    SectType type;
    type.physicalType = "Planet";
    type.planetSize = std::move(size);
    type.planetPhysicalType = std::move(surface);
    type.planetAtmosphere = std::move(atmosphere);
    return type;
}

inline Empire empireWithLevels(std::vector<std::int32_t> levels) {
    Empire empire;
    empire.research.tech_levels = std::move(levels);
    return empire;
}

}  // namespace vastrel::game::testing
