// The single-choice row lists, check lists and check boxes of a menu
// window.
#include "client/classic/front/menu_window.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/list_widgets.h"
#include "client/script/ui_items.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

namespace vastrel::client::classic {
namespace {

// Draws choice lists, check lists and check boxes from invisible ImGui buttons with the visible
// parts painted over them. Both kinds of list take the same path: outline, beginListRows, one
// button per row at a computed position, the row's icon and text, then endListRows. The begin and
// end calls must get the same scrolled flag, since the scrolling region is opened and closed only
// when it is set. Choices and ticks live in the caller's variables; only the highlighted row is
// remembered here, in ImGui's storage.
constexpr std::uint32_t kFrameRgb = 0x647EC7;     // (100, 126, 199)
constexpr std::uint32_t kDisabledRgb = 0x2D2D2D;  // (45, 45, 45)
constexpr std::uint32_t kWhiteRgb = 0xFFFFFF;
constexpr std::uint32_t kDimTextRgb = 0x606060;  // (96, 96, 96)
// In menu units. Button height, row positions and the total height of a scrolled list all use it,
// while the icon and box offsets are fixed numbers that fit within 18.
constexpr float kRowHeight = 18;

float uiScaleOf(MenuContext const& context) { return context.scale / context.pixelsPerPoint; }

// Where the rows of a list begin and how wide they are, in window points;
// inside the scrolled region when asked.
struct ListRows {
    ImVec2 start;
    float width = 0;
};

// Without scrolling nothing is opened, and the rows simply start one unit inside the outline.
ListRows beginListRows(MenuWindow const& window, ImVec2 a, ImVec2 b, bool scrolled) {
    float const s = uiScaleOf(window.context);
    if (!scrolled) return {window.toScreen(ImVec2(a.x + 1, a.y + 1)), (b.x - a.x - 1) * s};
    Painter const painter = window.context.painter();
    window.setCursor(ImVec2(a.x + 1, a.y + 1));
    beginRows(painter, "##list", ImVec2((b.x - a.x - 1) * s, (b.y - a.y - 1) * s), kRowHeight, 0, false);
    // Read after beginRows, so the start is the position inside the region and the rows follow its
    // scrolling.
    return {ImGui::GetCursorScreenPos(), innerWidth(painter, (b.x - a.x - 1) * s)};
}

// The rows are placed by hand, so one dummy item over their whole height tells ImGui how far the
// region scrolls: 10 rows at 1.5 points per unit make 18 * 1.5 * 10 = 270 points.
void endListRows(MenuWindow const& window, ListRows const& rows, std::size_t count, bool scrolled) {
    if (!scrolled) return;
    float const s = uiScaleOf(window.context);
    ImGui::SetCursorScreenPos(rows.start);
    ImGui::Dummy(ImVec2(rows.width, kRowHeight * s * static_cast<float>(count)));
    endRows(window.context.painter());
}

// The 20 units clear the icon, which ends at 15, and the check box, which ends at 17. The font is
// ImGui's current one, not one chosen by kind.
void rowText(MenuWindow const& window, ImVec2 row, std::string_view text, bool enabled) {
    float const s = uiScaleOf(window.context);
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(row.x + 20 * s, row.y + s),
                                        menuColour(enabled ? kWhiteRgb : kDimTextRgb), text.data(),
                                        text.data() + text.size());
}

// Box corners relative to a row or point, in window points.
ImVec2 offset(ImVec2 at, float s, float x, float y) { return ImVec2(at.x + x * s, at.y + y * s); }

// Two rows are told apart: selected, the caller's choice, shown by the on icon, and the row last
// clicked, shown by the highlight. A change of selected by the caller moves the icon but not the
// highlight. The result is true only when a click changes selected, not when the chosen row is
// clicked again.
template <typename Text>
bool drawRowList(MenuWindow const& window, char const* id, ImVec2 a, ImVec2 b, int& selected,
                 std::span<Text const> items, bool enabled, bool scrolled) {
    window.outline(a, b, enabled ? kFrameRgb : kDisabledRgb);
    float const s = uiScaleOf(window.context);
    ImGui::PushID(id);
    // Kept by the window that holds the list, also when its rows scroll.
    ImGuiStorage* const storage = ImGui::GetStateStorage();
    // Formed under the pushed id, so each list has an entry of its own.
    ImGuiID const rememberedKey = ImGui::GetID("##rows");
    // Before the first click the -1 matches no row, and nothing is highlighted.
    int remembered = storage->GetInt(rememberedKey, -1);
    ListRows const rows = beginListRows(window, a, b, scrolled);
    bool changed = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string_view const text(items[i]);
        int const index = static_cast<int>(i);
        ImVec2 const row(rows.start.x, rows.start.y + kRowHeight * s * static_cast<float>(i));
        // The index, not the text, identifies a row, so equal texts do not clash.
        ImGui::PushID(index);
        ImGui::SetCursorScreenPos(row);
        ImGui::BeginDisabled(!enabled);
        bool const clicked = ImGui::InvisibleButton("##row", ImVec2(rows.width, kRowHeight * s));
        // Must directly follow the button, as it records the item submitted last.
        script::recordLastItem(text);
        ImGui::EndDisabled();
        ImGui::PopID();
        if (clicked && enabled) {
            remembered = index;
            storage->SetInt(rememberedKey, index);
            if (index != selected) {
                selected = index;
                changed = true;
            }
        }
        // Painted after the click is handled, so a clicked row lights up at once, and before the
        // icon and text, which have to lie on top.
        if (index == remembered) {
            rowgridFill(window.context, ImGui::GetWindowDrawList(), row,
                        ImVec2(row.x + rows.width, row.y + kRowHeight * s));
        }
        menuIcon(window, offset(row, s, 2, 2.5f), offset(row, s, 15, 15.5f), index == selected, enabled);
        rowText(window, row, text, enabled);
    }
    endListRows(window, rows, items.size(), scrolled);
    ImGui::PopID();
    return changed;
}

}  // namespace

