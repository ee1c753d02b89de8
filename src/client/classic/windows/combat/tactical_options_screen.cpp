// The tactical battle's options: switches of this computer's preferences,
// saved the moment one is clicked so they hold for every game and empire
// here, and, for a battle the simulator runs, Stop Combat. It keeps nothing
// between frames and needs no battle: opened without one it still edits
// and saves.
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "game/rules/rules.h"

#include <array>
#include <string_view>

namespace vastrel::client::classic {
namespace {

struct Preference {
    std::string_view heading;  // before the row when it differs from the row above's
    std::string_view label;
    std::string_view key;  // in the settings file, and the row's tag
    bool ClassicSettings::*field;
};

constexpr std::array<Preference, 10> kPreferences{{
    {"Animation", "Animate ship movement in combat", "animate_combat_movement",
     &ClassicSettings::animate_combat_movement},
    {"Sound", "Sound On", "sound_on", &ClassicSettings::sound_on},
    {"Sound", "Music On", "music_on", &ClassicSettings::music_on},
    {"Tactical Combat", "Fast Tactical Combat", "fast_tactical_combat", &ClassicSettings::fast_tactical_combat},
    {"Tactical Combat", "Show Group Identifiers", "show_group_identifiers",
     &ClassicSettings::show_group_identifiers},
    {"Tactical Combat", "Show Viewing Rectangle on Map", "show_viewing_rectangle",
     &ClassicSettings::show_viewing_rectangle},
    {"Tactical Combat", "Center Map on Current Ship", "center_on_current_ship",
     &ClassicSettings::center_on_current_ship},
    {"Tactical Combat", "Show Weapon To Hit Chances", "show_to_hit_chances", &ClassicSettings::show_to_hit_chances},
    {"Tactical Combat", "Show Grid", "tactical_grid", &ClassicSettings::tactical_grid},
    {"Vastrel", "Say on the map why a click fired nothing", "tactical_shot_notes",
     &ClassicSettings::tactical_shot_notes},
}};

// The data set decides whether music may play at all; without a data set
// nothing forbids it.
bool musicAllowed(UiContext const& ui) {
    return ui.session == nullptr || !ui.session->rules || allowCdMusic(ui.session->rules->settings);
}

class TacticalOptionsScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        Dialog dialog(ui, screenDisplayName(ScreenId::TacticalOptions), DialogSize::Standard, 190);
        if (!dialog.visible) return true;
        ui.coverWindow();
        ImFont* const font = ui.fonts != nullptr ? ui.fonts->medium : nullptr;
        ui.textAt(dialog, font, 13, 0, ImVec2(15, 38), kLabelColor, "Options In Use");

        ClassicSettings& prefs = classicSettings();
        bool const music = musicAllowed(ui);
        float const ratio = ui.uiScale();
        ImGui::SetCursorScreenPos(dialog.painter.toScreen(dialog.rect.left + 15, dialog.rect.top + 56));
        beginRows(dialog.painter, "##options", ImVec2(560 * ratio, 400 * ratio), 26);
        std::string_view heading;
        bool changed = false;
        for (Preference const& each : kPreferences) {
            if (each.heading != heading) {
                heading = each.heading;
                ui.heading(heading);
            }
            bool& stored = prefs.*each.field;
            // Music shows as it will sound: off while the data set forbids
            // it, whatever is stored; a click still stores the new value.
            bool shown = each.field == &ClassicSettings::music_on ? prefs.musicPlays(music) : stored;
            if (ui.checkBox(each.label, shown)) {
                stored = shown;
                changed = true;
            }
            ui.tagWindowItem(each.key, each.field == &ClassicSettings::music_on ? prefs.musicPlays(music) : stored);
        }
        endRows(dialog.painter);
        // A file that cannot be written is logged by the save; the values
        // hold for the rest of the run all the same.
        if (changed) (void)saveClassicSettings();

        dialog.buttons();
        bool stop = false;
        TacticalBattleHandover const* const held = ui.session != nullptr ? ui.session->tacticalBattle.get() : nullptr;
        if (held != nullptr && held->kind == kHandoverSimulator && dialog.button("Stop Combat")) {
            resetTacticalUiState(held);
            tacticalUiState().stopRequested = true;
            stop = true;
        }
        bool const closed = dialog.closeButton();
        return !stop && !closed;
    }
};

}  // namespace

std::unique_ptr<Screen> makeTacticalOptionsScreen(ScreenId, ScreenArgs) {
    return std::make_unique<TacticalOptionsScreen>();
}

}  // namespace vastrel::client::classic
