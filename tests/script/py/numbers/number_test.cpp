// Integers of any size and floats: big-integer results against tables the
// reference interpreter wrote, float text both ways (shortest round trip,
// correctly rounded reading), and the work charges of long integers.
#include "script/py/numbers/bignum.h"
#include "script/py/objects/dict.h"
#include "script/py/numbers/float_text.h"
#include "script/py/objects/hash.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/program.h"
#include "../table_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vastrel::script::py::test {
namespace {

namespace fs = std::filesystem;
using bignum::Big;

// A missing table is only a non-fatal failure here and yields an empty list; the size assertion in
// each caller then ends the test. Blank lines are dropped, so callers can split each line without
// checking for that.
std::vector<std::string> tableLines(std::string_view name) {
    fs::path const path = fs::path(VASTREL_TEST_DATA) / "script" / "numbers" / name;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path << ": run tools/gen_script_expected.py numbers";
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The tables write negative numbers with a leading minus, which fromDigits expects as a flag
// instead.
Big fromHex(std::string_view text) {
    bool const negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    return bignum::fromDigits(text, 16, negative);
}

TEST(BigIntegers, AgreeWithTheReferenceOnRandomOperands) {
    auto const lines = tableLines("bigint_ops.txt");
    ASSERT_GT(lines.size(), 100u);
    for (std::string const& line : lines) {
        // A row starts with the shift count in decimal, followed by 15 words: operands a and b in
        // f[0] and f[1], eleven hexadecimal results in f[2] to f[12], a in decimal in f[13] and
        // the bit length of a in f[14].
        std::istringstream in(line);
        std::uint64_t shift = 0;
        in >> shift;
        std::vector<std::string> f;
        for (std::string w; in >> w;) f.push_back(w);
        ASSERT_EQ(f.size(), 15u);
        Big const a = fromHex(f[0]);
        Big const b = fromHex(f[1]);
        Big q;
        Big r;
        bignum::floorDivMod(a, b, q, r);
        // The order here must match both kNames and the table columns, because result i is checked
        // against f[2 + i]. The floor quotient has index 3, which is why floorDiv alone is
        // compared with f[5] below.
        Big const results[] = {bignum::add(a, b),
                               bignum::sub(a, b),
                               bignum::mul(a, b),
                               q,
                               r,
                               bignum::bitwise(bignum::BitOp::And, a, b),
                               bignum::bitwise(bignum::BitOp::Or, a, b),
                               bignum::bitwise(bignum::BitOp::Xor, a, b),
                               bignum::shiftLeft(a, shift),
                               bignum::shiftRight(a, shift),
                               bignum::invert(a)};
        static constexpr char const* kNames[] = {"+", "-", "*", "//", "%", "&", "|", "^", "<<", ">>", "~"};
        for (std::size_t i = 0; i < std::size(results); ++i)
            EXPECT_EQ(bignum::toText(results[i], 16), f[2 + i]) << kNames[i] << " of " << f[0] << " and " << f[1];
        EXPECT_EQ(bignum::toText(bignum::floorDiv(a, b), 16), f[5]) << "// alone of " << f[0] << " and " << f[1];
        EXPECT_EQ(bignum::toText(a, 10), f[13]);
        // Reads the decimal column back, so conversion is checked in both directions.
        EXPECT_EQ(bignum::compare(bignum::fromDigits(f[13][0] == '-' ? f[13].substr(1) : f[13], 10, f[13][0] == '-'), a), 0);
        EXPECT_EQ(std::to_string(bignum::bitLength(a.mag)), f[14]);
    }
}

TEST(BigIntegers, OtherBasesAndSmallEdges) {
    // In base 36 z is 35, so zz is 35 * 36 + 35 = 1295. In base 7 that is 3 * 343 + 5 * 49 + 3 * 7
    // + 0, written 3530.
    Big const n = bignum::fromDigits("zz", 36, true);
    EXPECT_EQ(bignum::toText(n, 10), "-1295");
    EXPECT_EQ(bignum::toText(n, 7), "-3530");
    EXPECT_EQ(bignum::toText(bignum::fromInt64(0), 2), "0");
    Big q;
    Big r;
    // Flooring gives -7 = -4 * 2 + 1; truncation would have given -3 and -1.
    bignum::floorDivMod(bignum::fromInt64(-7), bignum::fromInt64(2), q, r);
    EXPECT_EQ(bignum::toText(q, 10), "-4");
    EXPECT_EQ(bignum::toText(r, 10), "1");
    std::int64_t v = 0;
    // Both values have the magnitude 2^63. It fits a signed 64-bit integer only when negative, so
    // the range check must take the sign into account.
    EXPECT_TRUE(bignum::toInt64(bignum::fromInt64(INT64_MIN), v));
    EXPECT_EQ(v, INT64_MIN);
    EXPECT_FALSE(bignum::toInt64(bignum::fromUint64(std::uint64_t{1} << 63), v));
}

double fromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

TEST(FloatText, ReprMatchesTheReference) {
    auto const lines = tableLines("float_repr.txt");
    ASSERT_GT(lines.size(), 10000u);
    for (std::string const& line : lines) {
        std::size_t const space = line.find(' ');
        // Each line holds the bit pattern of the double in hexadecimal, a space, then the expected
        // text. Storing bits keeps the input exact, independent of any decimal reader.
        std::uint64_t const bits = std::stoull(line.substr(0, space), nullptr, 16);
        EXPECT_EQ(floatRepr(fromBits(bits)), line.substr(space + 1)) << line;
    }
}

TEST(FloatText, ReadingIsCorrectlyRounded) {
    auto const lines = tableLines("float_parse.txt");
    ASSERT_GT(lines.size(), 1000u);
    for (std::string const& line : lines) {
        std::size_t const space = line.find(' ');
        double d = 0.0;
        ASSERT_TRUE(parseFloat(line.substr(0, space), d)) << line;
        // Here the text comes first and the bits second. Comparing bits instead of values also
        // tells -0.0 from 0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(d), std::stoull(line.substr(space + 1), nullptr, 16)) << line;
    }
}

// The shortest digits read back to the same bits, and neither neighbour of
// one digit fewer does. A million doubles of one stream, in shards that run
// side by side: each shard skips to its own part of the stream.
int constexpr kFloatTextShards = 8;

class FloatTextRandom : public ::testing::TestWithParam<int> {};

TEST_P(FloatTextRandom, ShortestDigitsRoundTripOnRandomDoubles) {
    int constexpr kCount = 1'000'000;
    int constexpr kShardSize = kCount / kFloatTextShards;
    std::mt19937_64 random(20261218);
    int const first = GetParam() * kShardSize;
    // Iteration i uses exactly draw i of the stream, so skipping first draws lands on this shard's
    // part: shard 3 starts at 3 * 125,000 = 375,000. A second draw inside the loop would make the
    // shards overlap.
    random.discard(static_cast<unsigned long long>(first));
    for (int i = first; i < first + kShardSize; ++i) {
        // Clears the sign bit, leaving non-negative doubles; NaN, infinity and zero are then
        // skipped.
        std::uint64_t const bits = random() & ~(std::uint64_t{1} << 63);
        double const x = fromBits(bits);
        if (x != x || x == __builtin_inf() || x == 0.0) continue;
        std::string digits;
        int point = 0;
        shortestDigits(x, digits, point);
        // The digits stand for 0.digits times 10^point, so as a whole number they need the
        // exponent point - size: "125" with point 1 is 125 * 10^-2 = 1.25.
        double back = decimalToDouble(digits, point - static_cast<std::int64_t>(digits.size()));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), bits) << digits << "e" << point;
        // A single digit cannot be shortened. The index runs over the whole stream, so which
        // doubles get the extra check does not depend on where a shard begins.
        if (digits.size() < 2 || i % 16 != 0) continue;
        // One digit fewer, cut and rounded up: neither reads back.
        std::string shorter = digits.substr(0, digits.size() - 1);
        // Dropping a digit raises the exponent by one: "125" with point 1 becomes "12" with
        // exponent -1, that is 1.2, and the rounded-up 13 gives 1.3. These are the closest values
        // of that length on either side.
        std::int64_t const e10 = point - static_cast<std::int64_t>(shorter.size());
        EXPECT_NE(std::bit_cast<std::uint64_t>(decimalToDouble(shorter, e10)), bits) << digits;
        // Adding as an integer lets a carry lengthen the number: 99 becomes 100, and the same
        // exponent still applies.
        Big up = bignum::add(bignum::fromDigits(shorter, 10, false), bignum::fromInt64(1));
        EXPECT_NE(std::bit_cast<std::uint64_t>(decimalToDouble(bignum::toText(up, 10), e10)), bits) << digits;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, FloatTextRandom, ::testing::Range(0, kFloatTextShards));

TEST(FloatText, RoundingToDecimalPlacesIsExact) {
    struct Case {
        double x;
        std::int64_t n;
        double expected;
    };
    // 2.675 is stored slightly below its decimal value, so it rounds down. 0.125, 0.375, 2.5 and
    // -2.5 are exact ties and go to the even neighbour. A negative count rounds left of the point,
    // to tens for -1.
    for (Case const& c : {Case{2.675, 2, 2.67}, Case{0.125, 2, 0.12}, Case{0.375, 2, 0.38}, Case{2.5, 0, 2.0},
                          Case{-2.5, 0, -2.0}, Case{1234.5, -1, 1230.0}, Case{1e300, -300, 1e300}}) {
        bool overflow = false;
        EXPECT_EQ(roundFloat(c.x, c.n, overflow), c.expected) << c.x << " " << c.n;
    }
}

// Returns the whole budget a program used, so only the difference between two programs of the same
// shape is meaningful; costs common to both cancel out.
std::int64_t budgetOf(std::string const& source) {
    ProgramOptions options;
    options.heapBytes = std::size_t{4} << 20;
    ProgramResult const result = runProgram(source, "t.py", options);
    EXPECT_TRUE(result.ok) << result.traceback;
    return result.budgetUsed;
}

// The charges are whole numbers with the fraction dropped: 10,000 / 64 = 156.25 counts as 156, 25
// / 16 as 1, and 64 / 16 is exactly 4. In each pair the subtracted program runs the same
// statements on a shorter number.
TEST(LongIntegerCharges, GoldenAmounts) {
    // A text of 100 digits: 100 * 100 / 64; one of 64 digits is free.
    EXPECT_EQ(budgetOf("s = '1' * 100\nn = int(s)\n") - budgetOf("s = '1' * 64\nn = int(s)\n"), 156);
    // Two numbers of 5 digits of 16 bits (2^70): 5 * 5 / 16.
    EXPECT_EQ(budgetOf("a = 1180591620717411303424\nc = a * a\n") - budgetOf("a = 1152921504606846976\nc = a * a\n"), 1);
    // Writing a number of 8 digits (2^127 - 1) as text: 8 * 8 / 16.
    EXPECT_EQ(budgetOf("a = 170141183460469231731687303715884105727\ns = str(a)\n") -
                  budgetOf("a = 1152921504606846976\ns = str(a)\n"),
              4);
}

TEST(LongIntegerCharges, HugePowersAreStopped) {
    ProgramOptions options;
    options.heapBytes = std::size_t{4} << 20;
    options.budget = 1'000'000;
    // Powers group to the right, so this is 10^(10^8), about 332 million bits or 41 MB against a 4
    // MiB heap. Only failure is required, not which limit stops it.
    ProgramResult const power = runProgram("x = 10 ** 10 ** 8\n", "t.py", options);
    EXPECT_FALSE(power.ok);
    // The result would need 2^40 bits, or 128 GiB, and here the error must be the memory one.
    ProgramResult const shift = runProgram("x = 1 << (1 << 40)\n", "t.py", options);
    EXPECT_FALSE(shift.ok);
    EXPECT_EQ(shift.lastLine, "MemoryError");
}

using NumberHashTest = TableTest;

TEST_F(NumberHashTest, EqualNumbersHashAlikeAndAreOneKey) {
    auto hashOf = [&](Word w) {
        std::uint32_t h = 0;
        EXPECT_EQ(hashWord(heap(), w, h), HashOutcome::Ok);
        return h;
    };
    auto floatWord = [&](double d) { return Word::object(&newFloat(heap(), d)->header); };
    // 2^100 mod (2^30 - 35), and its negative.
    Word const big = intFromDecimal(heap(), false, "1267650600228229401496703205376");
    Word const negativeBig = intFromDecimal(heap(), true, "1267650600228229401496703205376");
    // Doubles 100 times, reducing at each step so that r never overflows. As a check, 2^30 leaves
    // 35, so 2^100 leaves 35^3 * 1024 = 43,904,000. A negative integer hashes to the modulus minus
    // this.
    std::uint64_t r = 1;
    for (int i = 0; i < 100; ++i) r = r * 2 % 1'073'741'789u;
    EXPECT_EQ(hashOf(big), r);
    EXPECT_EQ(hashOf(negativeBig), 1'073'741'789u - r);
    EXPECT_EQ(hashOf(floatWord(0x1p100)), r);
    EXPECT_EQ(hashOf(floatWord(1.0)), 1u);
    EXPECT_EQ(hashOf(floatWord(-1.0)), 1'073'741'788u);
    // A float with a fraction has no equal integer, so its hash folds the two halves of its bits
    // together and keeps 30 bits. For 0.5, 0x3FE0000000000000 gives 0x3FE00000.
    std::uint64_t const half = std::bit_cast<std::uint64_t>(0.5);
    EXPECT_EQ(hashOf(floatWord(0.5)), static_cast<std::uint32_t>(half ^ (half >> 32)) & 0x3FFFFFFFu);
    EXPECT_EQ(hashOf(floatWord(__builtin_inf())), 314159u);
    EXPECT_EQ(hashOf(floatWord(__builtin_nan(""))), 0u);
    EXPECT_LT(hashOf(floatWord(-__builtin_inf())), 1u << 30);

    EXPECT_TRUE(equalWords(budget_, Word::smallInt(1), floatWord(1.0)));
    EXPECT_TRUE(equalWords(budget_, big, floatWord(0x1p100)));
    // This is the next double above 2^100, larger by 2^48, so integers and floats must be compared
    // exactly rather than approximately.
    EXPECT_FALSE(equalWords(budget_, big, floatWord(0x1p100 * (1 + 0x1p-52))));
    EXPECT_FALSE(equalWords(budget_, floatWord(__builtin_nan("")), floatWord(__builtin_nan(""))));
    // Stores under the float 2.0 and looks up the integer 2, which succeeds only if both the
    // hashes and the equality agree.
    Rooted<Table> t(heap(), newTable(heap(), &dictType));
    set(t, floatWord(2.0), Word::smallInt(5));
    Word value;
    EXPECT_EQ(tableGet(heap(), budget_, t.word(), Word::smallInt(2), value), TableOutcome::Ok);
    EXPECT_EQ(value, Word::smallInt(5));
}

}  // namespace
}  // namespace vastrel::script::py::test
