#pragma once
// The values rules mods keep on the game, an empire, a colony or a vehicle:
// one entry per mod and thing, as compact JSON text in the game state, so
// that they are copied, saved and restored with it.

#include "game/model/game_state.h"
#include "game/model/mod_data.h"
#include "script/value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::sdk::detail {

// (mod id, compact JSON text).
using ModDataEntry = game::ModData::value_type;

// The list of the thing of that kind ("game", "empire", "colony",
// "vehicle") and id; null when there is no such thing. The game's own list
// answers whatever the id.
[[nodiscard]] game::ModData* modDataOf(game::GameState& state, std::string_view kind, std::int64_t id) noexcept;
[[nodiscard]] game::ModData const* modDataOf(game::GameState const& state, std::string_view kind,
                                             std::int64_t id) noexcept;

// The mod's value on the thing: null without such a thing, an empty map
// when the mod keeps nothing there or its text does not read as JSON.
[[nodiscard]] script::Value readModData(game::GameState const& state, std::string_view mod, std::string_view kind,
                                        std::int64_t id);

// Keeps the value as the mod's data on the thing; null or an empty map
// removes it. Empty on success, else why it cannot be kept.
[[nodiscard]] std::string setModData(game::GameState& state, std::string_view mod, std::string_view kind,
                                     std::int64_t id, script::Value const& value);

// Takes over the list of {"kind", "id", "value"} of a rules call's answer,
// in order, for the mod; the first text that stops it is returned. Elements
// whose thing does not exist are passed over.
[[nodiscard]] std::string applyModDataChanges(game::GameState& state, std::string_view mod,
                                              script::Value const& changes);

}  // namespace vastrel::sdk::detail
