// The Options window: the classic options of the preferences as the classic
// game lists them, the engine's own movement and convenience options with
// their explanations, the autosave interval of a game on this computer and,
// in a simultaneous network game, the reset of players' passwords. Every
// change is written at once.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/movement_speed.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/classic/windows/game/options_speed.h"
#include "client/classic/windows/game/password_reset_boxes.h"
#include "core/format.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr float kRowStep = 16;
// Unscaled, like the other sizes here: engineRows multiplies it by the UI scale, so at a scale of
// 2 the slider is 440 pixels wide.
constexpr float kSliderWidth = 220;
constexpr ImVec4 kLabelColour{125 / 255.0f, 159 / 255.0f, 1.0f, 1.0f};

// One row of engineRows: the label, the preference it flips and the text shown over it. The
// preference is named by a pointer to member, so a plain on/off option needs an entry in the table
// and no drawing code of its own.
struct Switch {
    char const* label;
    bool ClassicSettings::*field;
    char const* tooltip;
};

constexpr char const* kSpeedTooltip =
    "How fast ships turn and slide in the system window when they move,\nand in the movement log replay. 1x is the "
    "original's own pace; each\nstep halves or doubles it. A click or a key shows a new turn's moves at once.";
constexpr char const* kOrderTooltip =
    "How the moves of different ships and fleets follow each other in the system window,\nand in the movement log "
    "replay. One group at a time: each group turns and slides\nsquare by square, the next after it, as the original "
    "shows them. All at once: every\ngroup starts together, each still square by square.";

// The size must match the entries: one more does not compile, while one fewer leaves a last Switch
// of null pointers that engineRows would follow. The order here is the order on screen.
constexpr std::array<Switch, 8> kEngineSwitches{{
    {"Also animate other empires' and simultaneous turns' moves", &ClassicSettings::animate_other_moves,
     "The original animates only your own ships' moves, in your turn of a turn-based game.\nOn: the other empires' "
     "moves you see, and a simultaneous turn's moves at the start\nof the next turn, turn and slide too. Off: those "
     "ships are simply on their new squares."},
    {"Say on the map why a click fired nothing", &ClassicSettings::tactical_shot_notes,
     "In tactical combat, a click on an enemy that fires no weapon writes why at the map's\ntop left (out of range, "
     "reloading, no supplies, nothing ticked). The original says nothing."},
    {"Explain failed orders", &ClassicSettings::explain_failed_orders,
     "The original says nothing when most orders fail (no route, an unset waypoint,\na warp point that is gone, a "
     "battle on entering a sector, a drop with nothing\nto drop): the list is just cleared. With this on, such a "
     "failure gives a\nmessage box in a turn-based game and an \"Unable to ...\" entry in the log in\na simultaneous "
     "one, and the log notes a Sentry that ends, a target that is gone\nand orders cleared on meeting another "
     "empire, for the turns this computer\ncarries out."},
    {"More in item reports", &ClassicSettings::report_extras,
     "The Component Report shows the original's lines. With this on it also shows\nVastrel's own: the component's "
     "group, its limit per vehicle, the technology\nit requires and a weapon mount's to-hit modifier."},
    {"Game Setup's Save To File saves the designs", &ClassicSettings::setup_saves_designs,
     "Off, as in the original: Save To File on Game Setup's Players page writes no design, whatever is\nanswered to "
     "Save Designs. On: Yes keeps the empire's designs in Vastrel's empire file. The file\nfor Farcourt Saga written "
     "there never holds designs; Save Empire during a game saves them."},
    {"Clear tags when selecting a ship elsewhere", &ClassicSettings::clear_tags_elsewhere,
     "The original keeps the tagged ships through the ship and fleet buttons and the\nGotos, so the next order still "
     "goes to the tagged group while another ship's\nreport is shown. With this on, selecting a ship or planet in "
     "another sector\nclears the tags. A click on a sector, the colony buttons and Shift+C always\nclear them."},
    {"Show enemy designs' details", &ClassicSettings::enemy_design_details,
     "The original's Designs window shows only the picture, name, size and components\nof another empire's design. "
     "With this on, its owner, date, costs, movement,\nshields, cargo space and supply capacity show too."},
    {"Act once on held keys", &ClassicSettings::act_once_on_held_keys,
     "The original acts on every repeat of a key held down in the main window, so a\nheld window key, order key or "
     "End Turn acts again and again. With this on, only\nthe ship, fleet and colony keys and the movement log's "
     "single step repeat; any\nother key acts once however long it is held."},
}};

// Turns between autosaves, 0 for none. An interval set to a number not in this list, such as 4,
// shows with no box ticked.
constexpr std::array<std::int32_t, 6> kAutosaveRows{0, 1, 2, 3, 5, 10};

