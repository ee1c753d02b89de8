/*
 * Holds the constant tables of bindable actions and default chords, and the functions that fill,
 * change and search a caller's KeyBindings. An action's numeric id is its index in both the action
 * table and the bindings. setDefaultKeys copies the chord tables into the bindings, setKeyChord
 * overwrites one slot, and findKeyConflict asks KeyBinding::holds about one action after another.
 * Storing and searching are separate steps, so a caller that wants a chord to have a single owner
 * must search before it stores.
 */
#include "client/input/key_actions.h"

#include <imgui.h>

namespace vastrel::client {
namespace {

using enum KeyAction;

// A row's position must equal its action's id, because callers cast an action to a number and read
// that row, for example to name the holder of a chord. A new action needs its enumerator, a row
// here and an entry in kPrimaries, all at the same position.
constexpr std::array<KeyActionInfo, kKeyActionCount> kActions{{
    {Help, "Windows", "Help", "help"},
    {GameMenu, "Windows", "Game menu", "game_menu"},
    {Designs, "Windows", "Designs", "designs"},
    {Planets, "Windows", "Planets", "planets"},
    {Colonies, "Windows", "Colonies", "colonies"},
    {Ships, "Windows", "Ships and units", "ships"},
    {Queues, "Windows", "Construction queues", "queues"},
    {Research, "Windows", "Research", "research"},
    {Empires, "Windows", "Empires", "empires"},
    {Log, "Windows", "Log", "log"},
    {EmpireStatus, "Windows", "Empire status", "empire_status"},
    {EndTurn, "Windows", "End turn", "end_turn"},
    {Settings, "Windows", "Settings", "settings"},
    {ContextHelp, "Windows", "Manual page of the window in front", "context_help"},
    {LessonText, "Lesson panel",
     "Show or hide the lesson or training panel (a scenario of the original: its last page)", "lesson_text"},
    {LessonNext, "Lesson panel", "Next (or Finish)", "lesson_next"},
    {LessonBack, "Lesson panel", "Back", "lesson_back"},
    {LessonSkip, "Lesson panel", "Skip, when the panel offers it", "lesson_skip"},
    {LessonReadMore, "Lesson panel", "Read More", "lesson_read_more"},
    {MoveTo, "Orders", "Move to", "move_to"},
    {Warp, "Orders", "Warp", "warp"},
    {Attack, "Orders", "Attack", "attack"},
    {Colonize, "Orders", "Colonize", "colonize"},
    {Resupply, "Orders", "Resupply", "resupply"},
    {Repair, "Orders", "Repair", "repair"},
    {ClearOrders, "Orders", "Clear orders", "clear_orders"},
    {FleetTransfer, "Orders", "Fleet transfer", "fleet_transfer"},
    {BuildQueue, "Orders", "Construction queue", "build_queue"},
    {CargoTransfer, "Orders", "Cargo transfer", "cargo_transfer"},
    {LaunchRecover, "Orders", "Launch or recover units", "launch_recover"},
    {LoadCargo, "Orders", "Load cargo", "load_cargo"},
    {DropCargo, "Orders", "Drop cargo", "drop_cargo"},
    {Sentry, "Orders", "Sentry", "sentry"},
    {Explore, "Orders", "Explore", "explore"},
    {Patrol, "Orders", "Set patrol", "patrol"},
    {RepeatOrders, "Orders", "Repeat orders", "repeat_orders"},
    {Stellar, "Orders", "Stellar manipulation", "stellar"},
    {ViewOrders, "Orders", "View orders", "view_orders"},
    {Scrap, "Orders", "Scrap, analyze, mothball", "scrap"},
    {Rename, "Orders", "Change name", "rename"},
    {Cloak, "Orders", "Cloak", "cloak"},
    {Decloak, "Orders", "Decloak", "decloak"},
    {MoveToWaypoint, "Orders", "Move to a waypoint", "move_to_waypoint"},
    {LaunchRemote, "Orders", "Launch units at a location", "launch_remote"},
    {RecoverRemote, "Orders", "Recover units at a location", "recover_remote"},
    {Strategy, "Orders", "Fleet formation and strategy", "strategy"},
    {Jettison, "Orders", "Jettison cargo", "jettison"},
    {SweepMines, "Orders", "Sweep mines", "sweep_mines"},
    {TagMinefield, "Orders", "Tag the selected sector as a minefield", "tag_minefield"},
    {UntagMinefield, "Orders", "Remove the selected sector's minefield tag", "untag_minefield"},
    {AbandonPlanet, "Orders", "Abandon the planet", "abandon_planet"},
    {ConvertResources, "Orders", "Convert resources", "convert_resources"},
    {UseComponent, "Orders", "Use a component", "use_component"},
    {UseFacility, "Orders", "Use a facility", "use_facility"},
    {ScrapFacilities, "Orders", "Scrap facilities", "scrap_facilities"},
    {Minister, "Orders", "Minister control on or off", "minister"},
    {ReplayPlay, "Movement log", "Play the movement log", "replay_play"},
    {ReplayRewind, "Movement log", "Rewind the movement log", "replay_rewind"},
    {ReplayStep, "Movement log", "Step the movement log", "replay_step"},
    {ReplayShip, "Movement log", "Play the movement log for every ship", "replay_ship"},
    {NextIdleShip, "Selection", "Next ship without orders (turn-based: with movement left)", "next_idle_ship"},
    {NextShip, "Selection", "Next ship", "next_ship"},
    {PreviousShip, "Selection", "Previous ship", "previous_ship"},
    {NextFleet, "Selection", "Next fleet", "next_fleet"},
    {PreviousFleet, "Selection", "Previous fleet", "previous_fleet"},
    {NextColony, "Selection", "Next colony", "next_colony"},
    {PreviousColony, "Selection", "Previous colony", "previous_colony"},
    {TagAll, "Selection", "Tag every own object in the list", "tag_all"},
    {ClearTags, "Selection", "Clear the tags", "clear_tags"},
    {MovementLines, "Display", "Show or hide movement lines", "movement_lines"},
    {ToggleSound, "Display", "Sound effects on or off", "toggle_sound"},
    {Cancel, "Display", "Cancel targeting / clear selection", "cancel"},
    {ToggleFullscreen, "Display", "Toggle fullscreen", "toggle_fullscreen"},
    {AiNotes, "Display", "Show or hide the computer players' notes", "ai_notes"},
}};

// Also catches a row left out: the array is then padded with zeroed rows whose id is 0, Help, so a
// missing last row gives 0 where 73 is expected.
constexpr bool rowsInIdOrder() {
    for (std::size_t row = 0; row < kActions.size(); ++row) {
        if (static_cast<std::size_t>(kActions[row].id) != row) return false;
    }
    return true;
}
// Stops the build when a row is out of place. This covers kActions only; the entries of kPrimaries
// carry no id, so their order is kept by hand.
static_assert(rowsInIdOrder());

// The values follow KeyChord's field order: key, Ctrl, Shift, Alt. Unnamed modifiers are stored as
// false and count in comparisons, so F1 (Help) and Shift+F1 (ContextHelp) are different chords.
constexpr KeyChord plain(ImGuiKey key) { return {key, false, false, false}; }
constexpr KeyChord ctrl(ImGuiKey key) { return {key, true, false, false}; }
constexpr KeyChord shift(ImGuiKey key) { return {key, false, true, false}; }
constexpr KeyChord alt(ImGuiKey key) { return {key, false, false, true}; }
constexpr KeyChord ctrlShift(ImGuiKey key) { return {key, true, true, false}; }

// The primaries by id, as the action table above.
constexpr std::array<KeyChord, kKeyActionCount> kPrimaries{{
    plain(ImGuiKey_F1), plain(ImGuiKey_F2), plain(ImGuiKey_F3), plain(ImGuiKey_F4), plain(ImGuiKey_F5),
    plain(ImGuiKey_F6), plain(ImGuiKey_F7), plain(ImGuiKey_F8), plain(ImGuiKey_F9), plain(ImGuiKey_F10),
    plain(ImGuiKey_F11), plain(ImGuiKey_F12), ctrl(ImGuiKey_Comma), shift(ImGuiKey_F1),
    // Lesson panel
    ctrl(ImGuiKey_H), alt(ImGuiKey_N), alt(ImGuiKey_B), alt(ImGuiKey_K), alt(ImGuiKey_R),
    // Orders
    plain(ImGuiKey_M), plain(ImGuiKey_W), plain(ImGuiKey_A), plain(ImGuiKey_C), plain(ImGuiKey_S),
    plain(ImGuiKey_R), plain(ImGuiKey_Delete), plain(ImGuiKey_F), plain(ImGuiKey_Q), plain(ImGuiKey_T),
    plain(ImGuiKey_U), plain(ImGuiKey_L), plain(ImGuiKey_D), plain(ImGuiKey_Y), plain(ImGuiKey_E),
    plain(ImGuiKey_P), plain(ImGuiKey_K), plain(ImGuiKey_B), plain(ImGuiKey_V), plain(ImGuiKey_G),
    plain(ImGuiKey_N), plain(ImGuiKey_Z), plain(ImGuiKey_X), ctrl(ImGuiKey_W), plain(ImGuiKey_I),
    plain(ImGuiKey_O), plain(ImGuiKey_H), plain(ImGuiKey_J), ctrl(ImGuiKey_M), ctrl(ImGuiKey_T),
    ctrl(ImGuiKey_R), ctrl(ImGuiKey_A), ctrl(ImGuiKey_V), ctrl(ImGuiKey_Z), ctrl(ImGuiKey_J),
    ctrl(ImGuiKey_K), ctrl(ImGuiKey_Y),
    // Movement log
    ctrl(ImGuiKey_P), ctrl(ImGuiKey_O), ctrl(ImGuiKey_I), ctrl(ImGuiKey_U),
    // Selection
    plain(ImGuiKey_Space), ctrl(ImGuiKey_N), ctrl(ImGuiKey_B), ctrl(ImGuiKey_F), ctrl(ImGuiKey_D),
    ctrl(ImGuiKey_C), ctrl(ImGuiKey_X), shift(ImGuiKey_A), shift(ImGuiKey_C),
    // Display
    ctrl(ImGuiKey_L), ctrl(ImGuiKey_S), plain(ImGuiKey_Escape), alt(ImGuiKey_Enter), ctrlShift(ImGuiKey_N),
}};

// Names its action, so the order of these entries has no meaning, unlike in kPrimaries. With the
// table below, EndTurn gets F12 and Enter, and ClearOrders gets Delete and Backspace.
struct DefaultAlternative {
    KeyAction action;
    KeyChord chord;
};

// Every other action has none.
constexpr std::array<DefaultAlternative, 2> kAlternatives{{
    {EndTurn, plain(ImGuiKey_Enter)},
    {ClearOrders, plain(ImGuiKey_Backspace)},
}};

}  // namespace

// The span views a constant that lives as long as the program, so callers may keep it and the
// strings in its rows.
std::span<KeyActionInfo const, kKeyActionCount> keyActions() noexcept { return kActions; }

bool KeyBinding::holds(KeyChord const& chord) const noexcept {
    // A free slot is an empty chord, so without the first test an empty chord would match every
    // action that has no alternative. Modifiers must match too: EndTurn's default Enter does not
    // hold Alt+Enter.
    return !chord.empty() && (primary == chord || alternative == chord);
}

void setDefaultKeys(KeyBindings& bindings) noexcept {
    for (std::size_t action = 0; action < kKeyActionCount; ++action) {
        // Replaces both slots, so an alternative set earlier is dropped even where the action has
        // no default one.
        bindings.actions[action] = KeyBinding{kPrimaries[action], KeyChord{}};
    }
    // Must follow the loop above, which empties every alternative and would wipe these again.
    for (DefaultAlternative const& alternative : kAlternatives) bindings[alternative.action].alternative = alternative.chord;
}

KeyBindings defaultKeyBindings() noexcept {
    KeyBindings bindings;
    setDefaultKeys(bindings);
    return bindings;
}

// Stores the chord without asking who else holds it, so two actions can end up sharing one. An
// empty chord clears the slot.
void setKeyChord(KeyBindings& bindings, KeyAction action, int slot, KeyChord const& chord) noexcept {
    if (slot == 0) bindings[action].primary = chord;
    if (slot == 1) bindings[action].alternative = chord;
}

std::optional<KeyAction> findKeyConflict(KeyBindings const& bindings, KeyChord const& chord,
                                         std::optional<KeyAction> except) noexcept {
    for (KeyActionInfo const& action : kActions) {
        // An `except` without a value equals no id, so every action is then a candidate. With the
        // default keys, Ctrl+N finds NextShip; with NextShip as `except`, the search runs to the
        // end and finds nothing.
        if (action.id != except && bindings[action.id].holds(chord)) return action.id;
    }
    return std::nullopt;
}

}  // namespace vastrel::client
