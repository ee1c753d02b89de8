/*
 * Pins down 64-bit arithmetic that stops at the ends of the range instead of wrapping, the
 * narrowing to 32 bits, and an addition with a cap of 2'000'000'000. The cases are tables of
 * literal results, so nothing is derived from the functions under test. The last test applies the
 * add, subtract and capped add to Resources, whose three amounts are each treated on their own.
 */
#include "game/numbers/saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace vastrel::game {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(SaturatingTest, HoldsAtTheEndsOfTheRangeAndIsPlainInside) {
    struct Case {
        std::int64_t a, b, sum, difference, product;
    };
    // kMin * -1 and 0 - kMin would both be 2^63, one above kMax, so they stop at kMax.
    // 3'037'000'500 squared is 9'223'372'037'000'250'000, just past the range, so its negative
    // stops at kMin.
    for (Case const& c : {
             Case{2, 3, 5, -1, 6},
             Case{-7, 4, -3, -11, -28},
             Case{kMax, 1, kMax, kMax - 1, kMax},
             Case{kMin, -1, kMin, kMin + 1, kMax},
             Case{kMax, kMax, kMax, 0, kMax},
             Case{kMin, kMax, -1, kMin, kMin},
             Case{0, kMin, kMin, kMax, 0},
             Case{-3'037'000'500, 3'037'000'500, 0, -6'074'001'000, kMin},
         }) {
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(saturatingSubtract(c.a, c.b), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ(saturatingMultiply(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
}

TEST(SaturatingTest, ClampTo32KeepsFittingValues) {
    EXPECT_EQ(clampTo32(-5), -5);
    EXPECT_EQ(clampTo32(2'147'483'647), 2'147'483'647);
    EXPECT_EQ(clampTo32(2'147'483'648), 2'147'483'647);
    EXPECT_EQ(clampTo32(kMin), std::numeric_limits<std::int32_t>::min());
}

TEST(SaturatingTest, CappedAddNeverLiftsPastTheCapNorCutsAboveIt) {
    struct Case {
        std::int64_t old, addition, expected;
    };
    for (Case const& c : {
             Case{1'999'999'000, 5'000, 2'000'000'000},  // stops at the cap
             Case{2'100'000'000, 5'000, 2'100'000'000},  // above the cap: kept, not cut
             Case{2'100'000'000, -200'000'000, 1'900'000'000},
             Case{100, 50, 150},
             Case{100, -150, -50},
             Case{kMax, kMax, kMax},
             Case{-10, kMin, kMin},
         }) {
        EXPECT_EQ(cappedAdd(c.old, c.addition), c.expected) << c.old << " + " << c.addition;
    }
}

TEST(SaturatingTest, ResourcesWorkAmountByAmount) {
    Resources const a{kMax, 10, 1'999'999'999};
    Resources const b{1, -20, 5};
    EXPECT_EQ(saturatingAdd(a, b), (Resources{kMax, -10, 2'000'000'004}));
    // 1 - kMax is kMin + 2, which still fits, so this amount is exact.
    EXPECT_EQ(saturatingSubtract(b, a), (Resources{kMin + 2, -30, -1'999'999'994}));
    EXPECT_EQ(cappedAdd(a, b), (Resources{kMax, -10, 2'000'000'000}));
}

}  // namespace
}  // namespace vastrel::game
