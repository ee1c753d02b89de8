// asin and acos against the earlier form of their quick path, kept here as
// the reference: three exact double-double products per table evaluation
// and the square root's low part from an exact square. Where that form could
// not settle the rounding, the exact path stands in for it (its other
// fallback, the atan form, is correctly rounded too). Every argument must
// give the same bits and the same status, over millions of arguments in
// every range and exponent, every table interval's edges and the specials.
#include "script/py/fmath/argument_sets.h"
#include "script/py/fmath/exact.h"
#include "script/py/fmath/fast_kernels.h"
#include "script/py/fmath/fast_paths.h"
#include "script/py/fmath/soft_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::script::py::fmath {
namespace {

using fast::detail::Bounded;
using fast::detail::kShifter;
using fast::detail::Pair;
using fast::detail::magnitude;

namespace reference {

Bounded asinTable(Pair s) {
    double const jd = (s.hi * 256.0 + kShifter) - kShifter;
    auto const& c = tables::kAsin[static_cast<std::size_t>(jd)];
    double const t = s.hi - jd / 256.0;
    double const tt = t + s.lo;
    double const t2 = tt * tt;
    double const t4 = t2 * t2;
    double const q = ((c[6] + tt * c[7]) + t2 * (c[8] + tt * c[9])) +
                     t4 * ((c[10] + tt * c[11]) + t2 * (c[12] + tt * c[13]));
    double const tail = (t2 * tt) * q;
    Pair const square = dd::twoProd(t, t);
    Pair const p1 = dd::twoProd(c[2], t);
    Pair const p2 = dd::twoProd(c[4], square.hi);
    Pair const u = dd::fastTwoSum(c[0], p1.hi);
    Pair const w = dd::fastTwoSum(u.hi, p2.hi);
    double const small = (c[1] + (c[3] * t + c[2] * s.lo)) +
                         ((c[4] * (square.lo + 2.0 * t * s.lo) + c[5] * square.hi) + tail);
    Pair const v = dd::fastTwoSum(w.hi, w.lo + ((u.lo + (p1.lo + p2.lo)) + small));
    return {v, magnitude(tail) * 0x1p-49 + magnitude(v.hi) * 0x1p-100 + 0x1p-1000};
}

Pair halfRoot(double a) {
    double const d = (1.0 - a) * 0.5;
    double const half = 0.5 / d;
    double const s = fmath::sqrt(d);
    Pair const sq = dd::twoProd(s, s);
    return dd::fastTwoSum(s, ((d - sq.hi) - sq.lo) * (s * half));
}

Bounded asinCombined(double a, Pair base, double k) {
    Pair y{a, 0.0};
    if (a > 0.75) y = halfRoot(a);
    Bounded const w = asinTable(y);
    Pair const v = dd::fastTwoSum(base.hi, k * w.value.hi);
    return {{v.hi, v.lo + (base.lo + k * w.value.lo)}, magnitude(k) * w.err + 0x1p-100};
}

double exactly(double (*f)(double, MathStatus&), double x, MathStatus& status) {
    fast::setEnabled(false);
    double const r = f(x, status);
    fast::setEnabled(true);
    return r;
}

double asin(double x, MathStatus& status) {
    double const a = magnitude(x);
    if (a > 0x1p-27 && a < 1.0) {
        bool const direct = a <= 0.75;
        Pair const base = direct ? Pair{0.0, 0.0} : Pair{tables::kHalfPi.hi, tables::kHalfPi.lo};
        if (double out = 0; fast::detail::finish(asinCombined(a, base, direct ? 1.0 : -2.0), out)) {
            status = MathStatus::Ok;
            return fmath::copysign(out, x);
        }
    }
    return exactly(fmath::asin, x, status);
}

double acos(double x, MathStatus& status) {
    double const a = magnitude(x);
    // Near 0, acos x = pi/2 - x within x^3/6.
    if (double out = 0; a <= 0x1p-60 &&
                        fast::detail::finish({{tables::kHalfPi.hi, tables::kHalfPi.lo - x}, 0x1p-110}, out)) {
        status = MathStatus::Ok;
        return out;
    }
    if (a > 0x1p-60 && a < 1.0) {
        Pair base{tables::kHalfPi.hi, tables::kHalfPi.lo};
        double k = x < 0 ? 1.0 : -1.0;
        if (a > 0.75) {
            base = x > 0 ? Pair{0.0, 0.0} : Pair{tables::kPi.hi, tables::kPi.lo};
            k = x > 0 ? 2.0 : -2.0;
        }
        if (double out = 0; fast::detail::finish(asinCombined(a, base, k), out)) {
            status = MathStatus::Ok;
            return out;
        }
    }
    return exactly(fmath::acos, x, status);
}

}  // namespace reference

double fromBits(std::uint64_t b) { return std::bit_cast<double>(b); }
std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }
double step(double x, std::int64_t n) { return fromBits(bitsOf(x) + static_cast<std::uint64_t>(n)); }

