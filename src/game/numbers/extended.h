#pragma once

// Extended: the game's software real. It has the 64-bit significand (with an
// explicit leading bit), the exponent range and the round-to-nearest-even of
// the x87 extended-precision format, and is built on integer operations only,
// so no floating-point unit, compiler setting or library can change a rule's
// result from one computer to another.

#include <compare>
#include <cstdint>

namespace vastrel::game {

// The value is (-1)^negative * significand * 2^exponent.
//
// Every operation keeps these invariants:
// - zero is {false, 0, 0}; no other form of zero is ever produced;
// - a non-zero value has bit 63 of its significand set;
// - the exponent of a non-zero value lies in [minExponent, maxExponent], the
//   normal range of the x87 format; there are no subnormals, infinities or
//   NaNs. Results below the range become zero, results above it saturate at
//   the largest magnitude with their sign.
struct Extended {
    bool negative = false;
    std::int32_t exponent = 0;
    std::uint64_t significand = 0;

    static constexpr std::int32_t minExponent = -16445;
    static constexpr std::int32_t maxExponent = 16320;

    // The exact value of a whole number.
    static Extended fromInteger(std::int64_t value);

    // The exact value of a double; infinities and NaNs give zero, as do both
    // zeros.
    static Extended fromDouble(double value);

    // The largest magnitude with the given sign.
    static Extended largest(bool negative);

    // Toward zero, saturated at the limits of signed 64-bit numbers.
    static std::int64_t truncate(Extended x);

    // To nearest with ties to even, saturated like truncate.
    static std::int64_t roundHalfEven(Extended x);

    // The nearest double, ties to even (subnormal doubles included). A value
    // beyond the double range gives the largest finite double with its sign
    // rather than an infinity, so game state never holds an infinity.
    static double toDouble(Extended x);

    // Each result is the exact one rounded once to 64 significant bits, ties
    // to even, then held to the range. Division by zero gives zero.
    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended dividend, Extended divisor);
    friend Extended operator-(Extended a);

    friend Extended& operator+=(Extended& a, Extended b) { return a = a + b; }
    friend Extended& operator-=(Extended& a, Extended b) { return a = a - b; }
    friend Extended& operator*=(Extended& a, Extended b) { return a = a * b; }
    friend Extended& operator/=(Extended& a, Extended b) { return a = a / b; }

    // The representation is canonical, so equal values have equal fields.
    friend bool operator==(const Extended&, const Extended&) = default;
    // Exact order of the values.
    friend std::strong_ordering operator<=>(Extended a, Extended b);
};

// value * percent / 100, with percent / 100 rounded as one Extended quotient
// and the product rounded again, then truncated toward zero (saturated).
std::int64_t percentOf(std::int64_t value, std::int64_t percent);

// The same, with the final whole number rounded half to even (saturated).
std::int64_t percentOfRounded(std::int64_t value, std::int64_t percent);

// The value rounded to a 24-bit significand, ties to even, as a
// single-precision result would be; the exponent range stays Extended's.
[[nodiscard]] Extended roundToSingle(Extended x);

// The value rounded to a 53-bit significand, ties to even, as a
// double-precision variable would hold it; the exponent range stays
// Extended's.
[[nodiscard]] Extended roundToDouble(Extended x);

// A count of hundredths as a double: the quotient by 100 rounded to 64 bits,
// then rounded once more to the 53 bits of a double. 0 gives +0.0.
double hundredthsToDouble(std::int64_t hundredths);

}  // namespace vastrel::game
