#pragma once
// The part of map reading that works on TOML tables, for the reader and its
// tests; everything else sees only texts and maps (map_reading.h).

#include "core/result.h"
#include "game/abilities/ability.h"

#include <toml++/toml.h>

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

// The optional "abilities" key of a system or object table: a list of inline
// tables whose "type" is a non-empty string; "value1", "value2" and
// "description" are optional strings (a value of another kind is refused,
// named with its line in `source`).
[[nodiscard]] core::Result<std::vector<Ability>, std::string> readMapAbilities(toml::table const& table,
                                                                              std::string_view label,
                                                                              std::string_view source = {});

}  // namespace vastrel::game
