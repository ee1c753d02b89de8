#pragma once
// The card that describes one piece beside the combat map (portrait, name,
// size and a second figure, the owner's badge) and the lines of the side
// panel's weapon grid of 36-pixel cells. Positions are classic pixels from
// the dialog's top-left corner, drawn into the current window.

#include "client/textures/picture.h"
#include "game/model/ids.h"

#include <imgui.h>

#include <optional>
#include <string_view>

namespace vastrel::game {
struct GameState;
}

namespace vastrel::client::classic {

class UiContext;

struct PieceCard {
    Picture portrait;  // none leaves the frame empty
    std::string_view name;
    ImU32 nameColor = IM_COL32(255, 255, 255, 255);
    std::string_view size;  // shown after "Size"
    std::optional<std::string_view> secondLabel;
    std::string_view secondValue;
    // The second line's top; a card with bars right under it lifts the line
    // clear of their frame.
    float secondTop = 34;
    game::EmpireId owner;
};

// `dialog` is the dialog's top-left screen point, `at` the card's classic
// offset from it.
void drawPieceCard(UiContext& ui, ImVec2 dialog, ImVec2 at, game::GameState const& state, PieceCard const& card);
// Six columns of `rows` cells.
void drawSlotGrid(UiContext const& ui, ImVec2 dialog, ImVec2 at, int rows);

}  // namespace vastrel::client::classic
