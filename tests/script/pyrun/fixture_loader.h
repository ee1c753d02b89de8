#pragma once
// _fixtures.load(path), the package tests' one way to the data files: an
// engine function that gives the parsed JSON of a file under a root folder
// (tests/data/), read as the engine reads JSON. A path with "..", an
// absolute one or one with a backslash is refused, so no test reaches
// outside the root. Only the test runner of vastrel-pyrun adds it.

#include "script/interpreter.h"

#include <filesystem>

namespace vastrel::script::pyrun {

[[nodiscard]] Interpreter::Function fixtureLoader(std::filesystem::path root);

}  // namespace vastrel::script::pyrun
