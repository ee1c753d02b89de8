// Homeworld placement: the home size, adding a planet, the map's starting
// points (pool, assignments, conversion), the spaced passes over the
// quadrant and the last resort, each draw where the placement makes it.

#include "game/galaxy/homeworld_placement.h"

#include "game/galaxy/galaxy_queries.h"
#include "game/numbers/roman_numeral.h"

#include "home_fixture.h"
#include "map_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::HandGalaxy;
using testing::start;

HomeRequest rockBreather(std::string name = "Empire") { return HomeRequest{std::move(name), "Rock", "Oxygen"}; }

class HomeworldPlacement : public ::testing::Test {
protected:
    core::Result<std::vector<ObjectId>, std::string> place(std::vector<HomeRequest> const& requests,
                                                            std::vector<StartingPoint>* leftover = nullptr) {
        return placeHomeworlds(hand.galaxy, *rules, requests, options, random, leftover);
    }

    // Placed, or the test fails.
    std::vector<ObjectId> placed(std::vector<HomeRequest> const& requests,
                                 std::vector<StartingPoint>* leftover = nullptr) {
        auto outcome = place(requests, leftover);
        if (!outcome.ok()) {
            ADD_FAILURE() << outcome.error();
            return {};
        }
        return std::move(outcome).value();
    }

    std::shared_ptr<Rules const> rules = testing::makeRules(testing::homeRuleset());
    HandGalaxy hand;
    HomeworldOptions options;
    Random random = Random::fromSeed(4242);
};

// --- The home size. ---

TEST_F(HomeworldPlacement, TheHomeSizeIsTheSmallestFittingSizeRaisedToTheValuesLeast) {
    struct Case {
        std::int32_t value;
        char const* surface;
        char const* atmosphere;
        std::int32_t size;
    };
    Case const cases[] = {
        {0, "Rock", "Oxygen", 2},     // Small fits and is enough for a poor homeworld
        {1, "Rock", "Oxygen", 3},     // raised to Medium
        {2, "Rock", "Oxygen", 4},     // raised to Large
        {7, "Rock", "Oxygen", 3},     // any other value counts as average
        {0, "Gas", "Hydrogen", 5},    // only Huge gas giants: "Gas" is a gas giant
        {2, "Ice", "Oxygen", 4},      // nothing fits: the least size
        {0, "Rock", "Nitrogen", 2},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(homeSize(*rules, c.value, c.surface, c.atmosphere), c.size)
            << c.value << " " << c.surface << " " << c.atmosphere;
    }
}

// --- Adding a planet. ---

TEST_F(HomeworldPlacement, AnAddedPlanetIsNamedAfterTheSectorsHoldingPlanets) {
    SystemId const alpha = hand.system("Alpha");
    hand.planet(alpha, 1, 1);
    hand.planet(alpha, 1, 1);  // a second planet in one sector counts once
    hand.planet(alpha, 2, 2);
    hand.object(alpha, kObjectStar, 6, 6);  // not a planet
    std::size_t const before = hand.galaxy.objects.size();

    Random expected = random;
    std::uint64_t const type = expected.below(3);  // Small, Medium or Large rock
    (void)expected.below(11);                      // the conditions

    ObjectId const id = addPlanet(*rules, hand.galaxy, Location{alpha, Sector{4, 9}}, "Rock", "Oxygen", 0, false, random);
    ASSERT_EQ(static_cast<std::size_t>(id.value), before);
    Object const& planet = hand.at(id);
    EXPECT_EQ(planet.slot, id.value);
    EXPECT_EQ(planet.kind, kObjectPlanet);
    EXPECT_EQ(planet.system, alpha);
    EXPECT_EQ(planet.sector, (Sector{4, 9}));
    EXPECT_EQ(planet.name, "Alpha III");
    EXPECT_EQ(planet.sector_type, static_cast<std::int32_t>(type));
    EXPECT_EQ(planet.minerals, 100);
    EXPECT_TRUE(planet.destination.isNone());
    EXPECT_EQ(hand.galaxy.systems[0].objects.back(), id);
    EXPECT_EQ(random, expected);
}

