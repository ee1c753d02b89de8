/*
 * Scoring is checked in layers: the weighted sum of a ScoreParts filled by hand, then the parts
 * read from vehicles, research and colonies, then the statistics and rankings that rest on them. A
 * test puts vehicles, colonies or levels into the fixture's state and asks the fixture's rules
 * about one empire or all of them. Expected numbers follow from the hull sizes and area maximums
 * the fixture sets, so a change there changes the sums here.
 */
#include "score_fixture.h"

#include "game/economy/colony_output.h"

#include <limits>

namespace vastrel::game {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(ScoreParts, TheScoreIsTheWeightedSumAndNeverWraps) {
    struct Case {
        ScoreParts parts;
        std::int64_t score;
    };
    // The weights are 10 for fleet, 1 for production and 200 for a tech level, with 50,000 for
    // complete research. The kMax rows each push a different term or sum past the 64-bit range:
    // kMax / 5 times 10 is about twice kMax, and 10 + (kMax - 5) passes it by 5. The last row fits
    // and must come back unchanged.
    Case const cases[] = {
        {{0, 0, 0, false}, 0},
        {{350, 1200, 3, false}, 3500 + 1200 + 600},
        {{350, 1200, 3, true}, 3500 + 1200 + 600 + 50'000},
        {{0, 0, 0, true}, 50'000},
        {{kMax / 5, 0, 0, false}, kMax},
        {{0, kMax - 10, 0, true}, kMax},
        {{0, 0, kMax / 100, false}, kMax},
        {{1, kMax - 5, 0, false}, kMax},
        {{0, -kMax, 0, false}, -kMax},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.score));
        EXPECT_EQ(c.parts.score(), c.score);
    }
}

class Score : public testing::ScoreFixture {};

TEST_F(Score, MothballedShipsAddNothingButBasesStillCount) {
    ship(kUs, shipDesign);
    ship(kUs, shipDesign, kVehicleMothballed);
    ship(kUs, shipDesign, kVehicleCloaked);
    ship(kUs, baseDesign, kVehicleMothballed);
    ship(kUs, baseDesign);
    ship(kUs, shipDesign, kVehicleNormal, 0);  // destroyed, not yet removed
    ship(kEnemy, shipDesign);
    // Two ships and one base make up the 450 kT. Five ships and bases of this empire have a count
    // above zero, so mothballing takes a base out of the sum just as it does a ship.
    EXPECT_EQ(rules->scoreParts(state, kUs).fleet, 100 + 100 + 250);

    EmpireStats const stats = rules->empireStatistics(state, kUs);
    EXPECT_EQ(stats.ships, 2);
    EXPECT_EQ(stats.bases, 1);
}

TEST_F(Score, UnitGroupsCountOnlyAsUnits) {
    ship(kUs, fighterDesign, kVehicleNormal, 5);
    Vehicle& carrier = ship(kUs, shipDesign);
    carrier.cargo.units.push_back(UnitStack{fighterDesign, 3});
    // The five fighters in space would add 5 * 10 kT if groups counted as fleet, giving 150. As
    // units they count one by one, and those in cargo join them: 5 + 3 = 8.
    EXPECT_EQ(rules->scoreParts(state, kUs).fleet, 100);
    EmpireStats const stats = rules->empireStatistics(state, kUs);
    EXPECT_EQ(stats.units, 8);
    EXPECT_EQ(stats.ships, 1);
    EXPECT_EQ(stats.bases, 0);
}

TEST_F(Score, CompleteResearchAddsFiftyThousandOnce) {
    struct Case {
        std::vector<std::int32_t> levels;
        bool psionicsHeld;
        bool complete;
        std::int64_t levelsPart;
    };
    // A closed area is left out of both the level sum and the test for completeness. Once held it
    // must be full too: with {3} the missing second entry counts as level 0 of 2, so the bonus is
    // lost. {9, 0} adds 3, not 9.
    Case const cases[] = {
        {{}, false, false, 0},
        {{2}, false, false, 2},
        {{3}, false, true, 3},       // Psionics is closed: Physics alone is all there is
        {{9, 0}, false, true, 3},    // levels held to the maximum
        {{3}, true, false, 3},       // holding Psionics opens it
        {{3, 2}, true, true, 5},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.levels));
        empire(kUs).research.tech_levels = c.levels;
        empire(kUs).research.unique_areas = c.psionicsHeld ? std::vector<std::int32_t>{1}  // unique area 1
                                                           : std::vector<std::int32_t>{};
        ScoreParts const parts = rules->scoreParts(state, kUs);
        EXPECT_EQ(parts.research_complete, c.complete);
        EXPECT_EQ(parts.tech_levels, c.levelsPart);
        // With neither vehicles nor colonies set up, the score is research alone: the last case
        // gives 200 * 5 + 50,000 = 51,000.
        EXPECT_EQ(rules->empireScore(state, kUs), 200 * c.levelsPart + (c.complete ? 50'000 : 0));
    }
}

// Completeness means that no open area is below its maximum, which holds when there is no open
// area at all, so an empire without a single level gets the bonus.
TEST_F(Score, NoOpenAreaCountsAsComplete) {
    useRules([](ruleset::Ruleset& ruleset) {
        ruleset.techAreas = {testing::techArea("Psionics")};
        ruleset.techAreas[0].maximumLevel = 2;
        ruleset.techAreas[0].uniqueArea = 1;
    });
    EXPECT_TRUE(rules->scoreParts(state, kUs).research_complete);
    EXPECT_EQ(rules->empireScore(state, kUs), 50'000);
}

TEST_F(Score, ProductionIsWhatReachesTheTreasury) {
    colony(planet(kAway), kUs, {kMine, kSpaceport, kLab}, 700);
    colony(planet(kAway, Sector{9, 9}), kUs, {kFarm});  // delivered through the spaceport too
    EmpireProduction const production = rules->empireProduction(state, kUs);
    std::int64_t const expected = production.delivered.minerals + production.delivered.organics +
                                  production.delivered.radioactives + production.research + production.intelligence;
    // The sum is pinned to a literal as well, since a fault shared by empireProduction and
    // scoreParts would pass a comparison of the two. Research gives 300 and intelligence 100,
    // which leaves 1,600 of delivered resources.
    EXPECT_EQ(expected, 800 + 800 + 300 + 100);
    EXPECT_EQ(rules->scoreParts(state, kUs).production, expected);

    EmpireStats const stats = rules->empireStatistics(state, kUs);
    EXPECT_EQ(stats.production, production.delivered);
    EXPECT_EQ(stats.research, 300);
    EXPECT_EQ(stats.intelligence, 100);
    EXPECT_EQ(stats.score, rules->empireScore(state, kUs));
    // 700 people on the first colony and the helper's default of 1,000 on the second.
    EXPECT_EQ(stats.population, 1700);
}

TEST_F(Score, ColoniesInOneSystemCountOneSystem) {
    state.turn = 42;
    colony(planet(kHome), kUs);
    colony(planet(kHome, Sector{9, 9}), kUs, {}, 0);  // unpopulated still counts as a planet
    colony(planet(kHome, Sector{1, 9}), kUs);
    colony(planet(kHome, Sector{2, 9}), kEnemy);
    EmpireStats stats = rules->empireStatistics(state, kUs);
    EXPECT_EQ(stats.turn, 42);
    EXPECT_EQ(stats.systems, 1);
    EXPECT_EQ(stats.planets, 3);
    // The empty colony adds nobody and the enemy's planet is not counted, leaving two default
    // colonies of 1,000.
    EXPECT_EQ(stats.population, 2000);

    colony(planet(kAway), kUs);
    stats = rules->empireStatistics(state, kUs);
    EXPECT_EQ(stats.systems, 2);
    EXPECT_EQ(stats.planets, 4);
}

TEST_F(Score, AnIdThatNamesNoEmpireScoresNothing) {
    state.turn = 7;
    ship(kUs, shipDesign);
    // The fixture's empires have ids 0 to 2, so 3 is the first id past the end. The statistics
    // still carry the state's turn, with the other fields at their defaults.
    for (std::int32_t const id : {-1, 3, 1000}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(rules->scoreParts(state, EmpireId{id}), ScoreParts{});
        EXPECT_EQ(rules->empireScore(state, EmpireId{id}), 0);
        EXPECT_EQ(rules->livingEmpireScore(state, EmpireId{id}), 0);
        EmpireStats expected;
        expected.turn = 7;
        EXPECT_EQ(rules->empireStatistics(state, EmpireId{id}), expected);
    }
}

TEST_F(Score, RankingIsBestFirstAndKeepsIdOrderAtATie) {
    ship(kNeighbour, baseDesign);  // 2,500
    ship(kUs, shipDesign);         // 1,000
    ship(kEnemy, shipDesign);      // 1,000
    EXPECT_EQ(rules->scoreRanking(state), (std::vector<EmpireId>{kNeighbour, kUs, kEnemy}));

    Empire extra;
    // The id equals the position the empire takes in state.empires, as it does for the others.
    extra.id = EmpireId{3};
    state.empires.push_back(extra);  // scores 0
    // Death drops an empire from the ranking and zeroes it in allScores and livingEmpireScore,
    // while empireScore still works out its 1,000 from the ship it owns.
    state.empires[0].alive = 0;
    EXPECT_EQ(rules->scoreRanking(state), (std::vector<EmpireId>{kNeighbour, kEnemy, EmpireId{3}}));
    EXPECT_EQ(rules->allScores(state), (std::vector<std::int64_t>{0, 1000, 2500, 0}));
    EXPECT_EQ(rules->livingEmpireScore(state, kUs), 0);
    EXPECT_EQ(rules->empireScore(state, kUs), 1000);
    EXPECT_EQ(rules->livingEmpireScore(state, kEnemy), 1000);
}

}  // namespace
}  // namespace vastrel::game
