/*
 * Pins down Extended, whose value is its signed significand times 2^exponent, together with
 * percentOf, percentOfRounded and hundredthsToDouble. Hand-worked tables come first and give the
 * exact result expected at rounding ties and at the ends of the range. A replay of stored vectors
 * follows, and last, on hosts with an x87, random operands run through both Extended and long
 * double. The vector and long double readers turn the x87 layout into Extended's fields by the
 * same exponent shift.
 */
#include "game/numbers/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

namespace vastrel::game {

// Readable failures: sign, exponent and significand in hex.
void PrintTo(const Extended& x, std::ostream* out) {
    // GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in Extended's own
    // namespace, outside the unnamed one. The longest text is 40 characters plus the terminator.
    char text[64];
    std::snprintf(text, sizeof text, "(%s, %" PRId32 ", 0x%016" PRIX64 ")", x.negative ? "true" : "false", x.exponent,
                  x.significand);
    *out << text;
}

namespace {

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t top = 0x8000000000000000u;
constexpr std::uint64_t allOnes = ~std::uint64_t{0};

// Passes the fields on as given, without normalising, so callers must supply a significand with
// bit 63 set, or all zeros for zero.
Extended ext(bool negative, std::int32_t exponent, std::uint64_t significand) {
    return {negative, exponent, significand};
}

Extended whole(std::int64_t n) { return Extended::fromInteger(n); }

const Extended zero{};
const Extended one = ext(false, -63, top);
const Extended half = ext(false, -64, top);
const Extended largest = ext(false, Extended::maxExponent, allOnes);
const Extended smallest = ext(false, Extended::minExponent, top);

std::uint64_t bitsOf(double d) { return std::bit_cast<std::uint64_t>(d); }

// ---- representation and conversions from whole numbers ----------------------

TEST(ExtendedFromInteger, GivesTheExactNormalisedValue) {
    struct Case {
        std::int64_t value;
        Extended expected;
    };
    // The expected significand is the magnitude shifted left until bit 63 is set, with the
    // exponent lowered by the same count. For 100 that is 57 places: 0x64 becomes 0xC8 followed by
    // zeros. int64Min has magnitude 2^63, which already fills bit 63 but has no positive
    // std::int64_t, so negating it before widening would overflow.
    const Case cases[] = {
        {0, ext(false, 0, 0)},
        {1, ext(false, -63, top)},
        {100, ext(false, -57, 0xC800000000000000u)},
        {-1, ext(true, -63, top)},
        {3, ext(false, -62, 0xC000000000000000u)},
        {int64Max, ext(false, -1, allOnes - 1)},
        {int64Min, ext(true, 0, top)},
        {int64Min + 1, ext(true, -1, allOnes - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Extended::fromInteger(c.value), c.expected);
    }
}

TEST(ExtendedFromInteger, RoundTripsThroughTruncateAndRound) {
    const std::int64_t values[] = {0, 1, -1, 7, -123456789, int64Max, int64Min, int64Min + 1, 1LL << 62};
    for (std::int64_t v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Extended::truncate(whole(v)), v);
        EXPECT_EQ(Extended::roundHalfEven(whole(v)), v);
    }
}

// ---- the arithmetic examples ---------------------------------------------------

TEST(ExtendedDivision, RoundsTheQuotientToNearest) {
    // 2^65 / 3 is 0xAAAAAAAAAAAAAAAA and two thirds, so the last digit rounds up to B. The next
    // line works alike: 2^67 / 10 ends in .8 and the last C becomes D. The sign plays no part in
    // the rounding.
    EXPECT_EQ(whole(1) / whole(3), ext(false, -65, 0xAAAAAAAAAAAAAAABu));
    EXPECT_EQ(whole(10) / whole(100), ext(false, -67, 0xCCCCCCCCCCCCCCCDu));
    EXPECT_EQ(whole(-1) / whole(3), ext(true, -65, 0xAAAAAAAAAAAAAAABu));
    EXPECT_EQ(whole(2) / whole(-3), ext(true, -64, 0xAAAAAAAAAAAAAAABu));
    EXPECT_EQ(whole(6) / whole(3), whole(2));
}

TEST(ExtendedDivision, ByZeroOrOfZeroGivesZero) {
    EXPECT_EQ(whole(2) / zero, zero);
    EXPECT_EQ(whole(-2) / zero, zero);
    EXPECT_EQ(zero / whole(2), zero);
    EXPECT_EQ(zero / whole(-2), zero);
}

TEST(ExtendedAddition, ZeroOperandsAndCancellation) {
    Extended sum = whole(5) + whole(-5);
    EXPECT_EQ(sum, zero);
    // The sign is tested on its own, so a zero marked negative fails whether or not operator==
    // looks at the flag.
    EXPECT_FALSE(sum.negative);
    EXPECT_EQ(zero + whole(-3), whole(-3));
    EXPECT_EQ(whole(-3) + zero, whole(-3));
    EXPECT_EQ(whole(5) - whole(5), zero);
    EXPECT_EQ(whole(2) - whole(5), whole(-3));
    EXPECT_EQ(whole(int64Max) + whole(1), ext(false, 0, top));
}

TEST(ExtendedAddition, RoundsTiesToEven) {
    const Extended quarterUlp = ext(false, -63 - 65, top);  // 2^-65
    const Extended halfUlp = ext(false, -63 - 64, top);     // 2^-64, half a unit of 1's last place
    const Extended oneAndUlp = ext(false, -63, top | 1);
    struct Case {
        const char* name;
        Extended a, b, expected;
    };
    // A tie goes to the even significand: 1 + 2^-64 lies midway between top and top | 1 and falls
    // back to top, while top | 1 plus the same half unit climbs to top | 2. In the carry case the
    // significand is all ones, which is odd, so the tie rounds up to 2^64 and must be renormalised
    // to top with the exponent raised from -63 to -62.
    const Case cases[] = {
        {"tie to even stays down", one, halfUlp, one},
        {"tie to even goes up", oneAndUlp, halfUlp, ext(false, -63, top | 2)},
        {"above the tie rounds up", one, ext(false, -63 - 64, top | 1), oneAndUlp},
        {"below the tie rounds down", one, quarterUlp, one},
        {"far below: no change", one, ext(false, -63 - 500, allOnes), one},
        {"far below, subtracted: no change", one, ext(true, -63 - 500, allOnes), one},
        // Below 1 the last place is worth 2^-64: 1 - 2^-65 is a tie between
        // 1 - 2^-64 (odd) and 1, and 1 - 3 * 2^-66 lies nearer the former.
        {"tie below a power of two", one, -quarterUlp, one},
        {"below a power of two", one, ext(true, -128, 0xC000000000000000u), ext(false, -64, allOnes)},
        // The bits lost off the bottom of the window still pull the result
        // below the tie.
        {"just below a tie below a power of two", one, ext(true, -128, top | 1), ext(false, -64, allOnes)},
        {"carry out of the significand", ext(false, -63, allOnes), halfUlp, ext(false, -62, top)},
        {"carry with odd sum", ext(false, -63, allOnes), ext(false, -63, allOnes), ext(false, -62, allOnes)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a + c.b, c.expected);
        EXPECT_EQ(c.b + c.a, c.expected);
    }
}

TEST(ExtendedMultiplication, RoundsTiesToEven) {
    const Extended threeHalves = ext(false, -63, 0xC000000000000000u);
    // (2^63 + 1) * 1.5 = 3 * 2^62 + 1.5: exactly half-way, the candidate is odd.
    EXPECT_EQ(ext(false, -63, top | 1) * threeHalves, ext(false, -63, 0xC000000000000002u));
    // (2^63 + 3) * 1.5 = 3 * 2^62 + 4.5: half-way with an even candidate.
    EXPECT_EQ(ext(false, -63, top | 3) * threeHalves, ext(false, -63, 0xC000000000000004u));
    EXPECT_EQ(whole(-4) * whole(25), whole(-100));
    EXPECT_EQ(whole(-4) * whole(-25), whole(100));
    EXPECT_EQ(zero * largest, zero);
}

TEST(ExtendedNegation, FlipsTheSignButKeepsZero) {
    EXPECT_EQ(-whole(3), whole(-3));
    EXPECT_EQ(-whole(-3), whole(3));
    EXPECT_EQ(-zero, zero);
    EXPECT_FALSE((-zero).negative);
}

// ---- range ---------------------------------------------------------------------

TEST(ExtendedRange, ClampsAtBothEnds) {
    EXPECT_EQ(largest * whole(2), largest);
    EXPECT_EQ(-largest * whole(2), -largest);
    EXPECT_EQ(largest + largest, largest);
    EXPECT_EQ(largest / half, largest);
    EXPECT_EQ(smallest * one, smallest);
    // There are no subnormals: half of the smallest value becomes zero outright, and that zero is
    // unsigned even when the operand was negative.
    EXPECT_EQ(smallest * half, zero);
    EXPECT_FALSE((-smallest * half).negative);
    EXPECT_EQ(smallest / whole(2), zero);
    EXPECT_EQ(smallest + -smallest, zero);
    // (2^64 - 1) * (1 - 2^-64) is 2^64 - 2 plus a sliver, so it rounds to allOnes - 1 at the
    // smallest exponent. Halving the second factor, as the next check does, leaves the product
    // just short of 2^63 units at that exponent; normalising it would need one exponent lower, so
    // it becomes zero.
    EXPECT_EQ(ext(false, Extended::minExponent, allOnes) * ext(false, -64, allOnes),
              ext(false, Extended::minExponent, allOnes - 1));
    EXPECT_EQ(ext(false, Extended::minExponent, allOnes) * ext(false, -65, allOnes), zero);
    // The range is checked after rounding: 2^-16382 * (1 - 2^-126) rounds up
    // to the smallest normal value and is kept.
    EXPECT_EQ(ext(false, Extended::minExponent, top | 1) * ext(false, -64, allOnes - 1), smallest);
    // Rounding up past the largest magnitude saturates rather than wrapping.
    EXPECT_EQ(largest + ext(false, Extended::maxExponent - 64, top), largest);
}

// ---- whole numbers back ------------------------------------------------------------

TEST(ExtendedToInteger, TruncatesAndRoundsHalfToEven) {
    struct Case {
        const char* name;
        Extended x;
        std::int64_t truncated;
        std::int64_t rounded;
    };
    // truncate drops the fraction towards zero, so -3.5 gives -3, while roundHalfEven picks the
    // even neighbour, -4. Near the ends the two signs differ: 2^63 - 1/2 rounds to 2^63, which has
    // no std::int64_t and clamps to int64Max, but -(2^63 - 1/2) rounds to -2^63, which fits
    // exactly. Larger magnitudes clamp to the end of their own sign.
    const Case cases[] = {
        {"zero", zero, 0, 0},
        {"one half", half, 0, 0},
        {"minus one half", -half, 0, 0},
        {"just above one half", ext(false, -64, top | 1), 0, 1},
        {"just below one half", ext(false, -65, allOnes), 0, 0},
        {"one and a half", ext(false, -63, 0xC000000000000000u), 1, 2},
        {"two and a half", ext(false, -62, 0xA000000000000000u), 2, 2},
        {"minus two and a half", ext(true, -62, 0xA000000000000000u), -2, -2},
        {"minus three and a half", ext(true, -62, 0xE000000000000000u), -3, -4},
        {"tiny", smallest, 0, 0},
        {"2^63 - 1/2 rounds to 2^63", ext(false, -1, allOnes), int64Max, int64Max},
        {"-(2^63 - 1/2) rounds to -2^63", ext(true, -1, allOnes), int64Min + 1, int64Min},
        {"2^63 - 1", ext(false, -1, allOnes - 1), int64Max, int64Max},
        {"2^63", ext(false, 0, top), int64Max, int64Max},
        {"-2^63", ext(true, 0, top), int64Min, int64Min},
        {"-(2^63 + 1)", ext(true, 0, top | 1), int64Min, int64Min},
        {"largest", largest, int64Max, int64Max},
        {"-largest", -largest, int64Min, int64Min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Extended::truncate(c.x), c.truncated);
        EXPECT_EQ(Extended::roundHalfEven(c.x), c.rounded);
    }
}

// ---- percentages ---------------------------------------------------------------------

struct PercentCase {
    std::int64_t value;
    std::int64_t percent;
    std::int64_t expected;
};

TEST(PercentOf, TruncatesTheTwiceRoundedProduct) {
    // The quotient percent / 100 is rounded first and the product is rounded again. For 53%, 0.53
    // * 2^64 ends in .48, which is dropped; times 100 that loses 48 units of 2^-64. Just below 53
    // the spacing is 64 such units, so the product rounds to one step under 53 and truncates to
    // 52. Computing value * percent / 100 in integers would give 53 and break these cases.
    const PercentCase cases[] = {
        {100, 70, 70},
        {7, 50, 3},
        {-7, 50, -3},
        {123, 0, 0},
        {0, 55, 0},
        // 53/100 and 105/100 round down to 64 bits, and the products round to
        // just below the whole number.
        {100, 53, 52},
        {100, 105, 104},
        {50, 106, 52},
        {150, 15, 22},
        {784, 140, 1097},
        {int64Max, 200, int64Max},
        {int64Min, 200, int64Min},
        {int64Min, -200, int64Max},
    };
    for (const PercentCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " x " << c.percent << "%");
        EXPECT_EQ(percentOf(c.value, c.percent), c.expected);
    }
}

TEST(PercentOfRounded, RoundsTheTwiceRoundedProductHalfToEven) {
    const PercentCase cases[] = {
        {7, 50, 4},
        {5, 50, 2},
        {1, 50, 0},
        {3, 50, 2},
        {-7, 50, -4},
        {3, -50, -2},
        // 25 x 1.18 does not reach 29.5 exactly.
        {25, 118, 29},
        {800, 98, 784},
        {int64Max, 200, int64Max},
        {int64Min, 200, int64Min},
    };
    for (const PercentCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " x " << c.percent << "%");
        EXPECT_EQ(percentOfRounded(c.value, c.percent), c.expected);
    }
}