bool MenuWindow::rowList(char const* id, ImVec2 a, ImVec2 b, int& selected, std::span<std::string const> items,
                         bool enabled, bool scrolled) const {
    return drawRowList(*this, id, a, b, selected, items, enabled, scrolled);
}

bool MenuWindow::rowList(char const* id, ImVec2 a, ImVec2 b, int& selected, std::span<char const* const> items,
                         bool enabled) const {
    // Converts to the strings the span overload also uses. The copies last until the list is
    // drawn, and no pointer in items may be null, as a string cannot be built from one.
    std::vector<std::string> const copies(items.begin(), items.end());
    return drawRowList(*this, id, a, b, selected, std::span<std::string const>(copies), enabled, false);
}

// Each item points to the caller's own bool, which a click flips in place. The result says that at
// least one was flipped, not which.
bool MenuWindow::checkList(char const* id, ImVec2 a, ImVec2 b, std::span<CheckItem const> items,
                           bool scrolled) const {
    outline(a, b, kFrameRgb);
    float const s = uiScaleOf(context);
    ImGui::PushID(id);
    ListRows const rows = beginListRows(*this, a, b, scrolled);
    bool changed = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        CheckItem const& item = items[i];
        ImVec2 const row(rows.start.x, rows.start.y + kRowHeight * s * static_cast<float>(i));
        ImGui::PushID(static_cast<int>(i));
        ImGui::SetCursorScreenPos(row);
        ImGui::BeginDisabled(!item.enabled);
        bool const clicked = ImGui::InvisibleButton("##row", ImVec2(rows.width, kRowHeight * s));
        script::recordLastItem(item.label);
        ImGui::EndDisabled();
        ImGui::PopID();
        // An item without a value still gets its row and box, but stays unticked and ignores
        // clicks.
        if (clicked && item.enabled && item.value != nullptr) {
            *item.value = !*item.value;
            changed = true;
        }
        outlineRect(context.scale, context.pixelsPerPoint, ImGui::GetWindowDrawList(), offset(row, s, 1, 0.5f),
                    offset(row, s, 17, 17.5f), item.enabled ? kCheckBoxColor : kDisabledColor);
        if (item.value != nullptr && *item.value) {
            // The 13 unit icon is centred in the 16 by 17 box, with 1.5 units free at the sides
            // and 2 above and below.
            menuIcon(*this, offset(row, s, 2.5f, 2.5f), offset(row, s, 15.5f, 15.5f), true, item.enabled);
        }
        rowText(*this, row, item.label, item.enabled);
    }
    endListRows(*this, rows, items.size(), scrolled);
    ImGui::PopID();
    return changed;
}

// labelX is a menu position, not a distance from the box; zero or less puts the label 19 units
// right of p. A wrapWidth of zero or less means a single line.
bool MenuWindow::checkBox(char const* id, ImVec2 p, std::string_view label, bool& value, bool enabled, float labelX,
                          float wrapWidth) const {
    float const s = uiScaleOf(context);
    float const labelStart = labelX > 0 ? labelX : p.x + 19;
    float const labelWidth = wrapWidth > 0 ? wrapWidth : textWidth(label);
    ImGui::PushID(id);
    ImGui::BeginDisabled(!enabled);
    setCursor(p);
    // Box, gap and label form one click area: a box at x 100 with its label at 119 and 50 units
    // wide gives 69 units.
    bool const clicked = ImGui::InvisibleButton("##check", ImVec2((labelStart - p.x + labelWidth) * s, 17 * s));
    script::recordLastItem(label);
    ImGui::EndDisabled();
    ImGui::PopID();
    ImVec2 const at = toScreen(p);
    outlineRect(context.scale, context.pixelsPerPoint, ImGui::GetWindowDrawList(), at, offset(at, s, 16, 17),
                enabled ? kCheckBoxColor : kDisabledColor);
    if (value) menuIcon(*this, offset(at, s, 1.5f, 2), offset(at, s, 14.5f, 15), true, enabled);
    std::uint32_t const colour = enabled ? kWhiteRgb : kDimTextRgb;
    if (wrapWidth <= 0) {
        text(ImVec2(labelStart, p.y + 1), label, colour);
    } else {
        wrappedText(ImVec2(labelStart, p.y + 4), label, wrapWidth, colour);
    }
    // The box was drawn with the old value, so the new tick appears in the next frame.
    if (clicked && enabled) {
        value = !value;
        return true;
    }
    return false;
}

}  // namespace vastrel::client::classic
