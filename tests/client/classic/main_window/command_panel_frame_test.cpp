// The command panel drawn on a Dear ImGui context without a window over a
// small hand-built game, the pointer moved and clicked through Dear ImGui's
// own input: the tags it records on both layouts, the pages and arrows of
// the strip, the hint of a dimmed order, the latch, End Turn during picks
// and the buttons while a movement replay runs.
#include "client/classic/main_window_orders.h"

#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/main_window/command_panel.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/script/headless_imgui.h"
#include "client/settings/settings.h"
#include "learn/ui_tags.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using Pick = MainWindow::Pick;

// Classic points of the panel at scale 1 with the classic screen at the
// window's corner, so that they are the screen's points too.
constexpr ImVec2 kStripFirst{246 + 17, 36 + 17};  // the centre of slot 0

ImVec2 slotCentre(ClassicLayout const& layout, std::int32_t index) {
    OrderSlot const at = orderSlot(layout, index);
    return {kStripFirst.x + 34.0f * static_cast<float>(at.column), kStripFirst.y + 34.0f * static_cast<float>(at.row)};
}

ImVec2 commandCentre(std::int32_t n) {
    return {13 + 17 + 34.0f * static_cast<float>(n % 6), n < 6 ? 36 + 17.0f : 70 + 17.0f};
}

ImVec2 pagerCentre(ClassicLayout const& layout, bool forward) {
    return {(forward ? layout.pagerRight : layout.pagerLeft) + 7, 44 + 25};
}

class CommandPanelFrame : public MainWindowOrders {
protected:
    script::test::HeadlessImGui imgui;
    std::vector<std::string> sounds;
    std::vector<ScreenId> opened;
    bool small = false;

    CommandPanelFrame() {
        setKitSoundListener([this](std::string_view name) { sounds.emplace_back(name); });
        ui.opener = [this](ScreenId id, ScreenArgs) { opened.push_back(id); };
        use(false);
    }
    ~CommandPanelFrame() override {
        setKitSoundListener({});
        setSmallScreenLayout(false);
    }

    void use(bool smallLayout) {
        small = smallLayout;
        setSmallScreenLayout(small);
        ClassicLayout const& layout = classicLayout(small);
        ui.visibleRight = layout.width;
        ImGui::GetIO().DisplaySize = ImVec2(layout.width, layout.height);
    }

    [[nodiscard]] ClassicLayout const& layout() const { return classicLayout(small); }

    // One frame of the panel alone, its hints and tags fresh, the latch as
    // the test left it.
    void frame() {
        ui.tags.clear();
        window.orderHint.clear();
        window.keyHint.clear();
        ImGui::NewFrame();
        (void)arrangePanels(ui.visibleLeft, ui.visibleRight);
        window.drawCommandPanel(ui);
        ImGui::Render();
    }

    void pointAt(ImVec2 at) {
        ImGui::GetIO().AddMousePosEvent(at.x, at.y);
        frame();
        frame();
    }

    // The pointer there, the left button down and up: the release frame
    // counts the click.
    void clickAt(ImVec2 at) {
        pointAt(at);
        ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        frame();
        ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        frame();
    }

    // The tags of the last frame that the panel's window recorded, as
    // (text, marked as reached through another item).
    [[nodiscard]] std::vector<TagRecord> panelTags() const {
        ImGuiWindow const* const panel = ImGui::FindWindowByName("##commands");
        std::vector<TagRecord> found;
        for (TagRecord const& tag : ui.tags) {
            if (tag.window == panel) found.push_back(tag);
        }
        return found;
    }

    [[nodiscard]] std::vector<std::string> texts(bool marked) const {
        std::vector<std::string> found;
        for (TagRecord const& tag : panelTags()) {
            if (tag.mark == marked && tag.text.starts_with("order:")) found.push_back(tag.text);
        }
        return found;
    }

