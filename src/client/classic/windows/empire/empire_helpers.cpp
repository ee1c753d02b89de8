/*
 * Draws the small pieces the empire windows share and looks up treaty codes and colours. The
 * drawing helpers work at the current ImGui cursor and leave it after what they drew, so callers
 * place them like ordinary widgets. Sizes are given in classic pixels and multiplied by the UI
 * scale where this code draws with them itself.
 */
#include "client/classic/windows/empire/empire_helpers.h"

#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

struct TreatyLook {
    std::string_view code;
    ImU32 colour;
};

// Indexed by the numeric value of game::Treaty, so the order of the rows must follow the enum.
constexpr std::array<TreatyLook, game::kTreatyCount> kTreaties{{
    {"War", IM_COL32(255, 90, 80, 255)},
    {"NI", IM_COL32(255, 160, 60, 255)},
    {"", IM_COL32(150, 160, 175, 255)},
    {"NA", IM_COL32(140, 190, 255, 255)},
    {"Sub", IM_COL32(200, 140, 255, 255)},
    {"Pro", IM_COL32(200, 140, 255, 255)},
    {"TA", IM_COL32(150, 220, 150, 255)},
    {"TR", IM_COL32(120, 230, 160, 255)},
    {"MA", IM_COL32(90, 240, 110, 255)},
    {"P", IM_COL32(60, 255, 150, 255)},
}};

}  // namespace

// Empty without a session; otherwise at least one entry, the session's own empire, even when
// nobody has been met.
std::vector<game::EmpireId> knownEmpires(UiContext const& ui) {
    std::vector<game::EmpireId> known;
    if (ui.session == nullptr) return known;
    known.push_back(ui.session->empire);
    std::vector<game::EmpireId> const met = metEmpires(ui);
    known.insert(known.end(), met.begin(), met.end());
    return known;
}

void empireLabel(UiContext& ui, game::EmpireId id, bool large, bool align, bool fitted) {
    game::Empire const* const empire = ui.session == nullptr ? nullptr : ui.session->state.findEmpire(id);
    if (empire == nullptr) {
        ImGui::TextColored(kEmpireMutedColour, "Unknown");
        return;
    }
    float const s = ui.uiScale();
    ImVec2 const emblemSize = large ? ImVec2(26, 18) : ImVec2(18, 13);
    Picture const emblem = ui.textures == nullptr ? Picture{} : ui.textures->raceEmblem(empire->race.style, large);
    // The emblem and the name are each centred on the taller of the two. At scale 1 with a 13
    // pixel text line, the large emblem (18) stays at y0 and the name moves down (18 - 13) / 2 =
    // 2.5; max keeps the taller one from moving up.
    float const y0 = ImGui::GetCursorPosY() + (align ? ImGui::GetStyle().FramePadding.y : 0.0F);
    float const h = ImGui::GetTextLineHeight();
    ImU32 const colour = empireColor(ui.session->state, id);
    if (!emblem.empty()) {
        ImGui::SetCursorPosY(y0 + std::max(0.0F, (h - s * emblemSize.y) / 2));
        ui.image(emblem, emblemSize);
    } else {
        ImVec2 const at = ImGui::GetCursorScreenPos();
        ImVec2 const size(emblemSize.x * s, emblemSize.y * s);
        ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), colour);
        // Draw list shapes take no room in the layout; the dummy reserves it, so that SameLine
        // below continues after the swatch.
        ImGui::Dummy(size);
    }
    ImGui::SameLine(0, 5 * s);
    // SameLine puts the cursor back at the line's height, so the name's offset has to be set after
    // it.
    ImGui::SetCursorPosY(y0 + std::max(0.0F, (s * emblemSize.y - h) / 2));
    if (fitted) {
        fittedText(empire->name, 0, colour);
        return;
    }
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    // Passed as a range and not as a format, so a percent sign in a name is drawn as it stands.
    ImGui::TextUnformatted(empire->name.data(), empire->name.data() + empire->name.size());
    ImGui::PopStyleColor();
}

void noteAfterHeading(std::string_view text, ImVec4 colour) {
    ImGui::SameLine();
    float const room = ImGui::GetContentRegionAvail().x;
    // SameLine has already moved up to the heading's line; NewLine takes that back when the text
    // is wider than the room left.
    if (ImGui::CalcTextSize(text.data(), text.data() + text.size()).x > room) ImGui::NewLine();
    wrappedText(text, colour);
    script::recordTag(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

void framedPicture(UiContext& ui, Picture const& picture, ImVec2 size) {
    float const s = ui.uiScale();
    ImVec2 const p = ImGui::GetCursorScreenPos();
    ImVec2 const end(p.x + size.x * s, p.y + size.y * s);
    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->AddRectFilled(p, end, IM_COL32(0, 0, 0, 255));
    ui.image(picture, size);
    // Drawn last and one pixel outside the picture, so the frame covers none of it.
    list->AddRect(ImVec2(p.x - 1, p.y - 1), ImVec2(end.x + 1, end.y + 1), IM_COL32(44, 79, 158, 255));
}

std::string_view treatyCode(game::Treaty treaty) noexcept {
    // A negative value becomes a huge index here, so the one comparison below catches both ends.
    auto const value = static_cast<std::size_t>(treaty);
    return value < kTreaties.size() ? kTreaties[value].code : std::string_view{};
}

ImU32 treatyColor(game::Treaty treaty) noexcept {
    auto const value = static_cast<std::size_t>(treaty);
    return value < kTreaties.size() ? kTreaties[value].colour : IM_COL32(255, 255, 255, 255);
}

}  // namespace vastrel::client::classic
