/*
 * Checks how the rules turn the output of an empire's colonies into delivered and undelivered
 * totals. The tests place planets and colonies in the fixture's state, then ask for the production
 * of kUs, which is worked out again on each call. A system holding one of the empire's spaceports
 * delivers in full, the home system without one delivers a quarter, and another system without one
 * delivers nothing. Amounts are written in the order minerals, organics, radioactives.
 */
#include "economy_fixture.h"

#include <limits>

namespace vastrel::game {
namespace {

class EmpireProductionTest : public testing::EconomyFixture {
protected:
    EmpireProduction production(std::vector<Depletion>* depletions = nullptr) {
        return rules->empireProduction(state, kUs, depletions);
    }
};

TEST_F(EmpireProductionTest, WithoutASpaceportAwayFromHomeNothingIsDelivered) {
    // A farm or a mine makes 800 on these planets, so the two farms give 1600 organics and the
    // mine 800 minerals.
    colony(planet(kAway), kUs, {kFarm, kMine});
    colony(planet(kAway, Sector{9, 9}), kUs, {kFarm, kLab});
    EmpireProduction const result = production();
    EXPECT_EQ(result.delivered, Resources{});
    EXPECT_EQ(result.research, 0);
    EXPECT_EQ(result.intelligence, 0);
    EXPECT_EQ(result.undelivered, (Resources{800, 1600, 0}));
}

TEST_F(EmpireProductionTest, TheHomeSystemDeliversItsShareOfTheSystemTotalTruncated) {
    ObjectId const first = planet(kHome);
    ObjectId const second = planet(kHome, Sector{9, 9});
    // Output follows the planet's value at eight per point here: 50 gives 400 and 51 gives 408.
    object(first).organics = 50;
    object(second).organics = 51;
    colony(first, kUs, {kFarm, kLab});   // 400 organics
    colony(second, kUs, {kFarm, kLab});  // 408 organics
    EmpireProduction const result = production();
    // 808 at 25 percent is 202; 600 research at 25 percent 150.
    EXPECT_EQ(result.delivered, (Resources{0, 202, 0}));
    // The part held back is the rest of the system total: 808 - 202 = 606.
    EXPECT_EQ(result.undelivered, (Resources{0, 606, 0}));
    EXPECT_EQ(result.research, 150);
    EXPECT_EQ(result.intelligence, 50);

    object(second).organics = 52;  // 816: 204 exactly
    EXPECT_EQ(production().delivered.organics, 204);
}

TEST_F(EmpireProductionTest, ASpaceportDeliversEveryColonyOfItsSystem) {
    colony(planet(kAway), kUs, {kFarm});
    colony(planet(kAway, Sector{9, 9}), kUs, {kMine});
    colony(planet(kAway, Sector{1, 9}), kUs, {kSpaceport});
    // Its 800 organics must stay out of our total, which would otherwise read 1600.
    colony(planet(kAway, Sector{2, 9}), kEnemy, {kFarm, kSpaceport});  // another empire's
    EmpireProduction const result = production();
    EXPECT_EQ(result.delivered, (Resources{800, 800, 0}));
    EXPECT_EQ(result.undelivered, Resources{});
}

TEST_F(EmpireProductionTest, SystemBonusesRaiseTheSystemTotalRounded) {
    ObjectId const mine = planet(kAway);
    object(mine).minerals = 99;  // 792
    colony(mine, kUs, {kMine, kSpaceport, kLab});
    // The hubs work from another planet of the same system. No hub raises intelligence, so it
    // stays at the lab's 100.
    colony(planet(kAway, Sector{9, 9}), kUs, {kMineralsHub, kResearchHub});
    // A hub elsewhere raises nothing here.
    colony(planet(kHome), kUs, {kMineralsHub});
    EmpireProduction const result = production();
    // 792 + 10 percent = 871.2, rounded to 871; research 300 + 50 percent.
    EXPECT_EQ(result.delivered.minerals, 871);
    EXPECT_EQ(result.research, 450);
    EXPECT_EQ(result.intelligence, 100);
}

TEST_F(EmpireProductionTest, DepletionIsAddedUpAndListedForColoniesThatTakeSomething) {
    // With finite resources a planet's value is a stock to draw on, not a percentage: the mine
    // gets the 300 that are left, and the farm takes its 800 out of 2000.
    state.options.finite_resources = true;
    ObjectId const first = planet(kAway);
    ObjectId const idle = planet(kAway, Sector{8, 8});
    ObjectId const second = planet(kAway, Sector{9, 9});
    object(first).minerals = 300;
    object(second).organics = 2000;
    colony(first, kUs, {kMine, kSpaceport});
    // This colony takes nothing from its planet, so it must have no entry in the list.
    colony(idle, kUs, {kShed});
    colony(second, kUs, {kFarm});
    std::vector<Depletion> depletions;
    EmpireProduction const result = production(&depletions);
    EXPECT_EQ(result.depleted, (Resources{300, 800, 0}));
    EXPECT_EQ(depletions, (std::vector<Depletion>{{first, {300, 0, 0}}, {second, {0, 800, 0}}}));
    EXPECT_EQ(result.delivered, (Resources{300, 800, 0}));
}

TEST_F(EmpireProductionTest, SumsSaturateInsteadOfOverflowing) {
    useRules([](ruleset::Ruleset& ruleset) {
        // One mine's 9e18 still fits in 64 bits, where the maximum is about 9.22e18, but the sum
        // of two does not.
        ruleset.facilities[kMine].abilities = {testing::ability("Resource Generation - Minerals", "9000000000000000000")};
    });
    colony(planet(kAway), kUs, {kMine, kSpaceport});
    colony(planet(kAway, Sector{9, 9}), kUs, {kMine});
    EXPECT_EQ(production().delivered.minerals, std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace vastrel::game
