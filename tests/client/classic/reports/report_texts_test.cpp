// The modifier lines and percent texts of the planet and vehicle reports on
// small games of the sample data set.

#include "client/classic/main_window_state.h"

#include "client/classic/reports/report_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Sector;

// Pins the exact strings the report texts are made of, from single percents up to the full lists
// for a planet and a vehicle. The fixture builds a colony whose race, mood and population add no
// line, so that whatever a test changes is what appears in the list. Tests write to the state
// through colony(), race() and at(), then ask for the lines again and compare whole vectors, which
// fixes the order of the lines as well as their wording.
constexpr Sector kHere{3, 3};
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

// The two forms differ only for negative values, where signedPercentText puts a blank ahead of the
// minus. Zero counts as positive and gets a plus. The largest 64-bit value has to come out in
// full, so a narrower type on the way would fail here.
TEST(PercentTexts, SignedAlwaysOrWithABlankBeforeTheMinus) {
    struct Case {
        std::int64_t percent;
        char const* plain;
        char const* signedText;
    };
    for (Case const& c : {Case{10, "+10%", "+10%"}, Case{-5, "-5%", " -5%"}, Case{0, "+0%", "+0%"},
                          Case{-20, "-20%", " -20%"}, Case{kMost, "+9223372036854775807%", "+9223372036854775807%"}}) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(percentText(c.percent), c.plain);
        EXPECT_EQ(signedPercentText(c.percent), c.signedText);
    }
}

// The viewer's colony on a planet of the home system, its race neutral and
// without a culture unless a test gives it one.
class ModifierTexts : public MainWindowState {
protected:
    // Made by a member initializer, after the base class has set up the state and before the
    // constructor body settles a colony on it.
    game::ObjectId planet = object(game::kObjectPlanet, kHere, "Terra", "Small");

    ModifierTexts() {
        game::Race& race = state.empires[0].race;
        // 100 stands for no change: a text shows the distance from it, so 90 reads as -10% and 105
        // as +5%.
        race.characteristics.fill(100);
        race.traits.clear();
        race.culture = -1;
        game::Colony& colony = settle(planet, kViewer);
        colony.anger = 35;  // indifferent: no mood line
        // 2000 is the last population of the row that adds nothing; 2001 would already bring two
        // lines into every list.
        colony.population.push_back(game::PopulationGroup{kViewer, 2000});
    }

    game::Colony& colony() { return *state.findColony(planet); }
    game::Race& race() { return state.empires[0].race; }
    std::vector<std::string> lines(bool traits = true) {
        return planetModifierTexts(rules, state, planet.value, kViewer, traits);
    }
    // Finds the index by name, so the tests do not depend on the order of the trait table. A
    // missing name throws instead of giving -1, because an unknown index adds no text and the
    // mistake would be hard to see.
    std::int32_t trait(std::string_view name) const {
        for (std::size_t i = 0; i < rules.racialTraits.size(); ++i) {
            if (rules.racialTraits[i].name == name) return static_cast<std::int32_t>(i);
        }
        throw std::runtime_error("no trait " + std::string(name));
    }
};

TEST_F(ModifierTexts, ANeutralRaceAddsNoLines) { EXPECT_EQ(lines(), std::vector<std::string>{}); }

