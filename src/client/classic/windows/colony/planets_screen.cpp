/*
 * Shows the planets known to the player as a filtered, sortable list with a summary and a small
 * map, and sends colony ships from it. Each frame draw() refreshes the cached rows, then the
 * listing made from them, and only then draws, because the listing holds pointers into the rows.
 * Hovering, clicks and button presses leave their results in members that are picked up later in
 * the frame or in the next one. The tab, sort order and avoid option are kept in the empire's
 * interface settings, which are read through viewer() and written back as a whole.
 */
#include "client/classic/windows/colony/planets_screen.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_columns.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/colonization.h"
#include "client/classic/windows/colony/planets_list.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "learn/window_vocabulary.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr float kContentRight = 15 + 576;
// The list stands inside the content box, which ends 26 short of the
// button column of the 780 wide dialog: narrower than the content child,
// whose summary and map reach further.
constexpr float kListWidth = 780 - kColumnWidth - 26 - 15 - 2;
// In classic pixels. The clipper in drawList() and the row in drawRow() must both use this height
// times the scale, or rows would drift from where the clipper places them.
constexpr float kRowHeight = 36;
constexpr char const* kPickTitle = "Select Planet to Colonize###colonizepick";
constexpr ImU32 kValueGrey = IM_COL32(160, 160, 160, 255);

// The position of a label becomes tab_, which refreshListing() casts to PlanetFilter, so the order
// here must match that type.
constexpr std::array<char const*, kPlanetFilterCount> kTabLabels{
    "All",          "Colonizable",     "All Colonies", "Enemy Colonies", "Ally Colonies",
    "Coloniz\\Empty", "Coloniz\\Breathe", "Ship Enroute", "Asteroids",      "Special"};

// In the order of the counts in drawSummary(), which pairs the two arrays by index.
constexpr std::array<char const*, 10> kSummaryLabels{"Known Systems",
                                                     "Number of Planets",
                                                     "Number of Colonizable Planets",
                                                     "... which are owned by Enemies",
                                                     "... which are owned by Allies",
                                                     "... which are owned by Non-Aligned",
                                                     "... which are not Colonized",
                                                     "... which are Breathable",
                                                     "Colonizing Ships",
                                                     "... which are available"};

// In the order of the column constants: the index of a clicked head is pushed to the sort history
// as a column, and drawRow() looks up its value colours here by column number.
constexpr std::array<TableColumn, kPlanetsColumnCount> kColumns{{
    {"Pic", 40, 0, true, -1},
    {"Name", 145, 0, true, -1},
    {"Atmosphere", 95, 0, true, -1},
    {"Value", 58, 0x4665cc, true, 2},
    {"Value", 58, 0x008000, true, 3},
    {"Value", 58, 0xff0000, true, 4},
    {"Ship Enroute", 0, 0, true, -1},
}};

