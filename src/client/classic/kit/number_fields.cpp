/*
 * Steps a number field's value within its range and reads typed text into the same scaled whole
 * numbers. Both work on 64-bit integers and stop short of overflow, one by saturating, the other
 * by ignoring further digits.
 */
#include "client/classic/kit/number_fields.h"

#include "game/numbers/saturating.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

// A value this large takes no more digits: ten times it plus a digit still
// fits 64 bits with room to spare.
constexpr std::int64_t kDigitsStop = 100'000'000'000'000'000;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::int64_t stepNumber(std::int64_t value, NumberRange const& range, bool up) noexcept {
    std::int64_t const stepped =
        up ? game::saturatingAdd(value, range.step) : game::saturatingSubtract(value, range.step);
    // Testing the minimum first lets it win over a smaller maximum: with minimum 5 and maximum 3
    // the result is 5 either way.
    if (stepped < range.minimum) return range.minimum;
    return std::min(stepped, std::max(range.minimum, range.maximum));
}

std::optional<std::int64_t> parseNumber(std::string_view text, std::int32_t decimals) noexcept {
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::int64_t const wanted = std::max(decimals, 0);
    std::int64_t value = 0;
    std::int64_t taken = 0;  // digits after the point
    bool anyDigit = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        char const c = text[at];
        if (isDigit(c)) {
            anyDigit = true;
            // Surplus decimals are skipped but still read, so "12.345" with one decimal gives 123.
            if (point && taken >= wanted) continue;
            if (value < kDigitsStop) value = value * 10 + (c - '0');
            if (point) ++taken;
        } else if (c == '.' && !point) {
            point = true;
        } else if (!point && (c == ',' || c == ' ')) {
            // Grouping ends at the point, so "1,234.5" reads whole but "1.5,3" stops after the 5.
            continue;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    // Pads missing decimals: "12.5" with two decimals arrives as 125 with one taken and becomes
    // 1250.
    for (; taken < wanted && value < kDigitsStop; ++taken) value *= 10;
    // The value stays below 10^18, so negating it cannot overflow.
    return negative ? -value : value;
}

}  // namespace vastrel::client::classic
