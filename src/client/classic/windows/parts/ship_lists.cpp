/*
 * Draws framed lists whose rows hold a dot, a picture and one or two text lines, and the row of
 * amount buttons in a dialog. A list is a beginList, its listRow calls and an endList; the begin
 * leaves a group, a style and a row region open that the end closes, so the two must come in
 * pairs. listRow makes one clickable item per row, asks listRowLayout for the positions and paints
 * the rest over it.
 */
#include "client/classic/windows/parts/ship_lists.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/parts/cargo_lists.h"
#include "client/classic/windows/parts/widget_colours.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace vastrel::client::classic {
namespace {

// A list's rows are this far apart when scrolled, in classic pixels.
constexpr float kListStep = 26;
constexpr ImU32 kListBackground = IM_COL32(0, 0, 0, 89);  // black at 35 percent
constexpr ImU32 kGreenDot = IM_COL32(40, 210, 60, 255);
constexpr ImU32 kBlueDot = IM_COL32(40, 60, 150, 255);
constexpr ImU32 kDotOutline = IM_COL32(140, 170, 255, 200);
constexpr ImU32 kRowText = IM_COL32(235, 240, 255, 255);
constexpr ImU32 kDisabledRowText = IM_COL32(140, 150, 170, 255);
constexpr std::uint8_t kDisabledPictureAlpha = 110;

// The size a Dear ImGui child of `size` takes here: 0 or less counts from
// the room left, as BeginChild counts it.
ImVec2 childSize(ImVec2 size) {
    // A width of 0 takes the whole room and -30 in a room of 200 takes 170, with 4 as the least.
    // The result must match the size beginRows makes of the same argument, or the background and
    // the frame part ways.
    ImVec2 const room = ImGui::GetContentRegionAvail();
    ImVec2 made(std::trunc(size.x), std::trunc(size.y));
    if (made.x <= 0) made.x = std::max(room.x + made.x, 4.0F);
    if (made.y <= 0) made.y = std::max(room.y + made.y, 4.0F);
    return made;
}

}  // namespace

void UiContext::beginList(char const* id, std::string_view label, ImVec2 size) {
    ImGui::BeginGroup();
    if (!label.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kLabelColor);
        ImGui::TextUnformatted(label.data(), label.data() + label.size());
        ImGui::PopStyleColor();
    }
    float const s = uiScale();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4 * s, 4 * s));
    // Under the whole frame, scroll bar column included; the rows' own
    // child stays clear so that the two do not darken each other.
    ImVec2 const at = ImGui::GetCursorScreenPos();
    ImVec2 const box = childSize(size);
    ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + box.x, at.y + box.y), kListBackground);
    beginRows(painter(), id, size, kListStep, ImGuiChildFlags_AlwaysUseWindowPadding, true);
}

