// The Ships window drawn as the classic mode draws it, one frame at a time
// on a Dear ImGui context without a window, over a small simultaneous game
// of the sample data set: stored choices out of range submitted back
// clamped, the sort keys a header click stores, tabs and toggles, totals,
// row clicks and right-clicks (and none in the "view" mode), the empty
// list, and the rows kept until the game or an input changes.
#include "client/classic/windows/ships/ships_window_game.h"

#include "client/classic/gauges_mod.h"

#include "client/classic/windows/parts/ship_popups.h"
#include "client/classic/windows/ships/ship_windows.h"
#include "client/classic/windows/ships/ships_screen.h"
#include "game/commands/records/command.h"
#include "game/commands/records/vehicle_commands.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Binds the base fixture's frame and click to one owned screen. A test calls open() first, as the
// other helpers dereference `window`, and then frame(), as click() can only find items that an
// earlier frame recorded.
class ShipsWindow : public shipstest::ShipsWindowGame {
protected:
    void open(std::string text = {}) {
        ScreenArgs args;
        args.text = std::move(text);
        // A second open() replaces the screen, so the view mode, the report and the build counter
        // start afresh while the game and its stored options carry over.
        window = std::make_unique<ShipsScreen>(args);
    }
    bool frame() { return ShipsWindowGame::frame(*window); }
    bool click(std::string_view item, int button = ImGuiMouseButton_Left) {
        return ShipsWindowGame::click(*window, item, button);
    }
    // The report's popup was drawn in the last frame.
    [[nodiscard]] bool reportOpen() {
        // The popup's name depends on the owner in the current report, so it is worked out anew at
        // each call.
        ImGuiWindow const* const popup =
            ImGui::FindWindowByName(shipPopupName("Report", "report", window->report().owner).c_str());
        // Dear ImGui keeps a window object after its popup has closed, so finding the name is not
        // enough and the activity flag has to be read too.
        return popup != nullptr && popup->WasActive;
    }

    std::unique_ptr<ShipsScreen> window;
};

TEST_F(ShipsWindow, TheRegistryMakerOpensItAndOnlyTheTextViewMakesItViewOnly) {
    struct Case {
        char const* text;
        bool viewOnly;
    };
    // The match is exact: a capital letter or a trailing space leaves the window in its normal
    // mode.
    for (Case const each : {Case{"", false}, Case{"view", true}, Case{"View", false}, Case{"view ", false}}) {
        SCOPED_TRACE(each.text);
        ScreenArgs args;
        args.text = each.text;
        std::unique_ptr<Screen> const made = makeShipsScreen(ScreenId::Ships, args);
        auto const* const ships = dynamic_cast<ShipsScreen const*>(made.get());
        ASSERT_NE(ships, nullptr);
        EXPECT_EQ(ships->viewOnly(), each.viewOnly);
    }
}

TEST_F(ShipsWindow, StoredChoicesOutOfRangeAreShownClampedAndSubmittedBack) {
    // Both values are written straight into the empire's settings, past any check on a command.
    // With no mod columns the highest tab is 4, so 9 becomes 4; of 0xFF only the three lowest bits
    // stay, which makes 7.
    options().ships_tab = 9;
    options().ships_shown = 0xFF;
    open();
    // A single frame has to do both jobs: show the clamped tab and store the clamped values.
    EXPECT_TRUE(frame());
    EXPECT_EQ(window->shownTab(), 4);
    EXPECT_EQ(options().ships_tab, 4);
    EXPECT_EQ(options().ships_shown, 7);
    EXPECT_TRUE(shown("Maintenance"));
    EXPECT_TRUE(shown("Radioactives")) << "the Maintenance tab's header";
}

TEST_F(ShipsWindow, TabButtonsAndShowTogglesAreStoredInTheOptions) {
    open();
    frame();
    EXPECT_TRUE(click("Cargo"));
    EXPECT_EQ(options().ships_tab, 2);
    // The click is handled while a frame is being drawn, so one more frame is drawn before the new
    // tab's table is looked for.
    frame();
    EXPECT_EQ(window->shownTab(), 2);
    EXPECT_TRUE(shown("Cargo List"));
    // Each toggle flips its own bit and leaves the others: from all three, Units off leaves ships
    // and fleets, then Ships off leaves fleets alone.
    EXPECT_TRUE(click("Show Units"));
    EXPECT_EQ(options().ships_shown, kShowShips | kShowFleets);
    EXPECT_TRUE(click("Show Ships"));
    EXPECT_EQ(options().ships_shown, kShowFleets);
    frame();
    EXPECT_TRUE(shown("Nothing to show.")) << "no fleets, and ships and units hidden";
    EXPECT_TRUE(click("Show Ships"));
    EXPECT_EQ(options().ships_shown, kShowShips | kShowFleets);
}

