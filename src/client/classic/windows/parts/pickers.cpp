/*
 * Draws the two popups that pick one row and reports what happened in the frame. Both take the
 * same course: begin the popup, draw the head, fill the row area, then let closeOnCancel place the
 * button and close. rowsHeight has to set aside the space for whatever follows the rows, and
 * closeOnCancel has to come last, because it also closes on a pick already noted in the result.
 * The result starts blank in each call, so a caller must use a pick in the frame that returns it.
 */
#include "client/classic/windows/parts/pickers.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/escape_keys.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/popups.h"
#include "core/format.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <optional>

namespace vastrel::client::classic {
namespace {

constexpr float kNameRow = 16;
// Room for two lines: the name starts 2 classic pixels below the row's top, the small description
// 18 below it.
constexpr float kMountRow = 34;
// Used both for the box and for the space rowsHeight sets aside, so the two stay equal.
constexpr float kDescriptionHeight = 76;
constexpr ImU32 kDescriptionFrame = IM_COL32(100, 126, 199, 255);

// The one "Name" column over the popup's width.
void nameHead(UiContext& ui, char const* id) {
    std::array<TableColumn, 1> const columns{TableColumn{"Name", 0}};
    columnHeads(ui, id, columns, ImGui::GetContentRegionAvail().x);
}

// The height left for the rows above `below` classic pixels of other parts
// and the Cancel button.
float rowsHeight(UiContext const& ui, float below) {
    ImGuiStyle const& style = ImGui::GetStyle();
    // The classic heights are scaled here, while the style's spacing is already in screen pixels.
    float const rest = (below + kPopupButtonHeight) * ui.uiScale() + 2 * style.ItemSpacing.y;
    // ImGui gives sizes of zero or less a meaning of their own, measured from the space left, so a
    // popup that is too small still asks for one pixel.
    return std::max(1.0F, ImGui::GetContentRegionAvail().y - rest);
}

// Cancel across the popup, Escape, or a pick close it.
void closeOnCancel(UiContext const& ui, PickResult& result) {
    // The cursor is moved down to the bottom edge but not up, so the button cannot land on top of
    // taller content.
    ImGui::SetCursorPosY(std::max(ImGui::GetCursorPosY(), ImGui::GetWindowHeight() - kPopupButtonHeight * ui.uiScale() -
                                                           ImGui::GetStyle().WindowPadding.y));
    bool const cancelled = ImGui::Button("Cancel", ImVec2(-1, kPopupButtonHeight * ui.uiScale()));
    if (cancelled || escapeWithNoActiveItem() || result.chosen) {
        result.closed = true;
        ImGui::CloseCurrentPopup();
    }
}

ImFont* smallFont(UiContext const& ui) {
    return ui.fonts != nullptr && ui.fonts->small != nullptr ? ui.fonts->small : ImGui::GetFont();
}

// Null is row 0, and also every other row while there is no session to supply rules.
std::string_view mountName(game::Mount const* mount) {
    if (mount == nullptr) return "Normal Mount";
    return mount->longName;
}

}  // namespace

PickResult namePicker(UiContext& ui, char const* titleId, std::span<std::string const> texts) {
    PickResult result;
    // EndPopup may be called just when the popup has begun, so this return must skip it.
    if (!ui.beginCentredPopup(titleId, ImVec2(340, 370))) return result;
    Painter const painter = ui.painter();
    float const s = ui.uiScale();
    nameHead(ui, "##namehead");
    beginRows(painter, "##names", ImVec2(ImGui::GetContentRegionAvail().x, rowsHeight(ui, 0)), kNameRow);
    // Without vertical spacing the rows lie exactly kNameRow apart, the row height given to
    // beginRows.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // ImGui hides what follows the two hash signs but counts it in the id, so equal texts stay
        // separate rows: "Laser" at 0 and 3 becomes "Laser##row0" and "Laser##row3".
        std::string const label = core::format("{}##row{}", texts[i], i);
        if (ImGui::Selectable(label.c_str(), false, ImGuiSelectableFlags_None, ImVec2(0, kNameRow * s))) {
            result.chosen = true;
            result.row = static_cast<std::int32_t>(i);
        }
    }
    ImGui::PopStyleVar();
    endRows(painter);
    closeOnCancel(ui, result);
    ImGui::EndPopup();
    return result;
}

