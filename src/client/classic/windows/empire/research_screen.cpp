// Where the player directs the empire's research: the tech areas it can
// research or has finished, by group, with their levels and the cost of the
// next; the queue of up to twelve projects in the project grid; and the two
// research settings. Every change is one command carrying the whole queue
// and both settings, so the engine decides; a refusal stays under the table
// until a later command of the window is taken. Everything shown is rebuilt
// from the game every frame.
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/question.h"
#include "client/classic/kit/reorder_popup.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/tech_unlocks.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/command_status.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/project_grid.h"
#include "client/classic/windows/empire/research_rows.h"
#include "client/classic/windows/empire/tech_texts.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/commands/records/diplomacy_commands.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr ImU32 kLabelColour = IM_COL32(125, 159, 255, 255);
constexpr ImU32 kPointsColour = IM_COL32(112, 156, 255, 255);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kFinishedColour = IM_COL32(96, 96, 96, 255);
constexpr ImU32 kQueuedColour = IM_COL32(0, 255, 0, 255);
constexpr ImVec4 kMuted(140 / 255.0F, 158 / 255.0F, 184 / 255.0F, 1.0F);
constexpr ImVec4 kPoints(112 / 255.0F, 156 / 255.0F, 1.0F, 1.0F);
constexpr ImVec4 kUnlocks(217 / 255.0F, 224 / 255.0F, 240 / 255.0F, 1.0F);
constexpr ImVec4 kFully(115 / 255.0F, 217 / 255.0F, 115 / 255.0F, 1.0F);

// Falls back to ImGui's current font when there is no font set or the wanted font is missing from
// it.
ImFont* fontOr(ImFont* font) { return font != nullptr ? font : ImGui::GetFont(); }

// Moves the cursor right by the room left over: text 30 wide in a column 96 wide starts 66 in.
// Text wider than the column starts at the column's left edge instead of before it.
void rightAligned(std::string const& text, ImU32 colour) {
    float const width = ImGui::CalcTextSize(text.c_str()).x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0F, ImGui::GetContentRegionAvail().x - width));
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopStyleColor();
    script::recordLastItem(text);
}

// A frame runs in a fixed order: the table and the grid note what is hovered or pressed, the
// tooltip reads that, the buttons follow, and the command that came out of it is sent last.
// Changes go through submitResearch, which holds one pending command, so a later change in the
// same frame replaces an earlier one.
class ResearchScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        // Declared outside the block because the dialog is destroyed at the block's end, before
        // the function returns.
        bool open = true;
        {
            Dialog dialog(ui, "Research###research", DialogSize::Standard, kColumnWidth);
            if (dialog.visible) {
                ui.coverWindow();
                if (ui.session != nullptr) {
                    // Without a session or an empire the body is left out, but the buttons are
                    // still drawn, so the window can be closed.
                    if (game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire)) {
                        drawBody(ui, dialog, *empire);
                    }
                }
                drawButtons(ui, dialog);
                sendPendingResearch(ui);
            }
            // drawButtons discards the result of closeButton, so a close reaches the caller
            // through keepOpen alone and must be read after the buttons.
            open = dialog.keepOpen;
            itemReport.draw(ui);
        }
        return open;
    }

