#pragma once
// The command line a Windows child is started with. Windows hands a program
// one text, which the program's runtime splits back into arguments; the
// quoting here is the inverse of that split, so every argument arrives as it
// was given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::core {

// One argument as the command line writes it: as it is when it is not empty
// and holds no blank or double quote, else between double quotes with the
// backslashes before each quote (and before the closing quote) doubled and
// each quote escaped.
[[nodiscard]] std::string quoteWindowsArgument(std::string_view argument);

// "cmd.exe /d /s /c " and the shell command between double quotes, unchanged
// (the shell sees it as typed) when `shellCommand` is not empty; else the
// quoted arguments separated by spaces, the program first. No value when
// there is neither a shell command nor an argument. The text is UTF-16,
// converted leniently from UTF-8.
[[nodiscard]] std::optional<std::u16string> windowsCommandLine(std::vector<std::string> const& arguments,
                                                               std::string_view shellCommand);

}  // namespace vastrel::core
