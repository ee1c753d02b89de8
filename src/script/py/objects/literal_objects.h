#pragma once
// The objects behind literals that are neither str nor small integers:
// integers beyond the small range, floats, bytes and the Ellipsis. The
// compiler makes them as constants and the compiled-code format writes and
// loads them; this file only makes and reads them, their operations belong
// with the number and text types.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

class Heap;

// An integer outside the small range: sign and magnitude in 16-bit digits,
// the lowest first, the highest never 0. Integers in the small range are
// always small-integer words, never BigInt objects.
struct BigInt {
    Object header;
    std::uint32_t negative;
    std::uint32_t reserved;
    std::uint64_t digitCount;

    [[nodiscard]] std::uint16_t* digits() noexcept { return reinterpret_cast<std::uint16_t*>(this + 1); }
    [[nodiscard]] std::uint16_t const* digits() const noexcept {
        return reinterpret_cast<std::uint16_t const*>(this + 1);
    }
};

struct Float {
    Object header;
    double value;
};

struct Bytes {
    Object header;
    std::uint64_t length;

    [[nodiscard]] char* data() noexcept { return reinterpret_cast<char*>(this + 1); }
    [[nodiscard]] std::string_view bytes() const noexcept {
        return {reinterpret_cast<char const*>(this + 1), static_cast<std::size_t>(length)};
    }
};

// Big and small integers are one type, so that type(2**100) is int.
extern Type const intType;
inline constexpr Type const& bigIntType = intType;
extern Type const floatType;
extern Type const bytesType;
extern Type const ellipsisType;

[[nodiscard]] inline bool isBigInt(Word w) noexcept { return w.isObject() && w.asObject()->type == &bigIntType; }
[[nodiscard]] inline BigInt* asBigInt(Word w) noexcept { return as<BigInt>(w.asObject()); }
[[nodiscard]] inline bool isFloat(Word w) noexcept { return w.isObject() && w.asObject()->type == &floatType; }
[[nodiscard]] inline Float* asFloat(Word w) noexcept { return as<Float>(w.asObject()); }
[[nodiscard]] inline bool isBytes(Word w) noexcept { return w.isObject() && w.asObject()->type == &bytesType; }
[[nodiscard]] inline Bytes* asBytes(Word w) noexcept { return as<Bytes>(w.asObject()); }

// The one Ellipsis object (static).
[[nodiscard]] Word ellipsis() noexcept;
[[nodiscard]] inline bool isEllipsis(Word w) noexcept { return w == ellipsis(); }

// A BigInt of `digitCount` digits, all 0, to be filled in and then passed
// to normalizeInt; null for MemoryError.
[[nodiscard]] BigInt* newBigInt(Heap& heap, bool negative, std::uint64_t digitCount);
// The integer the digits of `n` give, with leading zero digits dropped: a
// small integer when it fits, else `n` itself shortened in place.
[[nodiscard]] Word normalizeInt(BigInt* n) noexcept;
// The integer of a magnitude and sign; empty for MemoryError.
[[nodiscard]] Word intFromMagnitude(Heap& heap, bool negative, std::uint64_t magnitude);
// The integer of decimal digits (no sign, no underscores); empty for
// MemoryError. Quadratic in the length, as any conversion from decimal
// without fast multiplication: hence the limit below.
[[nodiscard]] Word intFromDecimal(Heap& heap, bool negative, std::string_view digits);
// The integer of hexadecimal digits (no prefix); linear in the length.
[[nodiscard]] Word intFromHex(Heap& heap, bool negative, std::string_view digits);

// The most decimal digits an int/str conversion takes by default (what
// sys.set_int_max_str_digits changes for int() and str()); integer literals
// of the source are always held to it, so that compiled code never depends
// on an interpreter's setting.
inline constexpr std::uint64_t kDefaultMaxIntDigits = 4300;

// Null for MemoryError.
[[nodiscard]] Float* newFloat(Heap& heap, double value);
[[nodiscard]] Bytes* newBytes(Heap& heap, std::string_view bytes);

}  // namespace vastrel::script::py
