#pragma once
// A small data set for the empire-file tests, with every kind of record a
// file names: traits that need or exclude others, cultures, happiness types,
// hulls, components, a mount, a narrow Intelligence range and a preset of
// three tiers; and how a test reads a text that must not be refused.

#include "client/classic/new_game/empire_file.h"

#include "client/classic/race_rules_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace vastrel::client::classic::testing {

// Trait places: Sly needs Keen, Clumsy cannot go with Swift, Wise needs Sly.
enum : std::int32_t { kSwift, kSly, kKeen, kClumsy, kWise };

inline game::RacePreset zorvaniPreset() {
    game::RacePreset preset;
    preset.folder = "Zorvani";
    preset.name = "Zorvani Collective";
    preset.empireName = "Zorvani Hegemony";
    preset.culture = "Neutral";
    preset.happinessType = "Peaceful";
    preset.planetType = "Ice";
    preset.atmosphere = "Methane";
    preset.tiers = {tier({{"Intelligence", 110}}, {"Swift"}), tier({{"Intelligence", 120}}, {"Keen", "Sly"}),
                    tier({{"Intelligence", 130}, {"Cunning", 90}}, {"Swift", "Keen", "Sly"})};
    return preset;
}

inline std::unique_ptr<game::Rules const> empireFileRules() {
    ruleset::Ruleset set;
    set.racialTraits = {trait("Swift"), trait("Sly", {"Keen"}), trait("Keen"), trait("Clumsy", {}, {"Swift"}),
                        trait("Wise", {"Sly"})};
    set.cultures.resize(2);
    set.cultures[0].name = "Warlike";
    set.cultures[1].name = "Neutral";
    set.happinessModels.resize(2);
    set.happinessModels[0].name = "Jubilant";
    set.happinessModels[1].name = "Peaceful";
    set.vehicleSizes.resize(2);
    set.vehicleSizes[0].name = "Skiff";
    set.vehicleSizes[1].name = "Frigate";
    set.components.resize(2);
    set.components[0].name = "Ion Drive";
    set.components[1].name = "Pulse Lance";
    set.mounts.resize(1);
    set.mounts[0].longName = "Heavy Mount";
    set.settings.set("Characteristic Intelligence Min Pct", "60");
    set.settings.set("Characteristic Intelligence Max Pct", "140");
    return makeRules(std::move(set), {zorvaniPreset()});
}

// The empire the text holds; a refusal fails the test.
inline LoadedEmpire readAccepted(game::Rules const& rules, std::string_view text) {
    auto read = parseEmpireFile(rules, text);
    if (std::string const* refused = std::get_if<std::string>(&read)) {
        ADD_FAILURE() << "refused: " << *refused << "\n" << text;
        return {};
    }
    return std::get<LoadedEmpire>(std::move(read));
}

// The refusal of the text, or "accepted".
inline std::string refusalOf(game::Rules const& rules, std::string_view text) {
    auto const read = parseEmpireFile(rules, text);
    std::string const* refused = std::get_if<std::string>(&read);
    return refused != nullptr ? *refused : std::string("accepted");
}

}  // namespace vastrel::client::classic::testing
