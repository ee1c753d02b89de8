/*
 * Draws the head of one empire's column and cuts names to a number of characters without splitting
 * a UTF-8 sequence. empireColumnHead notes the cell's corner and width first, then moves the
 * cursor to place emblem and label, and at last uses the noted rectangle for script recording and
 * the tooltip. The empire is looked up on each call and nothing is stored.
 */
#include "client/classic/windows/empire/empire_columns.h"

#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {

std::string_view leadingCharacters(std::string_view text, std::size_t count) noexcept {
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
        // Takes one byte whatever it is, then the continuation bytes (10xxxxxx) after it. With a
        // count of 1, a name starting with a two-byte "É" gives two bytes.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

void empireColumnHead(UiContext& ui, game::EmpireId id, float height) {
    game::Empire const* const empire = ui.session == nullptr ? nullptr : ui.session->state.findEmpire(id);
    if (empire == nullptr) return;
    float const s = ui.uiScale();
    ImVec2 const corner = ImGui::GetCursorScreenPos();
    float const width = ImGui::GetContentRegionAvail().x;
    float const left = ImGui::GetCursorPosX();

    ImGui::SetCursorPosX(left + std::max(0.0F, std::floor((width - 18 * s) / 2)));
    Picture const emblem = ui.textures == nullptr ? Picture{} : ui.textures->raceEmblem(empire->race.style, false);
    ui.image(emblem, ImVec2(18, 13));

    std::string_view const label = leadingCharacters(empire->name, 3);
    // Fitted once here only to measure the result, since the starting position must be set before
    // fittedText draws. A cut label already fills the width and starts at the left edge.
    auto const [shown, cut] = fitString(label, width);
    float const textWidth = ImGui::CalcTextSize(shown.c_str()).x;
    ImGui::SetCursorPosX(left + (cut ? 0.0F : std::max(0.0F, std::floor((width - textWidth) / 2))));
    fittedText(label, width, empireColor(ui.session->state, id));

    // Scripts find a column by the label the player sees over it.
    ImVec2 const end(corner.x + width, corner.y + height);
    script::recordItem(label, corner, end);
    // The rectangle test alone looks only at the mouse position, so this check keeps the tooltip
    // from showing while another window covers the table.
    bool const overWindow = ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows);
    if (overWindow && ImGui::IsMouseHoveringRect(corner, end, false)) {
        ImGui::SetTooltip("%s", empire->name.c_str());
    }
}

}  // namespace vastrel::client::classic
