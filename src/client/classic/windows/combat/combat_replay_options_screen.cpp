// The combat replay's options: the current empire's replay switches, kept
// in its interface options and changed only through the command that sets
// them, this computer's choice of listing the events, and Stop Replay. It
// keeps nothing between frames: every frame starts from the empire's
// options as the state holds them, so a refused change simply shows the
// old value again on the next frame.
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/combat_replay_windows.h"
#include "client/classic/windows/combat/replay_close_request.h"
#include "game/model/game_state.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vastrel::client::classic {
namespace {

struct Switch {
    std::string_view heading;  // before the row when it differs from the row above's
    std::string_view label;
    std::string_view tag;
    std::uint8_t game::InterfaceOptions::*field;
};

constexpr std::array<Switch, 4> kSwitches{{
    {"Animation", "Animate ship movement in combat replay", "replay_animate", &game::InterfaceOptions::replay_animate},
    {"Tactical Combat", "Fast Tactical Combat", "replay_fast", &game::InterfaceOptions::replay_fast},
    {"Tactical Combat", "Show Viewing Rectangle on Map", "replay_view_rect", &game::InterfaceOptions::replay_view_rect},
    {"Tactical Combat", "Show Grid", "replay_grid", &game::InterfaceOptions::replay_grid},
}};

class CombatReplayOptionsScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        Dialog dialog(ui, screenDisplayName(ScreenId::CombatReplayOptions), DialogSize::Standard, 190);
        if (!dialog.visible) return true;
        ui.coverWindow();
        game::InterfaceOptions options;
        if (ui.session != nullptr) {
            if (game::Empire const* empire = ui.session->state.findEmpire(ui.session->empire)) {
                options = empire->interface_settings;
            }
        }
        ImFont* const font = ui.fonts != nullptr ? ui.fonts->medium : nullptr;
        ui.textAt(dialog, font, 13, 0, ImVec2(15, 38), kLabelColor, "Options In Use");

        float const ratio = ui.uiScale();
        ImGui::SetCursorScreenPos(dialog.painter.toScreen(dialog.rect.left + 15, dialog.rect.top + 57));
        beginRows(dialog.painter, "##options", ImVec2(560 * ratio, 400 * ratio), 26);
        std::string_view heading;
        for (Switch const& each : kSwitches) {
            if (each.heading != heading) {
                heading = each.heading;
                ui.heading(heading);
            }
            bool on = options.*each.field != 0;
            if (ui.checkBox(each.label, on)) options.*each.field = on ? 1 : 0;
            ui.tagWindowItem(each.tag, on);
        }
        ui.heading("Vastrel");
        bool& events = classicSettings().replay_events;
        if (ui.checkBox("List each combat turn's events and the summary", events)) (void)saveClassicSettings();
        ui.tagWindowItem("replay_events", events);
        endRows(dialog.painter);
        // Refused or not, what the state holds is shown next frame.
        if (ui.session != nullptr) (void)ui.setInterfaceOptions(options);

        dialog.buttons();
        bool stop = false;
        if (dialog.button("Stop Replay")) {
            requestReplayClose();
            stop = true;
        }
        bool const closed = dialog.closeButton();
        return !stop && !closed;
    }
};

}  // namespace

std::unique_ptr<Screen> makeCombatReplayOptionsScreen(ScreenId, ScreenArgs) {
    return std::make_unique<CombatReplayOptionsScreen>();
}

}  // namespace vastrel::client::classic
