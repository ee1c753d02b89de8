/*
 * Checks the integer geometry built on Extended: distances, bearings between positions, and the
 * cells where a bearing meets the border of a square grid. Fixed examples come first, then sweeps
 * against the long double oracle where the host has it. warpPointCell and inwardEdgeCell are
 * expected to start from the cell that edgeCell gives for a grid of 13 and then move it. Bearings
 * run clockwise from 0 at decreasing y, so 90 points towards larger x and 180 towards larger y.
 */
#include "game/numbers/geometry.h"

#include "geometry_oracle.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vastrel::game {
namespace {

namespace oracle = testing::oracle;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct DistanceCase {
    Position a;
    Position b;
    std::int32_t expected;
};

TEST(DistanceTest, RoundsTheSquareRootToNearest) {
    std::vector<DistanceCase> const cases{
        {{0, 0}, {0, 0}, 0},
        {{0, 0}, {3, 4}, 5},
        {{0, 0}, {1, 1}, 1},    // √2
        {{0, 0}, {1, 2}, 2},    // √5
        {{0, 0}, {2, 2}, 3},    // √8 ≈ 2.83
        {{5, 5}, {-1, -3}, 10},
        {{0, 0}, {0, 7}, 7},
        // √(2 · 1.5e9²) ≈ 2121320343.56, well within 64-bit sums.
        {{1500000000, 1500000000}, {0, 0}, 2121320344},
        {{0, 0}, {kMax, 0}, kMax},
    };
    for (DistanceCase const& c : cases) {
        EXPECT_EQ(distance(c.a, c.b), c.expected) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
        EXPECT_EQ(distance(c.b, c.a), c.expected);
    }
}

TEST(DistanceTest, FarApartPositionsDoNotWrapAround) {
    // Their 32-bit differences overflow; a wrapped difference would make
    // these opposite corners look close together.
    EXPECT_EQ(distance({2000000000, 0}, {-2000000000, 0}), kMax);
    // Each difference is 2^32 - 1, which wraps to -1 in 32 bits and would give a distance of 1. On
    // the next line each difference still fits, but the diagonal, about 2.83e9, does not, so the
    // result itself has to be clamped.
    EXPECT_EQ(distance({kMin, kMin}, {kMax, kMax}), kMax);
    EXPECT_EQ(distance({-1000000000, -1000000000}, {1000000000, 1000000000}), kMax);
    EXPECT_EQ(distance({kMin, 0}, {0, 0}), kMax);
}

TEST(DistanceTest, PositionOfSystemReadsItsCoordinates) {
    System system;
    system.x = 12;
    system.y = -4;
    EXPECT_EQ(positionOf(system), (Position{12, -4}));
}

struct BearingCase {
    Position from;
    Position to;
    std::int32_t expected;
};

TEST(BearingTest, WorkedExamples) {
    std::vector<BearingCase> const cases{
        {{5, 5}, {5, 5}, 0},     {{5, 5}, {9, 5}, 90},     {{5, 5}, {1, 5}, 270},
        {{5, 5}, {5, 9}, 180},   {{5, 5}, {5, 1}, 0},      {{0, 0}, {1, -1}, 45},
        {{0, 0}, {-1, -1}, 315}, {{0, 0}, {1, 1}, 135},    {{0, 0}, {-1, 1}, 225},
        // θ rounds to 0, and 360 is written 0.
        {{0, 0}, {-1, -200}, 0}, {{0, 0}, {1, -200}, 0},   {{0, 0}, {200, -1}, 90},
        {{0, 0}, {-200, 1}, 270},
        // The differences overflow 32 bits but the direction is a diagonal.
        {{kMin, kMin}, {kMax, kMax}, 135}, {{kMax, kMin}, {kMin, kMax}, 225},
    };
    for (BearingCase const& c : cases) {
        EXPECT_EQ(bearing(c.from, c.to), c.expected)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(AngleDifferenceTest, TakesTheShortWayAcrossNorth) {
    struct Case {
        std::int32_t a;
        std::int32_t b;
        std::int32_t expected;
    };
    // It matters where the bearings lie, not just how far apart they are: 271 and 89 differ by 182
    // and give 360 - 182 = 178, yet 10 and 200 differ by 190 and keep it. A result above 180 is
    // therefore legal, and folding every difference to at most 180 would break these cases.
    for (Case const c : std::vector<Case>{{350, 10, 20}, {10, 350, 20}, {10, 200, 190}, {200, 10, 190},
                                          {90, 270, 180}, {271, 89, 178}, {270, 89, 181}, {45, 45, 0}}) {
        EXPECT_EQ(angleDifference(c.a, c.b), c.expected) << c.a << " and " << c.b;
    }
    EXPECT_EQ(angleDifference(kMin, kMax), kMin);  // held to 32 bits, not wrapped
}

TEST(ReduceBearingTest, BringsAnyBearingIntoRange) {
    struct Case {
        std::int32_t bearing;
        std::int32_t expected;
    };
    // 360 is left as it is, while 720 and -360 become 0. For kMin the remainder is -128, and
    // adding 360 gives 232.
    for (Case const c : std::vector<Case>{
             {0, 0}, {359, 359}, {360, 360}, {361, 1}, {720, 0}, {450, 90}, {-90, 270}, {-360, 0}, {kMin, 232}}) {
        EXPECT_EQ(reduceBearing(c.bearing), c.expected) << c.bearing;
    }
}

TEST(EdgeCellTest, WorkedExamplesOnASystemGrid) {
    struct Case {
        std::int32_t bearing;
        EdgeCell expected;
    };
    // The half width is 6.5 and the last index 12. At 45 the offset is 6.5 * 0.666 = 4.33, so the
    // cell is on the right side at y 6.5 - 4.33, rounded to 2. At 44 it is still on the top side,
    // at x 11, so neighbouring bearings jump over the corner.
    std::vector<Case> const cases{
        {0, {6, 0}},  // 6.5 rounds half to even
        {90, {12, 6}}, {180, {6, 12}}, {270, {0, 6}},
        {-90, {0, 6}}, {450, {12, 6}}, {360, {6, 0}}, {720, {6, 0}},
        {44, {11, 0}}, {45, {12, 2}},  {135, {11, 12}}, {220, {3, 12}}, {250, {0, 9}}, {315, {2, 0}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(edgeCell(c.bearing, 13), c.expected) << "bearing " << c.bearing;
    }
}

TEST(EdgeCellTest, OtherGridSizes) {
    EXPECT_EQ(edgeCell(0, 14), (EdgeCell{7, 0}));
    EXPECT_EQ(edgeCell(90, 14), (EdgeCell{13, 7}));
    EXPECT_EQ(edgeCell(0, 1), (EdgeCell{0, 0}));  // ½ rounds to 0
    // A size of zero or below is not refused. The far side is n - 1, which is -1 here and, for
    // kMin on the next line, wraps round to kMax.
    EXPECT_EQ(edgeCell(180, 0), (EdgeCell{0, -1}));
    EXPECT_EQ(edgeCell(90, kMin), (EdgeCell{kMax, -1073741824}));
}

TEST(EdgeCoordinateTest, AddsOrSubtractsTheScaledEntry) {
    EdgeAngleTable const& table = edgeAngleTable();
    Extended const half = Extended::fromInteger(13) / Extended::fromInteger(2);
    EXPECT_EQ(edgeCoordinate(half, table, 0, false), 6);
    EXPECT_EQ(edgeCoordinate(half, table, 0, true), 6);
    EXPECT_EQ(edgeCoordinate(half, table, 45, false), 11);  // 6.5 + 4.33
    EXPECT_EQ(edgeCoordinate(half, table, 45, true), 2);    // 6.5 - 4.33
    // Outside the table nothing is added.
    EXPECT_EQ(edgeCoordinate(half, table, -1, false), 6);
    EXPECT_EQ(edgeCoordinate(half, table, 46, true), 6);
}

TEST(WarpPointCellTest, WorkedExamplesWithNoWarpPointPlaced) {
    struct Case {
        std::int32_t bearing;
        Sector expected;
    };
    std::vector<Case> const cases{
        {44, {12, 0}},   // edge (11, 0): x odd, moved by +1
        {135, {10, 12}}, // edge (11, 12): x odd, moved by -1
        {220, {3, 12}},  // y is looked at and is even; the odd x stays
        {250, {0, 8}},   // edge (0, 9): y odd, moved by -1
        {0, {6, 0}},     {90, {12, 6}}, {180, {6, 12}}, {270, {0, 6}},
        {-90, {0, 6}},   // reduced to 270 before anything is decided
    };
    for (Case const& c : cases) {
        EXPECT_EQ(warpPointCell(c.bearing, {}), c.expected) << "bearing " << c.bearing;
    }
}

TEST(WarpPointCellTest, LaterBearingOnTheSameCellReversesTheNudge) {
    // The edge cell for 135 is (11, 12) and its normal nudge is -1, to x 10. A placed warp point
    // is matched against that unmoved cell, and its larger bearing, 200, turns the nudge into +1,
    // giving x 12.
    std::vector<PlacedWarpPoint> placed{{{11, 12}, 200}};
    EXPECT_EQ(warpPointCell(135, placed), (Sector{12, 12}));

    // Two such warp points still reverse it only once.
    placed.push_back({{11, 12}, 300});
    EXPECT_EQ(warpPointCell(135, placed), (Sector{12, 12}));

    // A smaller bearing, an equal one, or another cell leaves it alone.
    for (PlacedWarpPoint const other : {PlacedWarpPoint{{11, 12}, 100}, PlacedWarpPoint{{11, 12}, 135},
                                        PlacedWarpPoint{{10, 12}, 200}}) {
        std::vector<PlacedWarpPoint> const one{other};
        EXPECT_EQ(warpPointCell(135, one), (Sector{10, 12}));
    }
}

TEST(InwardEdgeCellTest, StepsInFromEachSide) {
    struct Case {
        std::int32_t bearing;
        std::int32_t steps;
        Sector expected;
    };
    // Steps lead down from the top, left from the right side, up from the bottom and right from
    // the left side. Bearing 45 is the exception: its edge cell (12, 2) is on the right side, yet
    // it steps down to (12, 3).
    std::vector<Case> const cases{
        {0, 2, {6, 2}},    {45, 1, {12, 3}},  // still counted from the top
        {90, 3, {9, 6}},   {135, 1, {10, 12}}, {180, 1, {6, 11}}, {270, 4, {4, 6}}, {226, 1, {1, 11}},
        {0, 0, {6, 0}},
        // Never off the grid: too many steps stop at the far side, and
        // negative ones at the near edge.
        {0, 20, {6, 12}},  {90, 40, {0, 6}},  {0, -5, {6, 0}},  {270, kMax, {12, 6}}, {180, kMax, {6, 0}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(inwardEdgeCell(c.bearing, c.steps), c.expected) << "bearing " << c.bearing << " steps " << c.steps;
    }
}

#if VASTREL_X87_ORACLE

TEST(GeometryOracleTest, EdgeCellsMatchLongDouble) {
    for (std::int32_t const n : {1, 2, 5, 12, 13, 14, 100, 1001, 65535, -13}) {
        for (std::int32_t a = -400; a <= 760; ++a) {
            // The oracle accepts bearings from 0 to 360, so reduceBearing, tested on its own
            // above, prepares them; edgeCell gets the raw value and has to reduce it itself.
            oracle::Cell const expected = oracle::edgeCell(reduceBearing(a), n);
            EdgeCell const cell = edgeCell(a, n);
            EXPECT_EQ(cell.x, expected.x) << "bearing " << a << " grid " << n;
            EXPECT_EQ(cell.y, expected.y) << "bearing " << a << " grid " << n;
        }
    }
}

TEST(GeometryOracleTest, WarpPointCellsMatchLongDouble) {
    for (std::int32_t a = 0; a < 360; ++a) {
        oracle::Cell cell = oracle::edgeCell(a, 13);
        // A reference into cell, so the shift below changes the cell that is compared. Bearing 220
        // selects y, since it lies past 215, although its cell is on the bottom side.
        std::int64_t& along = (a < 46 || a > 314 || (a >= 135 && a <= 215)) ? cell.x : cell.y;
        if (along % 2 != 0) {
            along += (a >= 135 && a <= 314) ? -1 : 1;
        }
        Sector const sector = warpPointCell(a, {});
        EXPECT_EQ(sector.x, cell.x) << "bearing " << a;
        EXPECT_EQ(sector.y, cell.y) << "bearing " << a;
    }
}

TEST(GeometryOracleTest, BearingsMatchLongDouble) {
    for (std::int32_t dy = -40; dy <= 40; ++dy) {
        for (std::int32_t dx = -40; dx <= 40; ++dx) {
            EXPECT_EQ(bearing({3, -7}, {3 + dx, -7 + dy}), oracle::bearing(3, -7, 3 + dx, -7 + dy))
                << dx << "," << dy;
        }
    }
    // 1000000 / 999999 lies just above 1 and takes the reciprocal branch of the arctangent, and
    // going from kMin to kMax gives a difference that needs more than 32 bits.
    for (auto const& [from, to] : std::vector<std::pair<Position, Position>>{
             {{0, 0}, {1, 3000}}, {{kMin, 0}, {kMax, 1}}, {{kMax, kMax}, {kMin, 5}}, {{0, 0}, {1000000, 999999}},
             {{0, 0}, {-577, 1000}}, {{-5, -5}, {kMax, kMin}}}) {
        EXPECT_EQ(bearing(from, to), oracle::bearing(from.x, from.y, to.x, to.y))
            << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }
}

#endif

}  // namespace
}  // namespace vastrel::game