// Splits a colour written as 0xRRGGBB into its channels: 0x4665cc gives 70, 101 and 204, fully
// opaque. IM_COL32 has its own packing, so the number cannot be used as it is.
[[nodiscard]] ImU32 colourOf(std::uint32_t rgb) {
    return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

// The tab buttons' item names, from the learning vocabulary's window tabs
// (the part after "planets:").
[[nodiscard]] std::array<std::string_view, kPlanetFilterCount> tabNames() {
    std::array<std::string_view, kPlanetFilterCount> names{};
    std::size_t found = 0;
    constexpr std::string_view prefix = "planets:";
    for (std::string_view const tab : learn::windowTabs()) {
        // Names are matched to tabs by position, in the order the vocabulary lists them. Entries
        // not filled stay empty, which drawButtons() tests before tagging; names beyond the
        // array's size are ignored.
        if (tab.starts_with(prefix) && found < names.size()) names[found++] = tab.substr(prefix.size());
    }
    return names;
}

// A text in the current window at a classic point of it, recorded for the
// input scripts; a left-aligned one fitted to `room` classic pixels when
// that is above 0. The width drawn, in points.
float textIn(UiContext const& ui, ImFont* font, ImVec2 point, ImU32 colour, std::string_view text, bool right = false,
             float room = 0) {
    float const u = ui.uiScale();
    ImFont* const used = font != nullptr ? font : ImGui::GetFont();
    float const size = 13 * u;
    ImVec2 const origin = ImGui::GetWindowPos();
    if (!right && room > 0) {
        ImVec2 const at(origin.x + point.x * u, origin.y + point.y * u);
        return drawFittedText(ui.painter(), ImGui::GetWindowDrawList(), used, 13, at, room * u, colour, text, 0, 0,
                              false)
            .measured.x;
    }
    float const width = used->CalcTextSizeA(size, 1e9F, 0, text.data(), text.data() + text.size()).x;
    // For right-aligned text the point is the right edge, so the width is taken off: at scale 2, x
    // 274 and a text 30 points wide start 518 points from the window's left.
    ImVec2 const at(origin.x + point.x * u - (right ? width : 0), origin.y + point.y * u);
    ImGui::GetWindowDrawList()->AddText(used, size, at, colour, text.data(), text.data() + text.size());
    script::recordTag(text, at, ImVec2(at.x + width, at.y + size));
    return width;
}

// Null without a session or when its empire is not in the state, so callers test the result before
// reading or changing settings.
[[nodiscard]] game::Empire const* viewer(UiContext const& ui) {
    return ui.session == nullptr ? nullptr : ui.session->state.findEmpire(ui.session->empire);
}

}  // namespace

bool PlanetsScreen::draw(UiContext& ui) {
    if (ui.session == nullptr) {
        // No game to list: the frame and Close alone.
        Dialog dialog(ui, "Planets###planets", DialogSize::Tall, kColumnWidth);
        if (!dialog.visible) return true;
        ui.coverWindow();
        dialog.content(kContentRight);
        dialog.buttons();
        return !dialog.closeButton();
    }
    if (!tabLoaded_) {
        // Read once, or the stored tab would overwrite the player's clicks on every frame. The
        // limit keeps a stored number inside the label array: with ten tabs, 14 becomes 9.
        if (game::Empire const* const empire = viewer(ui))
            tab_ = std::min<std::uint8_t>(empire->interface_settings.planets_tab, kPlanetFilterCount - 1);
        tabLoaded_ = true;
    }
    refreshRows(ui);

    Dialog dialog(ui, "Planets###planets", DialogSize::Tall, kColumnWidth);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    refreshListing(ui);
    dialog.content(kContentRight);
    drawSummary(ui);
    drawMap(ui);
    bool const hasModColumns = !modColumns(ui, mods::ListKind::Planets).empty();
    // The button that leaves the mod table is shown only while there are mod columns, so without
    // them the table must be switched off here.
    if (!hasModColumns) showModColumns_ = false;
    if (showModColumns_) {
        drawModTable(ui);
    } else {
        drawList(ui, dialog);
    }
    status_.drawAt(ui, ImVec2(3, 183), 280);
    dialog.buttons();
    drawButtons(ui, dialog, hasModColumns);
    if (dialog.closeButton()) dialog.keepOpen = false;
    report_.draw(ui);
    drawColonizePopup(ui);
    // Clicks further down only set a flag, so the frame they happen in is drawn to its end with
    // every ImGui begin and push matched. The tab is stored on closing, not at each click.
    if (!dialog.keepOpen || closeAfterFrame_) {
        storeTab(ui);
        return false;
    }
    return true;
}

void PlanetsScreen::refreshRows(UiContext& ui) {
    ClassicSession const& session = *ui.session;
    // The change counter alone would not do: another session could stand at the same count, and
    // the rows also depend on whose view they show.
    if (rowsRevision_ == session.changeCounter && rowsSession_ == session.serial && rowsEmpire_ == session.empire)
        return;
    game::Rules const& rules = *session.rules;
    // The ships are gathered once and shared, so the rows and the summary are built from the same
    // set.
    std::vector<ColonyShip> const ships = colonyShips(rules, session.state, session.empire);
    rows_ = planetRows(rules, session.state, session.empire, ships);
    summary_ = colonizationSummary(rules, session.state, session.empire, ships);
    rowsRevision_ = session.changeCounter;
    rowsSession_ = session.serial;
    rowsEmpire_ = session.empire;
    // listed_ points into the rows just replaced, so it is emptied with them. Resetting the key
    // forces a new listing even if the next key compares equal, as it can when another session has
    // the same revision.
    listedFrom_.reset();
    listed_.clear();
}

