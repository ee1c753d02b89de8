#pragma once
// The help texts of vastrel-sdk: the whole usage text and the help of one
// command, cut from it line by line, so the two can never disagree.

#include <string>
#include <string_view>

namespace vastrel::sdktool {

// 53 lines, each ending with a line feed.
[[nodiscard]] std::string_view usageText() noexcept;

// "Usage:", the command's own lines with their description lines, an empty
// line and the closing paragraph on mods, folders and exit status.
[[nodiscard]] std::string commandHelp(std::string_view command);

}  // namespace vastrel::sdktool
