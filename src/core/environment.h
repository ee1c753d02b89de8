#pragma once
// Environment values and command-line arguments as UTF-8.

#include <optional>
#include <string>
#include <vector>

namespace vastrel::core {

// The value of an environment variable; no value when it is not set. A
// variable set to the empty string gives a present, empty string: callers
// that treat empty as unset say so themselves.
[[nodiscard]] std::optional<std::string> environmentVariable(char const* name);

// The console programs' arguments, program name first; argc <= 0 gives none
// and a null argument gives an empty text in its place.
[[nodiscard]] std::vector<std::string> utf8Arguments(int argc, char const* const* argv);
[[nodiscard]] std::vector<std::string> utf8Arguments(int argc, char** argv);

}  // namespace vastrel::core
