// The Colonies window's two lists: the classic list of the current page,
// its head row sorting by the stored history and only the rows in view
// drawn, and the mods' columns over the same order.

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_columns.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/cargo_holders.h"
#include "client/classic/windows/colony/colonies_screen.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// In unscaled units. The clipper, each row's Selectable, the cell rectangles and the vertical
// centring in Cell all work from this one value times the scale, while beginRows gets it unscaled
// beside the painter. A row drawn with any other height would leave its texts out of step with the
// area that takes the clicks.
constexpr float kRowHeight = 36;
constexpr ImU32 kNoticeColour = IM_COL32(140, 158, 184, 255);
constexpr ImU32 kErrorColour = IM_COL32(255, 140, 89, 255);
constexpr ImU32 kBlockadedColour = IM_COL32(255, 0, 0, 255);

// Turns a 0xRRGGBB number into ImGui's packed colour, fully opaque: 0xFF8000 gives red 255, green
// 128, blue 0. Bits above the lowest 24 are masked away.
ImU32 rgb(std::uint32_t colour) {
    return IM_COL32((colour >> 16) & 0xff, (colour >> 8) & 0xff, colour & 0xff, 255);
}

// One cell's rectangle and what draws in it.
struct Cell {
    // Borrowed, like the draw list, so a Cell is built for one drawing call and not kept.
    UiContext& ui;
    ImDrawList* list;
    ImVec2 min;
    ImVec2 max;
    // Screen pixels per unscaled unit. The corners min and max are already in pixels, whereas the
    // x and side arguments of the methods below are in units and get multiplied here.
    float u;

    [[nodiscard]] ImVec2 at(float x, float y) const { return ImVec2(min.x + x * u, min.y + y * u); }
    // Null while no fonts are set; the drawing methods then fall back to ImGui's current font, so
    // text still appears.
    [[nodiscard]] ImFont* body() const { return ui.fonts != nullptr ? ui.fonts->body : nullptr; }
    [[nodiscard]] ImFont* small() const { return ui.fonts != nullptr ? ui.fonts->small : nullptr; }

    // At (x, 2) of the cell, or centred vertically; the width it took. A
    // text wider than the cell is cut with an ellipsis (whole under the
    // pointer) so that it never runs into the next column; scripts still
    // find it by its whole text.
    float text(std::string_view whole, ImU32 colour, bool centred, float x = 2) const {
        ImFont* const font = body() != nullptr ? body() : ImGui::GetFont();
        float const size = ImGui::GetFontSize();
        // A space short of the next cell's text, which starts two pixels
        // into its cell: two columns of one colour never read as one.
        float const space = font->CalcTextSizeA(size, 1e9F, 0, " ").x / u;
        // In units. With a cell 100 wide, x at 2 and a space 6 wide, max(2, 4) takes off 4 and
        // leaves 94: those 4 plus the 2 before the next cell's text make up one full space. A
        // narrow space of 3 still keeps a margin of 2.
        float const room = (max.x - min.x) / u - x - std::max(2.0F, space - 2);
        // With no room at all the text stays whole, and only the clip rectangle set by the caller
        // cuts it.
        std::string const shown = room > 0 ? ellipsize(u, font, size, whole, room) : std::string(whole);
        ImVec2 const extent = font->CalcTextSizeA(size, 1e9F, 0, shown.data(), shown.data() + shown.size());
        float const y = centred ? min.y + (kRowHeight * u - extent.y) / 2 : min.y + 2 * u;
        ImVec2 const start(min.x + x * u, y);
        list->AddText(font, size, start, colour, shown.data(), shown.data() + shown.size());
        ImVec2 const end(start.x + extent.x, y + extent.y);
        if (script::itemRecordingOn()) script::recordItem(whole, start, end);
        tooltipIfShortened(list, start, end, shown, whole);
        // In pixels, unlike the x that was passed in, so a caller moving along the cell must
        // divide it by u before adding it to x.
        return extent.x;
    }
    // The small line under a text at the cell's top: one font line and a
    // pixel lower, at size 10.
    void underLine(std::string_view shown, ImU32 colour) const {
        // The offset uses the line height of the current font, not of the small one, because it
        // has to clear the text above. With u at 1 and a line height of 16 the small line starts
        // 19 below the cell's top. It is not shortened, so a long one is cut by the clip
        // rectangle.
        float const y = min.y + 2 * u + ImGui::GetTextLineHeight() + 1 * u;
        ImFont* const font = small() != nullptr ? small() : ImGui::GetFont();
        list->AddText(font, 10 * u, ImVec2(min.x + 2 * u, y), colour, shown.data(), shown.data() + shown.size());
        if (script::itemRecordingOn()) {
            ImVec2 const extent = font->CalcTextSizeA(10 * u, 1e9F, 0, shown.data(), shown.data() + shown.size());
            script::recordItem(shown, ImVec2(min.x + 2 * u, y), ImVec2(min.x + 2 * u + extent.x, y + extent.y));
        }
    }
    // Both x and side are in units, and the square is centred in the row's height: a side of 20
    // starts 8 down, a side of 18 starts 9 down.
    void picture(Picture const& shown, float x, float side) const {
        float const y = (kRowHeight - side) / 2;
        addPicture(list, shown, at(x, y), at(x + side, y + side), IM_COL32_WHITE);
    }
};

