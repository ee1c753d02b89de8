// The atmospheres and planet types a race may have and the picture of its
// home planet, on the sample data set and on small hand-made ones.

#include "client/classic/new_game/race_environment.h"

#include "client/classic/race_rules_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::makeRules;
using testing::planet;
using Names = std::vector<std::string>;

// Sets the folder and the two names that the choice lists collect; the other fields keep their
// defaults. All presets made here share one folder, so the lists must not merge presets by folder.
game::RacePreset presetBreathing(std::string atmosphere, std::string planetType) {
    game::RacePreset preset;
    preset.folder = "Folk";
    preset.atmosphere = std::move(atmosphere);
    preset.planetType = std::move(planetType);
    return preset;
}

TEST(RaceEnvironment, TheSampleDataSetOffersItsPlanetsPreferredNamesFirst) {
    game::Rules const& rules = testing::sampleRules();
    EXPECT_EQ(atmosphereChoices(rules), (Names{"None", "Methane", "Oxygen", "Hydrogen", "Carbon Dioxide"}));
    EXPECT_EQ(planetTypeChoices(rules), (Names{"Rock", "Ice", "Gas Giant"}));
}

TEST(RaceEnvironment, ListsHoldEachNameOnceInTheFirstSpellingPreferredFirst) {
    struct Case {
        char const* what;
        std::vector<game::SectType> records;
        std::vector<game::RacePreset> presets;
        Names atmospheres;
        Names planetTypes;
    };
    // Metal and Xenon appear in no other record here, so either name in a result would show that a
    // record which is no planet was read.
    game::SectType asteroids = planet("Medium", "Metal", "Xenon");
    asteroids.physicalType = "Asteroids";
    game::SectType lowerCasePlanet = planet("Small", "Crystal", "Argon");
    // The leading blank and the small p must not matter: this record still counts as a planet and
    // supplies Argon and Crystal.
    lowerCasePlanet.physicalType = " planet";
    // Names compare without regard to case or outer blanks, but the first spelling is shown
    // untouched: "oxygen ", "Oxygen" and "OXYGEN" give the single entry "oxygen ". Preference
    // outranks the source: Rock comes from a preset and Desert from a planet, yet Rock is listed
    // first. A list left without names gets its fallback, one atmosphere or three planet types.
    std::vector<Case> const cases = {
        {"preferred names first, the others in their order",
         {planet("Small", "Rock", "Carbon Dioxide"), planet("Small", "Rock", "Oxygen"), planet("Small", "Rock", "Nitrogen")},
         {},
         {"Oxygen", "Carbon Dioxide", "Nitrogen"},
         {"Rock"}},
        {"case and blanks: the spelling met first, once",
         {planet("Small", "ice ", "oxygen "), planet("Small", "Ice", "Oxygen"), planet("Small", "Gas  giant", "OXYGEN")},
         {},
         {"oxygen "},
         {"ice ", "Gas  giant"}},
        {"the planet type None never offered, the atmosphere None kept",
         {planet("Small", "None", "None"), planet("Small", " none", "Methane"), planet("Small", "Rock", "none")},
         {},
         {"None", "Methane"},
         {"Rock"}},
        {"empty and blank names name nothing",
         {planet("Small", "", ""), planet("Small", "  ", "\t"), planet("Small", "Ice", "Hydrogen")},
         {},
         {"Hydrogen"},
         {"Ice"}},
        {"presets after the planets",
         {planet("Small", "Desert", "Methane")},
         {presetBreathing("Argon", "Rock"), presetBreathing("methane", "none"), presetBreathing("", "")},
         {"Methane", "Argon"},
         {"Rock", "Desert"}},
        {"only planet records, the kind by the name rule",
         {asteroids, lowerCasePlanet},
         {},
         {"Argon"},
         {"Crystal"}},
        {"nothing named: the fallbacks", {asteroids}, {}, {"Oxygen"}, {"Rock", "Ice", "Gas Giant"}},
        {"an empty data set: the fallbacks", {}, {}, {"Oxygen"}, {"Rock", "Ice", "Gas Giant"}},
    };
    for (Case const& c : cases) {
        ruleset::Ruleset set;
        set.sectTypes = c.records;
        auto const rules = makeRules(std::move(set), c.presets);
        EXPECT_EQ(atmosphereChoices(*rules), c.atmospheres) << c.what;
        EXPECT_EQ(planetTypeChoices(*rules), c.planetTypes) << c.what;
    }
}

TEST(RaceEnvironment, AHomePlanetIsLargeOrMediumFirstElseTheFirstOfAnySize) {
    struct Case {
        char const* what;
        std::vector<game::SectType> records;
        // Empty both when no planet matches and when the matching planet's number is below zero,
        // so -1 does not turn into a huge unsigned number.
        std::optional<std::uint32_t> picture;
    };
    // Large, of the right type and atmosphere and first in its case: picture 9 would win if the
    // physical type were not looked at.
    game::SectType asteroids = planet("Large", "Rock", "Oxygen", 9);
    asteroids.physicalType = "Asteroids";
    // Large and Medium rank equally and record order decides, so 3 beats the later Large planet
    // with 4. In the mixed case 9 is no planet, 5 has another type and 6 another atmosphere; 7
    // matches despite case and blanks but is Tiny, a last resort, so 8 wins with its size read as
    // Large.
    std::vector<Case> const cases = {
        {"Small, Huge, Medium, Large: the Medium one",
         {planet("Small", "Rock", "Oxygen", 1), planet("Huge", "Rock", "Oxygen", 2), planet("Medium", "Rock", "Oxygen", 3),
          planet("Large", "Rock", "Oxygen", 4)},
         3},
        {"Small, Huge: the Small one", {planet("Small", "Rock", "Oxygen", 1), planet("Huge", "Rock", "Oxygen", 2)}, 1},
        {"other types and atmospheres and other kinds skipped",
         {asteroids, planet("Large", "Ice", "Oxygen", 5), planet("Large", "Rock", "Methane", 6),
          planet("Tiny", "rock", " OXYGEN", 7), planet(" large ", "Rock", "Oxygen", 8)},
         8},
        {"none of that type and atmosphere", {planet("Large", "Ice", "Oxygen", 5)}, std::nullopt},
        {"a negative picture number is no picture", {planet("Large", "Rock", "Oxygen", -1)}, std::nullopt},
    };
    for (Case const& c : cases) {
        ruleset::Ruleset set;
        set.sectTypes = c.records;
        auto const rules = makeRules(std::move(set));
        EXPECT_EQ(homePlanetPicture(*rules, "Rock", "Oxygen"), c.picture) << c.what;
    }

    game::Rules const& sample = testing::sampleRules();
    EXPECT_EQ(homePlanetPicture(sample, "Rock", "Oxygen"), 23u);
    EXPECT_EQ(homePlanetPicture(sample, "ice", "methane"), 29u);
    EXPECT_EQ(homePlanetPicture(sample, "Gas Giant", "Oxygen"), 34u);
    // Only Tiny and Small planets; the Medium asteroid field of the same
    // type and atmosphere is no planet.
    EXPECT_EQ(homePlanetPicture(sample, "Rock", "None"), 20u);
    // Rock and Hydrogen are each among the sample's choices, yet the pair has no picture, so a
    // caller must expect an empty result even for names taken from the lists.
    EXPECT_EQ(homePlanetPicture(sample, "Rock", "Hydrogen"), std::nullopt);
}

}  // namespace
}  // namespace vastrel::client::classic
