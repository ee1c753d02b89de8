#pragma once
// vastrel-sdk test: a mod's Python tests in the game's runtime, then short
// games and its scenarios, and one summary line.

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

// The whole argument list (program, "test", the command's own). Returns 0
// when everything passed, 1 when something failed, 2 for usage errors.
[[nodiscard]] int cmdTest(std::vector<std::string> const& arguments);

[[nodiscard]] std::string_view testUsageText() noexcept;

}  // namespace vastrel::sdktool
