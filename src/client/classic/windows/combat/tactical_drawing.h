#pragma once
// The parts of the Tactical Combat window's drawing, one frame each, in the
// order the window calls them: the title strip and its selectors, the map
// with its clicks, the panels beside it and the buttons. What they share
// is the frame's: where the dialog lies, the held battle and its scene.

#include "client/classic/windows/combat/combat_scene.h"

#include <imgui.h>

#include <cstdint>

namespace vastrel::game::combat {
class TacticalBattle;
}

namespace vastrel::client::classic {

class Dialog;
class TacticalCombatScreen;
class UiContext;
struct TacticalBattleHandover;

struct TacticalDraw {
    UiContext& ui;
    Dialog& dialog;
    TacticalBattleHandover& held;
    game::combat::TacticalBattle& battle;
    CombatScene const& scene;
    float width = 1024;  // the classic layout's
    float height = 768;
    float ratio = 1;      // screen points per classic pixel
    ImVec2 corner{0, 0};  // the dialog's top-left screen point

    [[nodiscard]] ImVec2 at(float x, float y) const noexcept {
        return {corner.x + x * ratio, corner.y + y * ratio};
    }
    [[nodiscard]] bool wide() const noexcept { return width >= 1024; }
};

// The location, turn and sides, the side badges and the title's tag.
void drawTacticalTitle(TacticalDraw const& frame);
// The four piece selectors; the close box, false once it ended the battle.
void drawTacticalSelectors(TacticalDraw const& frame, TacticalCombatScreen& window);
bool drawTacticalCloseBox(TacticalDraw const& frame, TacticalCombatScreen& window);
// The map: the view, the pieces and their marks, the recorded items, the
// targets, the pointer and the clicks' orders.
void drawTacticalMap(TacticalDraw const& frame, TacticalCombatScreen& window);
// The current piece's card, its weapon grid and the target's card.
void drawTacticalPanels(TacticalDraw const& frame, TacticalCombatScreen& window);
void drawTacticalButtons(TacticalDraw const& frame, TacticalCombatScreen& window);

// Whether the index names one of the battle's pieces.
[[nodiscard]] bool isTacticalPiece(game::combat::TacticalBattle const& battle, std::int32_t piece) noexcept;

}  // namespace vastrel::client::classic
