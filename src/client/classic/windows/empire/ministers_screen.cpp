// The ministers: which of the 25 minister areas the computer plays for the
// player, whose computer-player files they follow, whether new vehicles
// start under them and whether a missed simultaneous turn changes anything;
// and the individual ministers or complete computer control for everything
// at once. Every tick is read from the empire each frame and every click is
// one command, so the window keeps nothing of the game between frames.
#include "client/app/no_boxes.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/command_status.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/script/ui_items.h"
#include "game/ai/data/race_ai_load.h"
#include "game/commands/records/empire_commands.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// Unscaled, like the least list height below: both are multiplied by uiScale() where they are
// used.
constexpr float kStyleComboWidth = 220;
constexpr float kLeastListHeight = 200;
// Splits the area numbers in two: 0 to 10 are empire-wide, 11 up to kMinisterCount individual.
// Both lists take their bound from here, so a change moves areas from one list to the other
// without dropping or doubling one.
constexpr int kFirstIndividualArea = 11;
// The same popup for both questions; only its text differs.
constexpr char const* kConfirmBox = "Confirm###ministers-confirm";
constexpr char const* kConfirmTitle = "Confirm";

// One of the two tick lists. The range is half-open, `end` being one past the last area, and an
// area's number is both its game::Minister value and its bit in minister_areas.
struct AreaList {
    char const* id;
    char const* heading;
    char const* note;
    int first;
    int end;
};

constexpr AreaList kEmpireWide{"##global", "Empire-wide ministers", "Each takes over its whole area.", 0,
                               kFirstIndividualArea};
constexpr AreaList kIndividual{"##individual", "Individual ministers",
                               "Each acts on ships and planets with the minister flag set.", kFirstIndividualArea,
                               game::kMinisterCount};

// Shared by the popup and by the log line written when boxes are off, so both word the question
// alike.
[[nodiscard]] char const* individualQuestion(bool on) {
    return on ? "Turn individual ministers ON for all ships and planets?"
              : "Turn individual ministers OFF for all ships and planets?";
}

// Each frame draws from the empire as it stands and sends a command for whatever was clicked. Just
// two things outlive a frame: the status of the last command, and which way the open question
// about individual ministers was put.
class MinistersScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        // The session is tested first because empire() reads through it. False is also what the
        // close button returns, so the screen ends in the same way when the session or the empire
        // is gone.
        if (ui.session == nullptr || empire(ui) == nullptr) return false;
        Dialog dialog(ui, "Ministers###ministers", DialogSize::Standard, kColumnWidth);
        // Nothing is drawn while the dialog isn't visible, but true keeps the screen open.
        if (!dialog.visible) return true;
        ui.coverWindow();
        dialog.content();
        drawAreaLists(ui);
        ImGui::Spacing();
        drawSwitches(ui);
        drawStyleRow(ui);
        // A status set by the lists, switches or style row shows in the same frame; one set by the
        // buttons or the confirmation, which come later, shows in the next.
        drawRefusal(status);
        dialog.buttons();
        drawButtons(ui, dialog);
        // Held in a variable rather than returned at once, so that the confirmation still has its
        // turn in the frame in which the window closes.
        bool const closed = dialog.closeButton();
        answerConfirmation(ui);
        return !closed;
    }

