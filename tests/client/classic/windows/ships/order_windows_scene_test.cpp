// The View Orders, Select Waypoint and Change Name windows in a real window,
// over a small game of the sample data set with the test installation's
// pictures and classic fonts, made by the window registry and driven by
// input scripts as a player drives them: the default ship's first order
// deleted, a Move To Waypoint order added after the other and the ship
// renamed, each window held against its stored picture, and the game saved
// and read back with all three.
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/window_script_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/window_stack.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/parts/ship_texts.h"
#include "client/classic/windows/ships/select_waypoint_screen.h"
#include "core/format.h"
#include "game/codec/saved_game.h"
#include "order_windows_game.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 576;

using OrderWindowsScene = gfx::test::SizedDeviceTest<kWidth, kHeight>;

// The three scripts run one after another on the same session, and each builds on what the last
// one left. The saved game at the end is checked for all three changes together.
TEST_F(OrderWindowsScene, ScriptsDeleteAnOrderAddAWaypointOrderAndRenameTheShip) {
    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    test::KitScene scene(*device);
    scene.placement = screenPlacement(kWidth, kHeight, classicLayout(false), Widescreen::Classic, false);
    test::ScriptSceneBackend const backend;
    WindowStack stack;
    scene.ui.session = session.get();
    scene.ui.opener = [&](ScreenId id, ScreenArgs args) { stack.open(id, std::move(args), makeScreen); };

    // The scripts open the windows by their id alone, without naming a ship, so the orders must go
    // to the ship that is picked by default.
    game::VehicleId const ship = defaultVehicle(scene.ui);
    ASSERT_FALSE(ship.isNone());
    game::Vehicle& shown = *session->state.findVehicle(ship);
    // One and three sectors across give two different targets, so the rows can be told apart: from
    // column 2 they are columns 3 and 5, from column 7 columns 6 and 4.
    game::Order const first = shipstest::moveOrderFrom(shown.location, 1);
    game::Order const second = shipstest::moveOrderFrom(shown.location, 3);
    // Replaces whatever orders the ship had, which makes the first of these row 1 in the window.
    shown.orders = {first, second};
    // Both waypoints lie at the same place and differ in name and slot. The slots leave gaps, so
    // taking a row's position in the list for its slot would show in the final check.
    shipstest::setWaypoint(*session, 1, "Rally");
    shipstest::setWaypoint(*session, 4, "Picket");
    // The click needs the exact text of the row, so it is built with orderLine and a number
    // counted from 1, before the script deletes that order.
    std::string const firstRow = core::format("1. {}", orderLine(scene.ui, first, shown.design));
    // The value can be read without a check because slot 4 was filled just above.
    std::string const waypointRowText = *waypointRow(session->state, session->empire, 4);

    // The row has to be selected before "Delete Order" has something to delete. What the call
    // returns are the names of the screenshots taken, in order.
    EXPECT_EQ(test::runWindowScript(*device, scene, stack,
                                    "wait 3\n"
                                    "click item \"Open\"\n"
                                    "wait 3\n"
                                    "expect window view-orders\n"
                                    "click item \"" + firstRow + "\"\n"
                                    "wait 2\n"
                                    "click item \"Delete Order\"\n"
                                    "wait 3\n"
                                    "screenshot deleted\n"
                                    "click item Close\n"
                                    "wait 3\n",
                                    "view_orders.vsc", "view_orders", 300, "Open", ScreenId::ViewOrders),
              (std::vector<std::string>{"deleted"}));
    // The window must be gone before the next script, which starts by clicking "Open" again.
    EXPECT_TRUE(stack.ids().empty());

    // No button follows the click on the row: choosing the waypoint gives the order by itself, and
    // it goes behind the Move To order that is left.
    EXPECT_EQ(test::runWindowScript(*device, scene, stack,
                                    "wait 3\n"
                                    "click item \"Open\"\n"
                                    "wait 3\n"
                                    "expect window select-waypoint\n"
                                    "screenshot waypoints\n"
                                    "click item \"" + waypointRowText + "\"\n"
                                    "wait 3\n",
                                    "select_waypoint.vsc", "select_waypoint", 300, "Open", ScreenId::SelectWaypoint),
              (std::vector<std::string>{"waypoints"}));
    EXPECT_TRUE(stack.ids().empty()) << "the window closes once the order is given";

    // Ctrl+A selects the old name, so the typed text replaces it and isn't added to it.
    EXPECT_EQ(test::runWindowScript(*device, scene, stack,
                                    "wait 3\n"
                                    "click item \"Open\"\n"
                                    "wait 3\n"
                                    "expect window rename\n"
                                    "key Ctrl+A\n"
                                    "text \"Far Wanderer\"\n"
                                    "wait 3\n"
                                    "screenshot typed\n"
                                    "click item OK\n"
                                    "wait 3\n",
                                    "rename.vsc", "rename", 300, "Open", ScreenId::Rename),
              (std::vector<std::string>{"typed"}));
    EXPECT_TRUE(stack.ids().empty());

    vastrel::test::TempFolder folder;
    std::filesystem::path const saved = folder.path() / "orders.sav";
    ASSERT_TRUE(session->saveGame(saved, "Orders Test").ok());
    // The ship is looked up by its id in the state read from the file, so the checks cover what
    // was saved and not the ship still in the session.
    auto const read = game::loadSavedGame(saved);
    ASSERT_TRUE(read.ok()) << read.error();
    game::Vehicle const* const after = read.value().state.findVehicle(ship);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->name, "Far Wanderer");
    // Of the first and second order the first was deleted and the order to slot 4 added at the
    // end. The lists are compared whole, so a wrong sequence fails too.
    EXPECT_EQ(after->orders, (game::OrderList{second, moveToWaypointOrder(4)}));

    // The windows are closed while the session still exists. The scene outlives the stack, so its
    // opener, which refers to the stack, is emptied as well.
    stack.clear();
    scene.ui.opener = {};
    scene.ui.session = nullptr;
}

}  // namespace
}  // namespace vastrel::client::classic
