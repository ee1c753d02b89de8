#pragma once
// The transcendental functions of the runtime, correctly rounded, so that
// every computer and every compiler gives the same bits. Double-double
// quick paths (fast_paths.h) settle almost every argument; the rest are
// computed on exact integers in fixed point and rounded once. Special values follow
// C99 Annex F; results beyond the doubles come back as infinities or
// zeros with the matching flag in `MathStatus`.

namespace vastrel::script::py::fmath {

enum class MathStatus : unsigned char { Ok, Domain, Overflow };

[[nodiscard]] double exp(double x, MathStatus& status);
[[nodiscard]] double expm1(double x, MathStatus& status);
[[nodiscard]] double log(double x, MathStatus& status);
[[nodiscard]] double log1p(double x, MathStatus& status);
// Exact exponent for exact powers of two, else log(x) / 0.6931471805599453.
[[nodiscard]] double log2(double x, MathStatus& status);
// Exactly 0 to 22 for 1, 10, ..., 1e22, else log(x) / 2.302585092994046.
[[nodiscard]] double log10(double x, MathStatus& status);
[[nodiscard]] double sin(double x, MathStatus& status);
[[nodiscard]] double cos(double x, MathStatus& status);
[[nodiscard]] double tan(double x, MathStatus& status);
[[nodiscard]] double asin(double x, MathStatus& status);
[[nodiscard]] double acos(double x, MathStatus& status);
[[nodiscard]] double atan(double x, MathStatus& status);
[[nodiscard]] double atan2(double y, double x, MathStatus& status);
[[nodiscard]] double sinh(double x, MathStatus& status);
[[nodiscard]] double cosh(double x, MathStatus& status);
[[nodiscard]] double tanh(double x, MathStatus& status);
[[nodiscard]] double asinh(double x, MathStatus& status);
[[nodiscard]] double acosh(double x, MathStatus& status);
[[nodiscard]] double atanh(double x, MathStatus& status);
// x ** y with the special values of C99 Annex F; a negative x with a
// non-integral y, and 0 to a negative power, are domain errors.
[[nodiscard]] double pow(double x, double y, MathStatus& status);
[[nodiscard]] double erf(double x, MathStatus& status);
[[nodiscard]] double erfc(double x, MathStatus& status);
// The true gamma function and the logarithm of its magnitude.
[[nodiscard]] double gamma(double x, MathStatus& status);
[[nodiscard]] double lgamma(double x, MathStatus& status);

}  // namespace vastrel::script::py::fmath
