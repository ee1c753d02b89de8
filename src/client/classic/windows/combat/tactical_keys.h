#pragma once
// The tactical combat window's keys, its small questions in picker popups,
// the popup notices shown one after the other and the line written over
// the map. They read and change the shared TacticalUiState and queue
// orders; none gives an order to the battle itself.

#include <imgui.h>

namespace vastrel::game::combat {
class TacticalBattle;
}

namespace vastrel::client::classic {

class UiContext;
class TacticalCombatScreen;
struct TacticalBattleHandover;

// The next piece of the side giving orders that can still move (or fire,
// in fire mode) from the selection, selected and brought into view;
// nothing when there is none.
void selectNextPiece(TacticalCombatScreen& window, game::combat::TacticalBattle const& battle, bool fireMode,
                     bool forward);

// The window's fixed keys, while it or a child has the keyboard focus and
// no text field takes input.
void tacticalKeys(UiContext& ui, TacticalCombatScreen& window, TacticalBattleHandover const& held);
// The picker the shared state asks for, as a modal popup, and its answer.
void tacticalPickers(UiContext& ui, TacticalBattleHandover const& held);
// The first waiting popup notice, removed when confirmed.
void tacticalNotices(UiContext& ui);
// The click mode's prompt or the notice line in yellow at the map's top
// left, wrapped and clipped to the map (screen points).
void drawMapLine(UiContext const& ui, ImDrawList* list, ImVec2 mapMin, ImVec2 mapSize);

}  // namespace vastrel::client::classic
