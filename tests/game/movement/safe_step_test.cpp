/*
 * Drives safeStepToward from a fixed origin and checks both the sector it returns and how far it
 * advances the random generator. Each test compares the generator with a copy: an untouched one
 * where no draw is expected, or an oracle advanced by the same number of draws. A change in the
 * number or order of draws therefore fails here even if the chosen sector is still right.
 */
#include "game/movement/safe_step.h"

#include "movement_fixture.h"
#include "route_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

using movement::safeStepToward;
using routetest::at;

struct SafeStep : ::testing::Test {
    GameState state = routetest::galaxyOf(1);
    Random random = Random::fromSeed(77);
    Rules const& rules = movementtest::movementRules();

    // Passes the fixture's own generator by name, so draws made in one call carry over to the next
    // within a test.
    std::optional<Sector> step(Location origin, Sector target) {
        return safeStepToward(rules, state, EmpireId{0}, origin, target, random);
    }
};

TEST_F(SafeStep, TargetOneSectorAwayIsTakenEvenInAStorm) {
    routetest::storm(state, at(0, 4, 5));
    Random const before = random;
    EXPECT_EQ(step(at(0, 3, 4), Sector{4, 5}), (Sector{4, 5}));
    EXPECT_EQ(random, before);
}

TEST_F(SafeStep, NothingUnsafeTakesTheDirectStepWithoutDrawing) {
    Random const before = random;
    EXPECT_EQ(step(at(0, 3, 4), Sector{9, 4}), (Sector{4, 4}));
    // Each axis moves by at most one towards the target: from (3,4) to (0,0) gives (2,3).
    EXPECT_EQ(step(at(0, 3, 4), Sector{0, 0}), (Sector{2, 3}));
    EXPECT_EQ(random, before);
}

TEST_F(SafeStep, SidewaysCandidatesAtTheEdgeAreClamped) {
    // A vertical move along x = 0 with the direct step in a storm: remainders
    // 0 and 1 give x 0 (the storm again), remainder 2 gives x 1.
    routetest::storm(state, at(0, 0, 6));
    Random oracle = random;
    // Stays empty if none of the draws leaves remainder 2, which is then the expected result of
    // the step as well.
    std::optional<Sector> expected;
    std::int32_t draws = 0;
    // Starts at 1 because the first try is the direct step, which draws nothing.
    for (std::int32_t t = 1; t < movement::kSafeStepTries; ++t) {
        ++draws;
        if (oracle.next() % 3 == 2) {
            expected = Sector{1, 6};
            break;
        }
    }
    EXPECT_EQ(step(at(0, 0, 5), Sector{0, 9}), expected);
    EXPECT_EQ(random, oracle);
    EXPECT_GE(draws, 1);
}

TEST_F(SafeStep, RepeatedCandidatesCountAsTries) {
    // A diagonal move has only three candidates; with all of them unsafe the
    // ten tries draw nine times and give up.
    for (Location const l : {at(0, 6, 6), at(0, 5, 6), at(0, 6, 5)}) routetest::storm(state, l);
    Random oracle = random;
    for (std::int32_t i = 0; i < movement::kSafeStepTries - 1; ++i) (void)oracle.next();
    EXPECT_FALSE(step(at(0, 5, 5), Sector{8, 8}));
    EXPECT_EQ(random, oracle);
}

TEST_F(SafeStep, DiagonalMoveSidestepsByTheLowBit) {
    routetest::storm(state, at(0, 6, 6));
    Random oracle = random;
    std::uint64_t const r = oracle.next();
    // A set low bit keeps x and advances y, giving (5,6); a clear one advances x and gives (6,5).
    Sector const expected = (r & 1U) != 0 ? Sector{5, 6} : Sector{6, 5};
    EXPECT_EQ(step(at(0, 5, 5), Sector{8, 8}), expected);
    EXPECT_EQ(random, oracle);
}

TEST_F(SafeStep, TaggedMinefieldsCountOnlyWhenAvoided) {
    state.empires[0].tagged_minefields = {at(0, 4, 4)};
    state.empires[0].avoid_tagged_minefields = 0;
    Random const before = random;
    EXPECT_EQ(step(at(0, 3, 4), Sector{9, 4}), (Sector{4, 4}));
    EXPECT_EQ(random, before);
    state.empires[0].avoid_tagged_minefields = 1;
    std::optional<Sector> const avoided = step(at(0, 3, 4), Sector{9, 4});
    ASSERT_TRUE(avoided);
    EXPECT_FALSE(*avoided == (Sector{4, 4}));
    // The move is along x, so a sidestep shifts only y and x still advances from 3 to 4.
    EXPECT_EQ(avoided->x, 4);
}

TEST_F(SafeStep, DestructiveCentreFollowsTheField) {
    routetest::makeDestructive(state, 0, "3");
    Random const before = random;
    std::optional<Sector> const next = step(at(0, 0, 6), Sector{12, 6});
    ASSERT_TRUE(next);
    EXPECT_LE(std::abs(next->x - 0), 1);
    EXPECT_LE(std::abs(next->y - 6), 1);
    // Staying put is not an answer; with the two bounds above, the step must be to a neighbouring
    // sector.
    EXPECT_FALSE(*next == (Sector{0, 6}));
    EXPECT_EQ(random, before);
}

}  // namespace
}  // namespace vastrel::game
