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
        drawList->PushClipRect(at(columns[i], 4), at(columns[i + 1] - 4, 31), true);
        drawList->AddText(font, points, at(columns[i], 12), fields[i].colour, fields[i].text.data(),
                          fields[i].text.data() + fields[i].text.size());
        drawList->PopClipRect();
    }

    std::size_t const shown = std::min<std::size_t>(raceNames.size(), small ? 6 : 10);
    for (std::size_t i = 0; i < shown; ++i) {
        float const x = columns[5] + 28 * static_cast<float>(i);
        if (!raceNames[i].empty() && textures != nullptr) {
            addPicture(drawList, textures->raceEmblem(raceNames[i], true), at(x, 7), at(x + 26, 25),
                       IM_COL32(255, 255, 255, 255));
        }
        if (static_cast<std::int64_t>(i) == current) {
            drawList->AddRect(at(x - 1, 7), at(x + 27, 26), kCurrentEmpireColor);
        }
    }
}

}  // namespace vastrel::client::classic
