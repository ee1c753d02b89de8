#pragma once
// The naming rules of module files and engine functions: Python names, and
// the module names that belong to the runtime itself.

#include <array>
#include <string_view>

namespace vastrel::script {

// The modules the interpreter provides natively.
inline constexpr std::array<std::string_view, 11> kBuiltinModuleNames{
    "array", "builtins", "io", "json", "struct", "sys", "ucollections", "uheapq", "umath", "ure", "__main__"};

// At least one byte; "_" or an ASCII letter first; then ASCII letters,
// digits and "_".
[[nodiscard]] bool isPythonName(std::string_view text) noexcept;

// Every part of the text split at `separator` is a Python name.
[[nodiscard]] bool isDottedName(std::string_view text, char separator = '.') noexcept;

// A built-in module, or the top-level name of a file of the standard-library
// table (up to its first "." or "/").
[[nodiscard]] bool isRuntimeModuleName(std::string_view name) noexcept;

}  // namespace vastrel::script
