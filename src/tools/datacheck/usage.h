#pragma once
// The command line of vastrel-datacheck.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::datacheck {

// Printed for -h and after an unknown option.
[[nodiscard]] std::string_view usageText() noexcept;

struct Options {
    std::string folder; // empty: the installed game
    bool verbose = false;
};

struct ShowHelp {};
struct ShowVersion {};

// A refused command line: the text for standard error, usage included where
// it helps.
struct UsageError {
    std::string message;
};

using Command = std::variant<Options, ShowHelp, ShowVersion, UsageError>;

// `arguments` without the program's own name.
[[nodiscard]] Command parseArguments(std::vector<std::string> const& arguments);

}  // namespace vastrel::datacheck
