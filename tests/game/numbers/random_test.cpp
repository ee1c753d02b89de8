// The expected numbers come from tools/gen_random_reference.py, which computes
// them apart from the engine; they are frozen here because saved games and
// replays depend on every bit of them.

#include "game/numbers/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace vastrel::game {
namespace {

// Takes the state by value, so the caller's state is untouched, and returns the copy after the
// given number of raw draws. Comparing it with a state used through below(), uniform() or
// percentRoll() shows how many outputs of next() those calls spent.
RandomState advanced(RandomState state, int draws) {
    for (int i = 0; i < draws; ++i) {
        state.next();
    }
    return state;
}

TEST(RandomState, UnseededStateHasItsFixedWordsAndSequence) {
    RandomState state;
    // The words are read before any draw, since next() changes them. s1 and s2 are checked only
    // through the eight outputs below.
    EXPECT_EQ(state.s0, 0xfbfd33b4b6e4d3f7ULL);
    EXPECT_EQ(state.s3, 0xac591be38eacdfe9ULL);
    std::array<std::uint64_t, 8> const expected = {
        0x5530c1deb89725efULL, 0xa9faa1c0e3770917ULL, 0xeba5395d5d10a6f0ULL, 0x33a8dbb7a385d6cbULL,
        0xef3b4c17646a9954ULL, 0x338137c3981f661dULL, 0xbe5eb01e9c6a22b7ULL, 0xf4ce70d2a8000053ULL,
    };
    for (std::uint64_t const value : expected) {
        EXPECT_EQ(state.next(), value);
    }
}

struct SeedCase {
    std::uint64_t seed;
    std::array<std::uint64_t, 4> words;
    std::array<std::uint64_t, 4> outputs;
};

TEST(RandomState, SeedingTakesTheFirstFourSplitMixOutputs) {
    std::array<SeedCase, 3> const cases = {{
        {0,
         {0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL, 0x06c45d188009454fULL, 0xf88bb8a8724c81ecULL},
         {0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL, 0x6aa594f1262d2d2cULL}},
        {1,
         {0x910a2dec89025cc1ULL, 0xbeeb8da1658eec67ULL, 0xf893a2eefb32555eULL, 0x71c18690ee42c90bULL},
         {0xb3f2af6d0fc710c5ULL, 0x853b559647364ceaULL, 0x92f89756082a4514ULL, 0x642e1c7bc266a3a7ULL}},
        {0x0123456789abcdefULL,
         {0x157a3807a48faa9dULL, 0xd573529b34a1d093ULL, 0x2f90b72e996dccbeULL, 0xa2d419334c4667ecULL},
         {0xa2c2a42038d4ec3dULL, 0x05fc25d0738e7b0fULL, 0x625e7bff938e701eULL, 0x1ba4ddc6fe2b5726ULL}},
    }};
    for (SeedCase const& c : cases) {
        SCOPED_TRACE(c.seed);
        RandomState state = RandomState::fromSeed(c.seed);
        EXPECT_EQ((std::array{state.s0, state.s1, state.s2, state.s3}), c.words);
        for (std::uint64_t const value : c.outputs) {
            EXPECT_EQ(state.next(), value);
        }
    }
}

TEST(RandomState, SplitMixStepsAndMixesAsPublished) {
    std::uint64_t state = 0;
    // One step adds the increment to the state and mixes the sum: from 0 the state becomes the
    // increment itself, and mixing twice the increment gives the second word of seed 0 above.
    EXPECT_EQ(splitMix64Next(state), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(state, kSplitMix64Increment);
    EXPECT_EQ(splitMix64Mix(kSplitMix64Increment * 2), 0x6e789e6aa1b965f4ULL);
}

TEST(RandomState, BelowRejectsAndDrawsNothingBelowTwo) {
    RandomState state;
    EXPECT_EQ(state.below(6), 1U);
    EXPECT_EQ(state.below(100), 95U);
    // A bound of 1 or 0 leaves 0 as the answer, given without a draw, so the state must equal this
    // copy afterwards.
    RandomState const beforeTrivial = state;
    EXPECT_EQ(state.below(1), 0U);
    EXPECT_EQ(state.below(0), 0U);
    EXPECT_EQ(state, beforeTrivial);
    EXPECT_EQ(state.below((std::uint64_t{1} << 63) + 1), 7756669006371661551ULL);
    EXPECT_EQ(state.below(3), 2U);
    EXPECT_EQ(state.below(std::numeric_limits<std::uint64_t>::max()), 17238455662043371860ULL);
    // The five bounds above 1 cost one draw each and the two trivial ones none; a rejected draw
    // would make the count larger.
    EXPECT_EQ(state, advanced(RandomState{}, 5));
}

TEST(RandomState, BelowDrawsAgainUnderTheThreshold) {
    // The first output of this state lies below 2^64 mod (2^63 + 1).
    RandomState state = RandomState::fromSeed(2);
    // 2^64 mod (2^63 + 1) is 2^63 - 1, so almost half of all outputs are rejected for this bound.
    EXPECT_EQ(state.below((std::uint64_t{1} << 63) + 1), 4160059705436001673ULL);
    // Two draws: the first was rejected, the second gave the result.
    EXPECT_EQ(state, advanced(RandomState::fromSeed(2), 2));
}

TEST(RandomState, UniformAndPercentRoll) {
    RandomState state = RandomState::fromSeed(42);
    std::array<std::int32_t, 5> const dice = {1, 1, 6, 6, 5};
    for (std::int32_t const value : dice) {
        EXPECT_EQ(state.uniform(1, 6), value);
    }
    EXPECT_EQ(state.uniform(-10, 10), 5);
    EXPECT_EQ(state.uniform(-10, 10), 6);
    EXPECT_EQ(state.uniform(-10, 10), -10);
    // When the high end is not above the low end, the low end comes back and nothing is drawn,
    // even for 7 to 3.
    RandomState const beforeEmpty = state;
    EXPECT_EQ(state.uniform(5, 5), 5);
    EXPECT_EQ(state.uniform(7, 3), 7);
    EXPECT_EQ(state, beforeEmpty);
    EXPECT_EQ(state.percentRoll(), 58);
    EXPECT_EQ(state.percentRoll(), 85);
    EXPECT_EQ(state.percentRoll(), 49);
    // Five dice, three wider rolls and three percent rolls make 11 draws.
    EXPECT_EQ(state, advanced(RandomState::fromSeed(42), 11));
}

TEST(RandomState, UniformOverSixtyFourBits) {
    RandomState state = RandomState::fromSeed(7);
    std::int64_t const lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t const highest = std::numeric_limits<std::int64_t>::max();
    // The whole range holds 2^64 values, one more than 64 unsigned bits can count, so its size
    // wraps to 0 and cannot serve as an ordinary bound for below().
    EXPECT_EQ(state.uniform(lowest, highest), 3699983033973700186LL);
    EXPECT_EQ(state.uniform(lowest, highest), -4081319446519993134LL);
    EXPECT_EQ(state.uniform(-(std::int64_t{1} << 40), std::int64_t{1} << 40), 316028289197LL);
    EXPECT_EQ(state, advanced(RandomState::fromSeed(7), 3));
}

TEST(RandomState, CopiesDrawIndependently) {
    RandomState original = RandomState::fromSeed(9);
    RandomState copy = original;
    std::uint64_t const first = copy.next();
    // The draw changed the copy alone; the original still yields the same first number.
    EXPECT_NE(original, copy);
    EXPECT_EQ(original.next(), first);
}

}  // namespace
}  // namespace vastrel::game