void PlanetsScreen::refreshListing(UiContext& ui) {
    game::Empire const* const empire = viewer(ui);
    // The key gathers what the listing depends on: the revision of the rows, the tab, the avoid
    // option and the sort order. A new input to listedPlanetRows() needs a place here too, or the
    // old listing would stay up after it changes.
    ListingKey key;
    key.revision = rowsRevision_;
    key.tab = tab_;
    if (empire != nullptr) {
        key.hideAvoided = empire->interface_settings.planets_no_sys_to_avoid != 0;
        key.sort = empire->interface_settings.planets_sort;
    }
    // An empty listedFrom_ equals no key. A tab clicked in drawButtons() comes after this test, so
    // its rows appear in the next frame.
    if (listedFrom_ == key) return;
    listed_ = listedPlanetRows(ui.session->state, rows_, static_cast<PlanetFilter>(tab_), key.hideAvoided, key.sort);
    listedFrom_ = key;
}

void PlanetsScreen::drawSummary(UiContext& ui) {
    std::array<std::int32_t, 10> const counts{summary_.knownSystems,    summary_.planets,        summary_.colonizable,
                                              summary_.enemyOwned,      summary_.allyOwned,      summary_.nonAlignedOwned,
                                              summary_.notColonized,    summary_.breathable,     summary_.colonyShips,
                                              summary_.idleColonyShips};
    ImFont* const medium = ui.fonts != nullptr ? ui.fonts->medium : nullptr;
    for (std::size_t line = 0; line < counts.size(); ++line) {
        float const y = 5 + 16 * static_cast<float>(line) + (line >= 8 ? 16 : 0);
        // The label stops short of its count.
        float const count = textIn(ui, medium, ImVec2(274, y), IM_COL32_WHITE, std::to_string(counts[line]), true);
        // The count's width is in points and is turned back into classic pixels: at scale 2 a
        // count 40 points wide takes 20, which leaves 274 - 20 - 4 - 3 = 247 for the label. The 3
        // is the label's own left edge and the 4 a gap.
        textIn(ui, medium, ImVec2(3, y), kLabelColor, kSummaryLabels[line], false, 274 - (count / ui.uiScale()) - 4 - 3);
    }
}

void PlanetsScreen::drawMap(UiContext& ui) {
    game::GameState const& state = ui.session->state;
    // One flag for each system, indexed by its id, so several listed planets in one system mark it
    // just once.
    std::vector<std::uint8_t> marked(state.galaxy.systems.size(), 0);
    for (PlanetRow const* row : listed_) {
        // A row without a system, or with an id beyond the galaxy's systems, must not index the
        // flags.
        if (row->system.value >= 0 && static_cast<std::size_t>(row->system.value) < marked.size())
            marked[static_cast<std::size_t>(row->system.value)] = 1;
    }
    std::optional<std::uint32_t> ringed;
    if (highlight_) {
        if (game::Object const* const object = state.findObject(*highlight_); object != nullptr && object->system.isSome())
            ringed = static_cast<std::uint32_t>(object->system.value);
    }
    // The map is drawn before the list, so the highlight read above was set by the list in the
    // frame before. Clearing it here makes the ring go once the mouse leaves the rows; the list
    // sets it again while one is hovered.
    highlight_.reset();
    float const u = ui.uiScale();
    ImVec2 const origin = ImGui::GetWindowPos();
    ImGui::SetCursorScreenPos(ImVec2(origin.x + 290 * u, origin.y + 3 * u));
    (void)ui.galaxyMiniMap("##map", ImVec2(262, 190), marked, ringed);
}

