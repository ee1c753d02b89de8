// A dated record of an empire's main events, oldest first and by decade:
// its founding, its gains and losses as its recorded statistics show them
// while its score is visible, and the player's own entries about it; or
// the entries about no empire. The small map shows the chosen empire's
// known colonies and marks the chosen event's system. Read-only.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/history_events.h"
#include "client/classic/windows/parts/mini_map.h"
#include "client/script/ui_items.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// Unscaled: the list and the note multiply it by the UI scale, while miniMap is handed it as it
// stands.
constexpr float kMapSide = 170;
constexpr ImVec4 kDecadeColour(0.753F, 0.753F, 0.753F, 1.0F);

// Between frames it keeps just the choices: an empire or the other events, and one event. The
// lists themselves are built again in each frame.
class HistoryScreen final : public Screen {
public:
    // Taken as given; drawContent falls back to the player's empire when the number is not among
    // those offered.
    explicit HistoryScreen(std::int32_t empire) : selectedEmpire_(empire) {}

    bool draw(UiContext& ui) override {
        Dialog dialog(ui, "History###history", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        dialog.content();
        // Without a session the window still opens and can be closed, with no lists in it.
        if (ui.session != nullptr) drawContent(ui);
        dialog.buttons();
        bool const closed = dialog.closeButton();
        return !closed && dialog.keepOpen;
    }

private:
    void drawContent(UiContext& ui) {
        game::GameState const& state = ui.session->state;
        game::EmpireId const viewer = ui.session->empire;
        std::vector<game::EmpireId> const empires = historyEmpires(state, viewer);
        game::EmpireId subject = game::EmpireId::none();
        bool scoreVisible = false;
        // For the other events subject stays none, which historyEvents takes as the entries that
        // name no empire.
        if (!otherEvents_) {
            game::EmpireId const chosen{selectedEmpire_};
            // A number not on offer, such as -1, is replaced by the player's own. The chosen event
            // is dropped when that changes the selection, since its index belonged to another
            // list.
            if (std::find(empires.begin(), empires.end(), chosen) == empires.end()) {
                if (selectedEmpire_ != viewer.value) selectedEvent_ = -1;
                selectedEmpire_ = viewer.value;
            }
            subject = game::EmpireId{selectedEmpire_};
            scoreVisible = state.showsScoreOf(viewer, subject);
        }
        // selectedEvent_ is an index into this list, so whatever changes the subject has to reset
        // it.
        std::vector<HistoryEvent> const events =
            historyEvents(*ui.session->rules, state, viewer, subject, scoreVisible);

        float const s = ui.uiScale();
        ImGuiStyle const& style = ImGui::GetStyle();
        ImGui::BeginGroup();
        char const* const otherNote = "The selected event's system is highlighted.";
        char const* const empireNote = "Known colonies in the empire's colour.";
        char const* const note = otherEvents_ ? otherNote : empireNote;
        // Room for either note as it wraps in the client's font, at least
        // the two lines it takes in the classic one, so the list keeps its
        // height whichever is chosen.
        float const wrappedHeight = std::max(ImGui::CalcTextSize(otherNote, nullptr, false, kMapSide * s).y,
                                             ImGui::CalcTextSize(empireNote, nullptr, false, kMapSide * s).y);
        float const noteHeight =
            std::max(2 * ImGui::GetTextLineHeightWithSpacing(), wrappedHeight + style.ItemSpacing.y);
        // The list gets what the map, the note and the spacing leave over. The floor of 16 scaled
        // pixels below gives it a height above zero even in a low window.
        float const listHeight =
            ImGui::GetContentRegionAvail().y - kMapSide * s - noteHeight - style.ItemSpacing.y;
        beginRows(ui.painter(), "##lists", ImVec2(kMapSide * s, std::max(listHeight, 16 * s)), 16);
        // A static string lets whole refer to either name without a copy for each row.
        static std::string const ourEmpire = "Our Empire";
        for (game::EmpireId const id : empires) {
            // The numbers come from historyEmpires, which takes them from the indices of this same
            // vector, so they are within its range.
            game::Empire const& empire = state.empires[static_cast<std::size_t>(id.value)];
            ImGui::PushID(id.value);
            ImGui::PushStyleColor(ImGuiCol_Text, empireColor(state, id));
            // A long name ends in an ellipsis at the list's edge, whole in
            // the row's tooltip.
            // A shortened name keeps the row's identity and its item's name
            // in the part after "##".
            std::string const& whole = id == viewer ? ourEmpire : empire.name;
            auto const [shown, shortened] = fitString(whole, ImGui::GetContentRegionAvail().x);
            std::string const label = shortened ? shown + "##" + whole : whole;
            // subject and events were settled above, so a new choice shows in full from the next
            // frame. Clearing the event now keeps the old index from picking a row of the new
            // list.
            if (ImGui::Selectable(label.c_str(), !otherEvents_ && id.value == selectedEmpire_)) {
                selectedEmpire_ = id.value;
                otherEvents_ = false;
                selectedEvent_ = -1;
            }
            ImGui::PopStyleColor();
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", empire.name.c_str());
            ImGui::PopID();
        }
        if (ImGui::Selectable("Other Events", otherEvents_)) {
            otherEvents_ = true;
            selectedEvent_ = -1;
        }
        script::recordTag("history:other-events", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        endRows(ui.painter());

        MiniMapOptions map;
        if (!otherEvents_) {
            game::Empire const* const self = state.findEmpire(viewer);
            ImU32 const colour = empireColor(state, subject);
            for (std::optional<game::Colony> const& colony : state.colonies) {
                if (!colony || colony->owner != subject) continue;
                game::Object const* const planet = state.findObject(colony->planet);
                if (planet == nullptr || planet->system.isNone()) continue;
                // The player's own colonies are shown wherever they are, another empire's only in
                // systems the player has explored. One entry is added per colony, so two in the
                // same system add it twice.
                bool const known = colony->owner == viewer ||
                                   (self != nullptr && self->knowledge.hasExplored(planet->system));
                if (!known) continue;
                map.highlightedSystems.emplace_back(static_cast<std::uint32_t>(planet->system.value), colour);
            }
        }
        // -1 means that nothing is chosen, and the upper bound covers a list that has become
        // shorter. An event without a system adds no mark.
        if (selectedEvent_ >= 0 && static_cast<std::size_t>(selectedEvent_) < events.size()) {
            HistoryEvent const& event = events[static_cast<std::size_t>(selectedEvent_)];
            if (event.system) map.markedSystems.push_back(static_cast<std::uint32_t>(event.system->value));
        }
        (void)miniMap(ui, "##historyMap", ImVec2(kMapSide, kMapSide), map);
        // The wrap position is measured from the window's edge, so the cursor's own offset is
        // added to the map's width.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + kMapSide * s);
        ImGui::TextColored(kEmpireMutedColour, "%s", note);
        ImGui::PopTextWrapPos();
        ImGui::EndGroup();

        ImGui::SameLine();
        beginRows(ui.painter(), "##events", ImVec2(0, ImGui::GetContentRegionAvail().y), 16);
        if (events.empty()) {
            ImGui::TextColored(kEmpireMutedColour, "Nothing recorded yet.");
            script::recordTag("Nothing recorded yet.", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        } else if (ImGui::BeginTable("##timeline", 2)) {
            // Wide enough for a date and a space before the event: a larger
            // font than the classic one must not run the two together.
            float const dateWidth = std::max(52 * s, ImGui::CalcTextSize("0000.0 ").x);
            ImGui::TableSetupColumn("Date", ImGuiTableColumnFlags_WidthFixed, dateWidth);
            ImGui::TableSetupColumn("Event", ImGuiTableColumnFlags_WidthStretch);
            std::string heading;
            for (std::size_t i = 0; i < events.size(); ++i) {
                HistoryEvent const& event = events[i];
                std::string const decade = decadeHeading(event.turn);
                // Events come sorted by turn, so comparing with the last heading puts each decade
                // in once: turn 95 falls under "2400 - 2410" and turn 105 starts "2410 - 2420".
                if (i == 0 || decade != heading) {
                    heading = decade;
                    ImGui::TableNextRow();
                    ImGui::TableSetColumnIndex(1);
                    ImGui::TextColored(kDecadeColour, "%s", decade.c_str());
                    script::recordTag(decade, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
                }
                ImGui::TableNextRow();
                ImGui::TableSetColumnIndex(0);
                auto const index = static_cast<std::int32_t>(i);
                // Several events can share a date and so a label; the index keeps their rows
                // apart.
                ImGui::PushID(index);
                std::string const date = gameDate(event.turn);
                // Spanning the columns lets a click on the event's text choose it as well.
                if (ImGui::Selectable(date.c_str(), index == selectedEvent_, ImGuiSelectableFlags_SpanAllColumns)) {
                    selectedEvent_ = index;
                }
                ImGui::PopID();
                ImGui::TableSetColumnIndex(1);
                ImGui::TextWrapped("%s", event.text.c_str());
                // The test saves building a name for each row when nothing is being recorded.
                if (script::itemRecordingOn()) script::recordLastItem("history:" + event.text);
            }
            // Stays inside this branch because ImGui allows EndTable only after a BeginTable that
            // returned true.
            ImGui::EndTable();
        }
        endRows(ui.painter());
    }

    // Kept while the other events are shown, though no empire's row is then marked as selected.
    std::int32_t selectedEmpire_ = -1;
    bool otherEvents_ = false;
    std::int32_t selectedEvent_ = -1;
};

}  // namespace

std::unique_ptr<Screen> makeHistoryScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<HistoryScreen>(args.empire);
}

}  // namespace vastrel::client::classic
