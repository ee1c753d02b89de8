#pragma once
// Seeded argument sets for the math library's accuracy and golden-bit
// checks: the same arguments on every platform (our own generator, no
// standard distributions), mixing the usual range, values near zero, near
// multiples of pi/2, huge values and subnormals, and a digest of the
// results so a whole run can be pinned by one number.

#include "script/py/fmath/exact.h"
#include "script/py/fmath/soft_math.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace vastrel::script::py::fmath::sets {

// splitmix64.
class Generator {
public:
    explicit Generator(std::uint64_t seed) noexcept : state_(seed) {}
    std::uint64_t next() noexcept {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1) with 53 bits.
    double unit() noexcept { return static_cast<double>(next() >> 11) * 0x1p-53; }

private:
    std::uint64_t state_;
};

using Unary = double (*)(double, MathStatus&);
using Binary = double (*)(double, double, MathStatus&);

struct Function {
    std::string_view name;
    Unary unary;    // one of the two is set
    Binary binary;
    double low;     // the usual range of the first argument
    double high;
};

inline constexpr std::array<Function, 24> kFunctions{{
    {"exp", fmath::exp, nullptr, -745.0, 709.0},
    {"expm1", fmath::expm1, nullptr, -40.0, 709.0},
    {"log", fmath::log, nullptr, 0.0, 1e6},
    {"log1p", fmath::log1p, nullptr, -1.0, 1e6},
    {"log2", fmath::log2, nullptr, 0.0, 1e6},
    {"log10", fmath::log10, nullptr, 0.0, 1e6},
    {"sin", fmath::sin, nullptr, -1e3, 1e3},
    {"cos", fmath::cos, nullptr, -1e3, 1e3},
    {"tan", fmath::tan, nullptr, -1e3, 1e3},
    {"asin", fmath::asin, nullptr, -1.0, 1.0},
    {"acos", fmath::acos, nullptr, -1.0, 1.0},
    {"atan", fmath::atan, nullptr, -1e3, 1e3},
    {"sinh", fmath::sinh, nullptr, -710.0, 710.0},
    {"cosh", fmath::cosh, nullptr, -710.0, 710.0},
    {"tanh", fmath::tanh, nullptr, -20.0, 20.0},
    {"asinh", fmath::asinh, nullptr, -1e6, 1e6},
    {"acosh", fmath::acosh, nullptr, 1.0, 1e6},
    {"atanh", fmath::atanh, nullptr, -1.0, 1.0},
    {"erf", fmath::erf, nullptr, -6.0, 6.0},
    {"erfc", fmath::erfc, nullptr, -6.0, 27.0},
    {"gamma", fmath::gamma, nullptr, -170.0, 171.0},
    {"lgamma", fmath::lgamma, nullptr, -170.0, 1e6},
    {"atan2", nullptr, fmath::atan2, -1e3, 1e3},
    {"pow", nullptr, fmath::pow, 0.0, 1e3},
}};

// The i-th argument of a set: one of five kinds in turn. Every draw is its
// own statement, so no compiler's order of evaluation can change a value.
inline double argument(Generator& g, Function const& f, std::uint64_t i) noexcept {
    double const sign = (g.next() & 1) != 0 ? -1.0 : 1.0;
    switch (i % 5) {
        case 0: return f.low + (f.high - f.low) * g.unit();
        case 1: {
            double const fraction = g.unit();
            auto const exponent = static_cast<std::int64_t>(g.next() % 60);
            return sign * ldexp(1.0 + fraction, -exponent);
        }
        case 2: {
            // A multiple of pi/2 and a few ulps either side.
            double const k = static_cast<double>(g.next() % 2000);
            auto const offset = static_cast<std::int64_t>(g.next() % 9) - 4;
            auto const b = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(k * 1.5707963267948966)) + offset;
            return sign * std::bit_cast<double>(static_cast<std::uint64_t>(b < 0 ? 0 : b));
        }
        case 3: {
            double const fraction = g.unit();
            auto const exponent = static_cast<std::int64_t>(g.next() % 1024);
            return sign * ldexp(1.0 + fraction, exponent);
        }
        default: return sign * std::bit_cast<double>(g.next() & 0x000FFFFFFFFFFFFFULL);
    }
}

// FNV-1a over 64-bit words.
class Digest {
public:
    void add(std::uint64_t word) noexcept {
        for (int k = 0; k < 8; ++k) {
            value_ ^= (word >> (8 * k)) & 0xFF;
            value_ *= 0x100000001B3ULL;
        }
    }
    void add(double x) noexcept { add(std::bit_cast<std::uint64_t>(x)); }
    [[nodiscard]] std::uint64_t value() const noexcept { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

// One argument (or pair) of the set and its result.
struct Case {
    double x;
    double y;
    double result;
    MathStatus status;
};

// The arguments of the i-th case (the generator must have drawn cases 0 to
// i - 1 before).
inline Case draw(Generator& g, Function const& f, std::uint64_t i) noexcept {
    Case c{argument(g, f, i), 0.0, 0.0, MathStatus::Ok};
    if (f.name == "pow") {
        // A positive base in the usual range, an exponent that keeps most
        // results finite.
        c.x = fabs(c.x);
        c.y = (g.unit() * 2.0 - 1.0) * (i % 2 == 0 ? 8.0 : 300.0);
    } else if (f.binary != nullptr) {
        c.y = argument(g, f, i + 3);
    }
    return c;
}

inline void compute(Function const& f, Case& c) noexcept {
    c.status = MathStatus::Ok;
    c.result = f.binary != nullptr ? f.binary(c.x, c.y, c.status) : f.unary(c.x, c.status);
}

inline void add(Digest& d, Case const& c) noexcept {
    d.add(c.x);
    d.add(c.y);
    d.add(c.result);
    d.add(static_cast<std::uint64_t>(c.status));
}

// The digest of the first `count` cases of a function's set.
inline std::uint64_t digest(Function const& f, std::uint64_t count, std::uint64_t seed = 104) noexcept {
    Generator g(seed);
    Digest d;
    for (std::uint64_t i = 0; i < count; ++i) {
        Case c = draw(g, f, i);
        compute(f, c);
        add(d, c);
    }
    return d.value();
}

}  // namespace vastrel::script::py::fmath::sets
