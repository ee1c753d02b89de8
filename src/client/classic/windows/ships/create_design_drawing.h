#pragma once
// What the Create Design window's drawing files share: points of the dialog
// in classic pixels from its top-left corner, its fonts and its frames.

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"

#include <imgui.h>

#include <string_view>

namespace vastrel::client::classic::designer {

inline constexpr ImU32 kBoxFrame = IM_COL32(100, 126, 199, 255);
inline constexpr ImU32 kYellow = IM_COL32(255, 255, 0, 255);

[[nodiscard]] inline ImVec2 at(Dialog const& dialog, float x, float y) {
    return dialog.painter.toScreen(dialog.rect.left + x, dialog.rect.top + y);
}
[[nodiscard]] inline ImFont* mediumFont(UiContext const& ui) { return ui.fonts != nullptr ? ui.fonts->medium : nullptr; }
[[nodiscard]] inline ImFont* smallFont(UiContext const& ui) { return ui.fonts != nullptr ? ui.fonts->small : nullptr; }

// A heading or label in the medium font in the label colour.
inline void label(UiContext& ui, Dialog const& dialog, float x, float y, std::string_view text, float room = 0) {
    ui.textAt(dialog, mediumFont(ui), 13, 3, ImVec2(x, y), kLabelColor, text, room);
}
// A one-pixel frame between two dialog points.
inline void frame(Dialog const& dialog, float left, float top, float right, float bottom, ImU32 colour) {
    ImGui::GetWindowDrawList()->AddRect(at(dialog, left, top), at(dialog, right, bottom), colour, 0, 0,
                                        dialog.painter.lineThickness());
}

}  // namespace vastrel::client::classic::designer