void UiContext::endList(std::string_view hint, std::string_view tag) {
    // The region has to end first: the calls below then take the last item's rectangle to be the
    // whole list.
    endRows(painter());
    if (!tag.empty()) tagArea(tag, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    ImGui::PopStyleVar();
    if (!hint.empty()) {
        pushClassicFont(painter(), fonts != nullptr ? fonts->small : nullptr, 10);
        ImGui::PushStyleColor(ImGuiCol_Text, colony_colours::kNotice);
        // Wraps the hint at the list's own width, read here while the list is still the last item.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + ImGui::GetItemRectSize().x);
        ImGui::TextUnformatted(hint.data(), hint.data() + hint.size());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
        ImGui::PopFont();
    }
    ImGui::EndGroup();
}

ListRowLayout listRowLayout(ListRowStyle const& style, float s, float fontSize, ImVec2 topLeft,
                            bool twoLines) noexcept {
    ListRowLayout layout;
    layout.height = style.height * s;
    // x moves right past each column in use. At scale 1, without indent and with the row at 0, a
    // dot is centred at 10 and moves x from 4 to 22, a picture of 20 covers 22 to 42, and the text
    // starts at 50.
    float x = topLeft.x + (style.indent + 4) * s;
    float const cy = topLeft.y + layout.height / 2;
    if (style.status != 0) {
        layout.dot = true;
        layout.dotCentre = ImVec2(x + 6 * s, cy);
        layout.dotRadius = 5.5F * s;
        x += 18 * s;
    }
    if (style.pictureSize > 0) {
        float const q = style.pictureSize * s;
        layout.pictureColumn = true;
        layout.pictureMin = ImVec2(x, cy - q / 2);
        layout.pictureMax = ImVec2(x + q, cy + q / 2);
        x += q + 8 * s;
    }
    layout.line1Size = fontSize;
    if (twoLines) {
        // The two lines and the gap between them are centred as one block. With a font of 10 at
        // scale 1 the block is 10 + 1 + 8.6 = 19.6 high, so around a middle of 13 it runs from 3.2
        // to 22.8.
        float const g = 0.86F * fontSize;
        float const top = cy - (s + fontSize + g) / 2;
        layout.line1 = ImVec2(x, top);
        layout.line2 = ImVec2(x + 2 * s, top + fontSize + s);
        layout.line2Size = g;
    } else {
        layout.line1 = ImVec2(x, cy - fontSize / 2);
    }
    return layout;
}

ListRowResult listRow(UiContext& ui, std::int32_t rowId, Picture const& picture, std::string_view line1,
                      std::string_view line2, ListRowStyle const& style) {
    float const s = ui.uiScale();
    ImGui::PushID(rowId);
    ImVec2 const topLeft = ImGui::GetCursorScreenPos();
    ImGuiSelectableFlags const flags = style.enabled ? ImGuiSelectableFlags_None : ImGuiSelectableFlags_Disabled;
    ListRowResult result;
    // The selectable spans the row and is its one item; what follows goes to the draw list and
    // cannot catch clicks. The hover, click and rectangle queries refer to the last item, so they
    // stay right behind it.
    result.clicked = ImGui::Selectable("##row", style.selected, flags, ImVec2(0, style.height * s)) && style.enabled;
    result.hovered = ImGui::IsItemHovered();
    result.rightClicked = style.enabled && ImGui::IsItemClicked(ImGuiMouseButton_Right);
    float const right = ImGui::GetItemRectMax().x - 2 * s;
    ImGui::PopID();

    ImFont* const font = ImGui::GetFont();
    ListRowLayout const layout = listRowLayout(style, s, ImGui::GetFontSize(), topLeft, !line2.empty());
    ImDrawList* const list = ImGui::GetWindowDrawList();
    if (layout.dot) {
        // Status 2 is green; every other nonzero status is blue.
        list->AddCircleFilled(layout.dotCentre, layout.dotRadius, style.status == 2 ? kGreenDot : kBlueDot);
        list->AddCircle(layout.dotCentre, layout.dotRadius, kDotOutline, 0, 1);
    }
    // An empty picture still keeps its column, because the layout goes by pictureSize, so the
    // texts of rows with the same style settings line up.
    if (layout.pictureColumn && !picture.empty()) {
        std::uint8_t const alpha = style.enabled ? 255 : kDisabledPictureAlpha;
        addPicture(list, picture, layout.pictureMin, layout.pictureMax, IM_COL32(255, 255, 255, alpha));
    }
    ImU32 const colour = style.enabled ? kRowText : kDisabledRowText;
    // Both lines end at the row's edge with an ellipsis, whole in the
    // row's tooltip.
    FitResult const first = fitText(font, layout.line1Size, layout.line1Size, 1, line1, right - layout.line1.x);
    list->AddText(font, first.fontSize, layout.line1, colour, first.text.data(), first.text.data() + first.text.size());
    bool cut = first.cut;
    if (!line2.empty()) {
        FitResult const second = fitText(font, layout.line2Size, layout.line2Size, 1, line2, right - layout.line2.x);
        list->AddText(font, second.fontSize, layout.line2, ImGui::GetColorU32(colony_colours::kNotice),
                      second.text.data(), second.text.data() + second.text.size());
        cut = cut || second.cut;
    }
    if (cut && result.hovered) {
        std::string whole(line1);
        if (!line2.empty()) whole.append("\n").append(line2);
        // Passed through "%s" so that a percent sign in a name is not taken as a format.
        ImGui::SetTooltip("%s", whole.c_str());
    }
    return result;
}

bool Dialog::stepButtons(int& step, bool withHundred) {
    constexpr int kHundred = 3;
    constexpr int kAll = 4;
    constexpr std::array<std::string_view, kAll + 1> kStepTags{"move-one", "move-five", "move-ten", "move-hundred",
                                                               "move-all"};
    bool changed = false;
    for (int each = 0; each <= kAll; ++each) {
        // Skipped, not renumbered: step keeps meaning the same amount, and "move-all" stays 4,
        // with or without this button.
        if (each == kHundred && !withHundred) continue;
        // A click on the button already chosen leaves changed false.
        if (toggleButton(stepName(each), step == each) && step != each) {
            step = each;
            changed = true;
        }
        if (ui != nullptr && ui->tagging) ui->tagWindowItem(kStepTags[each], step == each);
    }
    return changed;
}

}  // namespace vastrel::client::classic