// ---- doubles ---------------------------------------------------------------------------

TEST(HundredthsToDouble, GivesTheNearestDouble) {
    EXPECT_EQ(hundredthsToDouble(12345), 123.45);
    EXPECT_EQ(hundredthsToDouble(-5), -0.05);
    EXPECT_EQ(hundredthsToDouble(1), 0.01);
    EXPECT_EQ(hundredthsToDouble(100), 1.0);
    EXPECT_EQ(hundredthsToDouble(50), 0.5);
    // 0.0 == -0.0 holds, so the bits are compared to require positive zero.
    EXPECT_EQ(bitsOf(hundredthsToDouble(0)), bitsOf(0.0));
}

TEST(ExtendedDoubles, ConvertBothWays) {
    EXPECT_EQ(Extended::fromDouble(1.0), one);
    EXPECT_EQ(Extended::fromDouble(-0.5), -half);
    EXPECT_EQ(Extended::fromDouble(-0.0), zero);
    EXPECT_EQ(Extended::fromDouble(std::numeric_limits<double>::infinity()), zero);
    EXPECT_EQ(Extended::fromDouble(-std::numeric_limits<double>::infinity()), zero);
    EXPECT_EQ(Extended::fromDouble(std::numeric_limits<double>::quiet_NaN()), zero);
    EXPECT_EQ(Extended::fromDouble(std::numeric_limits<double>::denorm_min()), ext(false, -1074 - 63, top));
    // 0.3 is taken exactly: the double nearest to it, not the Extended one.
    EXPECT_EQ(Extended::fromDouble(0.3), ext(false, -65, 0x9999999999999800u));

    EXPECT_EQ(Extended::toDouble(zero), 0.0);
    EXPECT_EQ(Extended::toDouble(whole(-100)), -100.0);
    EXPECT_EQ(Extended::toDouble(largest), DBL_MAX);
    EXPECT_EQ(Extended::toDouble(-largest), -DBL_MAX);
    EXPECT_EQ(Extended::toDouble(smallest), 0.0);
    EXPECT_EQ(Extended::toDouble(ext(false, -1074 - 63, top)), std::numeric_limits<double>::denorm_min());
    // 2^-1075 is midway between 0 and the smallest subnormal double, and the tie goes to the even
    // side, 0. On the next line one more bit in the significand lifts the value over the tie.
    EXPECT_EQ(Extended::toDouble(ext(false, -1075 - 63, top)), 0.0);
    EXPECT_EQ(Extended::toDouble(ext(false, -1075 - 63, top | 1)), std::numeric_limits<double>::denorm_min());
    const double values[] = {0.3, 1.3, -123.456, DBL_MIN, DBL_MAX, 1e-310, -4.9e-324};
    for (double d : values) {
        SCOPED_TRACE(d);
        EXPECT_EQ(bitsOf(Extended::toDouble(Extended::fromDouble(d))), bitsOf(d));
    }
}

