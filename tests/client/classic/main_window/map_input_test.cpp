// The main window's map clicks and keys on a Dear ImGui context without a
// window over a small hand-built game, the keys and the pointer given
// through Dear ImGui's own input: what each key does, which keys a replay,
// a text field, a pick or an order of the frame hold back, held keys with
// and without act-once, the fixed waypoint digits, and the clicks that
// select, move, show another system or do nothing.
#include "client/classic/main_window_orders.h"

#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/settings/classic_settings.h"
#include "client/input/key_events.h"
#include "client/script/headless_imgui.h"
#include "client/settings/settings.h"
#include "game/commands/records/command.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using Pick = MainWindow::Pick;

// Tests queue key and pointer events in Dear ImGui and then call frame(), which lets the window
// read them as it would in play. Results are read from the window, from the recorded screens, from
// ui.endTurnRequested and from the commands in sent(). Settings and repeated keys are shared by
// the whole process, so the destructor resets them.
class MapInput : public MainWindowOrders {
protected:
    script::test::HeadlessImGui imgui;
    std::vector<ScreenId> opened;
    // Copied while the fixture is being constructed, before a test can change a setting.
    Settings const savedSettings = settings();
    ClassicSettings const savedClassic = sessionSettings();
    bool textField = false;

    MapInput() {
        // Records which screens were asked for, in order, instead of opening them.
        ui.opener = [this](ScreenId id, ScreenArgs) { opened.push_back(id); };
        ClassicLayout const& layout = classicLayout(false);
        ui.visibleRight = layout.width;
        // The display matches the layout's size, so points computed from the panel geometry fall
        // inside it.
        ImGui::GetIO().DisplaySize = ImVec2(layout.width, layout.height);
    }
    ~MapInput() override {
        settings() = savedSettings;
        classicSettings() = savedClassic;
        // A repeat noted after a test's last frame would otherwise reach the first frame of the
        // next test.
        clearRepeatedKeys();
    }

    // One frame of the map's input as the main window runs it.
    void frame() {
        // Queued events become key and pointer state here, so the input functions must run between
        // this call and Render.
        ImGui::NewFrame();
        // NewFrame works this flag out afresh, so setting it any earlier would have no effect.
        if (textField) ImGui::GetIO().WantTextInput = true;
        (void)arrangePanels(ui.visibleLeft, ui.visibleRight);
        // The pointer goes first: a click the map takes sets the latch, and the next line then
        // skips the keys of the same frame. A latch left over from an earlier frame skips both.
        if (window.inputLatch != kLatchMapClick) window.mapMouse(ui);
        if (window.inputLatch != kLatchMapClick) window.hotkeys(ui);
        ImGui::Render();
        // A noted repeat lasts for one frame, so a test must note the key again before each frame
        // that should see it.
        clearRepeatedKeys();
    }

    // Only queues the events. Nothing is seen until the next frame().
    static void hold(std::initializer_list<ImGuiKey> keys, bool down) {
        for (ImGuiKey const key : keys) ImGui::GetIO().AddKeyEvent(key, down);
    }

    // The keys (modifiers among them) go down in one frame and up in the
    // next.
    void press(std::initializer_list<ImGuiKey> keys) {
        hold(keys, true);
        frame();
        // The release gets a frame of its own, so that a later press of the same key counts as a
        // new one.
        hold(keys, false);
        frame();
    }

    static ImVec2 sectorPoint(game::Sector at) {
        PanelGeometry const& geometry = panelGeometry();
        // The half sector moves the point from a corner to the centre: sector 4,4 lies 4.5 sector
        // sides from the grid's origin on both axes.
        return {geometry.gridOrigin.x + (static_cast<float>(at.x) + 0.5f) * geometry.sectorSize,
                geometry.gridOrigin.y + (static_cast<float>(at.y) + 0.5f) * geometry.sectorSize};
    }

    // Pointer, press and release each get their own frame, so the pointer already rests on the
    // target when the button goes down.
    void click(ImVec2 at, ImGuiMouseButton button) {
        ImGui::GetIO().AddMousePosEvent(at.x, at.y);
        frame();
        ImGui::GetIO().AddMouseButtonEvent(button, true);
        frame();
        ImGui::GetIO().AddMouseButtonEvent(button, false);
        window.inputLatch = kLatchFree;  // as the next draw frees it
        frame();
    }

