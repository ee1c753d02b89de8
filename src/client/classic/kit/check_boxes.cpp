/*
 * Draws two kinds of check box row and a lone tick icon. Both rows take the same path: an
 * invisible-labelled selectable takes the click and fixes the row's rectangle, then the tick and
 * the label are painted over it through the draw list. The value is flipped only after the
 * painting, so the new state shows from the next frame on. An enabled click is reported by a true
 * result.
 */
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kDisabledWhite = IM_COL32(255, 255, 255, 110);

// The 13-pixel tick of a value from the general sheet, black clear; empty
// when the sheet is missing (or no pictures are loaded).
Picture tickPicture(TextureCache* textures, bool on) {
    if (textures == nullptr) return {};
    // The two ticks lie in the sheet's top row, the set one from x 191 and the clear one from x
    // 217.
    return textures->region("Pictures/Game/General.bmp", on ? 191 : 217, 0, 13, 13, true);
}

// What a row's painting needs from its selectable: the click and the rectangle in screen
// coordinates.
struct RowDrawn {
    bool clicked = false;
    ImVec2 origin;
    float width = 0;
    float height = 0;
};

// The full-width selectable under the row, recorded as a UI item under
// the whole label.
RowDrawn selectableRow(std::string_view label, float height, bool enabled) {
    RowDrawn row;
    // Read before the selectable is submitted, because that moves the cursor on to the next line.
    row.origin = ImGui::GetCursorScreenPos();
    row.width = ImGui::GetContentRegionAvail().x;
    row.height = height;
    // Each row has the same "##row" id here, so the callers push the label as an id first to tell
    // rows apart.
    row.clicked = ImGui::Selectable("##row", false, enabled ? 0 : ImGuiSelectableFlags_Disabled,
                                    ImVec2(row.width, row.height));
    // Has to follow the selectable directly, as it works on ImGui's last item.
    script::recordLastItem(label);
    return row;
}

// The label from `left` to the row's end, cut with an ellipsis (and the
// whole label as a tooltip) when it does not fit.
void rowLabel(UiContext const& ui, RowDrawn const& row, float left, std::string_view label, bool enabled) {
    float const line = ImGui::GetTextLineHeight();
    ImVec2 const at(left, row.origin.y + (row.height - line) / 2);
    // Kept at 1 or more, as a narrow window can leave no room right of `left`.
    float const width = std::max(1.0f, row.origin.x + row.width - left);
    ImU32 const colour = ImGui::GetColorU32(enabled ? ImGuiCol_Text : ImGuiCol_TextDisabled);
    (void)drawFittedText(ui.painter(), ImGui::GetWindowDrawList(), nullptr, ImGui::GetFontSize() / ui.uiScale(), at,
                         width, colour, label, 0, 0, false);
}

}  // namespace

bool UiContext::checkBox(std::string_view label, bool& value, bool enabled) {
    float const u = uiScale();
    // PushID needs a terminated string, which a string_view does not promise, hence the copy.
    std::string const id(label);
    ImGui::PushID(id.c_str());
    // The row is 16 classic pixels high but grows with the text line, so that larger text still
    // fits in it.
    RowDrawn const row = selectableRow(label, std::max(16 * u, ImGui::GetTextLineHeight()), enabled);
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    ImVec2 const tick(row.origin.x + 3 * u, row.origin.y + (row.height - 13 * u) / 2);
    Picture const picture = tickPicture(textures, value);
    if (!picture.empty()) {
        addPicture(drawList, picture, tick, ImVec2(tick.x + 13 * u, tick.y + 13 * u),
                   enabled ? kWhite : kDisabledWhite);
    } else {
        // Stands in for the picture with the same centre, 6.5 being half of 13, and tells on from
        // off by colour alone.
        drawList->AddCircleFilled(ImVec2(tick.x + 6.5f * u, tick.y + 6.5f * u), 5.2f * u,
                                  value ? kTickOnColor : kTickOffColor);
    }
    // Only the part before "##" is drawn, while the whole label has served as the id.
    rowLabel(*this, row, row.origin.x + 22 * u, shownLabel(label), enabled);
    ImGui::PopID();
    if (!enabled || !row.clicked) return false;
    value = !value;
    return true;
}

bool UiContext::boxCheckBox(std::string_view label, bool& value, float x, bool enabled) {
    float const u = uiScale();
    std::string const id(label);
    ImGui::PushID(id.c_str());
    RowDrawn const row = selectableRow(label, 18 * u, enabled);
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    // `x` is in classic pixels from the row's start, so a caller can indent the box while the
    // whole row stays clickable.
    ImVec2 const boxMin(row.origin.x + x * u, row.origin.y + std::floor(u / 2));
    ImVec2 const boxMax(boxMin.x + 16 * u, boxMin.y + 17 * u);
    drawList->AddRect(boxMin, boxMax, enabled ? kCheckBoxColor : kDisabledColor, 0, 0, std::max(u, 1.0f));
    // The clear state is the bare frame, so this style uses just the set tick.
    if (value) {
        Picture const picture = tickPicture(textures, true);
        // Centres the 13-pixel tick in the 16 by 17 box on whole pixels: at scale 1 a box from x
        // 100 to 116 gives 101.5, cut to 101.
        ImVec2 const tick(std::floor((boxMin.x + boxMax.x - 13 * u) / 2),
                          std::floor((boxMin.y + boxMax.y - 13 * u) / 2));
        addPicture(drawList, picture, tick, ImVec2(tick.x + 13 * u, tick.y + 13 * u),
                   enabled ? kWhite : kDisabledWhite);
    }
    rowLabel(*this, row, boxMax.x + 6 * u, label, enabled);
    ImGui::PopID();
    if (!enabled || !row.clicked) return false;
    value = !value;
    return true;
}

void UiContext::tickIcon(bool on, float size) {
    Picture const picture = tickPicture(textures, on);
    if (!picture.empty()) {
        image(picture, ImVec2(size, size));
        return;
    }
    float const points = size * uiScale();
    ImVec2 const at = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(at.x + points / 2, at.y + points / 2), 0.4f * points,
                                                on ? kTickOnColor : kTickOffColor);
    // Painting on the draw list takes no room in the layout; this reserves the circle's square so
    // that the next item does not land on it.
    ImGui::Dummy(ImVec2(points, points));
}

}  // namespace vastrel::client::classic