private:
    // Looked up again at every use: a command given earlier in the frame
    // shows at once.
    [[nodiscard]] static game::Empire const* empire(UiContext const& ui) {
        return ui.session->state.findEmpire(ui.session->empire);
    }

    // Callers fill one field of a fresh SetMinisters and leave the others as constructed, so that
    // a click asks for one change and nothing else.
    void give(UiContext& ui, game::cmd::SetMinisters const& change) { submitCommand(status, *ui.session, change); }

    void drawAreaLists(UiContext& ui) {
        ImGuiStyle const& style = ImGui::GetStyle();
        ImVec2 const room = ImGui::GetContentRegionAvail();
        // Height kept free under the lists for the three switches, the style row and the refusal
        // text.
        float const below = 2 * style.ItemSpacing.y + 5 * ImGui::GetFrameHeightWithSpacing();
        // Two equal columns with one item spacing between them: 408 wide with a spacing of 8 gives
        // 200 each. In a low window the lists stop shrinking at the least height, even if what
        // follows is then pushed further down.
        ImVec2 const size((room.x - style.ItemSpacing.x) * 0.5F,
                          std::max(kLeastListHeight * ui.uiScale(), room.y - below));
        drawAreaList(ui, kEmpireWide, size);
        ImGui::SameLine();
        drawAreaList(ui, kIndividual, size);
    }

    void drawAreaList(UiContext& ui, AreaList const& list, ImVec2 size) {
        Painter const painter = ui.painter();
        beginRows(painter, list.id, size, 20);
        ui.heading(list.heading);
        greyWrappedText(list.note);
        ImGui::Spacing();
        for (int area = list.first; area < list.end; ++area) {
            game::Empire const* const own = empire(ui);
            // Leaves the loop, not the function, so that endRows still closes what beginRows
            // opened.
            if (own == nullptr) break;
            std::uint32_t const bit = 1U << static_cast<unsigned>(area);
            bool ticked = (own->minister_areas & bit) != 0;
            if (ui.checkBox(game::ministerName(static_cast<game::Minister>(area)), ticked)) {
                game::cmd::SetMinisters change;
                // The command carries the whole mask, so the other areas' bits have to be kept.
                // Area 3 has bit 8: ticking it turns a mask of 5 into 13, and unticking it turns
                // 13 back into 5.
                change.areas = ticked ? own->minister_areas | bit : own->minister_areas & ~bit;
                give(ui, change);
            }
        }
        endRows(painter);
    }

    void drawSwitches(UiContext& ui) {
        if (game::Empire const* const own = empire(ui)) {
            bool value = own->new_vehicles_under_minister != 0;
            if (ui.checkBox("Put newly built vehicles and launched units under their individual ministers", value)) {
                game::cmd::SetMinisters change;
                change.new_vehicles = value;
                give(ui, change);
            }
        }
        if (game::Empire const* const own = empire(ui)) {
            bool value = own->ai_minimal_changes != 0;
            if (ui.checkBox("In a simultaneous game, the computer changes nothing when it plays a missed turn for us",
                            value)) {
                // This switch belongs to a different command than its neighbours and so can't go
                // through give(); its outcome still lands in the same status.
                game::cmd::SetEmpireOptions change;
                change.ai_minimal_changes = value;
                submitCommand(status, *ui.session, change);
            }
        }
        if (game::Empire const* const own = empire(ui)) {
            bool value = own->use_race_style != 0;
            if (ui.checkBox("Ministers follow our race's own style", value)) {
                game::cmd::SetMinisters change;
                change.use_race_style = value;
                give(ui, change);
            }
        }
    }

    void drawStyleRow(UiContext& ui) {
        game::Empire const* const own = empire(ui);
        if (own == nullptr) return;
        // A copy, because the preview points into this text and must not depend on what a command
        // does to the empire's own string.
        std::string const current = own->minister_style;
        // The style can't be picked while the race's own style is followed. The early return above
        // has to stay ahead of this call, or EndDisabled would be missed.
        ImGui::BeginDisabled(own->use_race_style != 0);
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted("Minister style");
        ImGui::SameLine();
        float const width = kStyleComboWidth * ui.uiScale();
        // An empty style name stands for the race's own and is listed as "Race".
        char const* const preview = current.empty() ? "Race" : current.c_str();
        // The preview under its own text, for scripts to read the style shown.
        ImVec2 const corner = ImGui::GetCursorScreenPos();
        script::recordItem(preview, corner, ImVec2(corner.x + width, corner.y + ImGui::GetFrameHeight()),
                           own->use_race_style != 0 ? script::kUiItemDisabled : 0);
        ImGui::SetNextItemWidth(width);
        if (ImGui::BeginCombo("##ministerStyle", preview)) {
            // Asked only while the list is open: it reads the installation's folders.
            std::vector<std::string> const styles = game::ai::installedMinisterStyles(*ui.session->rules);
            // Optional, since picking "Race" yields an empty string, which has to differ from
            // picking nothing.
            std::optional<std::string> chosen;
            if (ImGui::Selectable("Race", current.empty())) chosen = std::string();
            for (std::string const& each : styles) {
                // The extra id level keeps a style that happens to be called "Race" apart from the
                // fixed first row.
                ImGui::PushID(each.c_str());
                if (ImGui::Selectable(each.c_str(), each == current)) chosen = each;
                ImGui::PopID();
            }
            ImGui::EndCombo();
            if (chosen) {
                game::cmd::SetMinisters change;
                change.style = std::move(*chosen);
                give(ui, change);
            }
        }
        ImGui::EndDisabled();
    }

    void drawButtons(UiContext& ui, Dialog& dialog) {
        if (dialog.button("Select All")) {
            game::cmd::SetMinisters change;
            // Replaces the mask for both lists at once, whatever was ticked before, as Select None
            // does with 0.
            change.areas = game::kAllMinisterAreas;
            give(ui, change);
        }
        if (dialog.button("Select None")) {
            game::cmd::SetMinisters change;
            change.areas = 0;
            give(ui, change);
        }
        // The two individual buttons ask first; the other four act on the click.
        if (dialog.button("Indiv. On")) askIndividual(true);
        if (dialog.button("Indiv. Off")) askIndividual(false);
        dialog.emptySlot();
        if (dialog.button("Complete AI On")) {
            game::cmd::SetMinisters change;
            change.complete_ai = true;
            give(ui, change);
        }
        if (dialog.button("Complete AI Off")) {
            game::cmd::SetMinisters change;
            change.complete_ai = false;
            give(ui, change);
        }
    }

    void askIndividual(bool on) {
        // The popup stays open over several frames, and both its text and the command sent on a
        // yes are taken from this value.
        pendingIndividual = on;
        if (noBoxes()) {
            // Nobody is there to say yes.
            logNoBox(kConfirmTitle, std::string(individualQuestion(on)) + " (No)");
            return;
        }
        ImGui::OpenPopup(kConfirmBox);
    }

    // Drawn in the button column, where the question was asked: a popup
    // lives in the id stack that opened it.
    void answerConfirmation(UiContext& ui) {
        // Runs every frame so that an open popup gets drawn. Anything but a yes sends nothing; a
        // no to "ON" doesn't mean "OFF".
        if (ui.yesNoBox(kConfirmBox, individualQuestion(pendingIndividual)) != true) return;
        game::cmd::SetMinisters change;
        change.individual = pendingIndividual;
        give(ui, change);
    }

    std::string status;
    bool pendingIndividual = true;
};

}  // namespace

std::unique_ptr<Screen> makeMinistersScreen(ScreenId, ScreenArgs) { return std::make_unique<MinistersScreen>(); }

}  // namespace vastrel::client::classic
