#pragma once
// The two option parsers of vastrel-sdk's commands and the one way every
// command ends with a message. new, check, dump, pack and info read only
// valued options; the other commands also take switches and keep what
// follows "--" for the program they start.

#include "core/result.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

// Option names are kept without their leading "--"; each list holds every
// value in command-line order.
using OptionValues = std::map<std::string, std::vector<std::string>, std::less<>>;

struct Options {
    std::vector<std::string> positional;
    OptionValues values;
};

struct Arguments {
    std::vector<std::string> positional;
    OptionValues values;  // a switch given once holds "1"
    std::vector<std::string> passThrough;  // everything after the first "--"
};

using OptionsResult = core::Result<Options, std::string>;
using ArgumentsResult = core::Result<Arguments, std::string>;
using NumberResult = core::Result<std::int64_t, std::string>;

// "vastrel-sdk: " and the message on standard error; returns `code`.
int fail(std::string_view message, int code);

// From element 2 of the whole argument list; every known option takes a
// value.
[[nodiscard]] OptionsResult parseOptions(std::vector<std::string> const& arguments,
                                         std::vector<std::string_view> const& names);
[[nodiscard]] std::string optionValue(Options const& options, std::string_view name, std::string_view fallback);

[[nodiscard]] ArgumentsResult parseArguments(std::vector<std::string> const& arguments, std::size_t first,
                                             std::vector<std::string_view> const& valued,
                                             std::vector<std::string_view> const& switches);
[[nodiscard]] std::string argumentValue(Arguments const& arguments, std::string_view name,
                                        std::string_view fallback);
[[nodiscard]] std::vector<std::string> argumentValues(Arguments const& arguments, std::string_view name);
[[nodiscard]] bool hasSwitch(Arguments const& arguments, std::string_view name);

// The status a command that prints its own help ends with: 0 after the
// help for --help, 2 after it when there are not exactly `positional`
// positional arguments; none when the command goes on.
[[nodiscard]] std::optional<int> helpStatus(Arguments const& arguments, std::string_view help,
                                            std::size_t positional);

// The fallback when the option is absent (unchecked); otherwise the last
// value, which must be plain decimal digits with an optional '-' and lie in
// the range.
[[nodiscard]] NumberResult wholeNumberArgument(Arguments const& arguments, std::string_view name,
                                               std::int64_t fallback, std::int64_t minimum, std::int64_t maximum);

// --data when given (even empty), else --classic-dir, else empty: the
// installed game.
[[nodiscard]] std::string dataFolderArgument(Arguments const& arguments);

}  // namespace vastrel::sdktool
