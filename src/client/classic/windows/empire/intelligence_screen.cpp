// Where the player chooses the empire's intelligence projects: the projects
// it may start, by group, priced in intelligence points; the one or two
// lists that aim a project; the current projects in the project grid; and
// the two intelligence settings. Every change is one command carrying the
// whole list and both settings, so the engine decides; a refusal stays under
// the list until a later command of the window is taken. Everything shown
// is rebuilt from the game every frame; between frames the window keeps
// only the player's choices and copies of entries, never pointers.
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/question.h"
#include "client/classic/kit/reorder_popup.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/command_status.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/intel_rows.h"
#include "client/classic/windows/empire/intel_targets.h"
#include "client/classic/windows/empire/project_grid.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/commands/records/diplomacy_commands.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Queue = std::vector<game::IntelProjectOrder>;

// Sizes are in classic layout units; ui.uiScale() turns them into pixels where ImGui takes them.
constexpr float kColumnWidth = 190;
constexpr float kRowStep = 14;
constexpr float kHeadingHeight = 18;
constexpr float kPickerWidth = 340;
constexpr float kPickerHeight = 370;
constexpr float kPickerButton = 26;
constexpr ImU32 kLabelColour = IM_COL32(125, 159, 255, 255);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kHeadingColour = IM_COL32(192, 192, 192, 255);
constexpr ImVec4 kMuted(140 / 255.0F, 158 / 255.0F, 184 / 255.0F, 1.0F);
constexpr ImVec4 kPoints(112 / 255.0F, 156 / 255.0F, 1.0F, 1.0F);
constexpr ImVec4 kDisabledNotice(1.0F, 140 / 255.0F, 89 / 255.0F, 1.0F);
constexpr ImGuiWindowFlags kPickerFlags =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;

// Gives callers a font they can dereference even when the UI has none to offer; measure calls
// through the pointer, so null must not reach it.
ImFont* fontOr(ImFont* font) { return font != nullptr ? font : ImGui::GetFont(); }

// points is the size on screen, already scaled, so the width comes back in pixels. FLT_MAX and 0
// turn off the width limit and wrapping.
float measure(ImFont* font, float points, std::string const& text) {
    return font->CalcTextSizeA(points, FLT_MAX, 0, text.c_str()).x;
}

// Holds the choices that last longer than a frame: the open page, a half-aimed project, a
// cancellation awaiting its answer and the one command waiting to be sent. Clicks that change the
// queue or a setting all end in submitIntel, which only stores the command; draw sends it after
// the code that reads the empire has finished.
class IntelligenceScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        bool open = true;
        {
            // ImGui takes the identity from the part after ###, so the visible title can change
            // without making a new window.
            Dialog dialog(ui, "Intelligence###intelligence", DialogSize::Standard, kColumnWidth);
            if (dialog.visible) {
                ui.coverWindow();
                // The body needs an empire; the buttons are drawn without one too, so the window
                // can still be closed.
                if (game::Empire const* const empire = currentEmpire(ui)) drawBody(ui, dialog, *empire);
                drawButtons(ui, dialog);
                // Has to follow the body and the buttons: the empire pointers they held are out of
                // use by now, and a command queued by either goes out in the same frame.
                sendPendingIntel(ui);
            }
            open = dialog.keepOpen;
            itemReport.draw(ui);
        }
        return open;
    }

