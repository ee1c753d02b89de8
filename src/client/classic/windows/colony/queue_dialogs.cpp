/*
 * Draws two popups over a construction queue and turns clicks in them into commands. An
 * openRequest set beforehand is used up by the next draw, which opens the popup and then draws it
 * in each frame while it stays open. The type dialog rebuilds its list of choices every frame from
 * the empire's types, the kept ones and the built-in ones, so only the selected index and the kept
 * types last between frames. Names take a round trip: draw returns what it wants named, and
 * nameGiven later finishes the job with the queue it is handed then.
 */
#include "client/classic/windows/colony/queue_dialogs.h"

#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/painter.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/queue_actions.h"
#include "client/classic/windows/colony/queue_type_choices.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/queue_types_file.h"
#include "client/classic/windows/parts/status_text.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include "core/format.h"

#include <imgui.h>

#include <algorithm>
#include <span>

namespace vastrel::client::classic {
namespace {

constexpr float kRowStep = 20;

bool escapePressed() { return ImGui::IsKeyPressed(ImGuiKey_Escape, false); }

// Draws a button that is greyed and gives no press while enabled is false, so callers can put the
// precondition in the argument and rely on it in the branch.
bool button(char const* label, bool enabled, ImVec2 size) {
    ImGui::BeginDisabled(!enabled);
    bool const pressed = ImGui::Button(label, size);
    ImGui::EndDisabled();
    return pressed && enabled;
}

// The empire's types when a game runs, else none.
std::span<game::QueueType const> empireTypes(UiContext const& ui) {
    // The span points into the session's state and is good only until a command changes the
    // empire's types; draw therefore fetches it anew each frame.
    if (ui.session == nullptr) return {};
    game::Empire const* const owner = ui.session->state.findEmpire(ui.session->empire);
    return owner == nullptr ? std::span<game::QueueType const>{} : std::span<game::QueueType const>(owner->queue_types);
}

char const* groupHeading(QueueTypeSource source) {
    switch (source) {
    case QueueTypeSource::Empire: return "This empire's (saved with the game)";
    case QueueTypeSource::Computer: return "Kept on this computer";
    case QueueTypeSource::BuiltIn: return "Built in";
    }
    return "";
}

}  // namespace

void WaypointPicker::draw(UiContext& ui, QueueRef const& ref, game::ConstructionQueue const& queue,
                          StatusText& status) {
    // The request is carried out here rather than where it was set because ImGui ties a popup to
    // the ID stack in force, and OpenPopup has to run at the same level as the begin call below.
    if (openRequest) {
        ImGui::OpenPopup(kWaypointPickerTitle);
        openRequest = false;
    }
    // EndPopup may run only when the popup has begun, hence the early return.
    if (!ui.beginCentredPopup(kWaypointPickerTitle, ImVec2(420, 420))) return;
    float const u = ui.uiScale();
    ImGui::TextUnformatted("New ships from this queue move to:");
    std::vector<WaypointLine> const lines =
        ui.session == nullptr ? std::vector<WaypointLine>{} : waypointLines(ui.session->state, ui.session->empire);
    float const spacing = ImGui::GetStyle().ItemSpacing.y;
    // Leaves room under the list for the Cancel button and the spacing around it.
    float const height = ImGui::GetContentRegionAvail().y - kPopupButtonHeight * u - 2 * spacing;
    Painter const painter = ui.painter();
    beginRows(painter, "##wps", ImVec2(ImGui::GetContentRegionAvail().x, height), kRowStep);
    bool anySet = false;
    bool close = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        WaypointLine const& line = lines[i];
        anySet = anySet || line.selectable;
        std::string const label = core::format("{}##wp{}", line.text, i);
        // An auto_waypoint of -1, the value clearing gives, matches no line, so nothing is
        // highlighted.
        bool const current = queue.auto_waypoint == static_cast<std::int32_t>(i);
        ImGuiSelectableFlags const flags = line.selectable ? ImGuiSelectableFlags_None : ImGuiSelectableFlags_Disabled;
        if (ImGui::Selectable(label.c_str(), current, flags) && line.selectable) {
            auto const waypoint = static_cast<std::int32_t>(i);
            // Only a taken command writes the confirmation; after a refusal the status keeps the
            // text submit gave it.
            if (status.submit(ui, moveToFlags(ref, queue, waypoint))) {
                status.text = waypointSetText(waypoint);
                status.error = false;
            }
            close = true;
        }
    }
    // Also shown when there is no session or the empire is unknown, since the list is then empty.
    if (!anySet) ImGui::TextColored(colony_colours::kNotice, "%s", kNoWaypoints);
    endRows(painter);
    if (ImGui::Button("Cancel", ImVec2(-1, kPopupButtonHeight * u)) || escapePressed()) close = true;
    if (close) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

void QueueTypeDialog::open() {
    // The flag is set whatever loading returns, so the file is read once per dialog. From then on
    // computerTypes is the working copy, and deleting or adding a type changes it before it is
    // saved.
    if (!computerTypesLoaded) {
        computerTypesLoaded = true;
        computerTypes = loadQueueTypes(queueTypesPath());
    }
    openRequest = true;
}

QueueTypeAsk QueueTypeDialog::draw(UiContext& ui, QueueRef const& ref, game::ConstructionQueue const& queue,
                                   StatusText& status) {
    if (openRequest) {
        ImGui::OpenPopup(kQueueTypesTitle);
        openRequest = false;
    }
    if (!ui.beginCentredPopup(kQueueTypesTitle, ImVec2(640, 560))) return QueueTypeAsk::Nothing;
    QueueTypeAsk asked = QueueTypeAsk::Nothing;
    float const u = ui.uiScale();
    ImGuiStyle const& style = ImGui::GetStyle();
    std::span<game::QueueType const> const own = empireTypes(ui);
    std::vector<QueueTypeSpec> const builtIn = builtInQueueTypes();
    std::vector<QueueTypeChoice> const choices = queueTypeChoices(own, computerTypes, builtIn);
    // The list may have shrunk since the last frame; an index beyond its end becomes -1 before
    // anything uses it.
    selectedType = keptSelection(selectedType, choices.size());

    float const buttonHeight = kPopupButtonHeight * u;
    // Keeps space below the two panes for both button rows and their spacing.
    float const listHeight = ImGui::GetContentRegionAvail().y - 2 * buttonHeight - 3 * style.ItemSpacing.y;
    Painter const painter = ui.painter();
    beginRows(painter, "##list", ImVec2(280 * u, listHeight), kRowStep);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        QueueTypeChoice const& choice = choices[i];
        // A heading appears where the source changes, which works because queueTypeChoices puts
        // each group in one run. An empty group gets no heading.
        if (i == 0 || choices[i - 1].source != choice.source) {
            if (i > 0) ImGui::Spacing();
            ImGui::TextColored(colony_colours::kHeading, "%s", groupHeading(choice.source));
        }
        // The hidden suffix keeps ImGui IDs apart when groups share a name: "Mines" at 0 and at 3
        // become "Mines##t0" and "Mines##t3".
        std::string const label = core::format("{}##t{}", choice.name, i);
        if (ImGui::Selectable(label.c_str(), selectedType == static_cast<std::int32_t>(i))) {
            selectedType = static_cast<std::int32_t>(i);
        }
    }
    if (own.empty()) ImGui::TextWrapped("Add Type saves this queue as a new type of this empire.");
    endRows(painter);