// ---- order -------------------------------------------------------------------------------

TEST(ExtendedOrder, ComparesValuesExactly) {
    // Ascending; each value is below every later one.
    const Extended ascending[] = {
        -largest, whole(-100), whole(-1), -half, -smallest, zero, smallest, half, one,
        ext(false, -63, top | 1), whole(2), whole(100), largest,
    };
    // The list is in order, so comparing the indices gives the expected answer for each pair,
    // including each value with itself. The negative entries catch a comparison of magnitudes that
    // forgets to reverse for negative values.
    for (std::size_t i = 0; i < std::size(ascending); ++i) {
        for (std::size_t j = 0; j < std::size(ascending); ++j) {
            SCOPED_TRACE(testing::Message() << i << " vs " << j);
            EXPECT_EQ(ascending[i] <=> ascending[j], i <=> j);
            EXPECT_EQ(ascending[i] == ascending[j], i == j);
        }
    }
}

// ---- golden vectors -------------------------------------------------------------------------

Extended fromPattern(const std::string& hex) {
    // x87 layout: sign and 15-bit biased exponent, then the significand.
    if (hex.size() != 20) {
        ADD_FAILURE() << "bad Extended pattern " << hex;
        return {};
    }
    auto head = static_cast<std::uint32_t>(std::stoul(hex.substr(0, 4), nullptr, 16));
    std::uint64_t significand = std::stoull(hex.substr(4), nullptr, 16);
    // Without this case an all-zero pattern would get exponent -16446 instead of the plain zero
    // that Extended{} gives.
    if (head == 0 && significand == 0) {
        return {};
    }
    // Taking off the bias of 16383 gives the power of two of bit 63; taking off another 63 makes
    // the significand count as a whole number. For 1 the head is 0x3FFF, and 16383 - 16383 - 63 is
    // -63, as in the constant one.
    return {(head & 0x8000) != 0, static_cast<std::int32_t>(head & 0x7FFF) - 16383 - 63, significand};
}