private:
    // A result other than null also proves that session and rules are set, which the drawing
    // methods count on when they dereference them.
    static game::Empire const* currentEmpire(UiContext const& ui) {
        if (ui.session == nullptr || ui.session->rules == nullptr) return nullptr;
        return ui.session->state.findEmpire(ui.session->empire);
    }

    static void tag(UiContext& ui, Dialog const& dialog, std::string_view text, float x0, float y0, float x1,
                    float y1) {
        ui.tagArea(text, dialog.painter.toScreen(dialog.rect.left + x0, dialog.rect.top + y0),
                   dialog.painter.toScreen(dialog.rect.left + x1, dialog.rect.top + y1));
    }

    void drawBody(UiContext& ui, Dialog& dialog, game::Empire const& empire) {
        float const u = ui.uiScale();
        bool const allowed = ui.session->state.options.allow_intel;
        Queue const& queue = empire.intelligence.queue;
        ImFont* const medium = fontOr(ui.fonts != nullptr ? ui.fonts->medium : nullptr);
        ImFont* const small = fontOr(ui.fonts != nullptr ? ui.fonts->small : nullptr);

        constexpr char const* kPointsLabel = "Intelligence Points Available:";
        std::string const points = core::format("{}", empire.intelligence.points);
        dialog.headerText(169, kLabelColour, kPointsLabel);
        // The client's header font is wider than the classic one: the number
        // keeps clear of the label.
        float const pointsX = std::max(369.0F, 169 + ImGui::CalcTextSize(kPointsLabel).x / u + 6);
        dialog.headerText(pointsX, kWhite, points);
        // CalcTextSize measures in pixels; dividing by the scale gives layout units, in which the
        // icon after the number is placed.
        float const pointsWidth = ImGui::CalcTextSize(points.c_str()).x / u;
        if (script::itemRecordingOn()) {
            ImVec2 const at = dialog.painter.toScreen(dialog.rect.left + pointsX, dialog.rect.top + 12);
            script::recordTag(points, at, ImVec2(at.x + pointsWidth * u, at.y + ImGui::GetFontSize()));
        }
        if (ui.textures != nullptr) dialog.headerIcon(pointsX + pointsWidth + 4, ui.textures->generalIcon16(1));

        dialog.content(15 + 576);
        // Cleared before the list and the grid, since either may set it and drawTooltip reads it
        // after both; a hover from the last frame must not linger.
        hoveredProject.reset();
        ui.textAt(dialog, medium, 13, 3, ImVec2(15, 39), kLabelColour, "Intelligence Projects");
        ui.textAtRight(dialog, medium, 13, 3, ImVec2(520, 39), kLabelColour, "Cost");
        if (ui.textures != nullptr) {
            Picture const icon = ui.textures->generalIcon16(1);
            if (!icon.empty()) {
                ImGui::GetWindowDrawList()->AddImage(
                    textureRef(icon), dialog.painter.toScreen(dialog.rect.left + 522, dialog.rect.top + 39),
                    dialog.painter.toScreen(dialog.rect.left + 538, dialog.rect.top + 55), ImVec2(icon.left, icon.top),
                    ImVec2(icon.right, icon.bottom));
            }
        }

        drawProjects(ui, dialog, empire, allowed);

        ImGui::SetCursorScreenPos(dialog.painter.toScreen(dialog.rect.left + 17, dialog.rect.top + 303));
        if (allowed) {
            drawStatusMessage(status);
        } else {
            constexpr std::string_view kNotice =
                "Intelligence projects are disabled in this game (Allow Intelligence Projects).";
            wrappedText(kNotice, kDisabledNotice);
            script::recordLastItem(kNotice);
        }

        ui.textAtRight(dialog, small, 10, 2, ImVec2(575, 305), kLabelColour,
                       "(click intelligence project to add it as a current project)");
        ui.textAt(dialog, medium, 13, 3, ImVec2(15, 316), kLabelColour,
                  core::format("{} Current Projects", queue.size()));
        ui.textAtRight(dialog, small, 10, 2, ImVec2(575, 318), kLabelColour, "(click to cancel project)");

        drawGrid(ui, dialog, empire);
        // After the grid, so that a hovered project cell has its tooltip too.
        drawTooltip(ui);
        if (std::optional<bool> const answer = cancelQuestion.answer(ui); answer && *answer) cancelIntelProject(ui);
    }

    void drawProjects(UiContext& ui, Dialog const& dialog, game::Empire const& empire, bool allowed) {
        game::Rules const& rules = *ui.session->rules;
        float const u = ui.uiScale();
        std::vector<std::uint32_t> const projects =
            allowed ? availableIntelProjects(rules, empire) : std::vector<std::uint32_t>{};
        std::vector<std::string> const groups = intelGroups(rules, projects);
        ImFont* const small = fontOr(ui.fonts != nullptr ? ui.fonts->small : nullptr);
        ImFont* const button = fontOr(ui.fonts != nullptr ? ui.fonts->button : nullptr);

        ImVec2 const min = dialog.painter.toScreen(dialog.rect.left + 15, dialog.rect.top + 56);
        ImGui::SetCursorScreenPos(min);
        // Without padding and spacing the rows sit exactly kRowStep apart; both pushes are undone
        // by PopStyleVar(2) after endRows.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
        beginRows(dialog.painter, "##projects", ImVec2(560 * u, 243 * u), kRowStep);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        float const width = ImGui::GetContentRegionAvail().x;
        std::optional<std::uint32_t> clicked;
        for (std::string const& group : groups) {
            // Projects without a group sort first, the empty string being the smallest, and need a
            // heading to show.
            std::string const heading = group.empty() ? std::string("Other") : group;
            ImVec2 const at = ImGui::GetCursorScreenPos();
            list->AddText(button, 17 * u, ImVec2(at.x + 2 * u, at.y), kHeadingColour, heading.c_str());
            ImGui::Dummy(ImVec2(width, kHeadingHeight * u));
            script::recordLastItem(heading);
            // The whole list is walked once per group, which keeps the data-set order inside a
            // group. groups came from the same projects, so no heading stands without a row.
            for (std::uint32_t const index : projects) {
                game::IntelProject const* const project = rules.intelProject(index);
                if (project == nullptr || project->group != group) continue;
                IntelTargetKind const kind = intelTargetKind(*project);
                // Two projects may share a name; the index keeps their ImGui ids apart.
                ImGui::PushID(static_cast<int>(index));
                ImGui::PushFont(small, 10 * u);
                // The Selectable supplies the click area and hover, its own text made invisible;
                // name and cost are then drawn by hand at fixed columns. The colour is popped
                // before anything else is drawn.
                ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(0, 0, 0, 0));
                std::string const label = core::format("{}##row", project->name);
                if (ImGui::Selectable(label.c_str(), false, 0, ImVec2(width, kRowStep * u))) clicked = index;
                ImGui::PopStyleColor();
                ui.tagLastItem("intelligence:projects", kind == IntelTargetKind::None ? "defense" : "other");
                ui.tagLastItem("intelligence:target", targetKindTag(kind));
                if (ImGui::IsItemHovered()) {
                    hoveredProject = index;
                    if (ImGui::IsMouseClicked(ImGuiMouseButton_Right, false)) {
                        itemReport.show(ItemRef{ItemKind::IntelProject, index, -1});
                    }
                }
                ImVec2 const row = ImGui::GetItemRectMin();
                list->AddText(small, 10 * u, ImVec2(row.x + 9 * u, row.y + 3 * u), kWhite, project->name.c_str());
                std::string const cost = core::format("{}", project->cost);
                // Right-aligned to 523 units from the row's left edge: at scale 2 a cost 40 pixels
                // wide starts at 1046 - 40 = 1006.
                list->AddText(small, 10 * u, ImVec2(row.x + 523 * u - measure(small, 10 * u, cost), row.y + 3 * u),
                              kWhite, cost.c_str());
                ImGui::PopFont();
                ImGui::PopID();
            }
        }
        endRows(dialog.painter);
        ImGui::PopStyleVar(2);
        ui.tagArea("intelligence:projects", min, ImVec2(min.x + 560 * u, min.y + 243 * u));

        // Acted on after endRows and the style pops, so the early returns leave nothing open. A
        // full list ignores the click.
        if (!clicked || empire.intelligence.queue.size() >= kMostIntelProjects) return;
        game::IntelProjectOrder entry;
        entry.project = static_cast<std::int32_t>(*clicked);
        // A defense project has no target and is queued at once. clicked came from a row whose
        // project was found, so the lookup can be dereferenced.
        if (intelTargetKind(*rules.intelProject(*clicked)) == IntelTargetKind::None) {
            addIntelProject(ui, entry);
            return;
        }
        // Starts the picker from its first list, even if an earlier choice stopped at the second;
        // drawButtons opens it later in this frame.
        pending = entry;
        targetStep = 0;
        choosingTarget = true;
    }

    void drawTooltip(UiContext& ui) {
        if (!hoveredProject) return;
        game::IntelProject const* const project = ui.session->rules->intelProject(*hoveredProject);
        // A hovered grid cell may carry a number the rules do not know; such a cell has no
        // tooltip.
        if (project == nullptr) return;
        float const u = ui.uiScale();
        std::string const cost = core::format("{} IP", project->cost);
        std::string_view const target = targetKindDescription(intelTargetKind(*project));
        // The cost and the target stand at their classic places, which lie
        // past the classic width of 380: the tooltip widens to hold them.
        ImGuiStyle const& style = ImGui::GetStyle();
        float const gap = style.ItemSpacing.x;
        float const costEnd = 330 * u + ImGui::CalcTextSize("Cost").x + gap + ImGui::CalcTextSize(cost.c_str()).x;
        // Example at scale 1: with "Cost" 30 wide, a gap of 8 and a cost text of 45, costEnd is
        // 413. 413 + 16 stays below 470, so the target keeps its place; a much longer cost would
        // push it right.
        float const targetX = std::max(470 * u, costEnd + 2 * gap);
        float const targetEnd = targetX + ImGui::CalcTextSize("Target").x + gap +
                                ImGui::CalcTextSize(target.data(), target.data() + target.size()).x;
        ImGui::SetNextWindowSize(ImVec2(std::max(380 * u, targetEnd + 2 * style.WindowPadding.x), 0));
        ImGui::BeginTooltip();
        ImGui::PushFont(ui.fonts != nullptr ? ui.fonts->button : nullptr, 17 * u);
        ImGui::TextUnformatted(project->name.c_str());
        ImGui::PopFont();
        ImGui::SameLine();
        // The group is passed as an argument, so a percent sign in it is shown and not read as a
        // format.
        ImGui::TextColored(kMuted, "%s", project->group.c_str());
        ImGui::SetCursorPosX(330 * u);
        ImGui::TextColored(kPoints, "Cost");
        ImGui::SameLine();
        ImGui::TextUnformatted(cost.c_str());
        ImGui::SameLine(targetX);
        ImGui::TextColored(kPoints, "Target");
        ImGui::SameLine();
        ImGui::TextUnformatted(target.data(), target.data() + target.size());
        script::recordLastItem(target);
        if (!project->description.empty()) wrappedText(project->description, kMuted);
        ImGui::EndTooltip();
    }

    void drawGrid(UiContext& ui, Dialog const& dialog, game::Empire const& empire) {
        game::Rules const& rules = *ui.session->rules;
        game::GameState const& state = ui.session->state;
        Queue const& queue = empire.intelligence.queue;
        std::vector<PlannedIntel> const plan = intelPlan(rules, empire);
        // Position in the whole queue of the page's first cell; cell k shows entry first + k.
        std::size_t const first = static_cast<std::size_t>(page) * kProjectsPerPage;
        std::array<ProjectCell, kProjectsPerPage> cells{};
        for (std::size_t k = 0; k < kProjectsPerPage && first + k < queue.size(); ++k) {
            game::IntelProjectOrder const& entry = queue[first + k];
            game::IntelProject const* const project =
                entry.project < 0 ? nullptr : rules.intelProject(static_cast<std::uint32_t>(entry.project));
            ProjectCell& cell = cells[k];
            cell.title = project != nullptr ? project->name : core::format("Project {}", entry.project);
            cell.target = targetLabel(rules, state, entry);
            if (game::Empire const* const target = state.findEmpire(game::EmpireId{entry.target_empire})) {
                cell.againstRace = target->race.style;
            }
            // intelPlan gives one row per queue entry in queue order, so the same index fits both.
            // It runs over the whole queue, not the page, because the points are shared among all
            // entries.
            if (first + k < plan.size()) {
                cell.remaining = plan[first + k].remaining;
                cell.perTurn = plan[first + k].perTurn;
                cell.percent = plan[first + k].percent;
            }
        }
        int hovered = -1;
        int rightClicked = -1;
        int const pressed = drawProjectGrid(ui, dialog, ImVec2(15, 330), cells, &hovered, &rightClicked);
        // The sizes are unsigned, so a page past the end of a shortened queue must not be
        // subtracted.
        std::size_t const shown = queue.size() > first ? queue.size() - first : 0;
        // Covers the filled cells and one more, up to four of 140 units: 2 entries give 15 + 140 *
        // 3 = 435, 3 or more give 575.
        float const right = 15 + 140 * static_cast<float>(std::min<std::size_t>(shown + 1, 4));
        tag(ui, dialog, "intelligence:queue", 15, 330, right, 460);
        auto const projectAt = [&](int cell) {
            return static_cast<std::uint32_t>(queue[first + static_cast<std::size_t>(cell)].project);
        };
        if (hovered >= 0) hoveredProject = projectAt(hovered);
        if (rightClicked >= 0) itemReport.show(ItemRef{ItemKind::IntelProject, projectAt(rightClicked), -1});
        if (pressed < 0) return;
        // Remembered as a position in the whole queue and a copy of the entry. The queue may
        // change before the player answers, and the copy lets cancelIntelProject tell.
        cancelIndex = first + static_cast<std::size_t>(pressed);
        cancelEntry = queue[cancelIndex];
        cancelPending = true;
        if (empire.interface_settings.confirm_delete_intel != 0) {
            cancelQuestion.ask(core::format("Cancel the intelligence project {}?", intelProjectLabel(ui, cancelEntry)),
                               "Confirm");
        } else {
            cancelIntelProject(ui);
        }
    }

    void drawButtons(UiContext& ui, Dialog& dialog) {
        dialog.buttons();
        drawProjectPages(dialog, page);
        dialog.emptySlot();
        game::Empire const* const empire = currentEmpire(ui);
        if (empire == nullptr) {
            // Nine slots stand for two check buttons, six gaps and Reorder Projects, so the close
            // button keeps its place.
            for (int i = 0; i < 9; ++i) dialog.emptySlot();
            (void)dialog.closeButton();
            return;
        }
        bool const allowed = ui.session->state.options.allow_intel;
        Queue const& queue = empire->intelligence.queue;
        bool const evenly = empire->intelligence.spend_evenly != 0;
        bool const repeat = empire->intelligence.repeat != 0;
        bool const repeatPressed = dialog.checkButton("Repeat Projects", repeat, allowed);
        bool const evenlyPressed = dialog.checkButton("Divide Pts Evenly", evenly, allowed);
        for (int i = 0; i < 6; ++i) dialog.emptySlot();
        if (dialog.button("Reorder Projects", allowed && queue.size() > 1)) {
            std::vector<std::string> labels;
            for (game::IntelProjectOrder const& entry : queue) labels.push_back(intelProjectLabel(ui, entry));
            reorder.open(std::move(labels), "Reorder");
        }
        (void)dialog.closeButton();

        // Each button flips its own setting and sends the queue and the other setting as they are,
        // since a command carries all three.
        if (repeatPressed && allowed) submitIntel(ui, queue, evenly, !repeat);
        if (evenlyPressed && allowed) submitIntel(ui, queue, !evenly, repeat);
        drawTargetPicker(ui);
        // order lists old positions in their new sequence: {2, 0, 1} over A, B, C gives C, A, B.
        // The popup can stay open for many frames, so the empire is looked up again and an order
        // of another length is dropped.
        if (std::optional<std::vector<std::size_t>> const order = reorder.draw(ui)) {
            game::Empire const* const now = currentEmpire(ui);
            if (now != nullptr && order->size() == now->intelligence.queue.size()) {
                Queue reordered;
                for (std::size_t const from : *order) {
                    if (from < now->intelligence.queue.size()) reordered.push_back(now->intelligence.queue[from]);
                }
                // An index out of range was skipped above; a shorter result would drop projects,
                // so it is not sent.
                if (reordered.size() == order->size()) {
                    submitIntel(ui, reordered, now->intelligence.spend_evenly != 0, now->intelligence.repeat != 0);
                }
            }
        }
    }

    // The one or two lists that aim `pending`, in one modal popup whose
    // title follows the list shown.
    void drawTargetPicker(UiContext& ui) {
        if (!choosingTarget) return;
        game::Rules const& rules = *ui.session->rules;
        // Rebuilt each frame from pending, so the rows follow the game, and chosen indexes the
        // same rows the player clicked.
        TargetChoices const choices =
            targetChoices(rules, ui.session->state, ui.session->empire.value, pending, targetStep);
        std::string const id = choices.title + "###intelTarget";
        // The id after ### stays the same when the title changes between the two lists, so the
        // popup stays up and is opened only when it is not.
        if (!ImGui::IsPopupOpen("###intelTarget")) ImGui::OpenPopup(id.c_str());
        float const u = ui.uiScale();
        ClassicLayout const& layout = classicLayout(smallScreenLayout());
        ImGui::SetNextWindowPos(
            ui.painter().toScreen((layout.width - kPickerWidth) / 2, (layout.height - kPickerHeight) / 2),
            ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(kPickerWidth * u, kPickerHeight * u), ImGuiCond_Always);
        // EndPopup belongs only to a BeginPopupModal that returned true, hence the early return.
        if (!ImGui::BeginPopupModal(id.c_str(), nullptr, kPickerFlags)) return;
        ui.coverWindow();

        Painter const painter = ui.painter();
        float const width = ImGui::GetContentRegionAvail().x;
        std::array<TableColumn, 1> const columns{TableColumn{"Name", 0}};
        (void)columnHeads(ui, "##targethead", columns, width);
        float const spacing = ImGui::GetStyle().ItemSpacing.y;
        // Leaves room for the Cancel button and two gaps: 300 available, scale 1 and spacing 4
        // give 300 - 26 - 8 = 266. The floor of 1 below keeps the size positive however little
        // space is left.
        float const listHeight = ImGui::GetContentRegionAvail().y - kPickerButton * u - 2 * spacing;
        std::optional<std::size_t> chosen;
        beginRows(painter, "##targets", ImVec2(width, std::max(listHeight, 1.0F)), 16);
        for (std::size_t k = 0; k < choices.rows.size(); ++k) {
            ImGui::PushID(static_cast<int>(k));
            if (ImGui::Selectable(choices.rows[k].label.c_str(), false)) chosen = k;
            ui.tagLastItem("intelligence:pick", core::format("{}", k + 1));
            ImGui::PopID();
        }
        endRows(painter);
        bool const cancel = ImGui::Button("Cancel", ImVec2(-FLT_MIN, kPickerButton * u));
        // Cancel and Escape win over a row clicked in the same frame; nothing is queued.
        if (cancel || ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
            choosingTarget = false;
            ImGui::CloseCurrentPopup();
        } else if (chosen) {
            // The row's entry already holds everything chosen so far. After the first list of a
            // two-step kind only targetStep moves on, and the next frame builds the second list
            // from the new pending.
            pending = choices.rows[*chosen].entry;
            if (targetStep == 1 || choices.done) {
                choosingTarget = false;
                ImGui::CloseCurrentPopup();
                addIntelProject(ui, pending);
            } else {
                targetStep = 1;
            }
        }
        ImGui::EndPopup();
    }

    // Sent once the frame is drawn: an accepted command replaces the state
    // that the frame's references into the empire point at.
    void submitIntel(UiContext&, Queue const& queue, bool divideEvenly, bool repeat) {
        // No page is set here; addIntelProject fills it in after the call. A second submission in
        // one frame replaces the first.
        pendingIntel = PendingIntel{game::cmd::SetIntel{queue, divideEvenly, repeat}, std::nullopt};
    }

    void sendPendingIntel(UiContext& ui) {
        if (!pendingIntel || ui.session == nullptr) return;
        PendingIntel const sent = std::move(*pendingIntel);
        pendingIntel.reset();
        game::CommandResult result = ui.session->submit(sent.command);
        // An accepted command clears the text, which removes an older refusal; a refused one
        // replaces it.
        status.isError = !result.ok;
        status.text = result.ok ? std::string() : std::move(result.text);
        if (result.ok && sent.pageWhenAccepted) page = *sent.pageWhenAccepted;
    }

    void addIntelProject(UiContext& ui, game::IntelProjectOrder const& entry) {
        game::Empire const* const empire = currentEmpire(ui);
        if (empire == nullptr) return;
        std::size_t const before = empire->intelligence.queue.size();
        std::optional<Queue> const longer = intelQueueWith(empire->intelligence.queue, entry);
        if (!longer) return;
        submitIntel(ui, *longer, empire->intelligence.spend_evenly != 0, empire->intelligence.repeat != 0);
        // Must follow submitIntel, which puts a fresh value in pendingIntel. The new entry's index
        // equals the old length, so the division gives its page, held to at most 2; the page turns
        // only if the command is accepted.
        pendingIntel->pageWhenAccepted = std::min(static_cast<std::int32_t>(before / kProjectsPerPage), 2);
    }

    void cancelIntelProject(UiContext& ui) {
        if (!cancelPending) return;
        // Cleared first, so one press leads to at most one cancellation even when the entry has
        // gone.
        cancelPending = false;
        game::Empire const* const empire = currentEmpire(ui);
        if (empire == nullptr) return;
        // Gives nullopt when the remembered position no longer holds that project against that
        // empire; then nothing is sent and the queue stays.
        std::optional<Queue> const shorter = intelQueueWithout(empire->intelligence.queue, cancelIndex, cancelEntry);
        if (!shorter) return;
        submitIntel(ui, *shorter, empire->intelligence.spend_evenly != 0, empire->intelligence.repeat != 0);
    }

    struct PendingIntel {
        game::cmd::SetIntel command;
        std::optional<std::int32_t> pageWhenAccepted;
    };
    std::optional<PendingIntel> pendingIntel;
    std::int32_t page = 0;
    std::optional<std::uint32_t> hoveredProject;
    // The order being aimed; it has meaning while choosingTarget is true.
    game::IntelProjectOrder pending;
    int targetStep = 0;
    bool choosingTarget = false;
    // Set together with cancelEntry and cancelPending when a grid cell is pressed.
    std::size_t cancelIndex = 0;
    bool cancelPending = false;
    game::IntelProjectOrder cancelEntry;
    Question cancelQuestion;
    ReorderPopup reorder;
    StatusMessage status;
    ItemReport itemReport;
};

}  // namespace

// Neither argument is used; each call gives a window with fresh choices on its first page.
std::unique_ptr<Screen> makeIntelligenceScreen(ScreenId, ScreenArgs) {
    return std::make_unique<IntelligenceScreen>();
}

}  // namespace vastrel::client::classic