// Asks about the item drawn last, so the call must come straight after its widget. The text goes
// through "%s" so that a percent sign in it is not read as a format.
void tooltipOver(char const* text) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text);
}

// 0 and 1 have wordings of their own; the rest are counted, so 5 gives "Every 5 Turns".
std::string autosaveLabel(std::int32_t turns) {
    if (turns == 0) return "None";
    if (turns == 1) return "Every Turn";
    return core::format("Every {} Turns", turns);
}

// The window keeps almost nothing itself: each frame the boxes are read afresh from the
// preferences or the session, and a change is written back there. Only the music rule's flag and
// the password boxes last from frame to frame.
class OptionsScreen final : public Screen {
public:
    OptionsScreen() = default;
    OptionsScreen(OptionsScreen const&) = delete;
    OptionsScreen& operator=(OptionsScreen const&) = delete;
    ~OptionsScreen() override = default;

    bool draw(UiContext& ui) override {
        Dialog dialog(ui, "Options###options", DialogSize::Standard, kColumnWidth);
        // True keeps the window open; only the close button ends it. A frame in which the dialog
        // is not visible therefore draws nothing and changes nothing, and the music rule waits for
        // the first visible one.
        if (!dialog.visible) return true;
        ui.coverWindow();
        ClassicSettings& prefs = classicSettings();
        bool changed = false;
        // Applied once for each opened window. Applied every frame, it could undo a Music Volume
        // box that the player ticks afterwards.
        if (!musicRuleApplied) {
            musicRuleApplied = true;
            // With no game, or a game without rules, music counts as allowed. The order of the
            // tests matters: the settings are reached only once both the session and its rules are
            // known to exist.
            bool const allowed = ui.session == nullptr || !ui.session->rules || allowCdMusic(ui.session->rules->settings);
            changed |= prefs.musicOffUnlessAllowed(allowed);
        }
        dialog.content();
        ImGui::PushStyleColor(ImGuiCol_Text, kLabelColour);
        ImGui::TextUnformatted("Options In Use");
        ImGui::PopStyleColor();
        ImGui::Dummy(ImVec2(0, 2 * ui.uiScale()));
        Painter const painter = ui.painter();
        beginRows(painter, "##options", ImVec2(0, 0), kRowStep);
        // The result is joined with |=, here and in the row functions, because that evaluates the
        // right side in every case. With || a row after a changed one would be skipped and vanish
        // for that frame.
        changed |= rows(ui, prefs);
        endRows(painter);
        dialog.endChild();
        // One write for the frame, however many rows changed, and also when only the music rule
        // changed something.
        if (changed) saveClassicSettings();

        dialog.buttons();
        if (dialog.button("Settings")) ui.openScreen(ScreenId::Settings, {});
        // The button call stands last because it also draws: where the session does not offer the
        // reset, the button does not appear at all.
        if (ui.session != nullptr && offersPasswordReset(*ui.session) && dialog.button("Reset Passwords")) {
            resets.start(*ui.session);
        }
        // Drawn on every visible frame, not just after the press: a host's answers may arrive long
        // after the picking box is closed. It stays in the same place as the start call, since
        // ImGui looks a popup up by the id stack it was opened in.
        resets.draw(ui);
        return !dialog.closeButton();
    }

private:
    // The gap goes above the heading, so the first section leaves it out.
    static bool section(UiContext& ui, char const* heading, bool first) {
        if (!first) ImGui::Spacing();
        ui.heading(heading);
        return false;
    }

    static bool flip(UiContext& ui, char const* label, bool& value) { return ui.checkBox(label, value); }

    // Draws the sections from top to bottom and returns whether a preference changed, which makes
    // draw save them.
    bool rows(UiContext& ui, ClassicSettings& prefs) {
        bool changed = false;
        section(ui, "Animation", true);
        changed |= flip(ui, "Animate ship movement in the system window", prefs.animate_system_movement);
        changed |= flip(ui, "Animate ship movement in combat", prefs.animate_combat_movement);
        section(ui, "Sound", false);
        changed |= flip(ui, "Sound On", prefs.sound_on);
        changed |= flip(ui, "Classic Sound Effects", prefs.classic_sound_effects);
        section(ui, "Music", false);
        changed |= musicRows(ui, prefs);
        section(ui, "Tactical Combat", false);
        changed |= flip(ui, "Fast Tactical Combat", prefs.fast_tactical_combat);
        section(ui, "System Display", false);
        changed |= flip(ui, "Display Ship Movement Lines", prefs.show_movement_lines);
        section(ui, "Vastrel", false);
        changed |= engineRows(ui, prefs);
        // Left out of the result on purpose: the interval belongs to the running game and goes to
        // the session, so there are no preferences to save for it.
        if (ui.session != nullptr && ui.session->isLocalGame()) autosaveRows(ui, *ui.session);
        return changed;
    }