void PlanetsScreen::drawModTable(UiContext& ui) {
    game::GameState const& state = ui.session->state;
    std::vector<ModListRow> rows;
    rows.reserve(listed_.size());
    for (PlanetRow const* row : listed_) {
        game::Object const* const object = state.findObject(row->object);
        // Skipped rows shift the later ones, so an index into rows need not be the same in
        // listed_. objectAt() therefore takes the id from the row itself.
        if (object == nullptr) continue;
        rows.push_back(ModListRow{object->name, objectPicture(ui, *object), ModSubject{"object", row->object.value}});
    }
    float const u = ui.uiScale();
    ImVec2 const origin = ImGui::GetWindowPos();
    ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + 197 * u));
    ImVec2 const size(ImGui::GetContentRegionAvail().x, listHeight(ui) + 20 * u);
    ModListClick const click = drawModColumnsTable(ui, "##planetsmods", rows, mods::ListKind::Planets, size, 150);
    auto objectAt = [&](std::optional<std::size_t> index) -> std::optional<game::ObjectId> {
        // No index, or one past the rows, gives no object, and the three tests below then leave
        // their requests alone.
        if (!index || *index >= rows.size()) return std::nullopt;
        return game::ObjectId{static_cast<std::int32_t>(rows[*index].subject.id)};
    };
    if (std::optional<game::ObjectId> const hovered = objectAt(click.hovered)) highlight_ = *hovered;
    if (std::optional<game::ObjectId> const right = objectAt(click.rightClicked)) report_.showPlanet(*right);
    if (std::optional<game::ObjectId> const clicked = objectAt(click.clicked)) {
        ui.selectObjectRequest = *clicked;
        closeAfterFrame_ = true;
    }
}

void PlanetsScreen::drawList(UiContext& ui, Dialog const& dialog) {
    Painter const& painter = dialog.painter;
    float const u = ui.uiScale();
    ImVec2 const origin = ImGui::GetWindowPos();
    // The map above runs from 3 to 193 classic pixels, so starting at 197 leaves a gap of 4 under
    // it.
    ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + 197 * u));
    // Held to the smaller of the free width and kListWidth, which comes to 780 - 190 - 26 - 15 - 2
    // = 547 classic pixels.
    float const available = std::min(ImGui::GetContentRegionAvail().x, kListWidth * u);
    float const inner = innerWidth(painter, available);
    std::int32_t const clicked = columnHeads(ui, "##planethead", kColumns, inner);
    // This changes only the stored sort order; the rows drawn below keep the order
    // refreshListing() gave them earlier in this frame.
    if (clicked >= 0) pushSort(ui, clicked);
    std::vector<float> const edges = columnEdges(ui, kColumns, inner);

    ImVec2 const listMin = ImGui::GetCursorScreenPos();
    ImVec2 const size(available, listHeight(ui));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    // Without this, ImGui would add spacing between the rows, and the clipper, which reckons with
    // exactly kRowHeight times the scale, would work out the wrong ones to draw.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    beginRows(painter, "##planetrows", size, kRowHeight);
    float const width = ImGui::GetContentRegionAvail().x;
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(listed_.size()), kRowHeight * u);
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            drawRow(ui, *listed_[static_cast<std::size_t>(i)], edges, width);
        }
    }
    if (listed_.empty()) {
        char const* const none = "No planets on this tab.";
        ImGui::TextColored(colony_colours::kNotice, "%s", none);
        script::recordLastItem(none);
    }
    endRows(painter);
    ImGui::PopStyleVar(2);
    ui.tagArea("planets:list", listMin, ImVec2(listMin.x + size.x, listMin.y + size.y));
}

