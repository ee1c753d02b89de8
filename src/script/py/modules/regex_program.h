#pragma once
// The compiled form of a regular expression of `ure`: a row of 64-bit
// instruction words on the interpreter heap. Each word holds an operation
// and two signed 28-bit operands; jumps and splits are relative to the
// instruction itself, so the compiler can move a finished piece of code to
// put a split in front of it. A class is followed by its ranges, one word
// each (low code point in the low half, high in the high half).

#include "script/py/objects/object.h"

#include <cstdint>

namespace vastrel::script::py::regex {

enum class Op : std::uint8_t {
    Char,    // a: the code point (or byte)
    Any,     // anything but a newline
    Class,   // a: number of range words that follow, b: 1 when negated
    Split,   // a: preferred target, b: the other
    Jump,    // a: target
    Save,    // a: register of a group position
    Assert,  // a: Assertion
    Match,
    // Repetitions of something that can match empty text remember where an
    // iteration began and stop once one iteration has not moved on.
    Mark,   // a: register set to the position (b: 1 to unset it instead)
    Check,  // a: register, b: target when the position has not moved on
};

enum Assertion : std::int32_t {
    kBegin = 0,         // ^ and \A: the start of the text
    kEnd = 1,           // $: the end, or before a newline that ends the text
    kEndOnly = 2,       // \Z
    kWordBoundary = 3,  // \b
    kNotWordBoundary = 4,  // \B
};

inline constexpr std::int32_t kOperandMax = (1 << 27) - 1;

[[nodiscard]] constexpr std::uint64_t encode(Op op, std::int32_t a = 0, std::int32_t b = 0) noexcept {
    return static_cast<std::uint64_t>(op) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a) & 0xFFFFFFFu) << 8) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(b) & 0xFFFFFFFu) << 36);
}
[[nodiscard]] constexpr Op opOf(std::uint64_t word) noexcept { return static_cast<Op>(word & 0xFF); }
[[nodiscard]] constexpr std::int32_t operandA(std::uint64_t word) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(word >> 8) << 4) >> 4;
}
[[nodiscard]] constexpr std::int32_t operandB(std::uint64_t word) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(word >> 36) << 4) >> 4;
}
[[nodiscard]] constexpr std::uint64_t rangeWord(std::uint32_t low, std::uint32_t high) noexcept {
    return low | (static_cast<std::uint64_t>(high) << 32);
}

struct Program {
    Object header;
    std::uint32_t groups;     // capturing groups, the whole match not counted
    std::uint32_t marks;      // registers of Mark and Check
    std::uint32_t length;     // instruction words
    std::uint8_t isBytes;
    std::uint8_t unused[3];

    [[nodiscard]] std::uint64_t* code() noexcept { return reinterpret_cast<std::uint64_t*>(this + 1); }
    [[nodiscard]] std::uint64_t const* code() const noexcept { return reinterpret_cast<std::uint64_t const*>(this + 1); }
    // Group positions first (two per group, the whole match as group 0),
    // then the marks.
    [[nodiscard]] std::uint32_t registers() const noexcept { return 2 * (groups + 1) + marks; }
};

extern Type const regexProgramType;

}  // namespace vastrel::script::py::regex
