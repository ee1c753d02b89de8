// The Set Construction Queue window's two lists and its details panel.
#include "client/classic/windows/colony/set_queue_screen.h"

#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/set_queue_opening.h"
#include "client/classic/windows/parts/table_row.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"
#include "game/numbers/resource_turns.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kWhite{1, 1, 1, 1};
constexpr ImVec4 kGroupGrey{192 / 255.0F, 192 / 255.0F, 192 / 255.0F, 1};
constexpr ImVec4 kBlockedGrey{160 / 255.0F, 160 / 255.0F, 160 / 255.0F, 1};
constexpr ImVec4 kBeingBuilt{1, 219 / 255.0F, 89 / 255.0F, 1};
constexpr ImVec4 kGreen{115 / 255.0F, 217 / 255.0F, 115 / 255.0F, 1};
constexpr ImVec4 kLabelBlue{112 / 255.0F, 156 / 255.0F, 1.0F, 1.0F};
// Height in classic pixels, multiplied by the interface scale in drawDetails. drawBody subtracts
// its own constant of the same value when it sizes the two lists, so both must change together, or
// the lists and this panel no longer fit the window's height between them.
constexpr float kDetailHeight = 150;
constexpr ImGuiTableFlags kTableFlags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersOuter | ImGuiTableFlags_ScrollY;

// Gives null for a queue item that is not a vehicle and for a design index outside the session's
// list, so callers test the pointer and not the index. It reads ui.session without a test, so a
// session must exist. The pointer leads into the session's own design list and should not be kept
// beyond the frame.
game::Design const* designOf(UiContext const& ui, game::QueueItem const& item) {
    if (item.kind != game::kQueueItemVehicle || item.design < 0) return nullptr;
    auto const& designs = ui.session->state.designs;
    if (static_cast<std::size_t>(item.design) >= designs.size()) return nullptr;
    return &designs[static_cast<std::size_t>(item.design)];
}

// A design's map picture in the list, its portrait in the current empire's
// ship set in the details; a facility's icon, or its picture.
Picture itemIcon(UiContext const& ui, game::QueueItem const& item, bool large) {
    // Vehicles are settled before the facility code below, which would otherwise look at
    // item.facility for an item that names a design.
    if (item.kind == game::kQueueItemVehicle && !large) return designPicture(ui, item.design);
    if (item.kind == game::kQueueItemVehicle) {
        // This test has to come before designOf, which reads the session without checking it.
        if (ui.session == nullptr || ui.textures == nullptr) return {};
        game::Design const* const design = designOf(ui, item);
        auto const& hulls = ui.session->rules->vehicleSizes;
        // The hull index comes from the design and is used on the rules' list, so both ends are
        // checked; an index that does not fit gives an empty Picture and no read past the end.
        if (design == nullptr || design->hull < 0 ||
            static_cast<std::size_t>(design->hull) >= hulls.size()) {
            return {};
        }
        game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
        std::string_view const set = empire != nullptr ? std::string_view(empire->race.style) : std::string_view();
        return ui.textures->designPortrait(set, hulls[static_cast<std::size_t>(design->hull)], design->picture);
    }
    if (ui.textures == nullptr || ui.session == nullptr) return {};
    auto const& facilities = ui.session->rules->facilities;
    if (item.facility < 0 || static_cast<std::size_t>(item.facility) >= facilities.size()) return {};
    std::int32_t const number = facilities[static_cast<std::size_t>(item.facility)].picture;
    return large ? ui.textures->facilityPicture(number) : ui.textures->facilityIcon(number);
}

// Fills the cell's whole width with a bar 15 classic pixels high. Progress is a fraction from 0 to
// 1, and the printed percentage is cut, not rounded: 0.567 gives 56%, and 0.999 still reads 99%,
// so 100% appears only when the work is really complete.
void rowProgress(UiContext const& ui, double progress) {
    centreInTableRow(ui, 15 * ui.uiScale());
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, ImVec4(51 / 255.0F, 115 / 255.0F, 217 / 255.0F, 1.0F));
    auto const percent = static_cast<std::int32_t>(progress * 100);
    ImGui::ProgressBar(static_cast<float>(progress), ImVec2(-1, 15 * ui.uiScale()), core::format("{}%", percent).c_str());
    ImGui::PopStyleColor();
}

