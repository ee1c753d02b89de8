// The main window's own clicks and keys while nothing covers it: clicks on
// the system map select, complete a pick or move the selected ship; clicks
// on the galaxy panel show another system or open the galaxy map; every key
// is a bound action of the client's key bindings, but the fixed Alt and Ctrl
// digits of the waypoints.

#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/command_panel.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/input/key_events.h"
#include "client/input/key_presses.h"
#include "client/input/mod_keys.h"
#include "client/settings/settings.h"
#include "game/actions/order_kind.h"

#include <imgui.h>

#include <cstddef>
#include <string>

namespace vastrel::client::classic {
namespace {

// The left and top edges belong to the rectangle, the right and bottom ones do not. With left 10
// and right 20, x = 10 is inside and x = 20 outside, so rectangles sharing an edge never both
// claim a point.
bool inRect(ClassicRect const& rect, ClassicPoint point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// A right click moves the selected ship there only when it is the viewer's,
// stands elsewhere and may be given Move To now.
void rightClickMove(MainWindow& window, UiContext& ui, game::Location const& location) {
    game::Vehicle const* const vehicle = window.selectedVehicle(ui);
    // The session is used without a test here; mapMouse() has already returned if there is none.
    if (vehicle == nullptr || !settings().right_click_moves || vehicle->owner != ui.session->empire) return;
    if (vehicle->location == location) return;
    if (!window.availableOrders(ui)[static_cast<std::size_t>(OrderId::MoveTo)]) return;
    // While the latch is not free, hotkeys() gives no orders from the keys.
    window.inputLatch = kLatchMapClick;
    game::Order order = blankOrder(game::orderKindValue(game::OrderKind::MoveTo));
    order.location = location;
    window.giveOrder(ui, order);
}

}  // namespace

// Finds the system whose cell centre is nearest to the point, within three cell sides. If none is
// near enough the result is a default id, which callers test with isNone(). With exploredOnly set
// and no viewer found, no system qualifies.
game::SystemId galaxySystemAt(UiContext const& ui, MainWindow const& window, ClassicPoint point, bool exploredOnly) {
    PanelGeometry const& geometry = panelGeometry();
    if (ui.session == nullptr || geometry.layout == nullptr) return {};
    game::GameState const& state = ui.session->state;
    game::Empire const* const viewer = state.findEmpire(ui.session->empire);
    GalaxyGrid const grid = galaxyPanelGeometry(geometry);
    float const cell = window.galaxyPanelCellSide();
    float const reach = 3 * cell;
    // Distances stay squared, which saves a root. With a cell side of 8 the limit is 24 * 24 =
    // 576: a centre 10 and 20 away gives 500 and counts, one exactly 24 away does not. Among equal
    // distances the first system in the list wins.
    float best = reach * reach;
    game::SystemId found;
    for (game::System const& system : state.galaxy.systems) {
        if (exploredOnly && (viewer == nullptr || !viewer->knowledge.hasExplored(system.id))) continue;
        float const dx = grid.originX + (static_cast<float>(system.x) + 0.5f) * grid.cellWidth - point.x;
        float const dy = grid.originY + (static_cast<float>(system.y) + 0.5f) * grid.cellHeight - point.y;
        float const distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            found = system.id;
        }
    }
    return found;
}

void MainWindow::mapMouse(UiContext& ui) {
    // Hover is cleared before any early return, so none is left over when the pointer is away.
    // hoveredGalaxySystem itself keeps its last value, and galaxySystemHovered tells whether it is
    // current.
    galaxySystemHovered = false;
    hoveredSector.reset();
    if (ui.session == nullptr) return;
    std::optional<ClassicPoint> const point = mapPointer(ui);
    if (!point) return;
    PanelGeometry const& geometry = panelGeometry();
    std::optional<game::Sector> const cell =
        inRect(geometry.systemRect, *point) ? sectorAtPoint(geometry, *point) : std::nullopt;
    hoveredSector = cell;
    bool const onGalaxy = inRect(geometry.galaxyRect, *point);
    if (onGalaxy) {
        game::SystemId const under = galaxySystemAt(ui, *this, *point, false);
        if (!under.isNone()) {
            hoveredGalaxySystem = under;
            galaxySystemHovered = true;
        }
    }
    bool const left = ImGui::IsMouseClicked(ImGuiMouseButton_Left, false);
    bool const right = ImGui::IsMouseClicked(ImGuiMouseButton_Right, false);
    // Hover is already recorded at this point; everything below needs a fresh click.
    if (!left && !right) return;

    if (onGalaxy) {
        if (right) {
            ScreenArgs args;
            args.location = game::Location{shownSystem, game::Sector{6, 6}};
            ui.openScreen(ScreenId::GalaxyMap, std::move(args));
            return;
        }
        game::SystemId const nearest = galaxySystemAt(ui, *this, *point, false);
        if (!nearest.isNone() && nearest != shownSystem) showSystem(nearest);
        return;
    }
    if (!cell || shownSystem.isNone()) return;
    game::Location const location{shownSystem, *cell};
    // A running pick takes the click before moving or selecting can. The latch is set for either
    // button, even for a right click outside a patrol, which does nothing else.
    if (pick != Pick::None) {
        inputLatch = kLatchMapClick;
        if (right && pick == Pick::Patrol) {
            finishPatrol(ui, false);
        } else if (left) {
            completePick(ui, location);
        }
        return;
    }
    if (right) {
        rightClickMove(*this, ui, location);
        return;
    }
    game::Empire const* const viewer = ui.session->state.findEmpire(ui.session->empire);
    // Sectors of a system the viewer has not explored cannot be selected by a click.
    if (viewer != nullptr && viewer->knowledge.hasExplored(shownSystem)) selectSector(ui, *cell);
}

void MainWindow::hotkeys(UiContext& ui) {
    // Keys typed into a text field must not act as bindings as well.
    if (ui.session == nullptr || ImGui::GetIO().WantTextInput) return;
    Settings const& chosen = settings();
    KeyBindings const& keys = chosen.keys;
    ClassicSettings& classic = classicSettings();
    bool const actOnce = classic.act_once_on_held_keys;
    ChordClaimed const claimed = [&](KeyChord const& chord) {
        return !keyChordUser(keys, chosen.mod_keys, modKeyBindings(), chord).empty();
    };
    // With act_once_on_held_keys on, a held key counts once here. The stepping variant below
    // ignores that setting, so holding a key still runs through ships, fleets, colonies or replay
    // steps.
    auto const pressed = [&](KeyAction action) { return actionTriggered(keys, action, !actOnce, claimed); };
    auto const stepping = [&](KeyAction action) { return actionTriggered(keys, action, true, claimed); };

    struct ReplayKey {
        KeyAction action;
        OrderId order;
    };
    static constexpr ReplayKey kReplayKeys[]{
        {KeyAction::ReplayPlay, OrderId::ReplayPlay},
        {KeyAction::ReplayShip, OrderId::ReplayShip},
        {KeyAction::ReplayStep, OrderId::ReplayStep},
        {KeyAction::ReplayRewind, OrderId::ReplayRewind},
    };
    // Replay keys come before the test for a running replay, so they can still control it. The
    // first one found ends the call, so one frame gives at most one replay order and nothing else.
    for (ReplayKey const& key : kReplayKeys) {
        bool const down = key.action == KeyAction::ReplayStep ? stepping(key.action) : pressed(key.action);
        if (!down) continue;
        startReplay(ui, key.order);
        return;
    }
    if (replayRunning()) return;
    runModKeyAction(ui);

    for (CommandButton const& button : commandButtons()) {
        if (button.window && pressed(button.action)) ui.openScreen(*button.window, ScreenArgs{});
    }
    if (pressed(KeyAction::Settings)) ui.openScreen(ScreenId::Settings, ScreenArgs{});
    if (pressed(KeyAction::Cancel)) {
        // Cancel first ends a pick and leaves selection and tags alone; only a press without a
        // pick clears them.
        if (pick != Pick::None) {
            endPick();
        } else {
            clearSelection();
            clearTags();
        }
    }
    if (pressed(KeyAction::EndTurn)) {
        // In a patrol pick this key finishes the patrol, as a right click on the map does; in
        // other picks it does nothing, so the turn cannot end halfway through one.
        if (pick == Pick::None) {
            ui.endTurnRequested = true;
        } else if (pick == Pick::Patrol) {
            finishPatrol(ui, false);
        }
    }
    // The two keys share one test, so both firing in the same frame still move on by one ship.
    if (stepping(KeyAction::NextIdleShip) || stepping(KeyAction::NextShip)) stepShip(ui, 1);
    if (stepping(KeyAction::PreviousShip)) stepShip(ui, -1);
    if (stepping(KeyAction::NextFleet)) stepFleet(ui, 1);
    if (stepping(KeyAction::PreviousFleet)) stepFleet(ui, -1);
    if (stepping(KeyAction::NextColony)) stepColony(ui, 1);
    if (stepping(KeyAction::PreviousColony)) stepColony(ui, -1);
    if (pressed(KeyAction::TagAll)) tagAll(ui);
    if (pressed(KeyAction::ClearTags)) clearTags();

    struct Toggle {
        KeyAction action;
        bool ClassicSettings::*flag;
        char const* on;
        char const* off;
    };
    static constexpr Toggle kToggles[]{
        {KeyAction::MovementLines, &ClassicSettings::show_movement_lines, "Movement lines on", "Movement lines off"},
        {KeyAction::AiNotes, &ClassicSettings::show_ai_notes, "Computer players' notes shown",
         "Computer players' notes hidden"},
        {KeyAction::ToggleSound, &ClassicSettings::sound_on, "Sound effects on", "Sound effects off"},
    };
    for (Toggle const& toggle : kToggles) {
        if (!pressed(toggle.action)) continue;
        // A reference to the live setting: the flip takes effect at once, and the message below
        // reads the new value. Sound on becomes false and shows "Sound effects off".
        bool& flag = classic.*toggle.flag;
        flag = !flag;
        (void)saveClassicSettings();
        showOrderMessage(ui, flag ? toggle.on : toggle.off);
    }
    if (pressed(KeyAction::TagMinefield)) {
        beginSectorPick(Pick::TagMinefield, 0);
        patrolPoints = 0;
    } else if (pressed(KeyAction::UntagMinefield)) {
        beginSectorPick(Pick::UntagMinefield, 0);
        patrolPoints = 0;
    }

    ImGuiIO const& io = ImGui::GetIO();
    for (std::int32_t digit = 0; digit <= 9; ++digit) {
        auto const key = static_cast<ImGuiKey>(ImGuiKey_0 + digit);
        // The first press counts in any case; repeats of a held digit count only if
        // act_once_on_held_keys is off.
        if (!ImGui::IsKeyPressed(key, false) && (actOnce || !keyRepeatedThisFrame(key))) continue;
        KeyChord chord{key, io.KeyCtrl, io.KeyShift, io.KeyAlt};
        // A chord that some binding claims keeps its exact modifiers; only an unclaimed one is
        // reduced before the Alt and Ctrl tests.
        if (!claimed(chord)) chord = reduceModifiers(chord);
        // Slots follow the keyboard row: 1 gives slot 0, 9 gives slot 8, and 0 comes last with
        // slot 9.
        std::int32_t const slot = digit == 0 ? 9 : digit - 1;
        // Alt alone starts picking a place for the slot, Ctrl alone sends the selection to it; any
        // other combination of modifiers does nothing.
        if (chord.alt && !chord.ctrl && !chord.shift) {
            beginSectorPick(Pick::Waypoint, slot);
        } else if (chord.ctrl && !chord.alt && !chord.shift) {
            if (inputLatch != kLatchFree || !availableOrders(ui)[static_cast<std::size_t>(OrderId::MoveToWaypoint)]) {
                continue;
            }
            game::Order order = blankOrder(game::orderKindValue(game::OrderKind::MoveToWaypoint));
            order.amount = slot;
            giveOrder(ui, order);
            // Set after the order, this stops further digits and the order keys below from giving
            // a second one in the same pass.
            inputLatch = kLatchOrder;
        }
    }

    std::optional<OrderAvailability> available;
    // Covers the orders numbered below ReplayPlay, as the replay orders have their own table
    // above. The number also indexes the availability, so the order of the OrderId values matters
    // here.
    for (std::size_t n = 0; n < static_cast<std::size_t>(OrderId::ReplayPlay); ++n) {
        auto const id = static_cast<OrderId>(n);
        std::optional<KeyAction> const action = orderAction(id);
        if (!action || !pressed(*action)) continue;
        // Availability is worked out only once a bound key is pressed, so a frame without one
        // costs nothing. The latch set below keeps this answer from being used for a second order
        // after the first has changed things.
        if (!available) available = availableOrders(ui);
        if (!(*available)[n] || inputLatch != kLatchFree) continue;
        pressOrder(ui, id);
        inputLatch = kLatchOrder;
    }
}

}  // namespace vastrel::client::classic
