// The option syntax every command of vastrel-server shares.
#pragma once

#include "core/result.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::server {

struct Options {
    std::map<std::string, std::string> values;               // last value; flags "1"
    std::map<std::string, std::vector<std::string>> lists;   // every value, in order
    std::vector<std::string> positional;
};

using ParsedOptions = core::Result<Options, std::string>;

[[nodiscard]] ParsedOptions parseOptions(std::span<std::string const> arguments,
                                         std::span<std::string_view const> valueOptions,
                                         std::span<std::string_view const> flags);

[[nodiscard]] bool hasOption(Options const& options, std::string_view name);

// The last value of the option, or the fallback when it was not given.
[[nodiscard]] std::string optionText(Options const& options, std::string_view name, std::string_view fallback);

// Absent: the default, unchecked. Present: a decimal whole number (an
// optional '-', digits only) within [min, max], else "--{} must be a number
// from {} to {}".
[[nodiscard]] core::Result<std::int64_t, std::string> numberOption(Options const& options, std::string_view name,
                                                                   std::int64_t fallback, std::int64_t min,
                                                                   std::int64_t max);

}  // namespace vastrel::server
