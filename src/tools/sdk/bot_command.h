#pragma once
// vastrel-sdk bot: a Player subclass played as an external bot under
// CPython, through the package's bot program, with the package this build
// carries on its PYTHONPATH. The token reaches the program only in its
// environment.

#include <string>
#include <vector>

namespace vastrel::sdktool {

// The whole argument list (program, "bot", the rest); the exit status, the
// bot program's own once it ran.
[[nodiscard]] int cmdBot(std::vector<std::string> const& arguments);

}  // namespace vastrel::sdktool