    ImGui::SameLine();
    // Filled by the preview and used again by Fill Queue, so what is shown is what is sent. It
    // stays empty without a selection, which disables that button.
    std::vector<game::QueueItem> items;
    beginRows(painter, "##preview", ImVec2(ImGui::GetContentRegionAvail().x, listHeight), kRowStep);
    if (selectedType < 0 || ui.session == nullptr) {
        ImGui::TextWrapped("Pick a queue type to see what it adds.");
    } else {
        game::Rules const& rules = *ui.session->rules;
        game::GameState const& state = ui.session->state;
        items = queueTypeItems(rules, state, ui.session->empire, ref, choices[static_cast<std::size_t>(selectedType)],
                               computerTypes, builtIn);
        ImGui::TextColored(colony_colours::kHeading, "Adds");
        if (items.empty()) {
            ImGui::TextWrapped("Nothing this queue can take (no free slots or no matching technology).");
        }
        for (game::QueueItem const& item : items) {
            std::string const label = queueItemLabel(rules, state, item);
            // An empty answer from checkBuild means the item is allowed. Refused items are only
            // coloured here; they remain in the list, and fillQueue turns them into warnings.
            bool const refused = !rules.checkBuild(state, ui.session->empire, ref, item).empty();
            ImGui::TextColored(refused ? colony_colours::kNotice : ImVec4(1, 1, 1, 1), "%s", label.c_str());
        }
    }
    endRows(painter);

