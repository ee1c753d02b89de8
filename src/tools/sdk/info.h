#pragma once
// vastrel-sdk info: what a mod is and holds, one fact a line, read as the
// mod loader reads it and without the installed game.

#include <string>
#include <vector>

namespace vastrel::sdktool {

// The whole argument list (program, "info", the rest); the exit status.
[[nodiscard]] int cmdInfo(std::vector<std::string> const& arguments);

}  // namespace vastrel::sdktool