double doubleFromPattern(const std::string& hex) { return std::bit_cast<double>(std::stoull(hex, nullptr, 16)); }

TEST(ExtendedGoldenVectors, MatchTheFrozenOracle) {
    const std::string path = VASTREL_TEST_DATA "/extended/vectors.txt";
    std::ifstream file(path);
    ASSERT_TRUE(file) << "cannot open " << path;

    std::map<std::string, int> counts;
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "vectors.txt:" << lineNumber << ": " << line);
        std::istringstream in(line);
        std::string op, a, b, r;
        in >> op;
        ++counts[op];
        if (op == "add" || op == "sub" || op == "mul" || op == "div") {
            in >> a >> b >> r;
            Extended x = fromPattern(a), y = fromPattern(b), expected = fromPattern(r);
            Extended got = op == "add" ? x + y : op == "sub" ? x - y : op == "mul" ? x * y : x / y;
            EXPECT_EQ(got, expected);
        } else if (op == "neg") {
            in >> a >> r;
            EXPECT_EQ(-fromPattern(a), fromPattern(r));
        } else if (op == "cmp") {
            int expected = 0;
            in >> a >> b >> expected;
            // Comparing expected with 0 turns the stored integer into an ordering, so any negative
            // number stands for less and any positive one for greater.
            EXPECT_EQ(fromPattern(a) <=> fromPattern(b), expected <=> 0);
        } else if (op == "fromint") {
            std::int64_t n = 0;
            in >> n >> r;
            EXPECT_EQ(Extended::fromInteger(n), fromPattern(r));
        } else if (op == "trunc" || op == "round") {
            std::int64_t expected = 0;
            in >> a >> expected;
            Extended x = fromPattern(a);
            EXPECT_EQ(op == "trunc" ? Extended::truncate(x) : Extended::roundHalfEven(x), expected);
        } else if (op == "percent" || op == "percentr") {
            std::int64_t value = 0, percent = 0, expected = 0;
            in >> value >> percent >> expected;
            EXPECT_EQ(op == "percent" ? percentOf(value, percent) : percentOfRounded(value, percent), expected);
        } else if (op == "hundredths") {
            std::int64_t n = 0;
            in >> n >> r;
            EXPECT_EQ(bitsOf(hundredthsToDouble(n)), bitsOf(doubleFromPattern(r)));
        } else if (op == "todouble") {
            in >> a >> r;
            EXPECT_EQ(bitsOf(Extended::toDouble(fromPattern(a))), bitsOf(doubleFromPattern(r)));
        } else if (op == "fromdouble") {
            in >> a >> r;
            EXPECT_EQ(Extended::fromDouble(doubleFromPattern(a)), fromPattern(r));
        } else {
            ADD_FAILURE() << "unknown operation";
        }
        EXPECT_FALSE(in.fail()) << "malformed line";
    }
    // A truncated or emptied file must not pass quietly.
    for (const char* op : {"add", "sub", "mul", "div", "trunc", "round", "percent", "percentr"}) {
        // operator[] creates a zero count for an operation that did not appear, so a missing kind
        // fails as well as a rare one.
        EXPECT_GE(counts[op], 100) << op;
    }
    for (const char* op : {"neg", "cmp", "fromint", "hundredths", "todouble", "fromdouble"}) {
        EXPECT_GE(counts[op], 10) << op;
    }
}

