#pragma once
// The bot token that bot and env-host are given. A command line is visible
// to every user of the computer, so the token is best taken from
// VASTREL_BOT_TOKEN or, with --token=-, from one line of standard input;
// the literal --token=T still works but is warned about. The token itself
// is never printed by these helpers.

#include "core/result.h"
#include "tools/sdk/options.h"

#include <cstdio>
#include <optional>
#include <string>

namespace vastrel::sdktool {

using TokenResult = core::Result<std::optional<std::string>, std::string>;

// --token's last value; "-" reads one line of `input` (its line ending
// dropped). Nothing when --token is absent. A literal token that is not
// empty warns once on standard error.
[[nodiscard]] TokenResult tokenArgument(Arguments const& arguments, std::FILE* input = stdin);

// One line of `input` without its line ending; an error at the end of the
// input before any line, or for a line beyond `kLongestTokenLine` bytes.
[[nodiscard]] core::Result<std::string, std::string> readTokenLine(std::FILE* input);

inline constexpr std::size_t kLongestTokenLine = 4096;

}  // namespace vastrel::sdktool
