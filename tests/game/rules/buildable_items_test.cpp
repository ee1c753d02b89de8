/*
 * Checks how Rules picks what an empire can build: the best facility of a family or for an
 * ability, the latest component, and the last entry of each family run in a list. The fixture
 * moves one small rule set into makeRules and shares the resulting Rules and an empire with the
 * tests. Answers are positions in the fixture's tables, so inserting or reordering a record shifts
 * the expected numbers.
 */
#include "rules_fixture.h"

namespace vastrel::game {
namespace {

using testing::ability;
using testing::component;
using testing::empireWithLevels;
using testing::facility;
using testing::makeRules;

class BuildableItems : public ::testing::Test {
protected:
    BuildableItems() {
        ruleset::Ruleset ruleset;
        // Arguments are name, family, numeral, {area, level} requirements and abilities. Mine III
        // and Mine III b tie on numeral 3, while Mine IV needs level 9 in area 0, which the
        // fixture's empire lacks.
        ruleset.facilities = {
            facility("Mine I", 1, 1),
            facility("Mine III", 1, 3, {{0, 3}}),
            facility("Mine III b", 1, 3),
            facility("Mine IV", 1, 4, {{0, 9}}),
            facility("Yard I", 2, 1, {{0, 1}, {1, 1}}, {ability("Space Yard", "1", "500")}),
            facility("Yard II", 2, 2, {{0, 1}}, {ability("Space Yard", "1", "900")}),
            facility("Scanner A", 3, 1, {}, {ability("Sensor Level", "EM Active", "2"), ability("Long Range Scanner", "4")}),
            facility("Scanner B", 3, 2, {}, {ability("Long Range Scanner", "4")}),
            facility("Scanner C", 3, 3, {{1, 5}}, {ability("Long Range Scanner", "9")}),
            facility("Shield", 4, 1, {}, {ability("Planet - Shield Generation", "-5")}),
        };
        ruleset.components = {component("Laser I", 7), component("Laser II", 7, {{0, 2}}), component("Laser III", 7, {{0, 8}}),
                              component("Armor", 8)};
        rules = makeRules(std::move(ruleset));
    }

    std::shared_ptr<Rules const> rules;
    Empire const empire = empireWithLevels({3, 1});
};

TEST_F(BuildableItems, BestFacilityTakesTheGreatestRomanNumeralFirstAmongEquals) {
    // Level 3 in area 0 makes the mines at 0, 1 and 2 buildable; numeral 3 ties at 1 and 2, and
    // the earlier position wins. Without levels Mine III drops out, which leaves 2.
    EXPECT_EQ(rules->bestFacility(empire, 1), 1u);
    EXPECT_EQ(rules->bestFacility(empireWithLevels({}), 1), 2u);
    EXPECT_EQ(rules->bestFacility(empire, 2), 5u);
    EXPECT_EQ(rules->bestFacility(empireWithLevels({}), 2), std::nullopt);
    EXPECT_EQ(rules->bestFacility(empire, 99), std::nullopt);
}

TEST_F(BuildableItems, LatestComponentIsTheLastOfTheFamilyInTableOrder) {
    // Level 3 admits Laser II but not Laser III, level 9 admits both, and no levels leave Laser I.
    EXPECT_EQ(rules->latestComponent(empire, 7), 1u);
    EXPECT_EQ(rules->latestComponent(empireWithLevels({9}), 7), 2u);
    EXPECT_EQ(rules->latestComponent(empireWithLevels({}), 7), 0u);
    EXPECT_EQ(rules->latestComponent(empire, 9), std::nullopt);
}

TEST_F(BuildableItems, BestFacilityWithRanksYardsByResearchAndOthersByStrength) {
    // Yards by the sum of required levels: Yard I (2) beats Yard II (1).
    EXPECT_EQ(rules->bestFacilityWith(empire, AbilityType::SpaceYard), 4u);
    // Equal strengths: the later facility wins.
    EXPECT_EQ(rules->bestFacilityWith(empire, AbilityType::LongRangeScanner), 7u);
    // Level 5 in area 1 opens Scanner C, whose strength 9 beats the two scanners of 4.
    EXPECT_EQ(rules->bestFacilityWith(empireWithLevels({0, 5}), AbilityType::LongRangeScanner), 8u);
    // A negative strength still qualifies.
    EXPECT_EQ(rules->bestFacilityWith(empire, AbilityType::PlanetShieldGeneration), 9u);
    EXPECT_EQ(rules->bestFacilityWith(empire, AbilityType::Palace), std::nullopt);
    EXPECT_EQ(rules->bestFacilityWith(empireWithLevels({}), AbilityType::SpaceYard), std::nullopt);
}

TEST_F(BuildableItems, LastOfEachFamilyKeepsTheEndOfEveryRun) {
    // The families read 1, 1, 2, 2, 1, 3. Family 1 returns after family 2, so it forms a second
    // run and position 0 is kept for it.
    std::vector<std::uint32_t> const facilities{0, 2, 4, 5, 0, 6};
    EXPECT_EQ(rules->lastOfEachFacilityFamily(facilities), (std::vector<std::uint32_t>{2, 5, 0, 6}));
    std::vector<std::uint32_t> const components{0, 1, 3, 2};
    EXPECT_EQ(rules->lastOfEachComponentFamily(components), (std::vector<std::uint32_t>{1, 3, 2}));
    EXPECT_TRUE(rules->lastOfEachComponentFamily({}).empty());
}

TEST_F(BuildableItems, LastOfEachFamilyLeavesOutNumbersThatNameNoRecord) {
    // Number 77 is dropped yet still ends the run before it: 2 stays although 1, of the same
    // family, follows.
    std::vector<std::uint32_t> const facilities{0, 2, 77, 1};
    EXPECT_EQ(rules->lastOfEachFacilityFamily(facilities), (std::vector<std::uint32_t>{2, 1}));
    std::vector<std::uint32_t> const components{static_cast<std::uint32_t>(-1), 3};
    EXPECT_EQ(rules->lastOfEachComponentFamily(components), (std::vector<std::uint32_t>{3}));
}

}  // namespace
}  // namespace vastrel::game
