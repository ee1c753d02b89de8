#pragma once
// The numbered sides of a simulated battle: which empire fights as which
// side, their fixed colours and the badges that show them, and an empire's
// badge wherever a combat window names an owner (its side, else its race
// emblem). The numbering belongs to one game state, the simulator's; every
// other state shows empires in their own colours. Main thread only.

#include "game/model/ids.h"

#include <imgui.h>

#include <vector>

namespace vastrel::game {
struct GameState;
}

namespace vastrel::client::classic {

class UiContext;

// Replaces the numbering: side n (from 1) is the n-th empire of the list,
// for that state only.
void setCombatSides(game::GameState const& state, std::vector<game::EmpireId> empires);
// 0 for another state, no empire or one without a side.
[[nodiscard]] int combatSideNumber(game::GameState const& state, game::EmpireId empire);

// Opaque; grey with black text outside 1 ... 10.
[[nodiscard]] ImU32 combatSideColor(int side) noexcept;
[[nodiscard]] ImU32 combatSideTextColor(int side) noexcept;

// The rectangle filled in the side's colour with its number centred in the
// current font, no taller than the rectangle.
void drawSideBadge(ImDrawList* list, ImVec2 min, ImVec2 max, int side);
// A badge as an item of `size` classic pixels at the cursor.
void sideBadgeItem(UiContext const& ui, int side, ImVec2 size);
// The empire's side badge, else its race emblem (large unless `small`) as
// an item of `size` classic pixels: false when it has neither.
bool empireBadge(UiContext& ui, game::GameState const& state, game::EmpireId empire, ImVec2 size, bool small);

}  // namespace vastrel::client::classic
