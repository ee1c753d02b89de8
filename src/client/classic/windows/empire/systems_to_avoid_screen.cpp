// The systems the empire's routes avoid, marked and unmarked by a click on
// the galaxy map whichever of its four tabs is shown (the marks, the
// empire's presence, its and its allies' claims, its enemies' claims), with
// buttons that clear every mark or give up every claim.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/command_batch.h"
#include "client/classic/windows/empire/command_status.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/map_items.h"
#include "client/classic/windows/empire/system_flags.h"
#include "client/classic/windows/parts/galaxy_map_view.h"
#include "client/script/ui_items.h"
#include "game/commands/records/command.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Width handed to the Dialog constructor for its button column, in units before the interface
// scale is applied.
constexpr float kColumnWidth = 190;
constexpr ImU32 kRefusalColour = IM_COL32(255, 128, 115, 255);
constexpr std::uint32_t kBorder = 0x4F65A2;

struct Tab {
    char const* label;
    GalaxyMapOverlay overlay;
};
constexpr std::array<Tab, 4> kTabs{{
    {"Avoid", GalaxyMapOverlay::Avoid},
    {"Presence", GalaxyMapOverlay::Presence},
    {"Ally Claimed", GalaxyMapOverlay::AllyClaimed},
    {"Enemy Claimed", GalaxyMapOverlay::EnemyClaimed},
}};

// Two fields outlive a frame here: the overlay chosen by the tab buttons and the text left by the
// last submission. The empire is looked up again in every draw, so no pointer into the game state
// is held between frames, and draw returns false once the session or its empire is gone.
class SystemsToAvoidScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        if (ui.session == nullptr) return false;
        game::GameState const& state = ui.session->state;
        game::Empire const* const empire = state.findEmpire(ui.session->empire);
        if (empire == nullptr) return false;
        Dialog dialog(ui, "Systems To Avoid###systems-to-avoid", DialogSize::Standard, kColumnWidth);
        // An invisible dialog may still be meant to stay, so its own keepOpen is returned instead
        // of false.
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        // The tab as the frame began: a button pressed below shows its
        // own buttons from the next frame.
        GalaxyMapOverlay const shownTab = mode;
        float const s = ui.uiScale();

        dialog.content();
        greyWrappedText(empire->avoid_restricted_systems != 0
                     ? "Click a system to mark it as one our ships avoid, or to clear the mark."
                     : "Click a system to mark it as one to avoid, or to clear the mark. Routes ignore the marks "
                       "while the Empire Options switch to avoid them is off.");
        GalaxyMapViewOptions options;
        options.overlay = mode;
        options.showNames = true;
        // The Avoid overlay is itself about the marks, so the separate marking is asked for on the
        // other three tabs.
        options.showAvoided = mode != GalaxyMapOverlay::Avoid;
        options.borderColor = kBorder;
        options.showWarpLines = true;
        ImVec2 const room = ImGui::GetContentRegionAvail();
        // The map takes its size before scaling, and 48 such units are left below it for the text
        // lines. With a scale of 2 and 800 by 1000 pixels free, this gives 400 by 452, which
        // tagArea below multiplies back to pixels.
        ImVec2 const size(room.x / s, room.y / s - 48);
        ImVec2 const at = ImGui::GetCursorScreenPos();
        GalaxyMapViewResult const map = galaxyMapView(ui, "##map", size, options);
        ui.tagArea("systems-to-avoid:map", at, ImVec2(at.x + size.x * s, at.y + size.y * s));
        recordMapSystems(ui, "systems-to-avoid", at, size);
        // The toggle is worked out from the empire's present mark, so the same click sets or
        // clears. The click means this on each tab, whatever the overlay shows.
        if (map.clicked) submitCommand(status, *ui.session, avoidToggle(*empire, *map.clicked));
        std::string const line = map.hovered ? systemFlagsLine(state, ui.session->empire, *map.hovered)
                                             : systemFlagsSummary(*empire);
        ImGui::TextUnformatted(line.c_str());
        if (!status.empty()) {
            // The text goes through "%s" so that a percent sign in it is not read as a format.
            ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kRefusalColour), "%s", status.c_str());
            script::recordLastItem("error:" + status);
        }

        dialog.buttons();
        for (Tab const& tab : kTabs) {
            if (dialog.toggleButton(tab.label, mode == tab.overlay)) mode = tab.overlay;
        }
        dialog.emptySlot();
        if (dialog.button("Clear All", !empire->systems_to_avoid.empty())) {
            // The whole batch is built before it is submitted, so a submission that changes the
            // empire's set cannot disturb the loop walking it.
            std::vector<game::cmd::Command> clear;
            for (game::SystemId const system : empire->systems_to_avoid) {
                // False clears the mark, while the empty optional leaves the claim as it stands.
                clear.emplace_back(game::cmd::SetSystemFlags{system, false, std::nullopt});
            }
            submitCommands(status, *ui.session, clear);
        }
        // This tests shownTab because the loop above may already have changed mode in this frame.
        // On other tabs the condition stops before the call, so the button is left out altogether,
        // not merely disabled.
        if (shownTab == GalaxyMapOverlay::AllyClaimed &&
            dialog.button("Release All Claims", !empire->claimed_systems.empty())) {
            std::vector<game::cmd::Command> release;
            for (game::SystemId const system : empire->claimed_systems) {
                // The mirror of Clear All: the mark is left alone and the claim is given up.
                release.emplace_back(game::cmd::SetSystemFlags{system, std::nullopt, false});
            }
            submitCommands(status, *ui.session, release);
        }
        return !dialog.closeButton();
    }

private:
    GalaxyMapOverlay mode = GalaxyMapOverlay::Avoid;
    // Passed to both submit calls and drawn under the map while it is not empty.
    std::string status;
};

}  // namespace

std::unique_ptr<Screen> makeSystemsToAvoidScreen(ScreenId, ScreenArgs) {
    return std::make_unique<SystemsToAvoidScreen>();
}

}  // namespace vastrel::client::classic