    // The marked labels tagged over the pager arrow.
    [[nodiscard]] std::vector<std::string> arrowLabels(bool forward) const {
        ImVec2 const centre = pagerCentre(layout(), forward);
        std::vector<std::string> found;
        for (TagRecord const& tag : panelTags()) {
            bool const over = tag.min.x < centre.x && centre.x < tag.max.x && tag.min.y < centre.y &&
                              centre.y < tag.max.y;
            if (tag.mark && over) found.push_back(tag.text);
        }
        return found;
    }

    // A warship of the viewer, selected.
    game::VehicleId selectShip() {
        game::VehicleId const id = ship(game::Sector{4, 4});
        start();
        window.selectVehicle(ui, id);
        return id;
    }
};

TEST_F(CommandPanelFrame, EveryTagOnBothLayoutsIsOneLessonsKnow) {
    (void)selectShip();
    for (bool const smallLayout : {false, true}) {
        SCOPED_TRACE(smallLayout ? "800x600" : "1024x768");
        use(smallLayout);
        frame();
        frame();
        std::vector<TagRecord> const tags = panelTags();
        // 12 command buttons, the two panels, 3 selection rows and all 40
        // strip labels, shown or on an arrow.
        EXPECT_EQ(tags.size(), 12U + 2U + 3U + 40U);
        for (TagRecord const& tag : tags) EXPECT_TRUE(learn::isKnownUiTag(tag.text)) << tag.text;
    }
}

