#pragma once
// The floating-point operations that are exact by nature (sign, rounding to
// an integral value, scaling by powers of two, the remainder), done on the
// bits so that no compiler or library choice can change their results.

#include <bit>
#include <cmath>
#include <cstdint>

namespace vastrel::script::py::fmath {

// The one quiet NaN the runtime produces.
inline constexpr std::uint64_t kQuietNanBits = 0x7FF8000000000000ULL;
// The bit tests below are inline: every function of the library starts
// with them, and a call apiece would cost more than the test.
namespace bitmask {
inline constexpr std::uint64_t kSign = 0x8000000000000000ULL;
inline constexpr std::uint64_t kExponent = 0x7FF0000000000000ULL;
}  // namespace bitmask

[[nodiscard]] inline double quietNan() noexcept { return std::bit_cast<double>(kQuietNanBits); }
[[nodiscard]] inline double infinity() noexcept { return std::bit_cast<double>(bitmask::kExponent); }

[[nodiscard]] inline bool isNan(double x) noexcept {
    return (std::bit_cast<std::uint64_t>(x) & ~bitmask::kSign) > bitmask::kExponent;
}
[[nodiscard]] inline bool isInf(double x) noexcept {
    return (std::bit_cast<std::uint64_t>(x) & ~bitmask::kSign) == bitmask::kExponent;
}
[[nodiscard]] inline bool isFinite(double x) noexcept {
    return (std::bit_cast<std::uint64_t>(x) & bitmask::kExponent) != bitmask::kExponent;
}

[[nodiscard]] inline double fabs(double x) noexcept {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & ~bitmask::kSign);
}
[[nodiscard]] inline double copysign(double x, double sign) noexcept {
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(x) & ~bitmask::kSign) |
                                 (std::bit_cast<std::uint64_t>(sign) & bitmask::kSign));
}
[[nodiscard]] double trunc(double x) noexcept;
[[nodiscard]] double floor(double x) noexcept;
[[nodiscard]] double ceil(double x) noexcept;
// Halves to even.
[[nodiscard]] double roundEven(double x) noexcept;
// x = fraction * 2^exponent with |fraction| in [0.5, 1); 0, infinities and
// NaN come back unchanged with exponent 0.
[[nodiscard]] double frexp(double x, int& exponent) noexcept;
// x * 2^n rounded once (halves to even) when the result is subnormal.
[[nodiscard]] double ldexp(double x, std::int64_t n) noexcept;
// The fractional part (with x's sign) and the integral part.
[[nodiscard]] double modf(double x, double& integral) noexcept;
// The exact remainder with x's sign; x itself when y is an infinity and x is
// finite or NaN; NaN when x is infinite or y is 0.
[[nodiscard]] double fmod(double x, double y) noexcept;
// The correctly rounded square root; NaN below 0. Inline, as the quick
// paths take it on their way.
[[nodiscard]] inline double sqrt(double x) noexcept {
    if (isNan(x)) return x;
    if (x < 0.0) return quietNan();
    // The hardware square root is correctly rounded by IEEE 754.
    return std::sqrt(x);
}

}  // namespace vastrel::script::py::fmath
