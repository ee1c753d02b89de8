#pragma once
// The writer of map files: TOML built line by line rather than through a
// TOML library, so that the key order, indentation and blank lines of a saved
// map are always the same bytes (docs/MAPS.md describes the format). The file
// holds no ids: a system is its position among the [[systems]] tables, an
// object its system and its position among that system's objects.

#include "game/abilities/ability.h"
#include "game/galaxy/galaxy_map.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::game {

class Rules;

// The whole text of the map's file. The rules give the names of the system
// types. Never fails. An object id that names no object of the map is left
// out of its system (the positions that warp_to counts skip it too); an
// object of an unknown kind is written with an empty kind, which reading
// refuses.
[[nodiscard]] std::string writeMapText(Rules const& rules, GalaxyMap const& map);

// The text as a TOML basic string, quotes included: \t \n \r \" \\ by their
// short escapes, every other byte below 0x20 and 0x7F as \uXXXX, every other
// byte (UTF-8 included, not checked) as it is.
[[nodiscard]] std::string tomlQuote(std::string_view text);

// The abilities as one TOML array of inline tables, all four values strings:
// [{ type = "...", value1 = "...", value2 = "..." }, ...], with
// ", description = ..." before the closing brace only when there is one.
[[nodiscard]] std::string tomlAbilities(std::span<Ability const> abilities);

// A conditions factor in whole hundredths: times 100 in Extended, rounded
// half to even, held to the signed 64-bit range; 0 for a NaN or infinity.
[[nodiscard]] std::int64_t conditionsHundredths(double factor);

}  // namespace vastrel::game