TEST_F(CommandPanelFrame, OnTheLargeScreenTheStripIsOnePageAndThePagerDoesNothing) {
    start();
    frame();
    frame();
    EXPECT_EQ(texts(false).size(), kStripSlots);
    EXPECT_TRUE(texts(true).empty());
    clickAt(pagerCentre(layout(), true));
    clickAt(pagerCentre(layout(), false));
    EXPECT_EQ(window.orderPage, 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(CommandPanelFrame, OnTheSmallScreenTheArrowsPageAndCarryTheOtherPagesLabels) {
    start();
    use(true);
    window.orderPage = 7;  // kept inside the pages on the next draw
    frame();
    EXPECT_EQ(window.orderPage, 3);
    window.orderPage = 0;
    frame();
    frame();
    std::vector<std::string> shown = texts(false);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 10; ++i) expected.push_back(slotLabel(stripSlots()[i]));
    EXPECT_EQ(shown, expected);
    PagerLabels const labels = pagerLabels(layout(), 0);
    EXPECT_EQ(arrowLabels(true), labels.forward);
    EXPECT_EQ(arrowLabels(false), labels.back);
    std::vector<std::string> const forward = arrowLabels(true);
    EXPECT_NE(std::ranges::find(forward, "order:cloak"), forward.end());

    clickAt(pagerCentre(layout(), false));
    EXPECT_EQ(window.orderPage, 3);
    clickAt(pagerCentre(layout(), true));
    EXPECT_EQ(window.orderPage, 0);
    clickAt(pagerCentre(layout(), true));
    EXPECT_EQ(window.orderPage, 1);
    // The slot under the pointer is now the page's first.
    pointAt(slotCentre(layout(), 10));
    EXPECT_EQ(window.orderHint, orderName(OrderId::CargoTransfer));
}

TEST_F(CommandPanelFrame, ADimmedOrderShowsItsNameAndKeyButTakesNoClick) {
    KeyBindings const kept = settings().keys;
    settings().keys[KeyAction::Colonize].primary = KeyChord{ImGuiKey_C, true, true, false};
    (void)selectShip();  // a warship cannot colonise
    ImVec2 const colonize = slotCentre(layout(), 3);
    pointAt(colonize);
    EXPECT_EQ(window.orderHint, "Colonize");
    EXPECT_EQ(window.keyHint, "(Ctrl Shift C)");
    clickAt(colonize);
    settings().keys = kept;
    EXPECT_EQ(window.pick, Pick::None);
    EXPECT_EQ(window.inputLatch, kLatchFree);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(CommandPanelFrame, AnOrderClickTakesTheLatchAndOnlyWindowButtonsAndEndTurnWorkThen) {
    (void)selectShip();
    clickAt(slotCentre(layout(), 0));
    EXPECT_EQ(window.pick, Pick::MoveTo);
    EXPECT_EQ(window.inputLatch, kLatchOrder);
    EXPECT_EQ(sounds, std::vector<std::string>{"ordbtn"});

    // The latch stays while the order's action is pending: a second order
    // click goes nowhere.
    window.endPick();
    clickAt(slotCentre(layout(), 0));
    EXPECT_EQ(window.pick, Pick::None);
    EXPECT_EQ(sounds.size(), 1U);

    clickAt(commandCentre(1));
    EXPECT_EQ(opened, std::vector<ScreenId>{ScreenId::Designs});
    clickAt(commandCentre(11));
    EXPECT_TRUE(ui.endTurnRequested);
    EXPECT_EQ(sounds, (std::vector<std::string>{"ordbtn", "cmdbtn", "cmdbtn"}));
}

TEST_F(CommandPanelFrame, EndTurnLeavesAMoveToPickButEndsAPatrolFirst) {
    (void)selectShip();
    window.beginPick(Pick::MoveTo, "Move To");
    clickAt(commandCentre(11));
    EXPECT_TRUE(std::exchange(ui.endTurnRequested, false));
    EXPECT_EQ(window.pick, Pick::MoveTo);

    window.beginPick(Pick::Patrol, "Patrol");
    window.patrolPoints = 2;
    clickAt(commandCentre(11));
    EXPECT_TRUE(ui.endTurnRequested);
    EXPECT_EQ(window.pick, Pick::None);
    EXPECT_EQ(window.patrolPoints, 0);
}

TEST_F(CommandPanelFrame, AMapClickThisFrameHoldsEveryButtonButTheOrders) {
    (void)selectShip();
    window.inputLatch = kLatchMapClick;
    clickAt(commandCentre(11));
    clickAt(commandCentre(0));
    EXPECT_FALSE(ui.endTurnRequested);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(CommandPanelFrame, WhileAReplayRunsTheCommandAndSelectionButtonsWaitButThePagerPages) {
    game::VehicleId const first = selectShip();
    // A stepped replay waits for its next step: it runs until stopped.
    window.replayPlayer.setLog(std::make_shared<MovementLog const>());
    window.replayPlayer.rewind();
    ASSERT_TRUE(window.replayRunning());
    pointAt(commandCentre(1));
    EXPECT_EQ(window.orderHint, "");
    EXPECT_EQ(window.keyHint, "");
    clickAt(commandCentre(1));
    clickAt(commandCentre(11));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(ui.endTurnRequested);
    ClassicPoint const cycle = panelGeometry().selectionButtons;
    clickAt(ImVec2(cycle.x + 40, cycle.y + 12));
    EXPECT_EQ(window.vehicle, first);

    use(true);
    clickAt(pagerCentre(layout(), true));
    EXPECT_EQ(window.orderPage, 1);

    window.replayPlayer.stop();
    pointAt(commandCentre(0));
    EXPECT_EQ(window.orderHint, "Game Menu");
}

TEST_F(CommandPanelFrame, TheSelectionButtonsStepThroughTheViewersShips) {
    game::VehicleId const first = ship(game::Sector{2, 2});
    game::VehicleId const second = ship(game::Sector{6, 6});
    start();
    frame();
    ClassicPoint const at = panelGeometry().selectionButtons;
    ImVec2 const next(at.x + 40, at.y + 12);
    ImVec2 const back(at.x + 8, at.y + 12);
    clickAt(next);
    std::optional<game::VehicleId> const stepped = window.vehicle;
    ASSERT_TRUE(stepped == first || stepped == second);
    clickAt(next);
    EXPECT_EQ(window.vehicle, *stepped == first ? second : first);
    clickAt(back);
    EXPECT_EQ(window.vehicle, stepped);
    EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace vastrel::client::classic::testing