// Draws one icon per kind of facility with its count behind it. The facilities 5, 2, 5, 5 become
// the groups (5, 3) and (2, 1), so the order follows the colony's own list and does not jump when
// a count changes.
void facilityGroups(Cell const& cell, game::Rules const& rules, game::Colony const& colony) {
    std::vector<std::pair<std::int32_t, std::int32_t>> groups;  // facility, count; first appearance first
    for (std::int32_t const facility : colony.facilities) {
        auto const found = std::find_if(groups.begin(), groups.end(), [&](auto const& group) { return group.first == facility; });
        if (found == groups.end()) {
            groups.emplace_back(facility, 1);
        } else {
            ++found->second;
        }
    }
    float x = 2;
    for (auto const& [facility, count] : groups) {
        // A number outside the rules' table, or missing textures, leaves out the icon only; the
        // space and the count below still follow, so the later groups keep their places.
        if (facility >= 0 && static_cast<std::size_t>(facility) < rules.facilities.size() && cell.ui.textures != nullptr) {
            cell.picture(cell.ui.textures->facilityIcon(rules.facilities[static_cast<std::size_t>(facility)].picture), x, 20);
        }
        x += 21;
        // A single facility shows no count. With u at 1 and "x3" measuring 12 pixels, a first
        // group moves x from 2 to 23, then 35, then 40 for the next icon.
        if (count > 1) x += cell.text(core::format("x{}", count), kNoticeColour, true, x) / cell.u;
        x += 5;
    }
}

// Each group is an icon and then its name and amount. The icon comes from the race style of the
// empire that the group's race id finds; with no such empire the text keeps its place and only the
// icon is missing.
void populationGroups(Cell const& cell, game::GameState const& state, game::Colony const& colony) {
    float x = 2;
    for (game::PopulationGroup const& group : colony.population) {
        game::Empire const* const empire = group.race.isNone() ? nullptr : state.findEmpire(group.race);
        if (empire != nullptr && cell.ui.textures != nullptr) {
            cell.picture(cell.ui.textures->populationIcon(empire->race.style), x, 20);
        }
        x += 24;
        std::string const shown = core::format("{} {}M", raceName(state, group.race.value), group.amount);
        x += cell.text(shown, IM_COL32_WHITE, true, x) / cell.u + 14;
    }
}