    // Game Menu, End Turn and Move To pressed in turn, none acting.
    void expectWindowTurnAndOrderKeysIdle() {
        press({ImGuiKey_F2});
        press({ImGuiKey_F12});
        press({ImGuiKey_M});
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(ui.endTurnRequested);
        EXPECT_EQ(window.pick, Pick::None);
    }

    // Places the ship before it starts the game. The closing frame arranges the panels and settles
    // input before the test sends its own.
    game::VehicleId selectShip(game::Sector at = game::Sector{4, 4}) {
        game::VehicleId const id = ship(at);
        start();
        window.selectVehicle(ui, id);
        frame();
        return id;
    }
};

TEST_F(MapInput, WindowKeysOpenTheirWindowsAndSeveralMayOpenInOneFrame) {
    start();
    // Both keys go down in the same frame and both windows open, so a window key does not end the
    // frame's keys.
    press({ImGuiKey_F2, ImGuiKey_F8});
    press({ImGuiMod_Ctrl, ImGuiKey_Comma});
    EXPECT_EQ(opened, (std::vector<ScreenId>{ScreenId::GameMenu, ScreenId::Research, ScreenId::Settings}));
}

TEST_F(MapInput, NoKeyActsWhileATextFieldHasTheKeyboard) {
    (void)selectShip();
    textField = true;
    expectWindowTurnAndOrderKeysIdle();
}

TEST_F(MapInput, DuringAReplayOnlyTheMovementLogKeysActAndOneEndsTheFramesKeys) {
    (void)selectShip();
    // A stepped replay waits for its next step: it runs until stopped.
    window.replayPlayer.setLog(std::make_shared<MovementLog const>());
    window.replayPlayer.rewind();
    expectWindowTurnAndOrderKeysIdle();

    // With the replay still running F2 would be held back anyway, and the next press would show
    // nothing about Ctrl+P.
    window.replayPlayer.stop();
    press({ImGuiMod_Ctrl, ImGuiKey_P, ImGuiKey_F2});
    EXPECT_TRUE(opened.empty());
}

TEST_F(MapInput, TwoOrderKeysStartOnlyTheLowerOrderAndAnOrderOfTheFrameBlocksThem) {
    (void)selectShip();
    // Both keys arrive in one frame and only Move To starts. It waits for a sector, so no command
    // has been sent yet.
    press({ImGuiKey_E, ImGuiKey_M});
    EXPECT_EQ(window.pick, Pick::MoveTo);
    EXPECT_TRUE(sent().empty());

    // Ends the Move To pick from above, which would otherwise make the last check fail whatever
    // the latch does.
    window.endPick();
    // Stands for an order already given in this frame. frame() skips the keys only for
    // kLatchMapClick, so hotkeys() still runs and must itself refuse M.
    window.inputLatch = kLatchOrder;
    hold({ImGuiKey_M}, true);
    frame();
    hold({ImGuiKey_M}, false);
    EXPECT_EQ(window.pick, Pick::None);
}

TEST_F(MapInput, HeldSelectionKeysRepeatButActOnceHoldsEndTurnToOneRequest) {
    game::VehicleId const first = ship(game::Sector{2, 2});
    (void)ship(game::Sector{6, 6});
    start();
    window.selectVehicle(ui, first);
    // On from the start, to show that the option does not stop the selection keys from repeating.
    classicSettings().act_once_on_held_keys = true;
    hold({ImGuiMod_Ctrl, ImGuiKey_N}, true);
    frame();
    std::optional<game::VehicleId> const stepped = window.vehicle;
    ASSERT_TRUE(stepped.has_value());
    // Plays the part of a repeat from a key that is still held, since no release has been sent.
    noteRepeatedKey(ImGuiKey_N);
    frame();
    // With two ships, the second step has to move off the one the first step reached.
    EXPECT_NE(window.vehicle, stepped);
    hold({ImGuiMod_Ctrl, ImGuiKey_N}, false);
    frame();

    hold({ImGuiKey_F12}, true);
    frame();
    // Reads the request and resets it, so the next check sees only what the repeat does.
    EXPECT_TRUE(std::exchange(ui.endTurnRequested, false));
    noteRepeatedKey(ImGuiKey_F12);
    frame();
    EXPECT_FALSE(ui.endTurnRequested);
    // Switched off while F12 is still down: the same kind of repeat now asks for the turn's end
    // again.
    classicSettings().act_once_on_held_keys = false;
    noteRepeatedKey(ImGuiKey_F12);
    frame();
    EXPECT_TRUE(ui.endTurnRequested);
    hold({ImGuiKey_F12}, false);
}