void PlanetsScreen::drawRow(UiContext& ui, PlanetRow const& row, std::vector<float> const& edges, float width) {
    game::GameState const& state = ui.session->state;
    game::Object const* const object = state.findObject(row.object);
    if (object == nullptr) {
        // A row whose object is gone still takes its full height, so the rows after it stay where
        // the clipper expects them.
        ImGui::Dummy(ImVec2(width, kRowHeight * ui.uiScale()));
        return;
    }
    float const u = ui.uiScale();
    float const height = kRowHeight * u;
    // Every row uses the label "##row", so the object's id is what keeps their ImGui ids apart.
    ImGui::PushID(row.object.value);
    ImVec2 const top = ImGui::GetCursorScreenPos();
    // One selectable covers the whole row, and the cells are then painted over it through the draw
    // list. Those are not items of their own, so a click on any cell reaches the row.
    bool const pressed = ImGui::Selectable("##row", false, ImGuiSelectableFlags_None, ImVec2(width, height));
    script::recordLastItem(object->name);
    if (ImGui::IsItemHovered()) {
        highlight_ = row.object;
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Right)) report_.showPlanet(row.object);
    }
    // A click with Shift held neither selects the planet nor closes the window.
    if (pressed && !ImGui::GetIO().KeyShift) {
        ui.selectObjectRequest = row.object;
        closeAfterFrame_ = true;
    }
    ImGui::PopID();

    ImDrawList* const list = ImGui::GetWindowDrawList();
    ImFont* const body = ui.fonts != nullptr ? ui.fonts->body : nullptr;
    ImFont* const small = ui.fonts != nullptr ? ui.fonts->small : nullptr;
    float const line = ImGui::GetFontSize();
    // Centres one line of text in the row: with a height of 36 and a line of 13, it starts 11.5
    // below the top.
    float const middle = top.y + (height - line) / 2;
    bool const finite = state.options.finite_resources;
    float cellRight = 0;
    auto cell = [&](int column, auto&& drawCell) {
        // Column c spans edges c to c + 1, so edges needs one entry more than there are columns:
        // eight for seven.
        ImVec2 const min(top.x + edges[static_cast<std::size_t>(column)], top.y);
        ImVec2 const max(top.x + edges[static_cast<std::size_t>(column) + 1], top.y + height);
        list->PushClipRect(min, max, true);
        // Left for text(), which measures its room from this edge, so text() has to be called from
        // inside a cell.
        cellRight = max.x;
        drawCell(min);
        list->PopClipRect();
    };
    // Cut to the cell it starts in, with the whole text as a tooltip.
    auto text = [&](ImFont* font, float size, ImVec2 at, ImU32 colour, std::string_view value) {
        ImFont* const used = font != nullptr ? font : ImGui::GetFont();
        // The room ends 2 classic pixels before the cell does: at scale 1, a text at 150 in a cell
        // ending at 200 gets 48. The lower limit of 1 keeps the width positive in a very narrow
        // cell.
        FitResult const fit = fitText(used, size, size, 1, value, std::max(cellRight - at.x - 2 * u, 1.0F));
        list->AddText(used, size, at, colour, fit.text.data(), fit.text.data() + fit.text.size());
        if (fit.cut && ImGui::IsMouseHoveringRect(at, ImVec2(cellRight, at.y + size)) && ImGui::IsWindowHovered()) {
            ImGui::SetTooltip("%s", std::string(value).c_str());
        }
        if (!script::itemRecordingOn()) return;
        // The whole text is recorded even when a shortened one was drawn; the last argument tells
        // the two cases apart.
        script::recordTag(value, at, ImVec2(at.x + fit.measured.x, at.y + size), false, fit.cut);
    };
    cell(kPlanetsPicColumn, [&](ImVec2 min) {
        addPicture(list, objectPicture(ui, *object), ImVec2(min.x + 2 * u, min.y + 2 * u),
                   ImVec2(min.x + 32 * u, min.y + 32 * u), IM_COL32_WHITE);
    });
    cell(kPlanetsNameColumn, [&](ImVec2 min) {
        text(body, line, ImVec2(min.x + 2 * u, min.y + 2 * u), IM_COL32_WHITE, object->name);
        text(small, 10 * u, ImVec2(min.x + 2 * u, min.y + 2 * u + line + 1 * u), kValueGrey, planetTypeAndSize(*object));
    });
    cell(kPlanetsAtmosphereColumn, [&](ImVec2 min) {
        text(body, line, ImVec2(min.x + 2 * u, min.y + 2 * u), IM_COL32_WHITE, planetAtmosphereText(*object));
    });
    std::array<std::int32_t, 3> const values{object->minerals, object->organics, object->radioactives};
    // The value columns are adjacent and in the order of the array: r = 1 gives column 4, the
    // organics.
    for (int r = 0; r < 3; ++r) {
        int const column = kPlanetsMineralsColumn + r;
        cell(column, [&](ImVec2 min) {
            std::string const shown = planetValueText(values[static_cast<std::size_t>(r)], finite);
            text(body, line, ImVec2(min.x + 2 * u, middle), colourOf(kColumns[static_cast<std::size_t>(column)].colour),
                 shown);
        });
    }
    if (row.targeted) {
        cell(kPlanetsEnrouteColumn,
             [&](ImVec2 min) { text(body, line, ImVec2(min.x + 2 * u, middle), IM_COL32_WHITE, row.targetedBy); });
    }
}

