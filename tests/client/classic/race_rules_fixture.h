#pragma once
// Rules for the tests of the race design rules: the sample data set with its
// race presets, and small hand-made rule sets with the records they need.

#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {

inline std::filesystem::path const kSampleInstall = std::filesystem::path(VASTREL_TEST_DATA) / "classic";

// The sample data set with the presets of its race folders, read once.
inline game::Rules const& sampleRules() {
    static game::Rules const rules = [] {
        ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleInstall / "Data");
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        return game::Rules(std::move(*loaded.ruleset), kSampleInstall);
    }();
    return rules;
}

// Rules of a hand-made data set with these race presets.
inline std::unique_ptr<game::Rules const> makeRules(ruleset::Ruleset set, std::vector<game::RacePreset> presets = {}) {
    auto rules = std::make_unique<game::Rules>(std::move(set), std::filesystem::path{});
    rules->racePresets = std::move(presets);
    return rules;
}

inline game::SectType planet(std::string size, std::string type, std::string atmosphere, std::int32_t picture = 0) {
    game::SectType made;
    made.physicalType = "Planet";
    made.pictureNumber = picture;
    made.planetSize = std::move(size);
    made.planetPhysicalType = std::move(type);
    made.planetAtmosphere = std::move(atmosphere);
    return made;
}

inline game::RacialTrait trait(std::string name, std::vector<std::string> required = {},
                               std::vector<std::string> restricted = {}, std::int32_t cost = 0) {
    game::RacialTrait made;
    made.name = std::move(name);
    made.cost = cost;
    made.requiredTraits = std::move(required);
    made.restrictedTraits = std::move(restricted);
    return made;
}

inline game::RacePresetTier tier(std::vector<game::RacePresetCharacteristic> characteristics,
                                 std::vector<std::string> traits = {}) {
    return game::RacePresetTier{std::move(characteristics), std::move(traits)};
}

}  // namespace vastrel::client::classic::testing
