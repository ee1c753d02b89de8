// The map panels' pure pieces: the coordinates text, the directions, the
// integer line and the route ring.
#include "client/classic/main_window/starmap_geometry.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// Checks the map panels' geometry functions against values worked out by hand, with no window or
// game behind them. The tests share no state, so each stands alone and may run in any order.
TEST(StarmapGeometry, CoordinatesText) {
    EXPECT_EQ(coordinatesText({3, 7}, {}), "Coordinates (3, 7)");
    // The sectors lie 2 columns and 5 rows apart and read as range 5, so the two distances are not
    // added up.
    EXPECT_EQ(coordinatesText({3, 7}, {{5, 2}, true}), "Coordinates (3, 7)   Range: 5");
    EXPECT_EQ(coordinatesText({3, 7}, {{3, 7}, true}), "Coordinates (3, 7)   Range: 0");
    EXPECT_EQ(coordinatesText({3, 7}, {{5, 2}, false}), "Coordinates (3, 7)");
    // The bytes read as signed.
    EXPECT_EQ(coordinatesText({255, 2}, {{1, 2}, true}), "Coordinates (-1, 2)   Range: 2");
}

TEST(StarmapGeometry, SectorDirectionsRunClockwiseFromNorth) {
    game::Sector const centre{6, 6};
    struct Case {
        game::Sector to;
        std::int32_t direction;
    };
    // Rows grow downwards, so (6, 2) is north of the centre. Sectors off the exact axes and
    // diagonals take a near direction: (10, 5) is 4 east and 1 north and counts as east, 2. The
    // centre itself gives 0.
    for (Case const& c : {Case{{6, 6}, 0}, Case{{6, 2}, 0}, Case{{9, 3}, 1}, Case{{10, 5}, 2}, Case{{8, 8}, 3},
                          Case{{6, 12}, 4}, Case{{4, 8}, 5}, Case{{0, 6}, 6}, Case{{3, 3}, 7}}) {
        SCOPED_TRACE(::testing::Message() << int(c.to.x) << "," << int(c.to.y));
        EXPECT_EQ(sectorDirection(centre, c.to), c.direction);
    }
}

TEST(StarmapGeometry, SectorLineLeavesOutItsEnd) {
    using Points = std::vector<IntPoint>;
    EXPECT_EQ(sectorLine({0, 0}, {3, 1}), (Points{{0, 0}, {1, 0}, {2, 1}}));
    EXPECT_EQ(sectorLine({4, 4}, {4, 4}), Points{});
    EXPECT_EQ(sectorLine({2, 0}, {0, 2}), (Points{{2, 0}, {1, 1}}));
    EXPECT_EQ(sectorLine({0, 3}, {0, 0}), (Points{{0, 3}, {0, 2}, {0, 1}}));
    // Every step moves by at most one on each axis and ends next to the end.
    Points const long_ = sectorLine({-7, 12}, {30, -4});
    // The longer axis sets the count: 30 + 7 = 37 columns against 16 rows, with the start counted
    // and the end left out.
    ASSERT_EQ(long_.size(), 37u);
    for (std::size_t i = 1; i < long_.size(); ++i) {
        EXPECT_LE(std::abs(long_[i].first - long_[i - 1].first), 1);
        EXPECT_LE(std::abs(long_[i].second - long_[i - 1].second), 1);
    }
    EXPECT_EQ(long_.back().first, 29);
}

TEST(StarmapGeometry, RingOffsetsOutlineACircleOnce) {
    auto const offsets = ringOffsets();
    std::set<IntPoint> const distinct(offsets.begin(), offsets.end());
    EXPECT_EQ(distinct.size(), 20u);
    for (IntPoint const& at : offsets) {
        // Around (-0.5, -0.5), four pixels out or nearly.
        double const x = at.first + 0.5;
        double const y = at.second + 0.5;
        // The squared distance may run from 8 to 17; (-2, -4) gives 2.25 + 12.25 = 14.5.
        EXPECT_NEAR(x * x + y * y, 12.5, 4.5) << at.first << "," << at.second;
    }
    EXPECT_EQ(offsets.front(), (IntPoint{-2, -4}));
    EXPECT_EQ(offsets.back(), (IntPoint{1, 3}));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