// The label, and a design's type right-aligned in grey while both fit
// whole; in a narrower cell the label alone, cut to it (the rows stand
// under their type's heading, and the details name it).
void rowItemName(UiContext& ui, game::QueueItem const& item, std::string_view label, ImVec4 tint) {
    game::Design const* const design = designOf(ui, item);
    // At least 1, so that a column squeezed to nothing still gives a usable width for the
    // comparison below.
    float const cell = std::max(ImGui::GetContentRegionAvail().x, 1.0F);
    float const gap = 6 * ui.uiScale();
    float const labelWidth = ImGui::CalcTextSize(label.data(), label.data() + label.size()).x;
    float typeWidth = 0;
    if (design != nullptr && !design->design_type.empty()) {
        // The type is measured at size 10 because it is drawn at that size further down; measuring
        // it in the label's font would give the wrong width and put its right edge out of line. A
        // null font keeps the current face and changes only the size.
        ImGui::PushFont(nullptr, 10 * ui.uiScale());
        typeWidth = ImGui::CalcTextSize(design->design_type.c_str()).x;
        ImGui::PopFont();
    }
    // With a cell of 200, a label of 120, a gap of 6 and a type of 70, the sum is 196 and both are
    // drawn. A label of 130 makes 206, and the label then stands alone. An item without a design
    // also leaves here, which is why design can be used unchecked below.
    if (typeWidth <= 0 || labelWidth + gap + typeWidth > cell) {
        tableCellText(ui, label, tint);
        return;
    }
    // Taken before the label is drawn, because drawing moves the cursor. The type starts at this
    // point plus the cell's width less its own: 200 - 70 puts it 130 to the right.
    ImVec2 const start = ImGui::GetCursorScreenPos();
    tableCellText(ui, label, tint);
    ImGui::SetCursorScreenPos(ImVec2(start.x + cell - typeWidth, start.y));
    ImGui::PushFont(nullptr, 10 * ui.uiScale());
    centreInTableRow(ui, ImGui::GetTextLineHeight());
    ImGui::PushStyleColor(ImGuiCol_Text, kBlockedGrey);
    ImGui::TextUnformatted(design->design_type.c_str());
    ImGui::PopStyleColor();
    ImGui::PopFont();
    script::recordTag(design->design_type, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

// The width in classic pixels of a time column: its longest text whole in
// the font in use, and the rest of the row to the item's name.
float timeColumn(UiContext const& ui, std::span<std::string const> texts) {
    // Starting from the width of "--" keeps the column usable when there are no texts at all.
    float widest = ImGui::CalcTextSize("--").x;
    for (std::string const& text : texts) widest = std::max(widest, ImGui::CalcTextSize(text.c_str()).x);
    // The measured text is in screen pixels, so the sum is divided by the scale to give classic
    // ones. A widest text of 40 with cell padding of 4 on both sides and 1 to spare is 49, which
    // at scale 2 returns 24.5.
    return (widest + (2 * ImGui::GetStyle().CellPadding.x) + 1) / ui.uiScale();
}

// Reads the position and size of the current ImGui window, so it has to be called between
// BeginChild and EndChild, and after the table has ended: a table with ScrollY has a child window
// of its own, whose area would be recorded instead.
void tagChild(UiContext& ui, std::string_view tag) {
    if (!ui.tagging) return;
    ImVec2 const min = ImGui::GetWindowPos();
    ImVec2 const size = ImGui::GetWindowSize();
    ui.tagArea(tag, min, ImVec2(min.x + size.x, min.y + size.y));
}

}  // namespace

// Draws the left list from rows, which drawBody has filled for this frame. It notes the row under
// the mouse for drawDetails and acts on a click after the table is closed. A click may change the
// queue, so drawBody looks the queue up again afterwards.
void SetQueueScreen::drawAvailable(UiContext& ui, float height) {
    ImGuiStyle const& style = ImGui::GetStyle();
    // Half the room less one item spacing; drawQueue then takes whatever is left on the line. With
    // 800 available and a spacing of 8 this list is 392 wide.
    float const width = (ImGui::GetContentRegionAvail().x / 2) - style.ItemSpacing.x;
    ImGui::BeginChild("##available", ImVec2(width, height));
    ui.heading("Available");
    ImGui::SameLine();
    // Right of the heading, cut to the list's width.
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), 120 * ui.uiScale()));
    fittedText(tab == ChoiceTab::Units ? "Click to choose how many to add" : "Click to add to the queue");
    std::vector<AvailableLine> const lines = availableLines(rows);
    std::optional<std::size_t> clicked;
    Painter const painter = ui.painter();
    // One text for each entry of rows, in the same order, so it is indexed by line.row and not by
    // the position in lines, which also counts the headings. The texts are made before the table
    // because timeColumn needs their widths to set up the columns.
    std::vector<std::string> times;
    for (AvailableRow const& row : rows) {
        times.push_back(!row.refusal.empty() || multiAdd ? std::string("--") : turnsText(row.turns));
    }
    // A notice in place of the rows has the list's whole width.
    if (beginTable(painter, "##avail", rows.empty() ? 1 : 3, kTableFlags, ImVec2(0, 0), kPopupButtonHeight)) {
        std::pair<char const*, float> const columns[] = {{"Pic", 28}, {"Item", 0}, {"Time", timeColumn(ui, times)}};
        std::pair<char const*, float> const notice[] = {{"Notice", 0}};
        setupTableColumns(ui, rows.empty() ? std::span<std::pair<char const*, float> const>(notice) : std::span<std::pair<char const*, float> const>(columns));
        if (rows.empty()) {
            ImGui::TableNextRow(ImGuiTableRowFlags_None, kPopupButtonHeight * ui.uiScale());
            ImGui::TableSetColumnIndex(0);
            // In multi-add there is no single builder, so the wording for vehicles is kept to a
            // window opened on one vehicle.
            bool const vehicle = !multiAdd && !target.isColony();
            char const* text = "Nothing available.";
            if (tab == ChoiceTab::Upgrades) {
                text = vehicle ? "Only planets upgrade facilities." : "Nothing to upgrade here.";
            } else if (tab == ChoiceTab::Facilities && vehicle) {
                text = "Only planets build facilities.";
            }
            tableCellText(ui, text, colony_colours::kNotice);
        }
        for (AvailableLine const& line : lines) {
            // A heading takes a table row of its own but has no entry in rows, so it must be
            // skipped before line.row is used.
            if (line.heading) {
                ImGui::TableNextRow(ImGuiTableRowFlags_None, kPopupButtonHeight * ui.uiScale());
                ImGui::TableSetColumnIndex(1);
                tableCellText(ui, line.text, kGroupGrey);
                continue;
            }
            if (line.row >= rows.size()) continue;
            AvailableRow const& row = rows[line.row];
            RowClick const click = ui.tableRow(static_cast<std::int32_t>(line.row), false);
            script::recordLastItem(row.label);
            ui.tagListRow("set-queue:available", row.label, revealHandled);
            // Noted for blocked rows too, so that the details panel can give the reason for the
            // refusal.
            if (click.hovered) {
                hoveredAvailable = line.row;
                hoveredAvailableSet = true;
            }
            // Only a row blocked by technology ignores the click. A row refused for another reason
            // still goes on to addItem, which checks the build again and shows the refusal in a
            // message box.
            if ((click.clicked || click.doubleClicked) && !row.techBlocked) clicked = line.row;
            if (click.rightClicked) showReport(ui, row.item);
            tableCellPicture(ui, itemIcon(ui, row.item, false), 22);
            ImGui::TableSetColumnIndex(1);
            // Indents the item under its group heading. This comes before rowItemName, which
            // measures the room that is left in the cell.
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 10 * ui.uiScale());
            rowItemName(ui, row.item, row.label, row.techBlocked ? kBlockedGrey : kWhite);
            ImGui::TableSetColumnIndex(2);
            tableCellText(ui, times[line.row], kWhite);
        }
        endTable(painter);
    }
    tagChild(ui, "set-queue:available");
    ImGui::EndChild();
    // The click waits until the table and the child window are closed, so that the queue does not
    // change and no picker opens while rows are still being drawn.
    if (clicked && *clicked < rows.size()) {
        AvailableRow const row = rows[*clicked];
        // On the Units tab a vehicle first goes to the Amount picker, and drawAmountPicker adds it
        // later with the chosen count; anything else is added at once as a single item.
        if (tab == ChoiceTab::Units && row.item.kind == game::kQueueItemVehicle) {
            openAmountPicker(ui, row);
        } else {
            addItem(ui, row, 1);
        }
    }
}