// ---- live comparison with the x87 (extra check where the host has one) --------------------------

#if defined(__x86_64__) && LDBL_MANT_DIG == 64

Extended fromLongDouble(long double v) {
    // On x86-64 a long double occupies 16 bytes, but just the first 10 carry the value: 8 of
    // significand, then 2 of sign and exponent, both little-endian. The rest is padding and is
    // left unread.
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof v);
    std::uint64_t significand = 0;
    std::uint16_t head = 0;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&head, bytes + 8, 2);
    if (significand == 0) {
        return {};
    }
    return {(head & 0x8000) != 0, static_cast<std::int32_t>(head & 0x7FFF) - 16383 - 63, significand};
}

long double toLongDouble(Extended x) {
    if (x.significand == 0) {
        return 0.0L;
    }
    unsigned char bytes[sizeof(long double)] = {};
    // Undoes the shift in fromLongDouble: for 1, -63 + 16383 + 63 gives 0x3FFF. The exponent must
    // lie within the format's range, or the sum would spill into the sign bit.
    auto head = static_cast<std::uint16_t>((x.negative ? 0x8000 : 0) | (x.exponent + 16383 + 63));
    std::memcpy(bytes, &x.significand, 8);
    std::memcpy(bytes + 8, &head, 2);
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

TEST(ExtendedLiveX87, AgreesWithLongDoubleInTheMiddleOfTheRange) {
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    // In the x87 control word, bits 8 and 9 select the precision and bits 10 and 11 the rounding;
    // 0x0300 means a 64-bit significand and round to nearest. Under another setting the reference
    // itself would round differently from Extended.
    if ((control & 0x0F00) != 0x0300) {
        GTEST_SKIP() << "the x87 is not set to 64-bit precision and round to nearest";
    }
    std::mt19937_64 random(20240611);
    // Exponents stay within 300 of that of 1, so products and quotients of two draws keep far from
    // both ends of the range, where Extended clamps or gives zero but the x87 gives infinities or
    // subnormals.
    std::uniform_int_distribution<int> exponents(-63 - 300, -63 + 300);
    auto draw = [&] {
        std::uint64_t significand = random() | top;
        if (random() % 4 == 0) {
            // Clears up to 62 low bits but never bit 63, so the value stays normalised. Short
            // significands make exact results and exact rounding ties more frequent than fully
            // random ones do.
            significand &= ~((std::uint64_t{1} << (random() % 63)) - 1);
        }
        return ext(random() % 2 == 0, exponents(random), significand);
    };
    for (int i = 0; i < 20000; ++i) {
        Extended a = draw(), b = draw();
        // Independent exponents are often more than 64 apart, and then the smaller operand hardly
        // affects a sum. Every seventh pair is brought within two binary places so that
        // cancellation and carries get exercised.
        if (i % 7 == 0) {
            b.exponent = a.exponent + static_cast<std::int32_t>(random() % 3);
        }
        // volatile makes the operations read their operands at run time, so the x87 does the
        // arithmetic and not the compiler.
        volatile long double x = toLongDouble(a), y = toLongDouble(b);
        SCOPED_TRACE(testing::Message() << "draw " << i);
        EXPECT_EQ(a + b, fromLongDouble(x + y));
        EXPECT_EQ(a - b, fromLongDouble(x - y));
        EXPECT_EQ(a * b, fromLongDouble(x * y));
        EXPECT_EQ(a / b, fromLongDouble(x / y));
        EXPECT_EQ(bitsOf(Extended::toDouble(a)), bitsOf(static_cast<double>(x)));
        if (HasFailure()) {
            break;
        }
    }
}

#endif

}  // namespace
}  // namespace vastrel::game
