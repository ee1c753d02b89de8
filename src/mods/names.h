#pragma once
// The name rules of mods: mod ids, Python names (through the script
// runtime's own rule, so there is one) and the names of rules declarations.

#include <string>
#include <string_view>

namespace vastrel::mods {

// 1 to 64 bytes of lowercase ASCII letters, digits, '.', '-' and '_', the
// first a letter or a digit.
[[nodiscard]] bool isModId(std::string_view text) noexcept;

// Not empty; ASCII letters, digits and '_', the first not a digit.
[[nodiscard]] bool isPythonName(std::string_view text) noexcept;

// Python names joined by single dots: no empty part.
[[nodiscard]] bool isDottedPythonName(std::string_view text) noexcept;

// A declaration name: 1 to 64 bytes, a lowercase letter first, then
// lowercase letters, digits and '_'.
[[nodiscard]] bool isDeclName(std::string_view text) noexcept;

// The text with ASCII letters A to Z lowered; every other byte as it is.
[[nodiscard]] std::string asciiLowered(std::string_view text);

}  // namespace vastrel::mods
