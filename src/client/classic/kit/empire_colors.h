#pragma once
// An empire's colour as the classic windows show it: sampled from its
// race's main picture in the current texture cache when that gives one,
// else the colour the game state keeps; grey for none or an id that names
// no empire of the state.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <imgui.h>

#include <cstdint>

namespace vastrel::client::classic {

// 0xRRGGBB.
[[nodiscard]] std::uint32_t empireColorRgb(game::GameState const& state, game::EmpireId empire);
// As an opaque Dear ImGui colour.
[[nodiscard]] ImU32 empireColor(game::GameState const& state, game::EmpireId empire);

}  // namespace vastrel::client::classic