// Draws the right list and handles removal by click. The schedule was worked out before
// drawAvailable ran, so a click there can leave the queue one item longer than the schedule; that
// is why the code checks indices against schedule.size() and uses an empty ScheduleRow beyond it.
void SetQueueScreen::drawQueue(UiContext& ui, game::ConstructionQueue const& queue, float height) {
    ClassicSession const& session = *ui.session;
    ImGui::BeginChild("##queue", ImVec2(0, height));
    ui.heading("Queue");
    ImGui::SameLine();
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), 80 * ui.uiScale()));
    std::size_t const count = queue.items.size();
    // Cut to the shorter of the two lengths: with 4 items queued and a schedule of 3 rows,
    // first(3) is taken, since first(4) would run past the end of the span.
    std::string const countLine = queueCountText(std::span(schedule).first(std::min(schedule.size(), count)));
    fittedText(countLine, 0, count == 0 ? ImGui::GetColorU32(colony_colours::kError) : 0);
    std::vector<std::string> times;
    for (std::size_t i = 0; i < count; ++i) {
        times.push_back(multiAdd ? std::string("--") : turnsText((i < schedule.size() ? schedule[i] : ScheduleRow{}).doneIn));
    }
    std::optional<std::size_t> clicked;
    Painter const painter = ui.painter();
    if (beginTable(painter, "##queue", count == 0 ? 1 : 4, kTableFlags, ImVec2(0, 0), kPopupButtonHeight)) {
        std::pair<char const*, float> const columns[] = {
            {"Pic", 28}, {"Item", 0}, {"Progress", 44}, {"Done", timeColumn(ui, times)}};
        std::pair<char const*, float> const notice[] = {{"Notice", 0}};
        setupTableColumns(ui, count == 0 ? std::span<std::pair<char const*, float> const>(notice) : std::span<std::pair<char const*, float> const>(columns));
        if (count == 0) {
            ImGui::TableNextRow(ImGuiTableRowFlags_None, kPopupButtonHeight * ui.uiScale());
            ImGui::TableSetColumnIndex(0);
            tableCellText(ui, "Add items from the list on the left.", colony_colours::kNotice);
        }
        for (std::size_t i = 0; i < count; ++i) {
            game::QueueItem const& item = queue.items[i];
            ScheduleRow const row = i < schedule.size() ? schedule[i] : ScheduleRow{};
            RowClick const click = ui.tableRow(static_cast<std::int32_t>(i), false);
            std::string const label = queueItemLabel(*session.rules, session.state, item);
            // Recorded by position, counted from 1, because the same item can stand in the queue
            // more than once and its label would not tell the entries apart.
            script::recordLastItem(core::format("Queue item {}", i + 1));
            if (click.hovered) {
                hoveredQueued = i;
                hoveredQueuedSet = true;
            }
            if (click.clicked || click.doubleClicked) clicked = i;
            if (click.rightClicked) showReport(ui, item);
            tableCellPicture(ui, itemIcon(ui, item, false), 22);
            ImGui::TableSetColumnIndex(1);
            rowItemName(ui, item, label, i == 0 ? kBeingBuilt : kWhite);
            ImGui::TableSetColumnIndex(2);
            rowProgress(ui, row.progress);
            ImGui::TableSetColumnIndex(3);
            tableCellText(ui, times[i], kWhite);
        }
        endTable(painter);
    }
    tagChild(ui, "set-queue:queue");
    ImGui::EndChild();
    if (!clicked || *clicked >= count) return;
    // Removing the first item of a real queue loses the progress made on it, so only that case can
    // lead to a question. Multi-add's own list is not being built yet, and its items go at once.
    if (multiAdd || *clicked > 0) {
        removeItem(ui, *clicked);
        return;
    }
    game::Empire const* const empire = session.state.findEmpire(session.empire);
    if (empire == nullptr || empire->interface_settings.confirm_delete_first_queue_item == 0) {
        removeItem(ui, 0);
        return;
    }
    // The dialog answers in a later frame. answerConfirmation then reads this value to know which
    // action the yes belongs to, so it has to be set whenever confirm is opened.
    pendingConfirm = PendingConfirm::RemoveFirst;
    confirm.open(core::format("Remove {}, the item being built? Its progress is lost.",
                              queueItemLabel(*session.rules, session.state, queue.items[0])),
                 "Remove First Queue Item");
}

