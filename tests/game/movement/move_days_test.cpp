/*
 * Checks on which days of a turn a mover steps, how many moves that makes, and two small helpers
 * for headings and for sorting locations. In simultaneous play a fraction is gathered day by day
 * and rounded to a double each time, so the sum can fall just short of one and a step comes late
 * or is lost. The tests build up in that order: the rounding, then the step test and the
 * subtraction, then the day lists they lead to. Turn-based play uses a whole-number sum, which
 * loses nothing.
 */
#include "game/movement/move_days.h"
#include "game/movement/movement_queries.h"
#include "game/numbers/extended.h"
#include "game/numbers/random.h"

#include "movement_fixture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace vastrel::game::movementtest {
namespace {

using movement::moveDays;

// Both ends are included: range(2, 30, 2) gives 2, 4 and so on to 30, fifteen days. The step must
// be positive or the loop does not end.
std::vector<std::int32_t> range(std::int32_t first, std::int32_t last, std::int32_t step = 1) {
    std::vector<std::int32_t> days;
    for (std::int32_t day = first; day <= last; day += step) days.push_back(day);
    return days;
}

TEST(RoundToDouble, KeepsFiftyThreeBitsTiesToEven) {
    // 1 + 2^-53 is a tie between 1 and the next double: even wins (1).
    Extended const one = Extended::fromInteger(1);
    // The value is the significand times two to the exponent: 2^63 * 2^-116 = 2^-53. The 64-bit
    // significand still holds 1 + 2^-53 exactly, so the tie reaches roundToDouble intact.
    Extended const tie = one + Extended{false, -116, std::uint64_t{1} << 63};  // 2^-53
    EXPECT_EQ(roundToDouble(tie), one);
    // 1 + 0.75 of a double's last place at 1 rounds up to the next double.
    Extended const above = one + Extended{false, -116, std::uint64_t{3} << 62};
    // Here 3 * 2^62 * 2^-116 is 0.75 * 2^-52, more than half of the last place, so it goes up by
    // one whole place.
    EXPECT_EQ(Extended::toDouble(roundToDouble(above)), 1.0 + 0x1p-52);
    // Exactly what a double holds is unchanged.
    Extended const third = Extended::fromDouble(1.0 / 3.0);
    EXPECT_EQ(roundToDouble(third), third);
    // Zero has no leading bit to round from and must come back unchanged.
    EXPECT_EQ(roundToDouble(Extended{}), Extended{});
}

// The step test and the step taken work on the accumulator's fields in
// place; they must answer what the Extended comparison and subtraction do,
// for the accumulators a run makes and for any other value.
TEST(DayAccumulator, StepTestAndStepAreTheExtendedOnes) {
    Extended const one = Extended::fromInteger(1);
    auto check = [&](Extended const& value) {
        EXPECT_EQ(movement::canStep(value), value >= one)
            << value.negative << ' ' << value.exponent << ' ' << value.significand;
        // The subtraction is compared even where no step is due, so results below zero are covered
        // too.
        EXPECT_EQ(movement::takeStepFrom(value), roundToDouble(value - one))
            << value.negative << ' ' << value.exponent << ' ' << value.significand;
    };
    // The edge with exponent -64 is 1 - 2^-64: it must not count as a step, although rounding it
    // to a double would give 1. The last two lie at 2^63 - 0.5 and 2^63, where subtracting one is
    // lost in the rounding.
    for (Extended const& edge : {Extended{}, one, -one, Extended::fromInteger(2), Extended::largest(false),
                                 Extended::largest(true), Extended{false, -64, ~std::uint64_t{0}},
                                 Extended{false, -1, ~std::uint64_t{0}}, Extended{false, 0, std::uint64_t{1} << 63}}) {
        check(edge);
    }
    std::int32_t steps = 0;
    for (std::uint64_t const seed : {1U, 2U, 3U}) {
        Random random = Random::fromSeed(seed);
        for (int i = 0; i < 20'000; ++i) {
            // The top bit is forced on to keep the significand normalized. Exponents run from -70
            // to 9 and one has exponent -63, so values fall on both sides of the threshold; about
            // one in eight is negative.
            Extended value{(random.next() & 7U) == 0, static_cast<std::int32_t>(random.below(80)) - 70,
                           random.next() | (std::uint64_t{1} << 63)};
            // Half the values are rounded as in a run, the others keep all 64 bits.
            if ((i & 1) == 0) value = roundToDouble(value);
            check(value);
            steps += movement::canStep(value) ? 1 : 0;
        }
        // What the day loop keeps: each day's gain, a step whenever one is due.
        movement::DayAccumulator accumulator;
        for (int day = 0; day < 5'000; ++day) {
            // Gains of 0 to 69 against one step a day let the accumulator grow well past 2, which
            // the fixed edges do not cover.
            accumulator = movement::addDay(accumulator, static_cast<std::int32_t>(random.below(70)));
            check(accumulator);
            if (movement::canStep(accumulator)) accumulator = movement::takeStepFrom(accumulator);
        }
    }
    EXPECT_GT(steps, 10'000);
}

struct DaysCase {
    std::int32_t movement;
    std::vector<std::int32_t> days;
};

// With 2 points a day adds a fifteenth: fifteen rounded additions stay just under one, so the step
// falls on day 16 and the second no longer fits. With 15 points the halves are exact and no day is
// lost. From 30 points up there is one step a day, so 60 gives no more than 30.
TEST(MoveDays, DoublePrecisionAccumulatorDecidesTheLastStep) {
    std::vector<DaysCase> const cases = {
        {0, {}},
        {1, {}},
        {2, {16}},
        {3, {11, 21}},
        {15, range(2, 30, 2)},
        {30, range(1, 30)},
        {31, range(1, 30)},
        {60, range(1, 30)},
    };
    for (DaysCase const& c : cases) {
        EXPECT_EQ(moveDays(c.movement, true), c.days) << c.movement;
    }
    // Nine points yield eight steps here and nine with the whole-number sum below.
    EXPECT_EQ(moveDays(9, true).size(), 8U);
    EXPECT_EQ(moveDays(16, true).size(), 15U);
    EXPECT_EQ(moveDays(16, true).front(), 2);
}

TEST(MoveDays, WholeNumberSumStepsEachTimeItReachesThirty) {
    EXPECT_EQ(moveDays(1, false), (std::vector<std::int32_t>{30}));
    EXPECT_EQ(moveDays(2, false), (std::vector<std::int32_t>{15, 30}));
    EXPECT_EQ(moveDays(9, false).size(), 9U);
    EXPECT_EQ(moveDays(60, false), range(1, 30));
}

// The simultaneous count is the length of the day list, so 3 points give 2 moves and 500 give 30.
// Turn-based play returns the points themselves.
TEST(MovesPerTurn, FollowsTheTurnStyle) {
    GameState state;
    state.options.simultaneous = true;
    EXPECT_EQ(movement::movesPerTurn(state, 0), 0);
    EXPECT_EQ(movement::movesPerTurn(state, -3), 0);
    EXPECT_EQ(movement::movesPerTurn(state, 1), 0);
    EXPECT_EQ(movement::movesPerTurn(state, 3), 2);
    EXPECT_EQ(movement::movesPerTurn(state, 9), 8);
    EXPECT_EQ(movement::movesPerTurn(state, 16), 15);
    EXPECT_EQ(movement::movesPerTurn(state, 31), 30);
    EXPECT_EQ(movement::movesPerTurn(state, 500), 30);
    state.options.simultaneous = false;
    EXPECT_EQ(movement::movesPerTurn(state, 9), 9);
}

// Rows grow southward, so (6, 2) lies north of (6, 6). Targets off the eight lines take the
// nearest one: (12, 5) is six east and one north and counts as east, while (8, 5), two east and
// one north, counts as northeast. The same sector gives 0.
TEST(HeadingBetween, EightDirectionsClockwiseFromNorth) {
    struct Case {
        Sector to;
        std::int32_t heading;
    };
    Sector const from{6, 6};
    std::vector<Case> const cases = {
        {{6, 6}, 0}, {{6, 2}, 0}, {{9, 3}, 1}, {{10, 6}, 2}, {{8, 8}, 3},  {{6, 12}, 4},
        {{4, 8}, 5}, {{0, 6}, 6}, {{3, 3}, 7}, {{12, 5}, 2}, {{7, 12}, 4}, {{8, 5}, 1},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(movement::headingBetween(from, c.to), c.heading) << int(c.to.x) << "," << int(c.to.y);
    }
}

// The system outranks the sector, and a place in no system sorts after those in real ones.
TEST(LocationOrder, SystemThenXThenY) {
    movement::LocationLess const less;
    Location const a{SystemId{0}, Sector{5, 9}};
    Location const b{SystemId{0}, Sector{6, 0}};
    Location const c{SystemId{1}, Sector{0, 0}};
    Location const none{SystemId::none(), Sector{0, 0}};
    EXPECT_TRUE(less(a, b));
    EXPECT_TRUE(less(b, c));
    EXPECT_TRUE(less(c, none));
    EXPECT_FALSE(less(b, a));
    EXPECT_TRUE(less(Location{SystemId{0}, Sector{5, 1}}, a));
}

}  // namespace
}  // namespace vastrel::game::movementtest
