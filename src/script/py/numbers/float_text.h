#pragma once
// Floats to text and back, exactly and the same on every computer: the
// shortest digits that read back to the same double, correctly rounded
// reading, and rounding to a number of decimal places, all on exact big
// integers rather than the C library.

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::script::py {

// The shortest decimal digits d1 d2 ... dn (no trailing zeros) with
// 0.d1d2...dn * 10^point reading back to the finite, non-zero |x|.
void shortestDigits(double x, std::string& digits, int& point);

// Python's repr of a float ("1.0", "1e+16", "1.5e-05", "inf", "-nan" never).
[[nodiscard]] std::string floatRepr(double x);

// Python's float(text) after the caller stripped the blanks: signs, "inf",
// "infinity", "nan", underscores between digits. False when malformed.
[[nodiscard]] bool parseFloat(std::string_view text, double& out);

// x rounded to `ndigits` decimal places, halves to even on the exact value,
// then read back correctly rounded; finite x only. `overflow` when the
// result no longer fits.
[[nodiscard]] double roundFloat(double x, std::int64_t ndigits, bool& overflow);

// The double nearest to m * 10^e10 (correctly rounded).
[[nodiscard]] double decimalToDouble(std::string_view digits, std::int64_t e10);

}  // namespace vastrel::script::py