// Lines follow the index order of the characteristics. The value at index 6 adds nothing here,
// though it does for a vehicle in the last test.
TEST_F(ModifierTexts, CharacteristicsAndCultureOnlyWithTheTraitsFlag) {
    race().characteristics[1] = 90;   // research
    race().characteristics[6] = 120;  // ship attack: not a planet's
    race().characteristics[12] = 105;
    EXPECT_EQ(lines(), (std::vector<std::string>{"Racial Trait: -10% research", "Racial Trait: +5% space yard rate"}));
    EXPECT_EQ(lines(false), std::vector<std::string>{});
    race().culture = 0;  // "Even-Handed": all zero
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(ModifierTexts, TraitsOfTheirKindOnly) {
    // The ids 4096 and -1 belong to no trait and are passed over, while the texts of the other two
    // keep the order of this list.
    std::vector<std::int32_t> const traits{trait("Quick Breeders"), 4096, -1, trait("Deep Miners")};
    std::vector<std::string> planetLines;
    racialTraitTexts(rules, traits, true, planetLines);
    EXPECT_EQ(planetLines, (std::vector<std::string>{"Their numbers swell faster than other peoples'.",
                                                     "At home in tunnels and bores."}));
    std::vector<std::string> shipLines;
    racialTraitTexts(rules, traits, false, shipLines);
    EXPECT_EQ(shipLines, std::vector<std::string>{});
}

// The row is the first whose end is not below the population, so 100 still falls in the first and
// 101 opens the second. The label names where the row starts, one past the end of the row before
// it, not the colony's population. A population past the last row adds no lines.
TEST_F(ModifierTexts, PopulationRowsAndTheirLabels) {
    // The sample rows end at 100, 500, 2000 and 10000 millions.
    struct Case {
        std::int64_t population;
        std::vector<std::string> lines;
    };
    std::vector<Case> const cases = {
        {0, {"Population level 0M:  -50% production", "Population level 0M:  -50% construction rate"}},
        {100, {"Population level 0M:  -50% production", "Population level 0M:  -50% construction rate"}},
        {101, {"Population level 101M:  -25% production", "Population level 101M:  -25% construction rate"}},
        {2000, {}},
        {2001, {"Population level 2001M: +25% production", "Population level 2001M: +10% construction rate"}},
        {10001, {}},
        {kMost, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.population);
        // Replaces the constructor's group of 2000, so the colony holds just the number of this
        // case.
        colony().population = {game::PopulationGroup{kViewer, c.population}};
        EXPECT_EQ(lines(false), c.lines);
    }
}

TEST_F(ModifierTexts, RowsPastTenThousandMillionsAreInBillions) {
    ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleInstall / "Data");
    ASSERT_TRUE(loaded.ruleset);
    game::Rules billions(std::move(*loaded.ruleset), kSampleInstall);
    // The second row starts at 9999 + 1 = 10000 and is labelled 10B. The last starts at the
    // largest 64-bit value, whose division by 1000 drops the remainder: 9223372036854775B. A
    // column at 100 adds no line.
    billions.populationModifierTable = {{9999, 100, 100}, {20000, 110, 100}, {kMost - 1, 100, 100}, {kMost, 90, 100}};
    struct Case {
        std::int64_t population;
        std::vector<std::string> lines;
    };
    std::vector<Case> const cases = {
        {10000, {"Population level 10B: +10% production"}},
        {kMost, {"Population level 9223372036854775B:  -10% production"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.population);
        colony().population = {game::PopulationGroup{kViewer, c.population}};
        EXPECT_EQ(planetModifierTexts(billions, state, planet.value, kViewer, false), c.lines);
    }
}

TEST_F(ModifierTexts, TheMoodLine) {
    struct Case {
        std::int32_t anger;
        std::vector<std::string> lines;
    };
    std::vector<Case> const cases = {
        {0, {"Happiness: +20% production"}},
        {35, {}},
        {45, {"Happiness:  -10% production"}},
        {95, {"Happiness:  -100% production"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.anger);
        colony().anger = c.anger;
        EXPECT_EQ(lines(), c.lines);
    }
}

// The ability's description is shown, not its name, and stands before the mood line that an anger
// of 0 adds. For an empire that does not own the colony the mood line falls away.
TEST_F(ModifierTexts, OnlyTheObjectsAbilitiesOutsideTheEmpiresColony) {
    game::Ability ruins;
    ruins.name = "Ancient Ruins";
    ruins.description = "Ruins of an elder people.";
    state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)].abilities.push_back(ruins);
    colony().anger = 0;
    std::vector<std::string> const own = lines();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own.front(), "Ruins of an elder people.");
    EXPECT_EQ(planetModifierTexts(rules, state, planet.value, kOther, true),
              std::vector<std::string>{"Ruins of an elder people."});
    EXPECT_EQ(planetModifierTexts(rules, state, planet.value, game::EmpireId{7}, true),
              std::vector<std::string>{"Ruins of an elder people."});
    // Ids that name no object give an empty list instead of an error.
    EXPECT_EQ(planetModifierTexts(rules, state, -1, kViewer, true), std::vector<std::string>{});
    EXPECT_EQ(planetModifierTexts(rules, state, 4096, kViewer, true), std::vector<std::string>{});
}

TEST_F(ModifierTexts, AVehiclesHullAbilitiesAndShipTraits) {
    game::VehicleId const base = vehicle(kViewer, design(kViewer, "Outpost Base"), kHere);
    std::size_t const hullLines = rules.vehicleSizes[hull("Outpost Base")].abilities.size();
    // Without hull lines the size checks below would hold for empty lists too.
    ASSERT_GT(hullLines, 0u);
    EXPECT_EQ(vehicleModifierTexts(rules, state, at(base), true).size(), hullLines);
    race().characteristics[6] = 110;
    race().characteristics[1] = 50;  // research: not a ship's
    race().culture = 3;              // "Martial"
    std::vector<std::string> const shown = vehicleModifierTexts(rules, state, at(base), true);
    // Ends the test before the tail is cut out below, since begin() + hullLines must not lie past
    // end().
    ASSERT_GT(shown.size(), hullLines);
    EXPECT_EQ(std::vector<std::string>(shown.begin() + static_cast<std::ptrdiff_t>(hullLines), shown.end()),
              (std::vector<std::string>{"Racial Trait: +10% ship attack", "+10% space combat", "+5% maintenance cost",
                                        "+5% repair"}));
    EXPECT_EQ(vehicleModifierTexts(rules, state, at(base), false).size(), hullLines);
    // With no such design there is no hull to take abilities from, so even the hull lines are
    // gone. This comes last because it spoils the base for other checks.
    at(base).design = 4096;
    EXPECT_EQ(vehicleModifierTexts(rules, state, at(base), false), std::vector<std::string>{});
}

}  // namespace
}  // namespace vastrel::client::classic::testing
