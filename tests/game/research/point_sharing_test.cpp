/*
 * Checks how distributePoints splits a pool of points among projects, either evenly or in queue
 * order. Each row of the table at the end becomes its own test, and one shared body compares the
 * whole result with the row's expected shares.
 */
#include "game/research/point_sharing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

struct SharingCase {
    // Becomes the test name's suffix, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    std::int64_t pool;
    std::vector<std::int64_t> remaining;
    // When true, rounding can make the total differ from the pool: 2 points over three projects
    // hand out 3, while 1 point hands out 0.
    bool evenly;
    // Same order and length as remaining; vector equality also compares sizes, so a project that
    // gets nothing still needs its 0.
    std::vector<std::int64_t> expected;
};

class PointSharing : public ::testing::TestWithParam<SharingCase> {};

TEST_P(PointSharing, SharesThePool) {
    SharingCase const& c = GetParam();
    EXPECT_EQ(distributePoints(c.pool, c.remaining, c.evenly), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointSharing,
    ::testing::Values(
        // Evenly: the pool over the projects, rounded half to even, to each.
        SharingCase{"TwoOverThreeRoundsUp", 2, {10, 10, 10}, true, {1, 1, 1}},
        SharingCase{"OneOverThreeRoundsDown", 1, {10, 10, 10}, true, {0, 0, 0}},
        SharingCase{"ElevenOverTwoRoundsToEvenSix", 11, {100, 100}, true, {6, 6}},
        SharingCase{"ThirteenOverTwoRoundsToEvenSix", 13, {100, 100}, true, {6, 6}},
        SharingCase{"EvenlyIgnoresWhatEachNeeds", 10, {1, 100, -4}, true, {3, 3, 3}},
        // In queue order: each takes what it needs while points remain.
        SharingCase{"QueueOrder", 10000, {4000, 4000, 4000}, false, {4000, 4000, 2000}},
        SharingCase{"LeftoversGoToNobody", 100, {30, 20}, false, {30, 20}},
        SharingCase{"ANegativeCostTakesNothing", 50, {-5, 0, 70}, false, {0, 0, 50}},
        SharingCase{"LaterEntriesGetNothingOnceDry", 40, {40, 10, 10}, false, {40, 0, 0}},
        // Nothing to share.
        SharingCase{"EmptyPoolEvenly", 0, {5, 5}, true, {0, 0}},
        SharingCase{"EmptyPoolInOrder", 0, {5, 5}, false, {0, 0}},
        SharingCase{"NegativePool", -7, {5}, true, {0}},
        SharingCase{"NoProjects", 500, {}, true, {}},
        SharingCase{"HugePoolEvenly", 4'000'000'000'000'000'001, {1, 1}, true,
                    {2'000'000'000'000'000'000, 2'000'000'000'000'000'000}}),
    [](::testing::TestParamInfo<SharingCase> const& info) { return info.param.name; });

}  // namespace
}  // namespace vastrel::game