TEST_F(HomeworldPlacement, AnAddedPlanetFallsBackToAnySizeThenAnyPlanetType) {
    SystemId const alpha = hand.system("Alpha");
    struct Case {
        char const* surface;
        char const* atmosphere;
        std::int32_t size;
        std::vector<std::int32_t> types;  // the sector types it may get
        char const* sizeName;             // when only one type fits
    };
    Case const cases[] = {
        {"Rock", "Oxygen", 3, {1}, "Medium"},
        {"Rock", "Oxygen", 5, {0, 1, 2}, nullptr},  // no Huge rock: any size
        {"Ice", "Methane", 0, {3}, "Medium"},
        {"Rock", "Nitrogen", 2, {0, 1, 2, 3, 4}, nullptr},  // nothing fits: any planet
    };
    for (Case const& c : cases) {
        ObjectId const id =
            addPlanet(*rules, hand.galaxy, Location{alpha, Sector{3, 3}}, c.surface, c.atmosphere, c.size, false, random);
        Object const& planet = hand.at(id);
        EXPECT_NE(std::find(c.types.begin(), c.types.end(), planet.sector_type), c.types.end()) << c.atmosphere;
        if (c.sizeName != nullptr) {
            EXPECT_EQ(planet.size, c.sizeName);
        }
        // Whatever the sector type says, the planet is of the race's kind.
        EXPECT_EQ(planet.surface, c.surface);
        EXPECT_EQ(planet.atmosphere, c.atmosphere);
    }
}

// --- Refusal. ---

TEST_F(HomeworldPlacement, AQuadrantWithoutSystemsIsRefusedAndLeftAlone) {
    std::vector<StartingPoint> leftover{start(0, 1, 1, -1)};
    auto const outcome = place({rockBreather()}, &leftover);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), "The quadrant has no systems.");
    EXPECT_EQ(leftover.size(), 1U);
    EXPECT_EQ(random, Random::fromSeed(4242));
}

// --- The map's starting points. ---

TEST_F(HomeworldPlacement, APoolSmallerThanTheEmpiresServesTheFirstEmpires) {
    SystemId const alpha = hand.system("Alpha");
    SystemId const beta = hand.system("Beta");
    ObjectId const first = hand.planet(alpha, 2, 2);
    ObjectId const second = hand.planet(alpha, 9, 9);
    ObjectId const elsewhere = hand.planet(beta, 5, 5);
    options.evenlyDistributed = false;
    options.startingPoints = {start(0, 2, 2, -1), start(7, 1, 1, -1), start(0, 9, 9, -1), start(1, 13, 0, -1),
                              start(1, 3, 3, 9)};
    Random expected = random;
    std::size_t const drawn = static_cast<std::size_t>(expected.below(2));

    std::vector<StartingPoint> leftover;
    std::vector<ObjectId> const homes = placed({rockBreather("A"), rockBreather("B"), rockBreather("C")}, &leftover);
    ASSERT_EQ(homes.size(), 3U);
    ObjectId const pool[] = {first, second};
    EXPECT_EQ(homes[0], pool[drawn]);
    EXPECT_EQ(homes[1], pool[1 - drawn]);  // the only point left: no draw
    EXPECT_EQ(homes[2], elsewhere);        // the second round's only planet
    EXPECT_EQ(random, expected);
    // The valid points, less those drawn: the point of an empire that does
    // not exist stays; points off the quadrant or the grid never came in.
    EXPECT_EQ(leftover, (std::vector<StartingPoint>{start(1, 3, 3, 9)}));
}

TEST_F(HomeworldPlacement, TheLaterOfTwoPointsForOneEmpireCounts) {
    SystemId const alpha = hand.system("Alpha");
    hand.planet(alpha, 2, 2);
    ObjectId const later = hand.planet(alpha, 8, 8);
    options.startingPoints = {start(0, 2, 2, 0), start(0, 8, 8, 0)};
    std::vector<StartingPoint> leftover;
    EXPECT_EQ(placed({rockBreather()}, &leftover), (std::vector<ObjectId>{later}));
    EXPECT_EQ(leftover, options.startingPoints);
}

TEST_F(HomeworldPlacement, TwoEmpiresOnOneSectorLeaveTheSecondToThePoolOrTheSecondRound) {
    SystemId const alpha = hand.system("Alpha");
    SystemId const beta = hand.system("Beta");
    ObjectId const shared = hand.planet(alpha, 2, 2);
    ObjectId const pooled = hand.planet(alpha, 10, 10);
    ObjectId const elsewhere = hand.planet(beta, 4, 4);
    options.evenlyDistributed = false;

    options.startingPoints = {start(0, 2, 2, 0), start(0, 2, 2, 1), start(0, 10, 10, -1)};
    std::vector<StartingPoint> leftover;
    EXPECT_EQ(placed({rockBreather(), rockBreather()}, &leftover), (std::vector<ObjectId>{shared, pooled}));
    EXPECT_EQ(leftover, (std::vector<StartingPoint>{start(0, 2, 2, 0), start(0, 2, 2, 1)}));

    options.startingPoints = {start(0, 2, 2, 0), start(0, 2, 2, 1)};
    EXPECT_EQ(placed({rockBreather(), rockBreather()}), (std::vector<ObjectId>{shared, elsewhere}));
}