// The column's sort id also chooses what its cell shows, so a new column needs a case here as well
// as a sort key. Most cells use values already prepared in the row; the planet picture, the
// facilities and the population are looked up in the current state, and their cells stay empty
// when the object or colony is not found.
void drawCell(Cell const& cell, int sortId, ColonyRow const& row, std::uint32_t colour) {
    ColonySummary const& s = row.summary;
    game::GameState const& state = cell.ui.session->state;
    game::Rules const& rules = *cell.ui.session->rules;
    switch (sortId) {
    case 0:
        if (game::Object const* const planet = state.findObject(row.object)) {
            addPicture(cell.list, objectPicture(cell.ui, *planet), cell.at(2, 2), cell.at(32, 32), IM_COL32_WHITE);
        }
        return;
    case 1:
        (void)cell.text(s.name, IM_COL32_WHITE, false);
        cell.underLine(row.typeLine, row.blockaded ? kBlockadedColour : kGreyTextColor);
        return;
    case 2: (void)cell.text(s.atmosphere, IM_COL32_WHITE, true); return;
    case 3: (void)cell.text(row.conditionsText, IM_COL32_WHITE, true); return;
    case 4:
        (void)cell.text(core::format("{}M", s.population), IM_COL32_WHITE, false);
        cell.underLine(core::format("{}M", row.maxPopulation), kGreyTextColor);
        return;
    case 5: (void)cell.text(s.mood, row.moodLevel >= 3 ? kErrorColour : IM_COL32_WHITE, true); return;
    case 6: (void)cell.text(s.colonyType, IM_COL32_WHITE, true); return;
    case 7:
    case 8:
    // Sort ids 7 to 9 map to values 0 to 2. These are the only cells that use the column's own
    // colour.
    case 9: (void)cell.text(core::format("{}%", s.values[sortId - 7]), rgb(colour), true); return;
    case 10:
    case 11:
    case 12:
    case 13:
    // Sort ids 10 to 14 map to outputs 0 to 4, so id 12 shows outputs[2].
    case 14: (void)cell.text(outputText(row.outputReaches, s.outputs[sortId - 10]), IM_COL32_WHITE, true); return;
    case 15: (void)cell.text(core::format("{}", s.facilities), IM_COL32_WHITE, true); return;
    case 16: (void)cell.text(core::format("{}", s.facilitySlots), IM_COL32_WHITE, true); return;
    case 17:
        if (game::Colony const* const colony = state.findColony(row.object)) facilityGroups(cell, rules, *colony);
        return;
    case 18: (void)cell.text(core::format("{}", s.cargoUsed), IM_COL32_WHITE, true); return;
    case 19: (void)cell.text(core::format("{}", s.cargoCapacity), IM_COL32_WHITE, true); return;
    case 20: (void)cell.text(row.cargoText, kNoticeColour, true); return;
    case 21: (void)cell.text(s.queueLabel, row.queueLength > 0 ? IM_COL32_WHITE : kErrorColour, true); return;
    case 22: (void)cell.text(s.timeText, IM_COL32_WHITE, true); return;
    case 23:
        for (std::size_t i = 0; i < row.statusIcons.size() && cell.ui.textures != nullptr; ++i) {
            // The icon number is the stored value plus one. Icons 18 wide are set 20 apart, at 2,
            // 22, 42 and so on, which leaves a gap of 2 between them.
            cell.picture(cell.ui.textures->generalIcon20(static_cast<std::int32_t>(row.statusIcons[i]) + 1),
                         2 + 20 * static_cast<float>(i), 18);
        }
        return;
    case 24:
        if (game::Colony const* const colony = state.findColony(row.object)) populationGroups(cell, state, *colony);
        return;
    case 25: {
        ImFont* const font = cell.small() != nullptr ? cell.small() : ImGui::GetFont();
        // At most three orders fit: lines of size 10 start at -1, 11 and 23, so the third ends at
        // 33 of the row's 36. Later orders are not shown.
        for (std::size_t k = 0; k < row.orderTexts.size() && k < 3; ++k) {
            std::string const& line = row.orderTexts[k];
            ImVec2 const at = cell.at(2, 12 * static_cast<float>(k) - 1);
            cell.list->AddText(font, 10 * cell.u, at, IM_COL32_WHITE, line.data(), line.data() + line.size());
            if (script::itemRecordingOn()) script::recordItem(line, at, ImVec2(cell.max.x, at.y + 10 * cell.u));
        }
        return;
    }
    default: return;
    }
}

}  // namespace

// Sets only what happened and clears nothing, so hovered and clicked keep their values until other
// code resets them. A click with Shift held is ignored and does not choose the colony.
void ColoniesScreen::rowActions(game::ObjectId planet, bool hover, bool click, bool rightClick) {
    if (hover) hovered = planet;
    if (click && !ImGui::GetIO().KeyShift) clicked = planet;
    if (rightClick) report.showPlanet(planet);
}