// Counts disagreements of both functions at x and keeps the first few.
class Comparison {
public:
    void check(double x) {
        ++count_;
        compare("asin", x, fmath::asin, reference::asin);
        compare("acos", x, fmath::acos, reference::acos);
    }
    std::uint64_t count() const { return count_; }
    std::vector<std::string> const& failures() const { return failures_; }

private:
    using Unary = double (*)(double, MathStatus&);
    void compare(char const* name, double x, Unary now, Unary before) {
        MathStatus nowStatus = MathStatus::Ok;
        MathStatus beforeStatus = MathStatus::Ok;
        double const a = now(x, nowStatus);
        double const b = before(x, beforeStatus);
        if (bitsOf(a) == bitsOf(b) && nowStatus == beforeStatus) return;
        if (failures_.size() < 20)
            failures_.push_back(std::string(name) + "(" + std::to_string(bitsOf(x)) + " = " + std::to_string(x) + ")");
    }
    std::uint64_t count_ = 0;
    std::vector<std::string> failures_;
};

void expectNoFailures(Comparison const& c) {
    EXPECT_TRUE(c.failures().empty()) << c.failures().size() << " or more differ, first " << c.failures().front();
}

// Both signs of x and the arguments n steps around it.
void around(Comparison& c, double x, int n) {
    for (int i = -n; i <= n; ++i) {
        double const y = step(x, i);
        c.check(y);
        c.check(-y);
    }
}

TEST(FmathInverseSine, AgreesOverUniformArguments) {
    Comparison c;
    sets::Generator g(1261);
    for (int i = 0; i < 6'000'000; ++i) c.check(-1.0 + 2.0 * g.unit());
    // Beyond 3/4 through the square root, and close to 1.
    for (int i = 0; i < 1'000'000; ++i) c.check(0.75 + 0.25 * g.unit());
    for (int i = 0; i < 500'000; ++i) c.check(1.0 - 0x1p-20 * g.unit());
    expectNoFailures(c);
}

TEST(FmathInverseSine, AgreesOverEveryExponent) {
    Comparison c;
    sets::Generator g(1262);
    // Random mantissas at every exponent from the subnormals up to 1.
    for (int i = 0; i < 2'000'000; ++i) {
        std::uint64_t const exponent = g.next() % 1024;
        double const x = fromBits((exponent << 52) | (g.next() >> 12));
        c.check((g.next() & 1) != 0 ? -x : x);
    }
    // Close to 1 at every scale: 1 - |x| from 2^-53 up to 1/4.
    for (int i = 0; i < 500'000; ++i) {
        double const y = fromBits((static_cast<std::uint64_t>(1020 - g.next() % 51) << 52) | (g.next() >> 12));
        c.check((g.next() & 1) != 0 ? y - 1.0 : 1.0 - y);
    }
    // Random bit patterns: everything else, NaNs and values beyond 1
    // included.
    for (int i = 0; i < 1'000'000; ++i) c.check(fromBits(g.next()));
    expectNoFailures(c);
}

TEST(FmathInverseSine, AgreesAtEveryTableEdge) {
    Comparison c;
    for (int j = 0; j <= 192; ++j) {
        // The breakpoints and the midpoints where the nearest one changes.
        around(c, j / 256.0, 64);
        around(c, (j + 0.5) / 256.0, 64);
        // The same for the square root's argument beyond 3/4: y = sqrt((1 - a)
        // / 2) crosses them where a = 1 - 2 y^2.
        for (double y : {j / 256.0, (j + 0.5) / 256.0}) {
            double const a = 1.0 - 2.0 * y * y;
            if (a > 0.75 && a < 1.0) around(c, a, 64);
        }
    }
    // And beyond 3/4 in 1 - |x|, whose breakpoints are j/256 up to 1/4.
    for (int j = 0; j <= 64; ++j)
        for (double y : {j / 256.0, (j + 0.5) / 256.0})
            if (y > 0.0 && y < 0.25) around(c, 1.0 - y, 64);
    for (double x : {0.75, 1.0, 0x1p-27, 0x1p-60, 0x1p-1022, 0x1p-1074, 0.5, 1.0 / 512})
        around(c, x, 256);
    expectNoFailures(c);
    EXPECT_GT(c.count(), 100'000u);
}

TEST(FmathInverseSine, AgreesAtTheSpecials) {
    Comparison c;
    for (double x : {0.0, -0.0, 1.0, -1.0, 1.5, -1.5, 0x1p1023, fromBits(0x7FF0000000000000ULL),
                     fromBits(0xFFF0000000000000ULL), fromBits(0x7FF8000000000000ULL), fromBits(0xFFF8000000000001ULL),
                     fromBits(0x7FF0000000000001ULL), fromBits(1), fromBits(0x000FFFFFFFFFFFFFULL)})
        c.check(x);
    expectNoFailures(c);
    // Just outside [-1, 1] is a domain error for both.
    MathStatus s = MathStatus::Ok;
    EXPECT_TRUE(isNan(fmath::asin(step(1.0, 1), s)));
    EXPECT_NE(s, MathStatus::Ok);
    EXPECT_TRUE(isNan(fmath::acos(-step(1.0, 1), s)));
    EXPECT_NE(s, MathStatus::Ok);
}

}  // namespace
}  // namespace vastrel::script::py::fmath