// Has to run after both lists, since they set the hover marks in the same frame. Each index is
// checked against its list again, because a click handled in between may have shortened the queue.
void SetQueueScreen::drawDetails(UiContext& ui, game::ConstructionQueue const& queue) {
    ClassicSession const& session = *ui.session;
    game::Rules const& rules = *session.rules;
    ImGui::BeginChild("##detail", ImVec2(0, kDetailHeight * ui.uiScale()), ImGuiChildFlags_Borders);
    std::optional<game::QueueItem> item;
    std::string refusal;
    game::Resources cost;
    std::int32_t turns = -1;
    std::int32_t leftTurns = -1;
    // True for the queue's front item, the one case where the turns still left can differ from the
    // whole build time.
    bool first = false;
    if (hoveredAvailableSet && hoveredAvailable < rows.size()) {
        AvailableRow const& row = rows[hoveredAvailable];
        item = row.item;
        refusal = row.refusal;
        cost = row.cost;
        turns = row.turns;
    } else if (hoveredQueuedSet && hoveredQueued < queue.items.size()) {
        item = queue.items[hoveredQueued];
        ScheduleRow const row = hoveredQueued < schedule.size() ? schedule[hoveredQueued] : ScheduleRow{};
        cost = row.cost;
        std::int32_t const whole = game::turnsAt(cost, rate);
        // Gives the whole build time, not the remaining one. A negative result stays -1, and a
        // cost covered at once still counts as one turn, so 0 becomes 1. Multi-add has no single
        // rate and therefore no time.
        turns = multiAdd || whole < 0 ? -1 : std::max<std::int32_t>(1, whole);
        first = hoveredQueued == 0;
        if (first) leftTurns = row.turns;
    }
    if (!item) {
        ImGui::PushStyleColor(ImGuiCol_Text, colony_colours::kNotice);
        ImGui::TextWrapped("Point at an item to see its details. Left-click an available item to queue it; "
                           "left-click a queued item to remove it. Right-click an item for its report.");
        ImGui::PopStyleColor();
        // The inner text child has not been opened yet on this path, so one EndChild is enough
        // here, against two at the end.
        ImGui::EndChild();
        return;
    }
    ui.image(itemIcon(ui, *item, true), ImVec2(96, 96));
    ImGui::SameLine();
    ImGui::BeginChild("##detailtext");
    ui.heading(queueItemLabel(rules, session.state, *item));
    ImGui::TextColored(kLabelBlue, "Cost");
    ImGui::SameLine(90 * ui.uiScale());
    ui.resourceAmounts(cost, true);
    std::string time = turnsText(turns);
    // A first item that takes 5 turns with 3 to go gets the bracket; with 5 still to go the two
    // numbers agree and it is left out.
    if (first && leftTurns >= 0 && leftTurns != turns) time += core::format(" ({} left)", turnsText(leftTurns));
    ui.labelValue("Build time", time, 90);
    game::Design const* const design = designOf(ui, *item);
    if (design != nullptr && !design->design_type.empty()) ui.labelValue("Design type", design->design_type, 90);
    if (!refusal.empty()) ImGui::TextColored(colony_colours::kError, "Cannot build: %s", refusal.c_str());
    if (item->kind != game::kQueueItemVehicle && item->facility >= 0 &&
        static_cast<std::size_t>(item->facility) < rules.facilities.size()) {
        game::Facility const& facility = rules.facilities[static_cast<std::size_t>(item->facility)];
        if (item->kind == game::kQueueItemUpgrade) {
            ImGui::PushStyleColor(ImGuiCol_Text, kGreen);
            ImGui::TextWrapped("Upgrades %d older facilit%s of this kind here.", item->count,
                               item->count == 1 ? "y" : "ies");
            ImGui::PopStyleColor();
        }
        ImGui::PushStyleColor(ImGuiCol_Text, colony_colours::kNotice);
        // The text goes through "%s" so that a percent sign in a description is printed and not
        // read as a format.
        ImGui::TextWrapped("%s", facility.description.c_str());
        ImGui::PopStyleColor();
        for (game::Ability const& ability : facility.abilities) {
            if (!ability.description.empty()) ImGui::TextWrapped("%s", ability.description.c_str());
        }
    } else if (design != nullptr && design->hull >= 0 && static_cast<std::size_t>(design->hull) < rules.vehicleSizes.size()) {
        game::Hull const& hull = rules.vehicleSizes[static_cast<std::size_t>(design->hull)];
        game::DesignStats const stats = game::designStats(rules, nullptr, design->hull, design->entries);
        std::string const cargo = stats.cargoSpace > 0 ? core::format(", cargo {} kT", stats.cargoSpace) : std::string();
        // The temporary string around the type name lives until this call has returned, so its
        // c_str() stays valid while the line is formatted.
        ImGui::TextWrapped("%s, %s. %d / %d kT used, speed %d, structure %d, %d weapon%s%s%s.", hull.name.c_str(),
                           std::string(game::vehicleTypeName(hull.vehicleType)).c_str(), stats.tonnageUsed,
                           stats.hullSize, stats.speed, stats.structure, stats.weapons, stats.weapons == 1 ? "" : "s",
                           cargo.c_str(), stats.hasSpaceYard ? ", space yard" : "");
        if (stats.colonizeRock || stats.colonizeIce || stats.colonizeGas) {
            ImGui::TextColored(kGreen, "Colony module:%s%s%s", stats.colonizeRock ? " Rock" : "",
                               stats.colonizeIce ? " Ice" : "", stats.colonizeGas ? " Gas Giant" : "");
        }
    }
    ImGui::EndChild();
    ImGui::EndChild();
}

}  // namespace vastrel::client::classic
