/*
 * Draws a status line across the top of a dialog: two pairs of label and value, a last label, then
 * a row of race emblems with a box round the current one. Positions are classic points from the
 * dialog's corner, which the at helper turns into screen pixels. Everything goes straight to the
 * current window's draw list, and no ImGui item is made.
 */
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/textures/texture_cache.h"

#include <imgui.h>

#include <algorithm>

namespace vastrel::client::classic {

void UiContext::combatStatus(Dialog const& dialog, std::string_view location, std::string_view turn,
                             std::span<std::string const> raceNames, std::int32_t current) {
    bool const small = smallScreenLayout();
    auto const& columns = classicLayout(small).savedGameColumns;
    ImFont* const font = fonts != nullptr && fonts->medium != nullptr ? fonts->medium : ImGui::GetFont();
    float const points = 13 * uiScale();
    float const x0 = dialog.rect.left;
    float const y0 = dialog.rect.top;
    auto const at = [&](float x, float y) { return dialog.painter.toScreen(x0 + x, y0 + y); };
    ImDrawList* drawList = ImGui::GetWindowDrawList();

    struct Field {
        std::string_view text;
        ImU32 colour;
    };
    Field const fields[5] = {{"Location", kLabelColor},
                             {location, kTitleTextColor},
                             {"Turn", kLabelColor},
                             {turn, kTitleTextColor},
                             {"Empires", kLabelColor}};
    for (std::size_t i = 0; i < 5; ++i) {
        // A wider font than the columns were made for is shrunk to its
        // column rather than cut.
        std::string_view const shown = fields[i].text;
        // The five fields and the emblems use columns 0 to 5, so the layout has to supply six.
        float const room = at(columns[i + 1] - 4, 0).x - at(columns[i], 0).x;
        // The parameter at is a font size and hides the outer at. The huge width limit and zero
        // wrap measure the text as one line.
        auto const wide = [&](float at) {
            return font->CalcTextSizeA(at, 1e9F, 0, shown.data(), shown.data() + shown.size()).x;
        };
        // Shrinks by half a point at a time until the text fits or the size is no longer above 60%
        // of 13 points; at scale 1 the smallest is 7.5. The clip rectangle cuts what is still too
        // wide.
        float size = points;
        while (size > points * 0.6F && wide(size) > room) size -= 0.5F * uiScale();
        // A point to the left holds a first glyph's ink that starts before
        // its pen on a column edge between pixels.
        ImVec2 const from = at(columns[i], 4);
        drawList->PushClipRect(ImVec2(from.x - 1, from.y), at(columns[i + 1] - 4, 31), true);
        // Smaller text moves down by half of what it lost, which keeps it centred on the line:
        // size 11 at scale 1 starts at 13 instead of 12.
        drawList->AddText(font, size, at(columns[i], 12 + (points - size) / (2 * uiScale())), fields[i].colour,
                          shown.data(), shown.data() + shown.size());
        drawList->PopClipRect();
    }

    std::size_t const shown = std::min<std::size_t>(raceNames.size(), small ? 6 : 10);
    for (std::size_t i = 0; i < shown; ++i) {
        float const x = columns[5] + 28 * static_cast<float>(i);
        // An empty name leaves a gap, so later emblems keep the places their indexes give them.
        if (!raceNames[i].empty() && textures != nullptr) {
            addPicture(drawList, textures->raceEmblem(raceNames[i], true), at(x, 7), at(x + 26, 25),
                       IM_COL32(255, 255, 255, 255));
        }
        // A current of -1, or one past the emblems shown, marks none.
        if (static_cast<std::int64_t>(i) == current) {
            drawList->AddRect(at(x - 1, 7), at(x + 27, 26), kCurrentEmpireColor);
        }
    }
}

}  // namespace vastrel::client::classic
