#pragma once
// The classic files' numbering of ability kinds and design types. Abilities
// cross between the engine and the classic files by name: the engine's own
// order of ability kinds is another.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::classicfile {

inline constexpr std::uint16_t kLastClassicAbility = 168;

// The ability type name of a classic number: 0 and numbers above 168 give
// an empty name; 144 to 163 are "AI Tag 01" to "AI Tag 20".
[[nodiscard]] std::string_view classicAbilityName(std::uint16_t number);

// The first number from 1 to 168 whose name matches under the data set's
// name matching (datafile::sameName); none for an empty name or no match.
[[nodiscard]] std::optional<std::uint16_t> classicAbilityNumber(std::string_view name);

// The classic code, 1 to 39, of a design type name matched exactly.
[[nodiscard]] std::optional<std::uint16_t> classicDesignTypeCode(std::string_view name) noexcept;

}  // namespace vastrel::classicfile
