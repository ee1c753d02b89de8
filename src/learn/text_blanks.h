#pragma once
// The blanks of learning content: the space, the tab and the carriage return
// (never the line feed, at which lines are cut).

#include <string_view>

namespace vastrel::learn {

[[nodiscard]] constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r'; }

[[nodiscard]] constexpr std::string_view trimBlanks(std::string_view text) noexcept {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

[[nodiscard]] constexpr bool isBlankText(std::string_view text) noexcept { return trimBlanks(text).empty(); }

}  // namespace vastrel::learn
