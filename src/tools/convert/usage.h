#pragma once
// The command line of vastrel-convert.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::convert {

// Printed for -h, after an unknown option and for a command line that names
// the wrong number of files or no target.
[[nodiscard]] std::string_view usageText() noexcept;

struct Options {
    bool info = false;
    bool compare = false;
    bool verbose = false;
    std::string target;        // of --to=; empty when not given
    std::string classicFolder; // of --classic-dir=; empty: found automatically
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::vector<std::string> files;  // input first, then the output or the second save
};

struct ShowHelp {};
struct ShowVersion {};

// A refused command line: the whole text for standard error.
struct UsageError {
    std::string message;
};

using Command = std::variant<Options, ShowHelp, ShowVersion, UsageError>;

// `arguments` without the program's own name, walked left to right: the
// first -h or unknown option decides at once.
[[nodiscard]] Command parseArguments(std::vector<std::string> const& arguments);

// The number the C library's unsigned conversion reads at the start of the
// text: leading blanks and a sign allowed, up to the first non-digit, 0
// without digits, the largest value beyond the range.
[[nodiscard]] std::uint64_t seedOf(std::string const& text) noexcept;

}  // namespace vastrel::convert
