/*
 * Checks atanSeries, arctangent and the edge angle table against fixed values and, where long
 * double is the x87 format, against the same formulas in geometry_oracle.h. The fixed tests run on
 * every host and pin exact results wherever the formula gives one. The oracle tests convert each
 * Extended to long double and demand equality, so a single differing rounding step in the series
 * or a wrong choice of branch fails them.
 */
#include "game/numbers/arctangent.h"

#include "geometry_oracle.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game {
namespace {

namespace oracle = testing::oracle;

Extended ratio(std::int64_t numerator, std::int64_t denominator) {
    return Extended::fromInteger(numerator) / Extended::fromInteger(denominator);
}

TEST(ArctangentTest, ZeroGivesZero) {
    EXPECT_EQ(atanSeries(Extended{}), Extended{});
    EXPECT_EQ(arctangent(Extended{}), Extended{});
}

TEST(ArctangentTest, OneIsExactlyAQuarterTurn) {
    // 1 is above 0.4, so it takes the π/4 branch with a series of zero.
    EXPECT_EQ(arctangent(Extended::fromInteger(1)), kQuarterPi);
}

TEST(ArctangentTest, OddFunctionOnTheSeriesBranch) {
    // Both 1/3 and -1/3 satisfy x * 5 <= 2, so each goes through the series, and rounding to
    // nearest treats both signs alike; the results must match exactly.
    Extended const x = ratio(1, 3);
    EXPECT_EQ(arctangent(-x), -arctangent(x));
}

TEST(ArctangentTest, HugeArgumentsApproachAHalfTurnFromBelow) {
    Extended const result = arctangent(Extended::largest(false));
    EXPECT_LE(result, kHalfPi);
    EXPECT_NEAR(Extended::toDouble(result), 1.5707963267948966, 1e-15);
}

TEST(ArctangentTest, PiConstantsAreTheX87Pi) {
    EXPECT_NEAR(Extended::toDouble(kPi), 3.141592653589793, 1e-15);
    EXPECT_EQ(kPi / Extended::fromInteger(2), kHalfPi);
    EXPECT_EQ(kPi / Extended::fromInteger(4), kQuarterPi);
}

TEST(EdgeAngleTableTest, HoldsArctangentsOfRadianDegrees) {
    EdgeAngleTable const& table = edgeAngleTable();
    EXPECT_EQ(table[0], Extended{});
    // Entry 45 is the arctangent of π/4, not the tangent of 45 degrees.
    EXPECT_NEAR(Extended::toDouble(table[45]), 0.66577375002835, 1e-12);
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_LT(table[i - 1], table[i]) << "entry " << i;
    }
    EXPECT_EQ(&edgeAngleTable(), &table);
}

#if VASTREL_X87_ORACLE

TEST(ArctangentOracleTest, TableMatchesLongDoubleBitForBit) {
    EdgeAngleTable const& table = edgeAngleTable();
    for (int i = 0; i < kEdgeAngleCount; ++i) {
        EXPECT_EQ(oracle::toReal(table[static_cast<std::size_t>(i)]), oracle::tableEntry(i)) << "entry " << i;
    }
}

TEST(ArctangentOracleTest, EveryBranchMatchesLongDouble) {
    // Steps of 1/64 from -3 to 6 cross the series, π/4 and π/2 branches and
    // their boundaries at 0.4 and 1; the fractions below hit them off-grid.
    std::vector<Extended> arguments;
    for (std::int64_t k = -192; k <= 384; ++k) {
        arguments.push_back(ratio(k, 64));
    }
    // 2/5 probes the boundary itself: its quotient rounds to slightly above 0.4, yet five times it
    // rounds back to exactly 2, which still selects the series.
    for (auto const& [n, d] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {2, 5}, {2, 5 + 1}, {400001, 1000000}, {999999, 1000000}, {1000001, 1000000}, {1, 200},
             {200, 1}, {123456789, 7}, {-5, 11}, {1, 3}, {22, 7}}) {
        arguments.push_back(ratio(n, d));
    }
    for (Extended const x : arguments) {
        oracle::Real const input = oracle::toReal(x);
        EXPECT_EQ(oracle::toReal(arctangent(x)), oracle::arctangent(input)) << static_cast<double>(input);
        // The series is also run far outside its useful range, such as at 6, where the sum is no
        // arctangent but its roundings must still agree.
        EXPECT_EQ(oracle::toReal(atanSeries(x)), oracle::series(input)) << static_cast<double>(input);
    }
}

#endif

}  // namespace
}  // namespace vastrel::game
