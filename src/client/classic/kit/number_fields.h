#pragma once
// The classic number field's rules: what one click of its arrows makes of
// the value, and what a typed text reads as. A field with d decimals holds
// its value as a whole number of 1/10^d units (12.5 with one decimal is 125).

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::client::classic {

struct NumberRange {
    std::int64_t step = 1;
    std::int64_t minimum = 0;
    // Below the minimum, the minimum is also the largest value.
    std::int64_t maximum = 0;

    friend bool operator==(NumberRange const&, NumberRange const&) = default;
};

// The value one step up or down, held to the range. Values come from setup
// files too, so the step saturates at the 64-bit ends instead of wrapping.
[[nodiscard]] std::int64_t stepNumber(std::int64_t value, NumberRange const& range, bool up) noexcept;

// What a typed text reads as with that many decimals: leading blanks, one
// sign, digits with "," or " " grouping them before the point, and further
// decimals ignored, not rounded; the reading stops at the first byte that
// fits none of that. Digits stop counting once the value reaches 10^17, so
// no text overflows. None when no digit was read.
[[nodiscard]] std::optional<std::int64_t> parseNumber(std::string_view text, std::int32_t decimals) noexcept;

}  // namespace vastrel::client::classic