TEST_F(HomeworldPlacement, APointKeepsABreathablePlanetAndConvertsAnother) {
    SystemId const alpha = hand.system("Alpha");
    ObjectId const icy = hand.planet(alpha, 2, 2, "Ice", "Oxygen", "Large");
    ObjectId const methane = hand.planet(alpha, 8, 8, "Rock", "Methane", "Large");
    hand.at(methane).minerals = 77;
    hand.at(methane).conditions = 1.2;
    Object const icyBefore = hand.at(icy);
    Object const methaneBefore = hand.at(methane);
    options.startingPoints = {start(0, 2, 2, 0), start(0, 8, 8, 1)};

    EXPECT_EQ(placed({rockBreather(), rockBreather()}), (std::vector<ObjectId>{icy, methane}));
    // Breathable, so kept whole although its surface is another.
    EXPECT_EQ(hand.at(icy), icyBefore);
    // The one large rock of oxygen type; size, name, values and conditions stay.
    Object const& converted = hand.at(methane);
    EXPECT_EQ(converted.sector_type, 2);
    EXPECT_EQ(converted.size, "Large");
    EXPECT_EQ(converted.surface, "Rock");
    EXPECT_EQ(converted.atmosphere, "Oxygen");
    EXPECT_EQ(converted.name, methaneBefore.name);
    EXPECT_EQ(converted.minerals, 77);
    EXPECT_EQ(converted.conditions, 1.2);
    EXPECT_EQ(random, Random::fromSeed(4242));  // one candidate each: no draw
}

TEST_F(HomeworldPlacement, APointOnASectorWithoutPlanetGetsANewOne) {
    SystemId const alpha = hand.system("Alpha");
    hand.planet(alpha, 1, 1);
    hand.planet(alpha, 3, 1);
    ObjectId const field = hand.object(alpha, kObjectAsteroidField, 5, 5);
    options.startingPoints = {start(0, 5, 5, 0)};
    options.allPlanetsSameSize = true;

    std::vector<ObjectId> const homes = placed({rockBreather()});
    ASSERT_EQ(homes.size(), 1U);
    EXPECT_NE(homes[0], field);  // asteroid fields are passed over
    Object const& added = hand.at(homes[0]);
    EXPECT_EQ(added.sector, (Sector{5, 5}));
    EXPECT_EQ(added.name, "Alpha III");
    EXPECT_EQ(added.size, "Medium");  // the home size
}

// --- The second round. ---

// Forty systems: 0 to 9 linked in a chain, 10 to 39 unreachable. Empire 0
// starts on system 0 and empires 2 and 3 on systems 38 and 39, all from the
// map; empire 1 is left to the second round (per 10, far 8, near 5).
class SpacedPlacement : public HomeworldPlacement {
protected:
    SpacedPlacement() {
        for (int i = 0; i < 40; ++i) hand.system("S" + std::to_string(i));
        hand.chain(SystemId{0}, SystemId{9});
        hand.planet(SystemId{0}, 6, 6);
        hand.planet(SystemId{38}, 6, 6);
        hand.planet(SystemId{39}, 6, 6);
        options.startingPoints = {start(0, 6, 6, 0), start(38, 6, 6, 2), start(39, 6, 6, 3)};
    }

    ObjectId secondRoundHome() {
        std::vector<ObjectId> const homes =
            placed({rockBreather(), rockBreather(), rockBreather(), rockBreather()});
        return homes.size() == 4 ? homes[1] : ObjectId::none();
    }
};

TEST_F(SpacedPlacement, TheFirstPassSkipsSystemsWithinSixJumps) {
    hand.planet(SystemId{6}, 2, 2);
    ObjectId const seventh = hand.planet(SystemId{7}, 2, 2);
    EXPECT_EQ(secondRoundHome(), seventh);
}

TEST_F(SpacedPlacement, TheSecondPassSkipsSystemsWithinThreeJumps) {
    hand.planet(SystemId{3}, 2, 2);
    ObjectId const fourth = hand.planet(SystemId{4}, 2, 2);
    hand.planet(SystemId{8}, 2, 2, "Rock", "Oxygen", "Large");  // far enough, but not the home size
    EXPECT_EQ(secondRoundHome(), fourth);
}

TEST_F(SpacedPlacement, UnreachableSystemsAreNeverSkippedForDistance) {
    hand.planet(SystemId{3}, 2, 2);
    ObjectId const unreachable = hand.planet(SystemId{20}, 2, 2);
    EXPECT_EQ(secondRoundHome(), unreachable);
}

TEST_F(SpacedPlacement, WithoutSpacingTheNearestFittingPlanetWillDo) {
    options.evenlyDistributed = false;
    ObjectId const first = hand.planet(SystemId{1}, 2, 2);
    EXPECT_EQ(secondRoundHome(), first);
}