TEST_F(ShipsWindow, HeaderClicksPushTheSortKeysNewestFirst) {
    open();
    frame();
    struct Step {
        char const* header;
        game::SortSetting keys;
    };
    // The steps build on each other and must stay in this order: each click puts its column in
    // front, moves the four others back and drops the fifth. From {5, 4, 3, 3, 2}, Dmg (6) gives
    // {6, 5, 4, 3, 3}. A 0 is an empty place.
    Step const steps[] = {
        {"Size", {3, 2, 0, 0, 0}},  // an unsorted list keeps Name behind the click
        {"Size", {3, 3, 2, 0, 0}},  // the same header again goes in front again
        {"Type", {4, 3, 3, 2, 0}},
        {"Move", {5, 4, 3, 3, 2}},
        {"Dmg", {6, 5, 4, 3, 3}},  // the oldest key has dropped out
        {"Pic", {1, 6, 5, 4, 3}},
    };
    // No frame is needed between the steps, because click() draws three itself and so records the
    // headers again.
    for (Step const& step : steps) {
        SCOPED_TRACE(step.header);
        EXPECT_TRUE(click(step.header));
        EXPECT_EQ(options().ships_sort, step.keys);
    }
}

TEST_F(ShipsWindow, PicSortsAsSize) {
    std::int32_t const big = addDesign("Bulwark", "Dreadnought", {"Command Deck"});
    std::int32_t const small = addDesign("Dinghy", "Skiff", {"Command Deck"});
    // Names and build order both run against the expected result: Aardvark is built first and
    // comes first by name, so only sorting by size can put Zebra's small hull in front.
    game::VehicleId const first = build(big, 1, "Aardvark");
    game::VehicleId const second = build(small, 1, "Zebra");
    options().ships_sort = {1, 0, 0, 0, 0};
    open();
    frame();
    std::vector<std::int32_t> order;
    // The empire's starting ships are in the list as well, so only the two built here are
    // compared.
    for (ShipsTableRow const& row : window->rows())
        if (row.vehicle == first.value || row.vehicle == second.value) order.push_back(row.vehicle);
    EXPECT_EQ(order, (std::vector<std::int32_t>{second.value, first.value}));
}

TEST_F(ShipsWindow, TotalsCountHiddenVehiclesAndFleets) {
    std::int32_t const wasp = addDesign("Wasp", "Light Fighter", {"Dart Cannon"});
    game::VehicleId const ship = build(addDesign("Gull", "Frigate", {"Ion Drive I"}));
    (void)build(wasp, 0);
    (void)build(wasp, 12);
    (void)addFleet("Guard", {ship});
    // With every kind hidden the list is empty, which shows that the totals are counted from the
    // game and not from the rows.
    options().ships_shown = 0;
    open();
    frame();
    EXPECT_TRUE(window->rows().empty());
    EXPECT_EQ(window->totals().ships, 3) << "the two starting ships and the Gull";
    // The stack of twelve leaves one for the stack built with a count of 0, so such a stack counts
    // as a single unit.
    EXPECT_EQ(window->totals().units, 13);
    EXPECT_EQ(window->totals().fleets, 1);
    EXPECT_TRUE(tagged("Total Units in Space"));
    EXPECT_TRUE(shown("Nothing to show."));
}

TEST_F(ShipsWindow, ARowClickSelectsTheVehicleAndCloses) {
    game::VehicleId const ship = build(addDesign("Gull", "Frigate", {"Ion Drive I"}), 1, "Seagull");
    open();
    frame();
    // click() gives false when any of its three frames asked to close the window.
    EXPECT_FALSE(click("Seagull"));
    EXPECT_EQ(ui.selectVehicleRequest, ship);
}

TEST_F(ShipsWindow, AFleetRowSelectsAMemberAndAnEmptyFleetNothing) {
    game::VehicleId const ship = build(addDesign("Gull", "Frigate", {"Ion Drive I"}));
    (void)addFleet("Guard", {ship});
    (void)addFleet("Nobody", {});
    open();
    frame();
    // The empty fleet has to be clicked first, since the click on Guard closes the window.
    EXPECT_TRUE(click("Nobody")) << "nothing to select: the window stays";
    EXPECT_FALSE(ui.selectVehicleRequest.has_value());
    EXPECT_FALSE(click("Guard"));
    // Guard has a single member, so the ship requested is certain.
    EXPECT_EQ(ui.selectVehicleRequest, ship);
}

TEST_F(ShipsWindow, ARightClickOpensTheShipReportAlsoInTheViewMode) {
    for (char const* mode : {"", "view"}) {
        SCOPED_TRACE(mode);
        // Both rounds share one game, so the first ship is still listed in the second; the mode in
        // the name tells the two rows apart.
        game::VehicleId const ship = build(addDesign("Gull", "Frigate", {"Ion Drive I"}), 1, std::string("Gull ") + mode);
        open(mode);
        frame();
        EXPECT_TRUE(click(std::string("Gull ") + mode, ImGuiMouseButton_Right));
        EXPECT_EQ(window->report().vehicle, ship);
        EXPECT_TRUE(reportOpen());
        // A right-click must leave the selection request empty, or the main window would jump to
        // the ship whose report was asked for.
        EXPECT_FALSE(ui.selectVehicleRequest.has_value());
    }
}