    // One choice made of several check boxes: off, or on at one of the volumes. Each box gets a
    // local copy of its state, and only a tick is written back. Unticking changes just the copy,
    // so the box is ticked again on the next frame.
    static bool musicRows(UiContext& ui, ClassicSettings& prefs) {
        bool changed = false;
        bool off = !prefs.music_on;
        // Ticking switches music off; it cannot be unticked by itself.
        if (ui.checkBox("Music Off", off) && off) {
            // The volume is left as it was, although no volume box is ticked while music is off.
            prefs.music_on = false;
            changed = true;
        }
        for (std::int32_t const percent : kMusicPercentSteps) {
            // Both must hold, so at most one volume is ticked. A stored percentage that is none of
            // the steps leaves every box empty until one is chosen.
            bool on = prefs.music_on && prefs.music_percent == percent;
            if (ui.checkBox(core::format("Music Volume {}%", percent), on) && on) {
                // Choosing a volume also ends Music Off, so the player need not untick that box
                // first.
                prefs.music_on = true;
                prefs.music_percent = percent;
                changed = true;
            }
        }
        return changed;
    }

    static bool engineRows(UiContext& ui, ClassicSettings& prefs) {
        bool changed = false;
        float const u = ui.uiScale();
        ImGui::TextUnformatted("Ship movement speed");
        ImGui::SameLine();
        // Found anew each frame from the stored factor, so a factor between two steps shows as the
        // nearest one and is not rewritten until the slider moves.
        int step = movementSpeedStep(prefs.system_movement_speed);
        // Serves as the slider's format string. It holds no percent sign, so ImGui shows the label
        // itself in place of the step number. It is made before the slider is handled, so a moved
        // slider shows its new text on the next frame.
        std::string const label = movementSpeedLabel(step);
        ImGui::SetNextItemWidth(kSliderWidth * u);
        // NoInput turns off typing a value into the slider, where a bare step number from 0 to 6
        // would mean nothing to the player.
        if (ImGui::SliderInt("##speed", &step, 0, 6, label.c_str(), ImGuiSliderFlags_NoInput)) {
            // The step is an index into the table of factors, and the clamp keeps it inside.
            // Dragging from step 3 to step 5 stores the sixth factor, labelled "4x".
            prefs.system_movement_speed = movementSpeedSteps()[static_cast<std::size_t>(std::clamp(step, 0, 6))];
            changed = true;
        }
        tooltipOver(kSpeedTooltip);
        // Two boxes over one flag, shown in opposite senses. As with the music boxes only a tick
        // counts, so one of the two orders is always in force.
        bool oneGroup = !prefs.ship_movement_all_at_once;
        if (ui.checkBox("Ship movement: one group at a time (the original's)", oneGroup) && oneGroup) {
            prefs.ship_movement_all_at_once = false;
            changed = true;
        }
        tooltipOver(kOrderTooltip);
        bool allAtOnce = prefs.ship_movement_all_at_once;
        if (ui.checkBox("Ship movement: all at once", allAtOnce) && allAtOnce) {
            prefs.ship_movement_all_at_once = true;
            changed = true;
        }
        tooltipOver(kOrderTooltip);
        for (Switch const& each : kEngineSwitches) {
            // The box writes straight into the preference through the pointer to member, so here,
            // unlike in the paired boxes above, unticking counts too.
            changed |= ui.checkBox(each.label, prefs.*each.field);
            tooltipOver(each.tooltip);
        }
        return changed;
    }

    // These boxes exclude one another like the volumes, with the session holding the value.
    // Unticking the current interval does nothing; "None" is the way to stop autosaving.
    static void autosaveRows(UiContext& ui, ClassicSession& session) {
        section(ui, "Autosave For This Game", false);
        for (std::int32_t const turns : kAutosaveRows) {
            bool on = session.state.options.autosave_turns == turns;
            if (ui.checkBox(autosaveLabel(turns), on) && on) session.setAutosaveInterval(turns);
        }
    }

    // Lives as long as the window, so opening Options again applies the rule again.
    bool musicRuleApplied = false;
    // Goes with the window, and its destructor wipes any answers not yet read.
    PasswordResetBoxes resets;
};

}  // namespace

std::unique_ptr<Screen> makeOptionsScreen(ScreenId /*id*/, ScreenArgs /*args*/) {
    return std::make_unique<OptionsScreen>();
}

}  // namespace vastrel::client::classic