void ColoniesScreen::drawList(UiContext& ui) {
    game::Empire const* empire = ui.session->state.findEmpire(ui.session->empire);
    float const u = ui.uiScale();
    Painter const painter = ui.painter();
    std::span<ColonyColumn const> const page_columns = colonyPageColumns(page);
    std::vector<TableColumn> columns;
    columns.reserve(page_columns.size());
    for (ColonyColumn const& column : page_columns) {
        columns.push_back(TableColumn{column.head, column.width, column.colour, true, -1});
    }
    float const available = ImGui::GetContentRegionAvail().x;
    float const width = innerWidth(painter, available);
    // The index of the head that was clicked, negative when none was. The heads are built in the
    // order of page_columns, so the index serves for both.
    std::int32_t const head = columnHeads(ui, listId.c_str(), columns, width);
    if (head >= 0 && empire != nullptr) {
        // A full copy, so that submitting it changes the colonies' sort and leaves the other
        // interface options as they were.
        game::InterfaceOptions options = empire->interface_settings;
        SortHistory history(options.colonies_sort);
        options.colonies_sort = history.push(page_columns[static_cast<std::size_t>(head)].sortId, kColonyDefaultSort);
        (void)ui.setInterfaceOptions(options);
    }
    std::vector<float> const edges = columnEdges(ui, columns, width);
    // Looked up again because the submission above may have changed the state; the sort then
    // follows the settings as they are now stored, not the local copy.
    empire = ui.session->state.findEmpire(ui.session->empire);
    order = sortColonyRows(rows, empire != nullptr ? SortHistory(empire->interface_settings.colonies_sort) : SortHistory());

    ImVec2 const listMin = ImGui::GetCursorScreenPos();
    float const height = listHeight(ui);
    // Without padding the rows start at the same left edge as the heads, which the column edges
    // rely on. It is popped at once so that what is drawn inside keeps the normal style.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    beginRows(painter, "##colonyrows", ImVec2(available, height), kRowHeight);
    ImGui::PopStyleVar();
    float const spacing = ImGui::GetStyle().ItemSpacing.y;
    float const rowWidth = std::max(1.0F, ImGui::GetContentRegionAvail().x);
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(order.size()), kRowHeight * u);
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            std::uint32_t const index = order[static_cast<std::size_t>(i)];
            if (index >= rows.size()) continue;
            ColonyRow const& row = rows[index];
            ImGui::PushID(row.object.value);
            ImVec2 const top = ImGui::GetCursorScreenPos();
            // ImGui adds the item spacing after each item, so the row gives it up here: with u at
            // 1 and a spacing of 4, 32 + 4 is exactly the 36 the clipper was told. Otherwise the
            // rows would drift while scrolling. The label is the same in every row, so the pushed
            // object id keeps them apart.
            bool const pressed = ImGui::Selectable("##row", false, 0, ImVec2(rowWidth, kRowHeight * u - spacing));
            bool const rowHovered = ImGui::IsItemHovered();
            // Selectable reports the left button only, so the right one is tested separately and
            // counts only over this row.
            rowActions(row.object, rowHovered, pressed, rowHovered && ImGui::IsMouseClicked(ImGuiMouseButton_Right));
            script::recordLastItem(row.summary.name);
            ImGui::PopID();
            ImDrawList* const list = ImGui::GetWindowDrawList();
            for (std::size_t c = 0; c < page_columns.size(); ++c) {
                ImVec2 const min(top.x + edges[c], top.y);
                ImVec2 const max(top.x + edges[c + 1], top.y + kRowHeight * u);
                // Intersected with the clip rectangle in force, so a cell half scrolled out of
                // view does not paint over the heads.
                list->PushClipRect(min, max, true);
                drawCell(Cell{ui, list, min, max, u}, page_columns[c].sortId, row, page_columns[c].colour);
                list->PopClipRect();
            }
        }
    }
    if (rows.empty()) {
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kNoticeColour), "No colonies.");
        script::recordLastItem("No colonies.");
    }
    endRows(painter);
    ui.tagArea("colonies:list", listMin, ImVec2(listMin.x + available, listMin.y + height));
}

void ColoniesScreen::drawModTable(UiContext& ui) {
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    order = sortColonyRows(rows, empire != nullptr ? SortHistory(empire->interface_settings.colonies_sort) : SortHistory());
    std::vector<ModListRow> listed;
    listed.reserve(order.size());
    for (std::uint32_t const index : order) {
        // Exactly one entry is added for each index in order, even when the planet is not found,
        // because planetOf below turns a table position back into a row through order.
        ColonyRow const& row = rows[index];
        game::Object const* const planet = ui.session->state.findObject(row.object);
        listed.push_back(ModListRow{row.summary.name, planet != nullptr ? objectPicture(ui, *planet) : Picture{},
                                    ModSubject{"colony", row.object.value}});
    }
    float const u = ui.uiScale();
    float const height = listHeight(ui) + 20 * u;
    ModListClick const click = drawModColumnsTable(ui, "##coloniesmods", listed, mods::ListKind::Colonies,
                                                   ImVec2(ImGui::GetContentRegionAvail().x, height), 150);
    // Table position to order to row: with order {2, 0, 1}, position 0 is the colony in rows[2].
    // No position, or one past the end, gives no planet.
    auto planetOf = [&](std::optional<std::size_t> at) -> std::optional<game::ObjectId> {
        if (!at || *at >= order.size()) return std::nullopt;
        return rows[order[*at]].object;
    };
    // Hover, click and right click are passed on separately, since the table reports a position
    // for each and they need not be the same row.
    if (std::optional<game::ObjectId> const planet = planetOf(click.hovered)) rowActions(*planet, true, false, false);
    if (std::optional<game::ObjectId> const planet = planetOf(click.clicked)) rowActions(*planet, false, true, false);
    if (std::optional<game::ObjectId> const planet = planetOf(click.rightClicked)) {
        rowActions(*planet, false, false, true);
    }
}

}  // namespace vastrel::client::classic
