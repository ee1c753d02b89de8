// The software math library against committed oracle tables (correctly
// rounded values from high-precision arithmetic, exact operations from a
// reference), plus the special cases that scripts rely on.
#include "script/py/fmath/exact.h"
#include "script/py/fmath/soft_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace vastrel::script::py::fmath {
namespace {

// Checks the software math functions for results that are right to the last bit. The oracle test
// reads a table line by line, picks the function by name and compares result bits; the later tests
// pin infinities, NaN, signed zeros, rounding ties and error statuses. Doubles travel as 64-bit
// patterns because == is too weak here: -0.0 equals 0.0, and a NaN equals nothing, itself
// included. Within a special test one status variable passes from call to call, so a status check
// speaks for the call just before it.
double fromBits(std::uint64_t b) { return std::bit_cast<double>(b); }
std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

// Distance in representable doubles between two finite values of one sign.
std::uint64_t ulps(double a, double b) {
    // Maps a double to an integer that grows with its value. Negative patterns grow away from
    // zero, so they are mirrored: -0.0 becomes 0, like 0.0, and -5e-324 becomes -1. Two values of
    // one sign keep the subtraction below within 64 bits.
    auto key = [](double x) {
        std::int64_t const v = std::bit_cast<std::int64_t>(x);
        return v < 0 ? std::int64_t{INT64_MIN} - v : v;
    };
    std::int64_t const d = key(a) - key(b);
    return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

using Unary = std::function<double(double, MathStatus&)>;

TEST(FmathOracle, MatchesTheTables) {
    std::map<std::string, Unary> const unary{
        {"exp", fmath::exp},     {"expm1", fmath::expm1}, {"log", fmath::log}, {"log1p", fmath::log1p},
        {"log2", fmath::log2},   {"log10", fmath::log10}, {"sin", fmath::sin}, {"cos", fmath::cos},
        {"tan", fmath::tan},     {"asin", fmath::asin},   {"acos", fmath::acos}, {"atan", fmath::atan},
        {"sinh", fmath::sinh},   {"cosh", fmath::cosh},   {"tanh", fmath::tanh}, {"asinh", fmath::asinh},
        {"acosh", fmath::acosh}, {"atanh", fmath::atanh}, {"erf", fmath::erf},   {"erfc", fmath::erfc},
        {"gamma", fmath::gamma}, {"lgamma", fmath::lgamma},
    };
    std::ifstream in(std::filesystem::path(VASTREL_TEST_DATA) / "script" / "fmath" / "oracle.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int cases = 0;
    // A line holds a name, two operands and the result, the numbers as hexadecimal bit patterns.
    // std::stoull throws on an empty field, so a blank or shortened line fails the test instead of
    // being skipped.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, xs, ys, rs;
        fields >> name >> xs >> ys >> rs;
        double const x = fromBits(std::stoull(xs, nullptr, 16));
        // A dash means there is no second operand. For frexp and modf this field is no argument
        // but the second expected result: the exponent, or the integral part.
        double const y = ys == "-" ? 0.0 : fromBits(std::stoull(ys, nullptr, 16));
        std::uint64_t const want = std::stoull(rs, nullptr, 16);
        std::uint64_t got = 0;
        if (auto const it = unary.find(name); it != unary.end()) {
            MathStatus status = MathStatus::Ok;
            got = bitsOf(it->second(x, status));
            // The status must stay Ok, so table rows for these functions can only hold arguments
            // that raise no error; the special tests below cover the others.
            EXPECT_EQ(status, MathStatus::Ok) << line;
        } else if (name == "atan2" || name == "pow") {
            MathStatus status = MathStatus::Ok;
            got = bitsOf(name == "pow" ? fmath::pow(x, y, status) : fmath::atan2(x, y, status));
            EXPECT_EQ(status, MathStatus::Ok) << line;
        } else if (name == "floor") {
            got = bitsOf(fmath::floor(x));
        } else if (name == "ceil") {
            got = bitsOf(fmath::ceil(x));
        } else if (name == "trunc") {
            got = bitsOf(fmath::trunc(x));
        } else if (name == "round") {
            got = bitsOf(fmath::roundEven(x));
        } else if (name == "sqrt") {
            got = bitsOf(fmath::sqrt(x));
        } else if (name == "frexp") {
            int e = 0;
            got = bitsOf(fmath::frexp(x, e));
            // The table stores the exponent as the bits of a double, so the int is widened before
            // comparing.
            EXPECT_EQ(static_cast<double>(e), y) << line;
        } else if (name == "modf") {
            double integral = 0;
            got = bitsOf(fmath::modf(x, integral));
            EXPECT_EQ(bitsOf(integral), bitsOf(y)) << line;
        } else if (name == "fmod") {
            got = bitsOf(fmath::fmod(x, y));
        } else if (name == "ldexp") {
            got = bitsOf(fmath::ldexp(x, static_cast<std::int64_t>(y)));
        } else {
            // A misspelt name fails the test but does not stop it, and the row is left out of the
            // count.
            ADD_FAILURE() << "unknown function in " << line;
            continue;
        }
        ++cases;
        // The distance in ulps is only worked out when the comparison fails; it tells a last-bit
        // slip from a wrong result.
        EXPECT_EQ(got, want) << line << " got " << std::hex << got << " (" << std::dec
                             << ulps(fromBits(got), fromBits(want)) << " ulps)";
    }
    // An empty or cut-off table would otherwise pass with nothing compared.
    EXPECT_GT(cases, 5000);
}

TEST(FmathSpecial, LogarithmRules) {
    MathStatus s = MathStatus::Ok;
    EXPECT_EQ(fmath::log2(8.0, s), 3.0);
    EXPECT_EQ(fmath::log2(0x1p-1074, s), -1074.0);
    // 1e22 is the largest power of ten a double holds exactly, as 5^22 still fits in 53 bits and
    // 5^23 does not. So the answer here must be exactly 22, while 1e23 below is only pinned to the
    // quotient of two rounded logarithms.
    EXPECT_EQ(fmath::log10(1e22, s), 22.0);
    EXPECT_EQ(fmath::log10(1.0, s), 0.0);
    EXPECT_EQ(fmath::log10(1e23, s), fmath::log(1e23, s) / 2.302585092994046);
    EXPECT_EQ(fmath::log2(10.0, s), fmath::log(10.0, s) / 0.6931471805599453);
    (void)fmath::log(0.0, s);
    EXPECT_EQ(s, MathStatus::Domain);
    EXPECT_TRUE(isNan(fmath::log(-1.0, s)));
    EXPECT_EQ(s, MathStatus::Domain);
    EXPECT_TRUE(isNan(fmath::log2(-1.0, s)));
    EXPECT_EQ(s, MathStatus::Domain);
    EXPECT_EQ(fmath::log(infinity(), s), infinity());
    // The status still held Domain from the call before, so a successful call has to write Ok
    // itself.
    EXPECT_EQ(s, MathStatus::Ok);
}

TEST(FmathSpecial, ExponentialLimits) {
    MathStatus s = MathStatus::Ok;
    // The largest finite double is about e^709.78, so 709.8 is just past the limit.
    EXPECT_EQ(fmath::exp(709.8, s), infinity());
    EXPECT_EQ(s, MathStatus::Overflow);
    EXPECT_EQ(fmath::exp(-infinity(), s), 0.0);
    EXPECT_EQ(s, MathStatus::Ok);
    EXPECT_EQ(fmath::exp(-800.0, s), 0.0);
    EXPECT_EQ(fmath::expm1(-infinity(), s), -1.0);
    EXPECT_EQ(fmath::exp(0.0, s), 1.0);
    EXPECT_EQ(bitsOf(fmath::expm1(-0.0, s)), bitsOf(-0.0));
    // e^-745 is about 0.57 of the smallest subnormal, so it rounds up to that value and not down
    // to zero.
    EXPECT_EQ(fmath::exp(-745.0, s), 5e-324);
}

TEST(FmathSpecial, TrigonometryOfInfinityIsADomainError) {
    for (auto fn : {fmath::sin, fmath::cos, fmath::tan}) {
        MathStatus s = MathStatus::Ok;
        double const r = fn(infinity(), s);
        // Comparing bits pins one particular NaN, since processors differ in the sign of the NaN
        // they produce by default.
        EXPECT_EQ(bitsOf(r), kQuietNanBits);
        EXPECT_EQ(s, MathStatus::Domain);
    }
    MathStatus s = MathStatus::Ok;
    EXPECT_EQ(bitsOf(fmath::sin(-0.0, s)), bitsOf(-0.0));
    EXPECT_EQ(fmath::sin(1e300, s), -0.8178819121159085);  // reduction far out
}

TEST(FmathSpecial, InverseHyperbolicAndPowerEdges) {
    MathStatus s = MathStatus::Ok;
    double const pi = 3.141592653589793;
    // The sign of a zero x chooses the half-plane: -0.0 gives pi, where 0.0 would give 0.
    EXPECT_EQ(fmath::atan2(0.0, -0.0, s), pi);
    EXPECT_EQ(bitsOf(fmath::atan2(-0.0, 0.0, s)), bitsOf(-0.0));
    EXPECT_EQ(fmath::atan2(-0.0, -1.0, s), -pi);
    EXPECT_EQ(fmath::atan2(infinity(), -infinity(), s), 3 * pi / 4);
    EXPECT_EQ(fmath::atan2(1e-300, 1.0, s), 1e-300);
    EXPECT_EQ(fmath::atan(infinity(), s), pi / 2);
    EXPECT_EQ(fmath::acos(-1.0, s), pi);
    EXPECT_EQ(fmath::asin(1.0, s), pi / 2);
    EXPECT_TRUE(isNan(fmath::asin(1.5, s)));
    EXPECT_EQ(s, MathStatus::Domain);
    // A pole gives an infinity but counts as Domain; Overflow is kept for finite results too large
    // for a double.
    EXPECT_EQ(fmath::atanh(1.0, s), infinity());
    EXPECT_EQ(s, MathStatus::Domain);
    EXPECT_TRUE(isNan(fmath::acosh(0.5, s)));
    EXPECT_EQ(s, MathStatus::Domain);
    // cosh is about half of e^|x|, so its limit lies near 710.48, a little beyond that of exp.
    EXPECT_EQ(fmath::cosh(-711.5, s), infinity());
    EXPECT_EQ(s, MathStatus::Overflow);
    EXPECT_EQ(fmath::tanh(-50.0, s), -1.0);
    EXPECT_EQ(fmath::pow(-2.0, 3.0, s), -8.0);
    // 1.0 / 3 is not an integer, so a negative base has no real result, although -8 has a real
    // cube root.
    EXPECT_TRUE(isNan(fmath::pow(-8.0, 1.0 / 3, s)));
    EXPECT_EQ(s, MathStatus::Domain);
    EXPECT_EQ(fmath::pow(0.0, -1.0, s), infinity());
    EXPECT_EQ(s, MathStatus::Domain);
    EXPECT_EQ(fmath::pow(-1.0, infinity(), s), 1.0);
    EXPECT_EQ(fmath::pow(quietNan(), 0.0, s), 1.0);
    // An odd integer exponent keeps the sign of the base, even when the result is zero.
    EXPECT_EQ(bitsOf(fmath::pow(-infinity(), -3.0, s)), bitsOf(-0.0));
    EXPECT_EQ(fmath::pow(10.0, 400.0, s), infinity());
    EXPECT_EQ(s, MathStatus::Overflow);
}

TEST(FmathSpecial, GammaOfIntegersIsTheExactFactorial) {
    MathStatus s = MathStatus::Ok;
    double factorial = 1.0;
    for (int n = 1; n <= 23; ++n) {
        // At this point factorial holds (n-1)!, which is gamma(n). The last value compared is 22!,
        // which a double still holds exactly; 23! would already be rounded.
        EXPECT_EQ(fmath::gamma(static_cast<double>(n), s), factorial) << n;
        factorial *= n;
    }
    EXPECT_EQ(fmath::lgamma(1.0, s), 0.0);
    EXPECT_EQ(fmath::lgamma(2.0, s), 0.0);
    EXPECT_TRUE(isNan(fmath::gamma(-3.0, s)));
    EXPECT_EQ(s, MathStatus::Domain);
    EXPECT_EQ(fmath::lgamma(-3.0, s), infinity());
    EXPECT_EQ(s, MathStatus::Domain);
    // gamma(172) is 171!, about 1.24e309 and so past the largest double.
    EXPECT_EQ(fmath::gamma(172.0, s), infinity());
    EXPECT_EQ(s, MathStatus::Overflow);
    // Near zero gamma(x) behaves like 1/x, and 1/5e-324 is about 2e323.
    EXPECT_EQ(fmath::gamma(5e-324, s), infinity());
    EXPECT_EQ(s, MathStatus::Overflow);
    EXPECT_EQ(fmath::erf(-infinity(), s), -1.0);
    EXPECT_EQ(fmath::erfc(-infinity(), s), 2.0);
    EXPECT_EQ(fmath::erfc(30.0, s), 0.0);
}

TEST(FmathExact, RemainderAndNanRules) {
    EXPECT_EQ(fmath::fmod(5.0, infinity()), 5.0);
    EXPECT_EQ(fmath::fmod(-5.0, -infinity()), -5.0);
    EXPECT_TRUE(isNan(fmath::fmod(infinity(), 2.0)));
    EXPECT_TRUE(isNan(fmath::fmod(1.0, 0.0)));
    EXPECT_EQ(bitsOf(fmath::fmod(-4.0, 2.0)), bitsOf(-0.0));
    // The quotient has far more than 53 bits, so dividing, truncating and subtracting could not
    // give this remainder.
    EXPECT_EQ(fmath::fmod(1e308, 3.0), 2.0);
    // In units of the smallest subnormal this is 16 mod 3, which leaves 1.
    EXPECT_EQ(fmath::fmod(0x1p-1070, 0x1p-1074 * 3), 0x1p-1074);
    EXPECT_EQ(bitsOf(quietNan()), kQuietNanBits);
    EXPECT_EQ(bitsOf(fmath::sqrt(-1.0)), kQuietNanBits);
    EXPECT_TRUE(isNan(quietNan()) && !isFinite(quietNan()) && !isInf(quietNan()));
    EXPECT_TRUE(isInf(-infinity()) && !isFinite(infinity()) && isFinite(5e-324));
}

TEST(FmathExact, RoundingScalingAndSplitting) {
    EXPECT_EQ(fmath::roundEven(0.5), 0.0);
    EXPECT_EQ(fmath::roundEven(1.5), 2.0);
    EXPECT_EQ(fmath::roundEven(2.5), 2.0);
    EXPECT_EQ(bitsOf(fmath::roundEven(-0.5)), bitsOf(-0.0));
    // This is the largest double below one half. Adding 0.5 and taking the floor would give 1,
    // because the sum itself rounds up to 1.0.
    EXPECT_EQ(fmath::roundEven(0.49999999999999994), 0.0);
    EXPECT_EQ(fmath::floor(-0.5), -1.0);
    EXPECT_EQ(bitsOf(fmath::ceil(-0.5)), bitsOf(-0.0));
    EXPECT_EQ(fmath::ldexp(1.0, 1024), infinity());
    EXPECT_EQ(fmath::ldexp(1.0, -1074), 5e-324);
    EXPECT_EQ(fmath::ldexp(1.0, -1075), 0.0);          // half of the least, to even
    EXPECT_EQ(fmath::ldexp(3.0, -1076), 5e-324);        // three quarters rounds up
    EXPECT_EQ(fmath::ldexp(5e-324, 1074), 1.0);
    int e = 0;
    // The smallest subnormal is 2^-1074, which is 0.5 * 2^-1073; the fraction must be normalised
    // although the argument is not.
    EXPECT_EQ(fmath::frexp(5e-324, e), 0.5);
    EXPECT_EQ(e, -1073);
    double integral = 0;
    EXPECT_EQ(bitsOf(fmath::modf(-infinity(), integral)), bitsOf(-0.0));
    EXPECT_EQ(integral, -infinity());
    EXPECT_EQ(fmath::copysign(2.0, -0.0), -2.0);
}

}  // namespace
}  // namespace vastrel::script::py::fmath