    float const third = (ImGui::GetContentRegionAvail().x - 2 * style.ItemSpacing.x) / 3;
    if (button("Add Type", addTypeEnabled(own, queue), ImVec2(third, buttonHeight))) {
        asked = QueueTypeAsk::AddTypeName;
    }
    ImGui::SameLine();
    if (button("Keep on Computer", !queue.items.empty(), ImVec2(third, buttonHeight))) {
        asked = QueueTypeAsk::KeepOnComputerName;
    }
    // Without this flag a disabled button would not count as hovered and the tooltip would be
    // missing when the queue is empty.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("Save the current queue in this computer's queue types");
    }
    ImGui::SameLine();
    if (button("Delete Type", deleteTypeEnabled(choices, selectedType), ImVec2(third, buttonHeight))) {
        QueueTypeChoice const& choice = choices[static_cast<std::size_t>(selectedType)];
        if (choice.source == QueueTypeSource::Computer) {
            // choice.index counts within its own group, not down the whole list: with two empire
            // types, the fourth row is computer type 1.
            computerTypes.erase(computerTypes.begin() + static_cast<std::ptrdiff_t>(choice.index));
            (void)saveQueueTypes(computerTypes, status);
        } else {
            (void)status.submit(ui, deleteTypeCommand(own, choice.index));
        }
        // Later types move up by one after a deletion, so the old index would select a neighbour.
        selectedType = -1;
    }

    float const half = (ImGui::GetContentRegionAvail().x - style.ItemSpacing.x) / 2;
    bool close = false;
    // Commands go straight to the session instead of through the status text, so each refusal
    // becomes its own warning and the status can give the total.
    if (button("Fill Queue##fill", !items.empty(), ImVec2(half, buttonHeight)) && ui.session != nullptr) {
        FillResult const result =
            fillQueue(*ui.session->rules, ui.session->state, ui.session->empire, ref, items,
                      [&](game::cmd::Command const& command) { return ui.session->submit(command); });
        // Appended, so warnings still waiting from an earlier fill are kept.
        warnings.insert(warnings.end(), result.warnings.begin(), result.warnings.end());
        status.text = addedItemsText(result.added);
        status.error = false;
        close = true;
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel", ImVec2(half, buttonHeight)) || escapePressed()) close = true;
    if (close) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    // Asking for a name does not close the popup; close is set only by Fill Queue, Cancel and
    // Escape.
    return asked;
}

// Completes what draw asked for, saving the items the queue holds now, which need not be those it
// held when the button was pressed.
void QueueTypeDialog::nameGiven(UiContext& ui, QueueTypeAsk asked, std::string_view name,
                                game::ConstructionQueue const& queue, StatusText& status) {
    if (ui.session == nullptr) return;
    switch (asked) {
    case QueueTypeAsk::Nothing: return;
    case QueueTypeAsk::KeepOnComputerName:
        computerTypes.push_back(
            queueTypeFromQueue(*ui.session->rules, ui.session->state, std::string(name), queue.items));
        (void)saveQueueTypes(computerTypes, status);
        return;
    case QueueTypeAsk::AddTypeName:
        // An empty name or one the empire has already is dropped without a word.
        if (auto const command = addTypeCommand(empireTypes(ui), name, queue.items)) {
            (void)status.submit(ui, *command);
        }
        return;
    }
}

}  // namespace vastrel::client::classic
