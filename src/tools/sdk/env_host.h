#pragma once
// vastrel-sdk env-host: the engine behind the Python training environment.
// The environment starts it on a pipe, reads its hello line, connects as
// the bot of external slot 0 and plays empire 0 of one headless match
// against the opponents given; a result line follows the match.

#include <string>
#include <vector>

namespace vastrel::sdktool {

// The whole argument list (program, "env-host", the rest); the exit status.
[[nodiscard]] int cmdEnvHost(std::vector<std::string> const& arguments);

}  // namespace vastrel::sdktool
