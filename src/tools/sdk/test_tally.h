#pragma once
// What the test command counts and how it prints a text of many lines
// under one of its result lines.

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::sdktool {

// The command zeroes it; the steps only ever add one to a counter.
struct Tally {
    std::int32_t passed = 0;
    std::int32_t failed = 0;
    std::int32_t skipped = 0;
};

// Each line of `text` as "        %s\n", control characters escaped: the
// texts shown come from the mod's scripts and the log. A final "\n" adds no
// line; an empty text prints nothing.
void printIndented(std::string_view text);

// A mod's text for a result line, control characters escaped.
[[nodiscard]] std::string shownText(std::string_view text);

// The same for a text of several lines: each line escaped, the line ends kept.
[[nodiscard]] std::string shownLines(std::string_view text);

}  // namespace vastrel::sdktool
