#pragma once
// The classic files' numbering of ability kinds and design types. Abilities
// cross between the engine and the classic files by name: the engine's own
// order of ability kinds is another.

#include "classicfile/shared_records.h"

#include "game/abilities/ability.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// Classic ability lists as the engine's (type names through the classic
// numbering, values as decimal texts) and back (values as whole numbers
// held to 32 bits, a list cut to 255). What does not carry over is counted
// under its note text in `counted`; `unshown` counts the characters written
// as "?".
[[nodiscard]] std::vector<game::Ability> abilitiesFromClassic(std::map<std::string, std::int32_t>& counted,
                                                              std::span<ClassicAbility const> abilities);
[[nodiscard]] std::vector<ClassicAbility> abilitiesToClassic(std::map<std::string, std::int32_t>& counted, std::uint64_t* unshown,
                                                             std::span<game::Ability const> abilities);

}  // namespace vastrel::classicfile
