#pragma once
// The client's usage text, as "--help" prints it and as a refused command
// line repeats it: every option with its default, section by section.

#include <string>
#include <string_view>

namespace vastrel::client {

// The column of the option texts: descriptions start after two blanks and
// this many characters, and a longer option text has its description on the
// next line.
inline constexpr std::size_t kUsageOptionColumn = 32;
// Descriptions wrap before this column.
inline constexpr std::size_t kUsageWidth = 100;

[[nodiscard]] std::string usageText();

// One option line (or several, when the description wraps or the option
// text is too long for its column), each ending in a line end.
[[nodiscard]] std::string usageLine(std::string_view option, std::string_view description);

}  // namespace vastrel::client