TEST_F(SpacedPlacement, TheThirdPassTakesAnySizeUnlessAllMustBeAlike) {
    ObjectId const near = hand.planet(SystemId{2}, 2, 2, "Rock", "Oxygen", "Small");
    options.allPlanetsSameSize = false;
    EXPECT_EQ(secondRoundHome(), near);  // and no distance rule in that pass

    options.allPlanetsSameSize = true;
    ObjectId const added = secondRoundHome();
    ASSERT_TRUE(added.isSome());
    EXPECT_NE(added, near);
    EXPECT_EQ(hand.at(added).size, "Medium");  // added by the last resort
}

TEST_F(SpacedPlacement, SameSystemAllowedLetsASecondHomeworldShareASystem) {
    options.evenlyDistributed = false;
    ObjectId const beside = hand.planet(SystemId{0}, 9, 9);
    Galaxy const before = hand.galaxy;
    EXPECT_NE(secondRoundHome(), beside);  // a used system is skipped...
    hand.galaxy = before;                  // (without the planet added instead)
    options.sameSystemAllowed = true;
    EXPECT_EQ(secondRoundHome(), beside);  // ...unless sharing is allowed
}

TEST_F(HomeworldPlacement, HomeworldsOfTheSecondRoundFitTheRaceAndAreNotTakenTwice) {
    SystemId const alpha = hand.system("Alpha");
    hand.planet(alpha, 1, 1, "Rock", "Methane");
    hand.planet(alpha, 2, 1, "Ice", "Oxygen");
    ObjectId const fits = hand.planet(alpha, 3, 1, "Rock", "Oxygen");
    options.sameSystemAllowed = true;
    options.evenlyDistributed = false;
    options.allPlanetsSameSize = true;
    std::vector<ObjectId> const homes = placed({rockBreather(), rockBreather()});
    ASSERT_EQ(homes.size(), 2U);
    EXPECT_EQ(homes[0], fits);
    EXPECT_NE(homes[1], fits);
    EXPECT_EQ(hand.at(homes[1]).surface, "Rock");
    EXPECT_EQ(hand.at(homes[1]).atmosphere, "Oxygen");
}

// --- The last resort. ---

TEST_F(HomeworldPlacement, WithoutAStartableSystemTheLastResortTriesTwoThousandTimes) {
    for (int i = 0; i < 5; ++i) hand.system("S" + std::to_string(i), testing::kBarrenType);
    hand.planet(SystemId{2}, 6, 6);  // fits, but no empire may start there
    Random expected = random;
    for (int i = 0; i < 2000; ++i) (void)expected.below(5);
    auto const system = static_cast<std::int32_t>(expected.below(5));
    std::size_t const freeCells = system == 2 ? 168 : 169;
    std::uint64_t const cell = expected.below(freeCells);
    Galaxy copy = hand.galaxy;
    std::vector<Sector> free;
    PlanetGrid const grid = planetGrid(copy, SystemId{system});
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
            if (!grid.at(x, y)) free.push_back(Sector{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
    (void)addPlanet(*rules, copy, Location{SystemId{system}, free[cell]}, "Rock", "Oxygen", 3, false, expected);

    std::vector<ObjectId> const homes = placed({rockBreather()});
    ASSERT_EQ(homes.size(), 1U);
    Object const& added = hand.at(homes[0]);
    EXPECT_EQ(added.system, SystemId{system});
    EXPECT_EQ(added.sector, free[cell]);
    EXPECT_EQ(random, expected);
}

TEST_F(HomeworldPlacement, ALastResortPlanetSharesASectorWithAStarButNeverWithAPlanet) {
    SystemId const only = hand.system("Only", testing::kBarrenType);
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 13; ++x) {
            if (x == 7 && y == 4) continue;
            hand.planet(only, x, y, "Rock", "Methane");
        }
    }
    hand.object(only, kObjectStar, 7, 4);
    std::vector<ObjectId> homes = placed({rockBreather()});
    ASSERT_EQ(homes.size(), 1U);
    EXPECT_EQ(hand.at(homes[0]).sector, (Sector{7, 4}));

    // Every sector holds a planet now: the sector is drawn, x first.
    Random expected = random;
    for (int i = 0; i < 2000; ++i) (void)expected.below(1);  // one system: nothing drawn
    auto const x = static_cast<std::uint8_t>(expected.below(13));
    auto const y = static_cast<std::uint8_t>(expected.below(13));
    homes = placed({rockBreather()});
    ASSERT_EQ(homes.size(), 1U);
    EXPECT_EQ(hand.at(homes[0]).sector, (Sector{x, y}));
}

}  // namespace
}  // namespace vastrel::game
