#pragma once
// The value of an ability on one thing of a game, as scripts ask for it by
// the thing's kind, its id and the ability's name: a game ability combined by
// its own rule, or an ability a mod declares combined as the mod declared.
// Not to be confused with sdk::abilityValue, which reads one value text.

#include "core/result.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {

// The kind is "hull", "design", "colony" (by its planet), "system",
// "vehicle", "facility" or "component". Nothing when the thing does not carry
// the ability; an error text for an id that names nothing, an unknown kind or
// a name that is no ability at all. Names match as the data set matches them.
[[nodiscard]] core::Result<std::optional<std::int64_t>, std::string> abilityValue(Rules const& rules,
                                                                                  GameState const& state,
                                                                                  std::string_view kind,
                                                                                  std::uint64_t id,
                                                                                  std::string_view name);

}  // namespace vastrel::game
