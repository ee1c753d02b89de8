#pragma once
// How the data set compares names. Modders write the same name with other
// letter case and other runs of blanks from file to file, so every lookup of
// a data-set name goes through these two functions, and they agree: two
// names are sameName exactly when their nameKeys are equal.

#include <string>
#include <string_view>

namespace vastrel::datafile {

// Space, tab, CR and LF.
[[nodiscard]] constexpr bool isBlank(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text without blanks at either end.
[[nodiscard]] constexpr std::string_view trimmed(std::string_view text) noexcept {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// True when the names are equal ignoring blanks around them, ASCII letter
// case, and the length of inner runs of spaces and tabs (a run still never
// matches no blank at all).
[[nodiscard]] bool sameName(std::string_view a, std::string_view b) noexcept;

// The key under which a name is filed: trimmed, ASCII letters lowered, each
// inner run of spaces and tabs written as one space.
[[nodiscard]] std::string nameKey(std::string_view name);

// nameKey with each run of digits written as one "#": the numbered fields of
// one family ("Ability 2 Type", "Ability 12 Type") share this key.
[[nodiscard]] std::string numberedNameKey(std::string_view name);

// A numbered field's name: `pattern` with its first "{}" replaced by `number`
// in decimal ("Ability {} Type" and 3 give "Ability 3 Type").
[[nodiscard]] std::string numberedFieldName(std::string_view pattern, long long number);

}  // namespace vastrel::datafile
