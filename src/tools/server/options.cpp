/*
 * Sorts command-line arguments into options and positional arguments and answers lookups on the
 * result. The caller names the options it accepts; each value is kept twice, as the last one given
 * and in a list of all of them, and the lookups read the last one. Numbers stay text until asked
 * for, when the caller supplies the range.
 */
#include "tools/server/options.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace vastrel::server {
namespace {

bool listed(std::span<std::string_view const> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Stops at the first bad argument and returns its error alone.
ParsedOptions parseOptions(std::span<std::string const> arguments, std::span<std::string_view const> valueOptions,
                           std::span<std::string_view const> flags) {
    Options options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string const& argument = arguments[index];
        // "-v" and an empty argument are positional.
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            options.positional.push_back(argument);
            continue;
        }
        std::string_view const body = std::string_view(argument).substr(2);
        std::size_t const equals = body.find('=');
        // Only the first '=' splits, so "--name=a=b" gives the value "a=b". Without one, npos
        // makes substr take the whole body.
        std::string const name(body.substr(0, equals));
        bool const isValue = listed(valueOptions, name);
        if (!isValue && !listed(flags, name)) return ParsedOptions::failure(fmt::format("unknown option --{} (see --help)", name));
        if (!isValue) {
            if (equals != std::string_view::npos) return ParsedOptions::failure(fmt::format("--{} takes no value", name));
            // Flags go into values only, never into lists.
            options.values.insert_or_assign(name, std::string(1, '1'));
            continue;
        }
        std::string value;
        if (equals != std::string_view::npos) {
            value = std::string(body.substr(equals + 1));
        } else {
            if (index + 1 >= arguments.size()) return ParsedOptions::failure(fmt::format("--{} needs a value", name));
            // Takes the next argument whatever it looks like, so "--seed -5" reads -5 as the
            // value.
            value = arguments[++index];
        }
        // Copied here first, because the next line moves the text away.
        options.values[name] = value;
        options.lists[name].push_back(std::move(value));
    }
    return ParsedOptions::success(std::move(options));
}

bool hasOption(Options const& options, std::string_view name) {
    return options.values.find(std::string(name)) != options.values.end();
}

std::string optionText(Options const& options, std::string_view name, std::string_view fallback) {
    auto const found = options.values.find(std::string(name));
    return found == options.values.end() ? std::string(fallback) : found->second;
}

core::Result<std::int64_t, std::string> numberOption(Options const& options, std::string_view name,
                                                     std::int64_t fallback, std::int64_t min, std::int64_t max) {
    using Number = core::Result<std::int64_t, std::string>;
    auto const found = options.values.find(std::string(name));
    if (found == options.values.end()) return Number::success(fallback);
    std::string const& text = found->second;
    std::string const error = fmt::format("--{} must be a number from {} to {}", name, min, max);
    std::size_t const digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == digitsFrom) return Number::failure(error);
    if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digitsFrom), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return Number::failure(error);
    std::int64_t number = 0;
    auto const [end, code] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A number too large for 64 bits leaves the result at 0, which could pass the range; the error
    // code catches it.
    if (code != std::errc{} || end != text.data() + text.size() || number < min || number > max)
        return Number::failure(error);
    return Number::success(number);
}

}  // namespace vastrel::server