TEST_F(MapInput, AltDigitsPickWaypointsAndOnlyOneModifierCountsUnlessTheChordIsBound) {
    start();
    struct Case {
        std::vector<ImGuiKey> keys;
        Pick pick;
        // Slots count from zero and digit 0 is the tenth: 1 gives slot 0, 3 gives slot 2 and 0
        // gives slot 9.
        std::int32_t slot;
    };
    std::vector<Case> const cases{
        {{ImGuiMod_Alt, ImGuiKey_0}, Pick::Waypoint, 9},
        {{ImGuiMod_Alt, ImGuiKey_1}, Pick::Waypoint, 0},
        {{ImGuiMod_Ctrl, ImGuiMod_Alt, ImGuiKey_3}, Pick::Waypoint, 2},
        {{ImGuiMod_Ctrl, ImGuiMod_Shift, ImGuiKey_3}, Pick::None, 0},
    };
    for (Case const& test : cases) {
        window.endPick();
        // Reset for each case, or the last one, which expects 0, would find the 2 left by
        // Ctrl+Alt+3.
        window.pickSlot = 0;
        for (ImGuiKey const key : test.keys) ImGui::GetIO().AddKeyEvent(key, true);
        frame();
        for (ImGuiKey const key : test.keys) ImGui::GetIO().AddKeyEvent(key, false);
        frame();
        EXPECT_EQ(window.pick, test.pick) << test.slot;
        EXPECT_EQ(window.pickSlot, test.slot);
    }
    // The last case started no pick, so this text is still the one from Ctrl+Alt+3. The prompt
    // counts from one, so slot 2 reads as waypoint 3.
    EXPECT_EQ(window.pickPrompt, "Set Waypoint 3: pick a sector");

    window.endPick();
    // Binds Ctrl+Alt+3, the chord that picked a waypoint above. A bound chord comes before the
    // fixed digits, so Help opens and no pick starts.
    setKeyChord(settings().keys, KeyAction::Help, 0, KeyChord{ImGuiKey_3, true, false, true});
    press({ImGuiMod_Ctrl, ImGuiMod_Alt, ImGuiKey_3});
    EXPECT_EQ(window.pick, Pick::None);
    EXPECT_EQ(opened, std::vector<ScreenId>{ScreenId::Help});
}

TEST_F(MapInput, CancelEndsAPickOrClearsTheSelectionAndEndTurnFinishesOnlyAPatrol) {
    (void)selectShip();
    window.beginSectorPick(Pick::Waypoint, 4);
    // During this pick the key neither ends the turn nor ends the pick. The same holds for the
    // minefield pick below.
    press({ImGuiKey_F12});
    EXPECT_FALSE(ui.endTurnRequested);
    EXPECT_EQ(window.pick, Pick::Waypoint);
    window.beginSectorPick(Pick::TagMinefield, 0);
    press({ImGuiKey_F12});
    EXPECT_EQ(window.pick, Pick::TagMinefield);
    window.beginPick(Pick::Patrol, "Patrol");
    // In a patrol pick the key finishes the patrol and is used up by that, so no end of turn is
    // requested.
    press({ImGuiKey_Enter});
    EXPECT_FALSE(ui.endTurnRequested);
    EXPECT_EQ(window.pick, Pick::None);

    press({ImGuiMod_Ctrl, ImGuiKey_T});
    EXPECT_EQ(window.pick, Pick::TagMinefield);
    EXPECT_EQ(window.pickPrompt, "Add Tagged Minefield: pick a sector");
    // Escape reaches the selection only when no pick is running.
    window.endPick();
    ASSERT_TRUE(window.vehicle.has_value());
    press({ImGuiKey_Escape});
    EXPECT_FALSE(window.vehicle.has_value());
}

