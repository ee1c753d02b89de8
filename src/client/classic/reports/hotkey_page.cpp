/*
 * Builds the rows of a hotkey group and draws them as a table under the group's name. Fixed rows
 * come from the constant tables here, and rebindable ones come from `hotkeyRows`, asked by the
 * names of action groups. The group number picks both the title and the mix of rows, so the switch
 * and `kHotkeyGroups` must keep the same order.
 */
#include "client/classic/reports/hotkey_page.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/help_detail.h"
#include "client/settings/settings.h"

#include <imgui.h>

#include <cstddef>

namespace vastrel::client::classic {
namespace {

struct FixedRow {
    std::string_view keys;
    std::string_view action;
};

// These tables are display text only. Nothing here ties them to the code that handles the keys, so
// a change of a fixed key has to be repeated in its row.
constexpr std::array<FixedRow, 5> kWindowRows{{
    {"Esc, Enter", "Close a window whose bottom button is Close"},
    {"Esc", "Close a window whose bottom button is Cancel"},
    {"Y, N", "Answer a Yes/No question (Esc and Enter mean No)"},
    {"Esc, Enter", "OK in a message box"},
    {"T, S", "Tactical or Strategic, when a battle asks"},
}};

constexpr std::array<FixedRow, 2> kWaypointRows{{
    {"Ctrl+1..9, Ctrl+0", "Move to waypoint 1..10"},
    {"Alt+1..9, Alt+0", "Set waypoint 1..10 at the sector clicked next"},
}};

constexpr std::array<FixedRow, 2> kSelectionRows{{
    {"Shift+click", "Tag a ship in the list (a fleet is tagged whole)"},
    {"Right click (galaxy)", "Open the Galaxy Map"},
}};

constexpr std::array<FixedRow, 12> kCombatRows{{
    {"Alt+1..9", "Make the selected ship the leader of that group"},
    {"Ctrl+1..9", "Make the selected ship a member of that group"},
    {"Alt+0, Ctrl+0", "Clear the selected ship's group marks"},
    {"L", "Launch units from the selected ship"},
    {"T", "Drop troops on the adjacent colony"},
    {"R", "Ram a ship (then click it)"},
    {"C", "Capture a ship (then click it)"},
    {"E", "End the combat turn"},
    {"Space, Ctrl+N", "Next ship that can move"},
    {"Ctrl+B", "Previous ship that can move"},
    {"Ctrl+F, Ctrl+D", "Next, previous ship that can fire"},
    {"Shift+A, Shift+C", "Select all weapons, clear the weapons"},
}};

// The tables differ in length, so the length is a template parameter deduced from the argument.
template <std::size_t N>
void addFixed(std::vector<HotkeyRow>& rows, std::array<FixedRow, N> const& fixed) {
    for (FixedRow const& row : fixed) rows.emplace_back(std::string(row.keys), std::string(row.action));
}

// The vector `hotkeyRows` returns lives until the loop ends, so its strings can be moved out
// instead of copied.
void addBound(std::vector<HotkeyRow>& rows, std::vector<std::string> const& groups, KeyBindings const& bindings) {
    for (HotkeyRow& row : hotkeyRows(groups, bindings)) rows.push_back(std::move(row));
}

ImFont* fontOr(ImFont* font) { return font != nullptr ? font : ImGui::GetFont(); }

}  // namespace

std::vector<HotkeyRow> hotkeyGroupRows(int group, KeyBindings const& bindings) {
    std::vector<HotkeyRow> rows;
    switch (group) {
    case 0:
        addFixed(rows, kWindowRows);
        addBound(rows, {"Lesson panel"}, bindings);
        break;
    case 1:
        addBound(rows, {"Windows"}, bindings);
        break;
    case 2:
    case 3: {
        std::vector<HotkeyRow> orders = hotkeyRows({"Orders"}, bindings);
        // Rounding up gives the first page the odd row: 7 orders split into 4 and 3, 1 into 1 and
        // 0, and none into two empty halves. Both pages compute the same split, so no order is
        // lost or shown twice.
        std::size_t const firstHalf = (orders.size() + 1) / 2;
        if (group == 2) {
            rows.assign(orders.begin(), orders.begin() + static_cast<std::ptrdiff_t>(firstHalf));
        } else {
            // The second page has the remaining orders first, then the waypoint keys and the
            // movement log.
            rows.assign(orders.begin() + static_cast<std::ptrdiff_t>(firstHalf), orders.end());
            addFixed(rows, kWaypointRows);
            addBound(rows, {"Movement log"}, bindings);
        }
        break;
    }
    case 4:
        // The names here are groups of the key action table, not titles from `kHotkeyGroups`.
        addBound(rows, {"Selection", "Display"}, bindings);
        addFixed(rows, kSelectionRows);
        break;
    case 5:
        addFixed(rows, kCombatRows);
        break;
    default:
        break;
    }
    return rows;
}

std::vector<HotkeyRow> hotkeyGroupRows(int group) { return hotkeyGroupRows(group, settings().keys); }

void drawHotkeyPage(UiContext& ui, int group) {
    // Must come before the title lookup: `hotkeyGroupRows` accepts any number, but indexing the
    // names does not.
    if (group < 0 || group >= static_cast<int>(kHotkeyGroups.size())) return;
    float const s = ui.uiScale();
    std::string_view const name = kHotkeyGroups[static_cast<std::size_t>(group)];
    ImGui::SetCursorPos(ImVec2(4 * s, 4 * s));
    ImGui::PushFont(fontOr(ui.fonts != nullptr ? ui.fonts->button : nullptr), 17 * s);
    ImGui::TextUnformatted(name.data(), name.data() + name.size());
    ImGui::PopFont();
    ImGui::SetCursorPosX(4 * s);
    std::vector<HotkeyRow> const rows = hotkeyGroupRows(group);
    ImGui::PushFont(fontOr(ui.fonts != nullptr ? ui.fonts->small : nullptr), 10 * s);
    // `EndTable` may be called only when `BeginTable` returned true, while the font is popped
    // either way. Of the 269 pixels the keys get 96 and the actions stretch over the rest.
    if (ImGui::BeginTable("##keys", 2, ImGuiTableFlags_SizingFixedFit, ImVec2(269 * s, 0))) {
        ImGui::TableSetupColumn("key", ImGuiTableColumnFlags_WidthFixed, 96 * s);
        ImGui::TableSetupColumn("action", ImGuiTableColumnFlags_WidthStretch);
        for (HotkeyRow const& row : rows) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::PushStyleColor(ImGuiCol_Text, kLabelColor);
            // Passed through "%s" because the function takes a format string, and a percent sign
            // in a row must print as itself.
            ImGui::TextWrapped("%s", row.first.c_str());
            ImGui::PopStyleColor();
            ImGui::TableSetColumnIndex(1);
            ImGui::TextWrapped("%s", row.second.c_str());
        }
        ImGui::EndTable();
    }
    ImGui::PopFont();
}

}  // namespace vastrel::client::classic