TEST_F(ShipsWindow, ARightClickOnAFleetOpensTheFleetReport) {
    game::FleetId const fleet = addFleet("Guard", {build(addDesign("Gull", "Frigate", {"Ion Drive I"}))});
    open();
    frame();
    // Checked before the click too, so that the popup found afterwards is known to come from it.
    EXPECT_FALSE(reportOpen());
    EXPECT_TRUE(click("Guard", ImGuiMouseButton_Right));
    EXPECT_EQ(window->report().fleet, fleet);
    EXPECT_TRUE(reportOpen());
    EXPECT_FALSE(ui.selectVehicleRequest.has_value());
}

TEST_F(ShipsWindow, TheViewModeIgnoresRowClicksButTheMapFollowsThePointer) {
    game::VehicleId const ship = build(addDesign("Gull", "Frigate", {"Ion Drive I"}), 1, "Seagull");
    open("view");
    frame();
    EXPECT_TRUE(click("Seagull"));
    EXPECT_FALSE(ui.selectVehicleRequest.has_value());
    // The pointer still rests on the row where click() left it, so this frame sees it hovered.
    frame();
    EXPECT_EQ(window->mapHighlight(), vehicle(ship).location.system);
}

TEST_F(ShipsWindow, WithoutModColumnsThereIsNoModsTab) {
    open();
    frame();
    EXPECT_FALSE(shown("Mods"));
    // This shows that items were recorded at all; without it the check for a missing Mods tab
    // would also pass on an empty frame.
    EXPECT_TRUE(shown("Show Ships"));
}

TEST_F(ShipsWindow, TheModsTabListsTheRowsAndFallsBackWhenTheColumnsGo) {
    (void)testing::sessionSettings();
    // Held so that the same rules can be put back later, which takes the mod columns away under an
    // open window.
    std::shared_ptr<game::Rules const> const plain = session->rules;
    session->rules = testing::rulesWithGauges();
    game::VehicleId const ship = build(addDesign("Gull", "Frigate", {"Ion Drive I"}), 1, "Seagull");
    open();
    frame();
    ASSERT_TRUE(shown("Mods"));
    EXPECT_TRUE(click("Mods"));
    EXPECT_TRUE(window->modsTabShown());
    frame();
    frame();
    EXPECT_FALSE(shown("Cargo List")) << "the mods' table in place of the tab's";
    // The cell's full text is copied out, because the recorded items change with each frame and
    // the name is needed again for the last click.
    std::string cell;
    for (script::UiItem const& each : script::recordedItems())
        if (each.text.starts_with("mod-cell:Seagull:")) cell = each.text;
    ASSERT_FALSE(cell.empty()) << "no mod cell of Seagull";

    // The Mods tab is the one shown at this point, so the next frame has to leave it by itself,
    // without any click.
    session->rules = plain;
    frame();
    EXPECT_FALSE(window->modsTabShown());
    EXPECT_TRUE(shown("Supplies")) << "back to the General tab's table";

    session->rules = testing::rulesWithGauges();
    // This frame records the Mods button again; click() could not find it otherwise.
    frame();
    EXPECT_TRUE(click("Mods"));
    frame();
    frame();
    // A mod cell acts as part of its row: clicking it selects the ship and closes the window.
    EXPECT_FALSE(click(cell));
    EXPECT_EQ(ui.selectVehicleRequest, ship);
}

TEST_F(ShipsWindow, RowsAreRebuiltOnlyWhenTheGameOrAnInputChanges) {
    game::VehicleId const ship = build(addDesign("Gull", "Frigate", {"Ion Drive I"}), 1, "Seagull");
    open();
    frame();
    // Later counts are taken relative to this one, so the test does not depend on how many builds
    // opening takes.
    std::uint64_t const built = window->builds();
    frame();
    frame();
    EXPECT_EQ(window->builds(), built) << "frames without a change";

    game::cmd::Rename rename;
    rename.vehicle = ship;
    rename.name = "Albatross";
    // The rename goes through the session as a player's command, unlike the direct writes of the
    // other tests, so the rebuild follows from a change the session itself made.
    ASSERT_TRUE(session->submit(game::cmd::Command{rename}).ok);
    frame();
    EXPECT_EQ(window->builds(), built + 1);
    EXPECT_TRUE(shown("Albatross"));
    frame();
    EXPECT_EQ(window->builds(), built + 1);

    // Written directly, with no command: the rebuild must come from the window noticing other sort
    // keys.
    options().ships_sort = {4, 0, 0, 0, 0};
    frame();
    EXPECT_EQ(window->builds(), built + 2) << "new sort keys";
    EXPECT_TRUE(click("Orders"));
    frame();
    // The three frames inside click() and the one after it add a single build between them.
    EXPECT_EQ(window->builds(), built + 3) << "another tab";
}

}  // namespace
}  // namespace vastrel::client::classic
