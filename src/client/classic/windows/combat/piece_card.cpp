// The piece card and the weapon grid's lines.

#include "client/classic/windows/combat/piece_card.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/combat/combat_sides.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kCardFrame = IM_COL32(79, 101, 162, 255);
constexpr ImU32 kGridLines = IM_COL32(97, 123, 194, 255);
constexpr ImU32 kLabel = IM_COL32(125, 159, 255, 255);
constexpr ImU32 kValue = IM_COL32(255, 255, 255, 255);

// Turns an offset within the card into a screen point: the card's own offset is added before
// scaling, the dialog's point after it, as that is already in screen pixels. With `at` (10, 20)
// and ratio 2, the offset (2, 2) lands 24 right of and 44 below the dialog's corner.
struct Place {
    ImVec2 dialog;
    ImVec2 at;
    float ratio;

    [[nodiscard]] ImVec2 operator()(float x, float y) const noexcept {
        return {dialog.x + (at.x + x) * ratio, dialog.y + (at.y + y) * ratio};
    }
};

ImFont* fontOr(ImFont* font) { return font != nullptr ? font : ImGui::GetFont(); }

// The end pointer is passed because a string_view need not end in a null character. `clip` is in
// screen coordinates.
void text(ImDrawList* list, ImFont* font, float size, ImVec2 at, ImU32 color, std::string_view shown,
          ImVec4 const* clip = nullptr) {
    list->AddText(font, size, at, color, shown.data(), shown.data() + shown.size(), 0, clip);
}

}  // namespace

// Frame, portrait and texts go straight to the draw list and take no layout space. The badge is
// placed through the window's cursor, which stays moved afterwards, so a caller that lays out
// items next must set it again.
void drawPieceCard(UiContext& ui, ImVec2 dialog, ImVec2 at, game::GameState const& state, PieceCard const& card) {
    float const ratio = ui.uiScale();
    Place const place{dialog, at, ratio};
    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->AddRect(place(2, 2), place(40, 40), kCardFrame, 0, 0, std::max(ratio, 1.0F));
    if (!card.portrait.empty()) {
        Picture const& portrait = card.portrait;
        list->AddImage(textureRef(portrait), place(3, 3), place(39, 39), ImVec2(portrait.left, portrait.top),
                       ImVec2(portrait.right, portrait.bottom));
    }
    // An item in every case: a cursor set and left without one is an error
    // of the window's.
    ImGui::SetCursorScreenPos(place(190, 3));
    if (!empireBadge(ui, state, card.owner, ImVec2(26, 18), false)) ImGui::Dummy(ImVec2(0, 0));

    ImFont* const nameFont = fontOr(ui.fonts != nullptr ? ui.fonts->medium : nullptr);
    // Ends at 188, short of the badge at 190, so a long name is cut off instead of running into
    // it.
    ImVec2 const clipMin = place(42, 0);
    ImVec2 const clipMax = place(188, 40);
    ImVec4 const clip(clipMin.x, clipMin.y, clipMax.x, clipMax.y);
    text(list, nameFont, 13 * ratio, place(42, 4), card.nameColor, card.name, &clip);

    ImFont* const small = fontOr(ui.fonts != nullptr ? ui.fonts->small : nullptr);
    float const smallSize = 10 * ratio;
    text(list, small, smallSize, place(47, 23), kLabel, "Size");
    text(list, small, smallSize, place(91, 23), kValue, card.size);
    // Without a label the whole second line is left out, even if secondValue is set.
    if (card.secondLabel) {
        text(list, small, smallSize, place(47, card.secondTop), kLabel, *card.secondLabel);
        text(list, small, smallSize, place(91, card.secondTop), kValue, card.secondValue);
    }
}

void drawSlotGrid(UiContext const& ui, ImVec2 dialog, ImVec2 at, int rows) {
    float const ratio = ui.uiScale();
    Place const place{dialog, at, ratio};
    float const line = std::max(ratio, 1.0F);
    ImDrawList* const list = ImGui::GetWindowDrawList();
    // A negative count is drawn as 0 rows, which leaves just the top line.
    rows = std::max(rows, 0);
    float const height = 36.0F * static_cast<float>(rows) + 1;
    // Seven lines bound the six columns. The last stands at 215, not 216, so that its one pixel
    // ends flush with the horizontal lines.
    for (float x : {0.0F, 36.0F, 72.0F, 108.0F, 144.0F, 180.0F, 215.0F}) {
        ImVec2 const top = place(x, 0);
        list->AddRectFilled(top, ImVec2(top.x + line, top.y + height * ratio), kGridLines);
    }
    for (int i = 0; i <= rows; ++i) {
        ImVec2 const left = place(0, 36.0F * static_cast<float>(i));
        list->AddRectFilled(left, ImVec2(place(216, 0).x, left.y + line), kGridLines);
    }
}

}  // namespace vastrel::client::classic