TEST_F(MapInput, TheMovementLinesKeyFlipsTheSettingAndSaysSo) {
    start();
    // Read first, so the test holds whichever way the setting starts out.
    bool const before = classicSettings().show_movement_lines;
    press({ImGuiMod_Ctrl, ImGuiKey_L});
    EXPECT_EQ(classicSettings().show_movement_lines, !before);
    EXPECT_EQ(window.orderMessage, before ? "Movement lines off" : "Movement lines on");
    EXPECT_DOUBLE_EQ(window.orderMessageUntil, ui.time + 5);
}

TEST_F(MapInput, ARightClickMovesTheSelectedShipOnlyWhenItCan) {
    game::VehicleId const id = selectShip(game::Sector{4, 4});
    // The ship's own sector, where there is nowhere to move. The next click has a real destination
    // but the setting is off, so neither sends a command.
    click(sectorPoint(game::Sector{4, 4}), ImGuiMouseButton_Right);
    settings().right_click_moves = false;
    click(sectorPoint(game::Sector{8, 8}), ImGuiMouseButton_Right);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(window.vehicle, id);

    settings().right_click_moves = true;
    // The same sector as the refused click, so the setting alone makes the difference.
    click(sectorPoint(game::Sector{8, 8}), ImGuiMouseButton_Right);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(window.vehicle, id);

    window.clearSelection();
    click(sectorPoint(game::Sector{2, 8}), ImGuiMouseButton_Right);
    // sent() keeps counting over the whole test: still one command means that this click, with no
    // ship selected, added none.
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(MapInput, AClickTakenByTheMapSkipsTheFramesKeys) {
    (void)selectShip(game::Sector{4, 4});
    ImVec2 const at = sectorPoint(game::Sector{8, 8});
    // The events are sent by hand because click() frees the latch before it returns, and the latch
    // is what is checked here.
    ImGui::GetIO().AddMousePosEvent(at.x, at.y);
    frame();
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Right, true);
    hold({ImGuiKey_F2}, true);
    frame();
    EXPECT_EQ(window.inputLatch, kLatchMapClick);
    EXPECT_TRUE(opened.empty());
}

TEST_F(MapInput, ALeftClickSelectsASectorOnlyOfAKnownSystem) {
    game::VehicleId const id = ship(game::Sector{5, 5});
    start();
    click(sectorPoint(game::Sector{5, 5}), ImGuiMouseButton_Left);
    EXPECT_EQ(window.vehicle, id);

    window.clearSelection();
    // Set directly to a system the viewer does not know. The click goes to the same point as
    // before, so only the system differs.
    window.shownSystem = kFar;
    click(sectorPoint(game::Sector{5, 5}), ImGuiMouseButton_Left);
    EXPECT_FALSE(window.sector.has_value());
}

TEST_F(MapInput, GalaxyClicksShowTheNearestSystemOrOpenTheGalaxyMap) {
    // The two systems lie far apart, at 10,10 and 40,30, so a click near one can never be nearest
    // to the other.
    state.galaxy.systems.edit()[0].x = 10;
    state.galaxy.systems.edit()[0].y = 10;
    state.galaxy.systems.edit()[1].x = 40;
    state.galaxy.systems.edit()[1].y = 30;
    start();
    // Arranges the panels, so the geometry and the cell size are read only afterwards.
    frame();
    PanelGeometry const& geometry = panelGeometry();
    float const cell = window.galaxyPanelCellSide();
    auto const centre = [&](float x, float y) {
        // The half cell aims at a cell's centre. Fractional coordinates such as 43.2 place the
        // pointer between centres.
        return ImVec2(geometry.galaxyRect.left + geometry.layout->galaxyGridOffset.x + (x + 0.5f) * cell,
                      geometry.galaxyRect.top + geometry.layout->galaxyGridOffset.y + (y + 0.5f) * cell);
    };
    // Dear ImGui floors the pointer: a little past three cells.
    click(centre(43.2f, 30), ImGuiMouseButton_Left);
    EXPECT_EQ(window.shownSystem, kHome);
    // One cell from the system at 40,30 is close enough, while the click before it, a little over
    // three cells away, changed nothing.
    click(centre(41, 30), ImGuiMouseButton_Left);
    EXPECT_EQ(window.shownSystem, kFar);
    click(centre(10, 10), ImGuiMouseButton_Right);
    EXPECT_EQ(opened, std::vector<ScreenId>{ScreenId::GalaxyMap});
    // The right click fell on the home system's own place, yet it only opens the map and leaves
    // the shown system alone.
    EXPECT_EQ(window.shownSystem, kFar);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