private:
    void drawBody(UiContext& ui, Dialog& dialog, game::Empire const& empire) {
        game::Rules const& rules = *ui.session->rules;
        game::GameState const& state = ui.session->state;
        float const u = ui.uiScale();
        std::vector<game::ResearchItem> const& queue = empire.research.queue;

        std::string const points = core::format("{}", rules.researchPointsAvailable(empire));
        ImFont* const medium = fontOr(ui.fonts != nullptr ? ui.fonts->medium : nullptr);
        ImFont* const small = fontOr(ui.fonts != nullptr ? ui.fonts->small : nullptr);
        // The figure keeps its classic place unless the label, in a font
        // wider than the classic one, would reach it.
        char const* const pointsLabel = "Research Points Available:";
        // Text sizes come in screen pixels; dividing by the scale gives the classic pixels the
        // header positions use. With a label 180 wide and a space of 4, 170 + 180 + 4 = 354 leaves
        // the figure at 356; a label 200 wide pushes it to 374.
        float const space = ImGui::CalcTextSize(" ").x / u;
        float const pointsX = std::max(356.0f, 170 + ImGui::CalcTextSize(pointsLabel).x / u + space);
        dialog.headerText(170, kPointsColour, pointsLabel);
        dialog.headerText(pointsX, kWhite, points);
        float const pointsWidth = ImGui::CalcTextSize(points.c_str()).x / u;
        if (ui.textures != nullptr) dialog.headerIcon(pointsWidth + pointsX + 4, ui.textures->generalIcon16(0));
        tag(ui, dialog, "research:points", 165, 6, pointsWidth + pointsX + 24, 30);

        dialog.content(15 + 576);
        // Cleared before drawAreas and drawGrid, either of which may set it, and read by
        // drawTooltip after both. Without the reset the tooltip would stay after the mouse had
        // left.
        hoveredArea.reset();
        ui.textAt(dialog, medium, 13, 3, ImVec2(15, 39), kLabelColour, "Research Areas");
        // The level head gives way to the cost head before the two meet.
        {
            ImFont* const measuring = medium != nullptr ? medium : ImGui::GetFont();
            float const headSize = 13 * u;
            float const costWidth = measuring->CalcTextSizeA(headSize, FLT_MAX, 0, "Cost").x / u;
            float const headSpace = measuring->CalcTextSizeA(headSize, FLT_MAX, 0, " ").x / u;
            // The last argument is the room left for the text: with "Cost" 26 wide and a space of
            // 4, 546 - 26 - 4 - 400 = 116 classic pixels.
            ui.textAt(dialog, medium, 13, 3, ImVec2(400, 39), kLabelColour, "Current Level",
                      546 - costWidth - headSpace - 400);
        }
        ui.textAtRight(dialog, medium, 13, 3, ImVec2(546, 39), kLabelColour, "Cost");
        tag(ui, dialog, "research:headings", 15, 39, 575, 56);
        if (ui.textures != nullptr) {
            Picture const icon = ui.textures->generalIcon16(0);
            if (!icon.empty()) {
                ImGui::GetWindowDrawList()->AddImage(
                    textureRef(icon), dialog.painter.toScreen(dialog.rect.left + 548, dialog.rect.top + 39),
                    dialog.painter.toScreen(dialog.rect.left + 564, dialog.rect.top + 55), ImVec2(icon.left, icon.top),
                    ImVec2(icon.right, icon.bottom));
            }
        }

        drawAreas(ui, dialog, rules, state, empire);

        // The table ends at 56 + 243 = 299, so the message begins 4 classic pixels below it. The
        // position is set outright because the cursor is wherever the previous drawing left it.
        ImGui::SetCursorScreenPos(dialog.painter.toScreen(dialog.rect.left + 17, dialog.rect.top + 303));
        drawStatusMessage(status);

        ui.textAtRight(dialog, small, 10, 2, ImVec2(575, 305), kLabelColour,
                       "(click a research area to add it as a project)");
        ui.textAt(dialog, medium, 13, 3, ImVec2(15, 316), kLabelColour, currentProjectsLine(queue.size()));
        ui.textAtRight(dialog, small, 10, 2, ImVec2(575, 318), kLabelColour, "(click a project to cancel it)");

        drawGrid(ui, dialog, rules, state, empire);
        // After the grid, so that a hovered project cell has its tooltip too.
        drawTooltip(ui, rules, empire);
        // There is no value while the question is unanswered, and false for a refusal; a yes alone
        // goes on to cancel. The buttons come later in the frame, so the resulting command still
        // goes out in this one.
        if (std::optional<bool> const answer = cancelQuestion.answer(ui); answer && *answer) cancelResearchProject(ui);
    }

    // Takes a rectangle in classic pixels measured from the dialog's corner and registers it under
    // the given name in screen pixels.
    static void tag(UiContext& ui, Dialog const& dialog, std::string_view text, float x0, float y0, float x1,
                    float y1) {
        ui.tagArea(text, dialog.painter.toScreen(dialog.rect.left + x0, dialog.rect.top + y0),
                   dialog.painter.toScreen(dialog.rect.left + x1, dialog.rect.top + y1));
    }

    void drawAreas(UiContext& ui, Dialog const& dialog, game::Rules const& rules, game::GameState const& state,
                   game::Empire const& empire) {
        float const u = ui.uiScale();
        std::vector<game::ResearchItem> const& queue = empire.research.queue;
        std::vector<AreaRow> const rows = areaRows(rules, state, empire);
        std::vector<std::uint32_t> indices;
        // Grouping takes bare indices, so the finished flag is lost here and is looked up again in
        // rows for each area below.
        for (AreaRow const& row : rows) indices.push_back(row.area);
        std::vector<TechGroup> const groups = groupTechAreas(rules, indices);

        ImVec2 const min = dialog.painter.toScreen(dialog.rect.left + 15, dialog.rect.top + 56);
        ImGui::SetCursorScreenPos(min);
        ImGuiTableFlags const flags = ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingFixedFit;
        // A press is only noted inside the table and acted on after endTable.
        std::optional<std::uint32_t> clicked;
        if (beginTable(dialog.painter, "##areaTable", 3, flags, ImVec2(560 * u, 243 * u), 16)) {
            ImGui::TableSetupColumn("Area", ImGuiTableColumnFlags_WidthStretch);
            ImGui::TableSetupColumn("Level", ImGuiTableColumnFlags_WidthFixed, 70 * u);
            ImGui::TableSetupColumn("Cost", ImGuiTableColumnFlags_WidthFixed, 96 * u);
            if (rows.empty()) {
                ImGui::TableNextRow();
                ImGui::TableSetColumnIndex(0);
                ImGui::TextColored(kMuted, "No technology area is known.");
                script::recordLastItem("No technology area is known.");
            }
            for (TechGroup const& group : groups) {
                ImGui::TableNextRow();
                ImGui::TableSetColumnIndex(0);
                // Areas whose group has no name are gathered under "Other".
                ui.heading(group.name.empty() ? std::string_view("Other") : std::string_view(group.name));
                for (std::uint32_t const index : group.areas) {
                    game::TechArea const* const area = rules.techArea(index);
                    if (area == nullptr) continue;
                    bool const complete = std::any_of(rows.begin(), rows.end(), [&](AreaRow const& row) {
                        return row.area == index && row.complete;
                    });
                    std::int32_t const level = empire.research.level(index);
                    // Finished wins over queued, and queued over the plain colour.
                    ImU32 const colour = complete ? kFinishedColour : queued(queue, index) ? kQueuedColour : kWhite;
                    ImGui::TableNextRow();
                    ImGui::TableSetColumnIndex(0);
                    // The index serves as the id, so two areas with the same name remain separate
                    // items.
                    ImGui::PushID(static_cast<int>(index));
                    ImGui::PushStyleColor(ImGuiCol_Text, colour);
                    // A finished area ignores the click but remains a selectable row, so that its
                    // tooltip and its right-click report still work.
                    if (ImGui::Selectable(area->name.c_str(), false, ImGuiSelectableFlags_SpanAllColumns) &&
                        !complete) {
                        clicked = index;
                    }
                    ImGui::PopStyleColor();
                    // These tests refer to the last item drawn, so they must stay between the
                    // Selectable and the next cell's text. The tooltip waits for ImGui's normal
                    // hover delay; the right click below has no such wait.
                    if (ImGui::IsItemHovered(ImGuiHoveredFlags_DelayNormal)) hoveredArea = index;
                    if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right, false)) {
                        itemReport.show(ItemRef{ItemKind::TechArea, index, -1});
                    }
                    ImGui::PopID();
                    ImGui::TableSetColumnIndex(1);
                    rightAligned(core::format("{}", level), colour);
                    ImGui::TableSetColumnIndex(2);
                    // The cost shown is that of the next level, hence level + 1. It is not asked
                    // for when the area is finished, where there is no next level.
                    rightAligned(complete ? std::string("Complete")
                                          : core::format("{}", rules.gameTechLevelCost(state, index, level + 1)),
                                 colour);
                }
            }
            endTable(dialog.painter);
        }
        ui.tagArea("research:areas", min, ImVec2(min.x + 560 * u, min.y + 243 * u));

        if (!clicked) return;
        std::optional<std::vector<game::ResearchItem>> const longer = queueWithArea(queue, *clicked);
        // Clicking an area that is already queued, or any area while twelve projects are queued,
        // sends nothing.
        if (!longer) return;
        submitResearch(ui, *longer, empire.research.spend_evenly != 0, empire.research.repeat != 0);
        // submitResearch has just filled pendingResearch, so it can be dereferenced here. The page
        // follows from the new length: 3 projects give 3 / 4 = 0, 4 give 1, and 12 give 3, which
        // is held at the last page, 2. It takes effect once the command is accepted.
        pendingResearch->pageWhenAccepted = std::min(static_cast<std::int32_t>(longer->size() / kProjectsPerPage), 2);
    }

    // Describes the one area noted in hoveredArea, whether it came from the table or from a
    // project cell. The widths are measured before the tooltip is opened, because its size has to
    // be set ahead of BeginTooltip.
    void drawTooltip(UiContext& ui, game::Rules const& rules, game::Empire const& empire) {
        if (!hoveredArea) return;
        game::TechArea const* const area = rules.techArea(*hoveredArea);
        if (area == nullptr) return;
        float const u = ui.uiScale();
        std::int32_t const level = empire.research.level(*hoveredArea);
        std::int32_t const maximum = area->maximumLevel;
        std::string const levelText = core::format("{} of {}", level, maximum);
        std::string const costHeading = core::format("Level {} costs", level + 1);
        // At the maximum there is no next level, so the cost stays empty, and neither its text nor
        // its width is used.
        std::string const cost =
            level < maximum
                ? core::format("{} RP", rules.gameTechLevelCost(ui.session->state, *hoveredArea, level + 1))
                : std::string();
        // The level and its cost stand at their classic places, which lie
        // past the classic width of 380: the tooltip widens to hold them.
        ImGuiStyle const& style = ImGui::GetStyle();
        float const gap = style.ItemSpacing.x;
        // Repeats the layout drawn below: the label at 330, one gap, then the figure. A change to
        // that line has to be made in both places, or the tooltip gets the wrong width.
        float const levelEnd = 330 * u + ImGui::CalcTextSize("Level").x + gap + ImGui::CalcTextSize(levelText.c_str()).x;
        // At scale 1 with a gap of 8, a level text ending at 413 needs 413 + 16 = 429, so the cost
        // stays at 470. A level text ending at 480 moves it to 496.
        float const costX = std::max(470 * u, levelEnd + 2 * gap);
        float const costEnd = level < maximum ? costX + ImGui::CalcTextSize(costHeading.c_str()).x + gap +
                                                    ImGui::CalcTextSize(cost.c_str()).x
                                              : levelEnd;
        // The padding is counted for both sides. A cost ending at 618 with padding of 8 gives a
        // width of 634; a height of 0 lets ImGui fit it to the contents.
        ImGui::SetNextWindowSize(ImVec2(std::max(380 * u, costEnd + 2 * style.WindowPadding.x), 0));
        ImGui::BeginTooltip();
        // With a null font ImGui keeps the current face and changes just the size, so the title is
        // enlarged either way.
        ImGui::PushFont(ui.fonts != nullptr ? ui.fonts->button : nullptr, 17 * u);
        ImGui::TextUnformatted(area->name.c_str());
        ImGui::PopFont();
        ImGui::SameLine();
        ImGui::TextColored(kMuted, "%s", area->group.c_str());
        ImGui::SetCursorPosX(330 * u);
        ImGui::TextColored(kPoints, "Level");
        ImGui::SameLine();
        ImGui::TextUnformatted(levelText.c_str());
        if (level < maximum) {
            // The offset counts from the window's left edge, the same origin that costX was worked
            // out from.
            ImGui::SameLine(costX);
            ImGui::TextColored(kPoints, "%s", costHeading.c_str());
            ImGui::SameLine();
            ImGui::TextUnformatted(cost.c_str());
        }
        if (!area->description.empty()) wrappedText(area->description, kMuted);
        if (level < maximum) {
            ImGui::TextColored(kPoints, "Level %d unlocks:", level + 1);
            ImGui::SameLine();
            std::vector<std::string> const names =
                unlockNames(rules, static_cast<std::int32_t>(*hoveredArea), level + 1);
            std::string joined;
            // The comma goes before each name but the first, so nothing trails at the end.
            for (std::string const& name : names) joined += (joined.empty() ? "" : ", ") + name;
            if (joined.empty()) joined = "Nothing new by itself (later levels or other areas may need it).";
            wrappedText(joined, kUnlocks);
            script::recordLastItem(joined);
        } else {
            ImGui::TextColored(kFully, "Fully researched.");
            script::recordLastItem("Fully researched.");
        }
        ImGui::EndTooltip();
    }

    // Fills the four cells of the chosen page from the plan, draws them, and turns what the grid
    // reports back into projects by adding the page's first index.
    void drawGrid(UiContext& ui, Dialog const& dialog, game::Rules const& rules, game::GameState const& state,
                  game::Empire const& empire) {
        std::vector<PlannedProject> const plan = researchPlan(rules, state, empire);
        // Page 2 starts at project 8.
        std::size_t const first = static_cast<std::size_t>(page) * kProjectsPerPage;
        // Cells beyond the end of the plan keep their empty title, which the grid takes as a free
        // slot.
        std::array<ProjectCell, kProjectsPerPage> cells{};
        for (std::size_t k = 0; k < kProjectsPerPage; ++k) {
            if (first + k >= plan.size()) break;
            PlannedProject const& project = plan[first + k];
            game::TechArea const* const area = rules.techArea(project.area);
            ProjectCell& cell = cells[k];
            // An area index unknown to the rules still gets a title. An empty one would make the
            // cell count as free, and the project could not be cancelled.
            cell.title = area != nullptr ? area->name : core::format("Area {}", project.area);
            cell.detail = core::format("Research Level {}", project.level);
            cell.remaining = project.remaining;
            cell.perTurn = project.perTurn;
            cell.percent = project.percent;
        }
        int hovered = -1;
        int rightClicked = -1;
        int const pressed = drawProjectGrid(ui, dialog, ImVec2(15, 330), cells, &hovered, &rightClicked);
        // Compared before subtracting, because the sizes are unsigned and a page past the end of
        // the plan would wrap round to a huge number.
        std::size_t const shown = plan.size() > first ? plan.size() - first : 0;
        // The tagged area covers the projects shown and one free slot after them: six projects on
        // page 1 show 2, so it ends at 15 + 140 * 3 = 435. A full page ends at 15 + 140 * 4 = 575.
        float const right = 15 + 140 * static_cast<float>(std::min<std::size_t>(shown + 1, 4));
        tag(ui, dialog, "research:queue", 15, 330, right, 460);
        // The indexing here and below has no bounds check. It relies on free cells not reacting,
        // so a reported cell has a project behind it.
        if (hovered >= 0) hoveredArea = plan[first + static_cast<std::size_t>(hovered)].area;
        if (rightClicked >= 0) {
            itemReport.show(ItemRef{ItemKind::TechArea, plan[first + static_cast<std::size_t>(rightClicked)].area, -1});
        }
        if (pressed < 0) return;
        PlannedProject const& project = plan[first + static_cast<std::size_t>(pressed)];
        cancelPending = true;
        // The area is remembered, not the place in the queue, since the queue may change while the
        // question is open.
        cancelArea = project.area;
        if (empire.interface_settings.confirm_delete_research != 0) {
            game::TechArea const* const area = rules.techArea(project.area);
            cancelQuestion.ask(core::format("Cancel the research project {} {}?", area != nullptr ? area->name : "",
                                            project.level),
                               "Confirm");
        } else {
            // With confirmation switched off the cancellation runs at once, by the same path a yes
            // to the question takes.
            cancelResearchProject(ui);
        }
    }

    // Fills the button column from top to bottom. The slots are counted by position, so a button
    // added or removed here has to be balanced by an empty slot in both branches.
    void drawButtons(UiContext& ui, Dialog& dialog) {
        dialog.buttons();
        game::Empire const* const empire =
            ui.session != nullptr ? ui.session->state.findEmpire(ui.session->empire) : nullptr;
        drawProjectPages(dialog, page);
        dialog.emptySlot();
        if (empire == nullptr) {
            // Nine slots stand in for the two check buttons, five gaps, Tech Tree and Reorder
            // Projects, so Close keeps its place: 2 + 5 + 1 + 1 = 9.
            for (int i = 0; i < 9; ++i) dialog.emptySlot();
            (void)dialog.closeButton();
            return;
        }
        std::vector<game::ResearchItem> const& queue = empire->research.queue;
        bool const evenly = empire->research.spend_evenly != 0;
        bool const repeat = empire->research.repeat != 0;
        bool const repeatPressed = dialog.checkButton("Repeat Projects", repeat);
        // The rectangle is that of the last item, so each tag must directly follow its button.
        ui.tagArea("research:repeat", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        bool const evenlyPressed = dialog.checkButton("Divide Pts Evenly", evenly);
        ui.tagArea("research:divide-evenly", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        for (int i = 0; i < 5; ++i) dialog.emptySlot();
        // Offered in every game: without the complete tree the window shows
        // the empire's own view of it.
        if (dialog.button("Tech Tree")) ui.openScreen(ScreenId::TechTree, ScreenArgs{});
        ui.tagArea("research:tech-tree", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        // Offered from two projects up, as a single one has no order to change.
        if (dialog.button("Reorder Projects", queue.size() > 1)) {
            std::vector<std::string> names;
            for (game::ResearchItem const& entry : queue) {
                // The session needs no check here: an empire was found above, and that takes a
                // session.
                game::TechArea const* const area = rules(ui).techArea(static_cast<std::uint32_t>(entry.area));
                names.push_back(area != nullptr ? area->name : core::format("Area {}", entry.area));
            }
            reorder.open(std::move(names), "Reorder");
        }
        (void)dialog.closeButton();

        // A toggle resends the queue unchanged with one setting flipped and the other as it was,
        // because the command carries all three.
        if (repeatPressed) submitResearch(ui, queue, evenly, !repeat);
        if (evenlyPressed) submitResearch(ui, queue, !evenly, repeat);
        // The popup gives, for each new place, the old index: the order 2, 0, 1 turns A, B, C into
        // C, A, B. It is drawn every frame and yields a value once an order is chosen.
        if (std::optional<std::vector<std::size_t>> const order = reorder.draw(ui)) {
            game::Empire const* const now = ui.session->state.findEmpire(ui.session->empire);
            // The popup's names date from when it was opened. If the queue has changed length
            // since then, the indices no longer fit and the order is dropped.
            if (now != nullptr && order->size() == now->research.queue.size()) {
                std::vector<game::ResearchItem> reordered;
                for (std::size_t const from : *order) {
                    if (from < now->research.queue.size()) reordered.push_back(now->research.queue[from]);
                }
                // An index out of range was skipped above, which leaves the result short; a short
                // queue would delete a project, so nothing is sent.
                if (reordered.size() == order->size()) {
                    submitResearch(ui, reordered, now->research.spend_evenly != 0, now->research.repeat != 0);
                }
            }
        }
    }

    // Dereferences the session, so callers must have made sure there is one.
    static game::Rules const& rules(UiContext const& ui) { return *ui.session->rules; }

    // Sent once the frame is drawn: an accepted command replaces the state
    // that the frame's references into the empire point at.
    void submitResearch(UiContext&, std::vector<game::ResearchItem> const& queue, bool divideEvenly, bool repeat) {
        // Replaces whatever was pending, including its page; drawAreas sets the page after this
        // call for that reason.
        pendingResearch = PendingResearch{game::cmd::SetResearch{queue, divideEvenly, repeat}, std::nullopt};
    }

    void sendPendingResearch(UiContext& ui) {
        if (!pendingResearch || ui.session == nullptr) return;
        PendingResearch const sent = std::move(*pendingResearch);
        // Cleared before sending, so a refused command is not sent again next frame.
        pendingResearch.reset();
        game::CommandResult result = ui.session->submit(sent.command);
        status.isError = !result.ok;
        // Success empties the text, which removes the message of an earlier refusal.
        status.text = result.ok ? std::string() : std::move(result.text);
        // A refused addition leaves the player on the page they were looking at.
        if (result.ok && sent.pageWhenAccepted) page = *sent.pageWhenAccepted;
    }

    // Reached from a yes to the question or directly from a press on a cell. The flag is cleared
    // first, so one press cancels at most once, and the empire is looked up again because the
    // question may have stood open for many frames.
    void cancelResearchProject(UiContext& ui) {
        if (!cancelPending) return;
        cancelPending = false;
        if (ui.session == nullptr) return;
        game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
        if (empire == nullptr) return;
        std::optional<std::vector<game::ResearchItem>> const shorter =
            queueWithoutArea(empire->research.queue, cancelArea);
        // The project may have been finished or removed in the meantime; then there is nothing to
        // send.
        if (!shorter) return;
        submitResearch(ui, *shorter, empire->research.spend_evenly != 0, empire->research.repeat != 0);
    }

    struct PendingResearch {
        game::cmd::SetResearch command;
        // Set when an area is added. Toggles, cancellations and reordering leave it empty, and the
        // page stays as it is.
        std::optional<std::int32_t> pageWhenAccepted;
    };
    std::optional<PendingResearch> pendingResearch;
    // Stays between 0 and 2 and is not pulled back when the queue shrinks, so a page may show
    // nothing but free slots.
    std::int32_t page = 0;
    std::optional<std::uint32_t> hoveredArea;
    // Together with cancelArea this holds the cancellation waiting for its answer; cancelArea
    // means nothing while the flag is false.
    bool cancelPending = false;
    std::uint32_t cancelArea = 0;
    Question cancelQuestion;
    ReorderPopup reorder;
    StatusMessage status;
    ItemReport itemReport;
};

}  // namespace

std::unique_ptr<Screen> makeResearchScreen(ScreenId, ScreenArgs) { return std::make_unique<ResearchScreen>(); }

}  // namespace vastrel::client::classic
