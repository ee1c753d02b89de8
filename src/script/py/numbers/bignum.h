#pragma once
// Exact integer arithmetic on signed magnitudes of 16-bit digits, the lowest
// first, with no leading zero digit (zero has no digits and no sign). The
// interpreter's int objects hold the same digits; this file works on plain
// vectors so that it needs neither the heap nor the runtime, and the number
// operations charge the budget and check sizes before calling it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::script::py::bignum {

using Digits = std::vector<std::uint16_t>;

struct Big {
    bool negative = false;
    Digits mag;

    [[nodiscard]] bool isZero() const noexcept { return mag.empty(); }
};

[[nodiscard]] Big fromInt64(std::int64_t n);
[[nodiscard]] Big fromUint64(std::uint64_t n, bool negative = false);
// False when the value does not fit in 64 bits signed.
[[nodiscard]] bool toInt64(Big const& b, std::int64_t& out) noexcept;

void trim(Digits& d) noexcept;
void fixSign(Big& b) noexcept;

[[nodiscard]] int compareMag(Digits const& a, Digits const& b) noexcept;
[[nodiscard]] int compare(Big const& a, Big const& b) noexcept;
[[nodiscard]] std::uint64_t bitLength(Digits const& d) noexcept;

[[nodiscard]] Digits addMag(Digits const& a, Digits const& b);
// a - b for a >= b.
[[nodiscard]] Digits subMag(Digits const& a, Digits const& b);
[[nodiscard]] Digits mulMag(Digits const& a, Digits const& b);
// In place a = a * m + add.
void mulAddSmall(Digits& a, std::uint32_t m, std::uint32_t add);
// In place a /= d; returns the remainder. d must be from 1 to 65535.
std::uint32_t divSmall(Digits& a, std::uint32_t d) noexcept;
// Knuth's Algorithm D; b not zero.
void divModMag(Digits const& a, Digits const& b, Digits& q, Digits& r);
// The same with the remainder left out when `r` is null; `exact` tells
// whether it is zero.
void divideMag(Digits const& a, Digits const& b, Digits& q, Digits* r, bool& exact);
[[nodiscard]] Digits shiftLeftMag(Digits const& a, std::uint64_t bits);
[[nodiscard]] Digits shiftRightMag(Digits const& a, std::uint64_t bits);
[[nodiscard]] Digits powerOfTen(std::uint64_t n);

// Kernels on raw digit arrays, for results written straight into an int
// object. `out` has room for the whole result and starts zero; n >= m.
// out[0..n] = a + b.
void addInto(std::uint16_t const* a, std::size_t n, std::uint16_t const* b, std::size_t m, std::uint16_t* out) noexcept;
// out[0..n) = a - b for a >= b.
void subInto(std::uint16_t const* a, std::size_t n, std::uint16_t const* b, std::size_t m, std::uint16_t* out) noexcept;
// out[0..n+m) = a * b (any sizes).
void mulInto(std::uint16_t const* a, std::size_t n, std::uint16_t const* b, std::size_t m, std::uint16_t* out) noexcept;
[[nodiscard]] int compareRaw(std::uint16_t const* a, std::size_t n, std::uint16_t const* b, std::size_t m) noexcept;

[[nodiscard]] Big add(Big const& a, Big const& b);
[[nodiscard]] Big sub(Big const& a, Big const& b);
[[nodiscard]] Big mul(Big const& a, Big const& b);
// Floor division and the modulo with the sign of the divisor; b not zero.
void floorDivMod(Big const& a, Big const& b, Big& q, Big& r);
// The floor quotient alone.
[[nodiscard]] Big floorDiv(Big const& a, Big const& b);
[[nodiscard]] Big shiftLeft(Big const& a, std::uint64_t bits);
// Rounds toward minus infinity, as Python's >>.
[[nodiscard]] Big shiftRight(Big const& a, std::uint64_t bits);

enum class BitOp : std::uint8_t { And, Or, Xor };
// On the infinite two's-complement forms.
[[nodiscard]] Big bitwise(BitOp op, Big const& a, Big const& b);
[[nodiscard]] Big invert(Big const& a);

// Digits in base 2 to 36, lower case, with a leading '-' for negatives and
// no prefix.
[[nodiscard]] std::string toText(Big const& a, unsigned base);
// `digits` holds only valid digit characters of `base` (no sign, no
// underscores, not empty).
[[nodiscard]] Big fromDigits(std::string_view digits, unsigned base, bool negative);

// The double nearest to num / den * 2^exp2 (ties to even), both magnitudes
// positive; +infinity when it is too large (`overflow` set).
[[nodiscard]] double ratioToDouble(Digits const& num, Digits const& den, std::int64_t exp2, bool& overflow);
[[nodiscard]] double toDouble(Big const& a, bool& overflow);

// A finite double as mantissa * 2^exponent with an odd or zero mantissa.
struct Decomposed {
    bool negative = false;
    std::uint64_t mantissa = 0;
    std::int32_t exponent = 0;
};
[[nodiscard]] Decomposed decompose(double x) noexcept;
// The exact integer part of a finite double (toward zero).
[[nodiscard]] Big fromDoubleTruncated(double x);
// -1, 0, 1 for a finite double against an integer, exactly.
[[nodiscard]] int compareDouble(double x, Big const& n);

}  // namespace vastrel::script::py::bignum