PickResult mountPicker(UiContext& ui, char const* titleId, std::span<std::uint32_t const> mounts,
                       std::int32_t current) {
    PickResult result;
    if (!ui.beginCentredPopup(titleId, ImVec2(380, 440))) return result;
    game::Rules const* const rules = ui.session != nullptr ? ui.session->rules.get() : nullptr;
    // Rows are one ahead of the list because of Normal Mount. With mounts {4, 9}, row 2 looks up
    // mount 9 in the rules.
    auto const mountAt = [&](std::size_t row) -> game::Mount const* {
        if (row == 0 || rules == nullptr) return nullptr;
        return rules->mount(mounts[row - 1]);
    };
    Painter const painter = ui.painter();
    float const s = ui.uiScale();
    nameHead(ui, "##mounthead");
    beginRows(painter, "##mounts", ImVec2(ImGui::GetContentRegionAvail().x, rowsHeight(ui, kDescriptionHeight)),
              kMountRow);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0));
    float const width = ImGui::GetContentRegionAvail().x;
    std::optional<std::size_t> hovered;
    // Stays 0 when the current mount is not in the list, and the description box is then empty
    // until a row is hovered.
    std::size_t currentRow = 0;
    ImDrawList* const list = ImGui::GetWindowDrawList();
    for (std::size_t row = 0; row <= mounts.size(); ++row) {
        game::Mount const* const mount = mountAt(row);
        // Any negative value means Normal Mount. The comparison is made in 64 bits, so that -1
        // cannot equal the unsigned 4294967295.
        bool const selected = row == 0 ? current < 0 : static_cast<std::int64_t>(mounts[row - 1]) == current;
        if (selected) currentRow = row;
        std::string_view const text = mountName(mount);
        std::string const label = core::format("{}##mount{}", text, row);
        // Taken before the selectable moves the cursor; the texts below are placed from it.
        ImVec2 const at = ImGui::GetCursorScreenPos();
        // The row's own texts are drawn below at their places, not by the
        // selectable.
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(0, 0, 0, 0));
        if (ImGui::Selectable(label.c_str(), selected, ImGuiSelectableFlags_None, ImVec2(width, kMountRow * s))) {
            result.chosen = true;
            result.row = static_cast<std::int32_t>(row);
        }
        // Popped before the tooltip and the name are drawn, since both take the style's text
        // colour and would be invisible too.
        ImGui::PopStyleColor();
        if (ImGui::IsItemHovered()) {
            hovered = row;
            if (mount != nullptr) {
                ImGui::SetTooltip("%s", core::format("Damage {}%, size {}%, cost {}%, range {:+}, to hit {:+}%",
                                                     mount->damagePercent, mount->tonnagePercent, mount->costPercent,
                                                     mount->rangeModifier, mount->toHitModifier)
                                            .c_str());
            }
        }
        ImVec2 const end(at.x + width, at.y + kMountRow * s);
        // Cuts long names and descriptions off at the row's edges.
        list->PushClipRect(at, end, true);
        list->AddText(ImVec2(at.x + 4 * s, at.y + 2 * s), ImGui::GetColorU32(ImGuiCol_Text), text.data(),
                      text.data() + text.size());
        if (mount != nullptr) {
            list->AddText(smallFont(ui), 10 * s, ImVec2(at.x + 12 * s, at.y + 18 * s), kGreyTextColor,
                          mount->description.data(), mount->description.data() + mount->description.size());
        }
        list->PopClipRect();
    }
    ImGui::PopStyleVar();
    endRows(painter);

    ImGui::PushStyleColor(ImGuiCol_Border, kDescriptionFrame);
    ImGui::BeginChild("##mountdescription", ImVec2(0, kDescriptionHeight * s), ImGuiChildFlags_Borders);
    // Row 0 has no mount and leaves the box empty, but the box is drawn regardless, so the layout
    // does not jump as the pointer moves.
    if (game::Mount const* const described = mountAt(hovered.value_or(currentRow))) {
        ImGui::PushStyleColor(ImGuiCol_Text, kGreyTextColor);
        ImGui::PushTextWrapPos(0.0F);
        ImGui::TextUnformatted(described->description.data(),
                               described->description.data() + described->description.size());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
    closeOnCancel(ui, result);
    ImGui::EndPopup();
    return result;
}

}  // namespace vastrel::client::classic