void PlanetsScreen::drawButtons(UiContext& ui, Dialog& dialog, bool hasModColumns) {
    std::array<std::string_view, kPlanetFilterCount> const names = tabNames();
    ImVec2 filtersMin;
    ImVec2 filtersMax;
    for (std::size_t t = 0; t < kTabLabels.size(); ++t) {
        bool const on = tab_ == t;
        if (dialog.toggleButton(kTabLabels[t], on)) tab_ = static_cast<std::uint8_t>(t);
        if (!names[t].empty()) ui.tagWindowItem(names[t], on);
        // The first button gives the upper left corner and the last one the lower right, so the
        // tagged area spans all the filters.
        if (t == 0) filtersMin = ImGui::GetItemRectMin();
        filtersMax = ImGui::GetItemRectMax();
    }
    ui.tagArea("planets:filters", filtersMin, filtersMax);
    if (hasModColumns) {
        if (dialog.checkButton("Mod Columns", showModColumns_)) showModColumns_ = !showModColumns_;
    } else {
        // Fills the place of the missing button, so the ones after it keep their positions.
        dialog.emptySlot();
    }
    game::Empire const* const empire = viewer(ui);
    bool const avoiding = empire != nullptr && empire->interface_settings.planets_no_sys_to_avoid != 0;
    bool const flip = dialog.checkButton("No Sys To Avoid", avoiding);
    ui.tagArea("planets:no-sys-to-avoid", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (flip && empire != nullptr) {
        // Settings are given back as a whole, so a copy of the current ones is changed in a single
        // field and the others go back as they were.
        game::InterfaceOptions options = empire->interface_settings;
        options.planets_no_sys_to_avoid = avoiding ? 0 : 1;
        if (!ui.setInterfaceOptions(options)) {
            status_.text = "The option cannot be changed now.";
            status_.error = true;
        }
    }
    bool const send = dialog.button("Send Colony Ship", summary_.idleColonyShips > 0);
    ui.tagArea("planets:send-colony-ship", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (send) {
        // Only the planets a colony ship of ours could settle are offered:
        // one that would be refused (the homeworld, a world the race cannot
        // live on) or that no ship's pods fit is no choice.
        pickList_.clear();
        ClassicSession const& session = *ui.session;
        if (empire != nullptr) {
            auto const kinds = colonizeKinds(*session.rules, *empire);
            // The choice is drawn from the listed rows, so the current tab and the avoid option
            // narrow it as well.
            for (PlanetRow const* row : listed_) {
                if (colonizeRefusal(*session.rules, session.state, session.empire, row->object, kinds).empty() &&
                    nearestColonyShip(*session.rules, session.state, session.empire, row->object)) {
                    pickList_.push_back(row->object);
                }
            }
        }
        // A choice left from an earlier opening may not be in the new list, so each opening starts
        // with none.
        pickChoice_.reset();
        pickRequested_ = true;
    }
}

void PlanetsScreen::drawColonizePopup(UiContext& ui) {
    // The popup is opened here and not where the button was pressed, because ImGui finds a popup
    // by an id made from the current id stack, and opening and beginning it must see the same one.
    if (pickRequested_) {
        ImGui::OpenPopup(kPickTitle);
        pickRequested_ = false;
    }
    if (!ui.beginCentredPopup(kPickTitle, ImVec2(420, 520))) return;
    ui.coverWindow();
    game::GameState const& state = ui.session->state;
    float const u = ui.uiScale();
    ImGuiStyle const& style = ImGui::GetStyle();
    Painter const painter = ui.painter();
    ImVec2 const room = ImGui::GetContentRegionAvail();
    // The list leaves room below it for the button row and two gaps.
    beginRows(painter, "##pick", ImVec2(room.x, room.y - 2 * style.ItemSpacing.y - kPopupButtonHeight * u), 16);
    for (game::ObjectId const id : pickList_) {
        game::Object const* const object = state.findObject(id);
        if (object == nullptr) continue;
        game::System const* const system = state.findSystem(object->system);
        // ImGui takes the id from "###" onwards, so planets that share a name, size and system
        // still get separate rows.
        std::string const label = core::format("{}   ({}, {})###p{}", object->name, planetTypeAndSize(*object),
                                               system != nullptr ? system->name : std::string(), id.value);
        if (ImGui::Selectable(label.c_str(), pickChoice_ == id, ImGuiSelectableFlags_AllowDoubleClick)) pickChoice_ = id;
    }
    if (pickList_.empty()) {
        char const* const none = "Your colony ships can settle none of these.";
        ImGui::TextColored(colony_colours::kNotice, "%s", none);
        script::recordLastItem(none);
    }
    endRows(painter);
    std::array<PopupButton, 2> const buttons{PopupButton{"Colonize", pickChoice_.has_value()}, PopupButton{"Cancel"}};
    int const chosen = popupButtonRow(ui, buttons.data(), static_cast<int>(buttons.size()));
    // The choice is tested again before it is dereferenced, whatever the button row returned.
    if (chosen == 0 && pickChoice_) {
        ImGui::CloseCurrentPopup();
        sendColonyShip(ui, *pickChoice_);
    } else if (chosen == 1 || (ImGui::IsKeyPressed(ImGuiKey_Escape, false) && !ImGui::GetIO().WantTextInput)) {
        // Escape works like Cancel, but not while a text field is taking the keyboard.
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void PlanetsScreen::sendColonyShip(UiContext& ui, game::ObjectId planet) {
    ClassicSession& session = *ui.session;
    game::Rules const& rules = *session.rules;
    game::Empire const* const empire = viewer(ui);
    if (empire == nullptr) return;
    // A planet that cannot be settled is refused here with its reason,
    // before a ship is sent off on an order that would only fail there.
    std::string const refusal =
        colonizeRefusal(rules, session.state, session.empire, planet, colonizeKinds(rules, *empire));
    if (!refusal.empty()) {
        status_.text = refusal + ".";
        status_.error = true;
        return;
    }
    // Looked up again and not kept from the time the list was made, as the game state may have
    // changed while the popup was open.
    std::optional<game::VehicleId> const ship = nearestColonyShip(rules, session.state, session.empire, planet);
    if (!ship) return;
    // When the orders are not taken, the window stays open and no ship is selected.
    if (!status_.submit(ui, colonizeOrders(rules, session.state, *ship, planet))) return;
    // In a game with simultaneous turns the window stays open, so another ship can be sent;
    // otherwise the ship is selected and the window closes after this frame.
    if (!session.state.options.simultaneous) {
        ui.selectVehicleRequest = *ship;
        closeAfterFrame_ = true;
    }
}

void PlanetsScreen::pushSort(UiContext& ui, int column) {
    game::Empire const* const empire = viewer(ui);
    if (empire == nullptr) return;
    game::InterfaceOptions options = empire->interface_settings;
    // Pushed on a copy and stored with the rest of the settings. Once they hold the new history,
    // the key in refreshListing() differs and the list is sorted again.
    SortHistory history = options.planets_sort;
    options.planets_sort = history.push(column, kPlanetsNameColumn);
    (void)ui.setInterfaceOptions(options);
}

void PlanetsScreen::storeTab(UiContext& ui) {
    game::Empire const* const empire = viewer(ui);
    if (empire == nullptr) return;
    game::InterfaceOptions options = empire->interface_settings;
    // The value that draw() reads back the next time the window is opened.
    options.planets_tab = tab_;
    (void)ui.setInterfaceOptions(options);
}

std::unique_ptr<Screen> makePlanetsScreen(ScreenId, ScreenArgs) { return std::make_unique<PlanetsScreen>(); }

}  // namespace vastrel::client::classic
