#pragma once
// vastrel-sdk python: the vastrel package this build carries, written out
// for CPython (external bots, the training environment), and the folder to
// put on PYTHONPATH.

#include <string>
#include <vector>

namespace vastrel::sdktool {

// The whole argument list (program, "python", the rest); the exit status.
[[nodiscard]] int cmdPython(std::vector<std::string> const& arguments);

}  // namespace vastrel::sdktool
