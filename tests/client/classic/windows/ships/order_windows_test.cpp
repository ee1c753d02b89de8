// The View Orders, Select Waypoint and Change Name windows on a Dear ImGui
// context without a window, over a small game of the sample data set: whose
// orders and names they show, what their buttons and rows give through the
// session's commands, and how they answer the engine's refusals.

#include "client/classic/windows/ships/rename_screen.h"
#include "client/classic/windows/ships/select_waypoint_screen.h"
#include "client/classic/windows/ships/view_orders_screen.h"

#include "client/app/no_boxes.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/classic/windows/ships/ship_windows.h"
#include "game/actions/order_kind.h"
#include "game/commands/records/orders_commands.h"
#include "game/model/design.h"
#include "launch_game.h"
#include "order_windows_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Tests open one window over a fresh session, drive it with clicks, keys and frames, then compare
// the interface items recorded while drawing with the game state and the commands in the session's
// turnCommands. The fixture's body lambda joins the two sides: the frame helpers call it to draw
// the window, and once draw returns false it stops drawing. Since texts are read from recordings,
// a test runs another frame after a change before it looks for the new text. ViewOrders and
// SelectWaypoint are aliases of the fixture, while ChangeName derives from it to add typing.
// Refusals are provoked by setting session->turnOver or by removing the vehicles.
bool tagged(std::string_view text) {
    std::vector<script::UiItem> const& tags = script::recordedTags();
    return std::any_of(tags.begin(), tags.end(), [text](script::UiItem const& tag) { return tag.text == text; });
}

// Holds the session, the empire's ship ids and the window under test. ui keeps a plain pointer to
// the session, so the session has to stay in place while a window is drawn.
class OrderWindows : public testing::ShipUiFrames {
protected:
    OrderWindows() {
        // The session is made for empire 0, and that is the empire whose ships the tests edit and
        // noVehicles removes.
        session = testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true),
                                       game::EmpireId{0});
        ui.session = session.get();
        ships = shipstest::shipsOf(*session);
        // A constructor cannot use the ASSERT macros, which return from the function, so a missing
        // ship is reported by throwing. The tests can then index ships[0] and ships[1] without
        // checking.
        if (ships.size() < 2) throw std::runtime_error("the human has no two ships");
    }

    game::GameState& state() { return session->state; }
    // Dereferences the lookup, so the id has to name a vehicle still in the state; after
    // noVehicles the ids in ships no longer do.
    game::Vehicle& vehicle(game::VehicleId id) { return *state().findVehicle(id); }
    // The member whose list a fleet follows once it has one.
    game::Vehicle& leaderOf(game::FleetId fleet) {
        // Both lookups are dereferenced, so the fleet must exist and have a leader that can be
        // found.
        return vehicle(state().fleetLeader(*state().fleet(fleet))->id);
    }
    // Order fixtures start from the sector of ships[0], whichever vehicle they are then given to.
    game::Location place() { return vehicle(ships[0]).location; }
    // Different step counts stand for different orders, which lets a test compare whole lists and
    // notice a swap: {order(1), order(2)} against {order(2), order(1)}.
    game::Order order(std::uint8_t steps) { return shipstest::moveOrderFrom(place(), steps); }

    // Replaces the window of an earlier call, so references obtained from that one must not be
    // used afterwards. An id that is neither ViewOrders nor SelectWaypoint gets the rename window.
    void open(ScreenId id, ScreenArgs args) {
        window = id == ScreenId::ViewOrders       ? makeViewOrdersScreen(id, std::move(args))
                 : id == ScreenId::SelectWaypoint ? makeSelectWaypointScreen(id, std::move(args))
                                                  : makeRenameScreen(id, std::move(args));
        // Has to be set before the frames run: if the previous window was closed, body would
        // otherwise skip drawing the new one and nothing of it would be recorded.
        stillOpen = true;
        frames(2, body);
    }
    // Sets the vehicle id alone and leaves the other arguments at their defaults, so callers can
    // add a text or another id to the result.
    ScreenArgs onVehicle(game::VehicleId id) {
        ScreenArgs args;
        args.vehicle = id.value;
        return args;
    }
    // Finds list rows purely by the shape of their text, in the order they were recorded. Any
    // other item that begins with a number in the same way would be counted too.
    [[nodiscard]] std::vector<std::string> rows() const {
        std::vector<std::string> found;
        for (script::UiItem const& each : script::recordedItems()) {
            // The size test guards the read of text[2]. A one-digit number is followed by a dot or
            // space at index 1, as in "3 - Lost", and a two-digit one at index 2, as in "10 -
            // Rally", so rows numbered 1 to 99 are recognised.
            if (each.text.size() > 2 && each.text[0] >= '1' && each.text[0] <= '9' &&
                (each.text[1] == '.' || each.text[2] == '.' || each.text[1] == ' ' || each.text[2] == ' '))
                found.push_back(each.text);
        }
        return found;
    }
    // Some texts are recorded as items and others only as tags, so both are searched and a test
    // need not know which one the window uses.
    [[nodiscard]] bool shows(std::string_view text) { return item(text) != nullptr || tagged(text); }
    // Every vehicle of the empire gone.
    void noVehicles() {
        // Other empires' vehicles stay, which keeps the state populated while the player owns
        // nothing to pick.
        std::erase_if(state().vehicles, [this](game::Vehicle const& each) { return each.owner == session->empire; });
    }

    std::vector<game::VehicleId> ships;
    std::unique_ptr<Screen> window;
    bool stillOpen = true;
    // Captures this and looks at window on each call, so the same lambda serves whichever window
    // open made last. It needs a non-null window while stillOpen is true.
    Body body = [this] {
        if (stillOpen) stillOpen = window->draw(ui);
    };
};

using ViewOrders = OrderWindows;

// Covers two ways of finding whose orders to show: empty arguments fall back to the default
// vehicle, and a vehicle in a fleet leads to the fleet's name and list.
TEST_F(ViewOrders, NoIdsShowTheDefaultShipsOrdersAndAFleetMemberItsFleets) {
    // Asked before the window opens, because the orders must be on the very vehicle the window
    // will choose by itself.
    game::VehicleId const first = defaultVehicle(ui);
    vehicle(first).orders = {order(1), order(2)};
    open(ScreenId::ViewOrders, {});
    EXPECT_TRUE(tagged(vehicle(first).name));
    EXPECT_EQ(rows().size(), 2U);
    EXPECT_FALSE(shows("Fleet orders: every member follows them."));

    game::FleetId const fleet = shipstest::fleetOfBoth(*session, "Both");
    // The orders go on the leader although the window is opened on ships[1]; the row appears
    // because a member shows the fleet's list, not one of its own.
    leaderOf(fleet).orders = {order(4)};
    open(ScreenId::ViewOrders, onVehicle(ships[1]));
    EXPECT_TRUE(tagged("Both"));
    EXPECT_TRUE(shows("Fleet orders: every member follows them."));
    ASSERT_EQ(rows().size(), 1U);

    click(rows()[0], body);
    // Delete Order acts on the selected row, which is why the row is clicked first.
    click("Delete Order", body);
    ASSERT_FALSE(session->turnCommands.empty());
    // An edit is sent as the complete remaining list rather than as a single removal. With one
    // order deleted from a list of one, the command therefore carries an empty list, addressed to
    // the fleet.
    auto const* const given = std::get_if<game::cmd::SetOrders>(&session->turnCommands.back());
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->fleet, fleet);
    EXPECT_TRUE(given->orders.empty());
}

// The selection is an index into the list, so it has to be adjusted whenever the list shrinks or
// an order moves.
TEST_F(ViewOrders, DeletingTheSelectedLastOrderSelectsTheNewLast) {
    vehicle(ships[0]).orders = {order(1), order(2), order(3)};
    open(ScreenId::ViewOrders, onVehicle(ships[0]));
    ASSERT_EQ(rows().size(), 3U);
    click(rows()[2], body);
    // The cast holds because open built this window for ScreenId::ViewOrders; the reference stays
    // good until open is called again.
    ViewOrdersScreen const& shown = static_cast<ViewOrdersScreen const&>(*window);
    EXPECT_EQ(shown.selected(), 2);
    click("Delete Order", body);
    frames(1, body);
    EXPECT_EQ(vehicle(ships[0]).orders, (game::OrderList{order(1), order(2)}));
    // Index 2 was selected out of three orders. With two left, the last valid index is 1, and the
    // selection lands there, so Delete Order stays usable.
    EXPECT_EQ(shown.selected(), 1);
    EXPECT_FALSE(disabled("Delete Order"));

    click("Move Up", body);
    EXPECT_EQ(vehicle(ships[0]).orders, (game::OrderList{order(2), order(1)}));
    // The selection follows the moved order: order(2) goes from index 1 to 0, and the index goes
    // with it. Move Up is then disabled, as nothing stands above the first row.
    EXPECT_EQ(shown.selected(), 0);
    frames(1, body);
    EXPECT_TRUE(disabled("Move Up"));
    click("Move Down", body);
    EXPECT_EQ(vehicle(ships[0]).orders, (game::OrderList{order(1), order(2)}));
    EXPECT_EQ(shown.selected(), 1);
}

// One click has to do two things, empty the list and reset the repeat flag; without the second the
// window would show the repeating placeholder instead of "No orders.".
TEST_F(ViewOrders, ClearingARepeatingListSwitchesRepeatOff) {
    vehicle(ships[0]).orders = {order(1), order(2)};
    vehicle(ships[0]).repeat_orders = 1;
    open(ScreenId::ViewOrders, onVehicle(ships[0]));
    EXPECT_TRUE(shows("(Repeat Orders)"));
    EXPECT_TRUE(shows("On"));
    click("Clear Orders", body);
    frames(1, body);
    EXPECT_TRUE(vehicle(ships[0]).orders.empty());
    EXPECT_EQ(vehicle(ships[0]).repeat_orders, 0);
    EXPECT_TRUE(shows("No orders."));
    EXPECT_TRUE(shows("Off"));
    EXPECT_TRUE(disabled("Clear Orders"));
}

// An empty list has two placeholders, chosen by the repeat flag: "(Repeat Orders)" when it is on
// and "No orders." when it is off.
TEST_F(ViewOrders, AnEmptyRepeatingListShowsRepeatAndOnlyRepeatWorks) {
    vehicle(ships[0]).orders.clear();
    vehicle(ships[0]).repeat_orders = 1;
    open(ScreenId::ViewOrders, onVehicle(ships[0]));
    EXPECT_TRUE(shows("(Repeat Orders)"));
    EXPECT_FALSE(shows("No orders."));
    for (char const* const name : {"Move Up", "Move Down", "Delete Order", "Clear Orders"})
        EXPECT_TRUE(disabled(name)) << name;
    // The repeat switch belongs to the vehicle and not to a row, so it still works with nothing in
    // the list and is the way back to 0.
    EXPECT_FALSE(disabled("Repeat Orders"));
    click("Repeat Orders", body);
    EXPECT_EQ(vehicle(ships[0]).repeat_orders, 0);
    frames(1, body);
    EXPECT_FALSE(shows("(Repeat Orders)"));
    EXPECT_TRUE(shows("No orders."));
    // The list area is tagged even without a row in it.
    EXPECT_TRUE(tagged("view-orders:list"));
}

// A refusal must leave the state, the rows and the open window as they were and add only the
// status line.
TEST_F(ViewOrders, ARefusedEditKeepsTheOrdersAndShowsTheRefusal) {
    vehicle(ships[0]).orders = {order(1), order(2)};
    open(ScreenId::ViewOrders, onVehicle(ships[0]));
    // Set after the window has opened normally, so it is the edit that meets the refusal and not
    // the opening.
    session->turnOver = true;
    click(rows()[0], body);
    click("Delete Order", body);
    frames(1, body);
    EXPECT_EQ(vehicle(ships[0]).orders, (game::OrderList{order(1), order(2)}));
    ViewOrdersScreen const& shown = static_cast<ViewOrdersScreen const&>(*window);
    EXPECT_TRUE(shown.status().isError);
    EXPECT_FALSE(shown.status().text.empty());
    // Error texts are tagged with an "error:" prefix, which tells a refusal from ordinary text
    // with the same words.
    EXPECT_TRUE(shows("error:" + shown.status().text));
    EXPECT_EQ(rows().size(), 2U);
    EXPECT_TRUE(stillOpen);
}

// With no vehicle to fall back on, the window still opens, explains itself and can be closed.
TEST_F(ViewOrders, NoVehiclesNoShipsAndEveryButtonDisabled) {
    noVehicles();
    open(ScreenId::ViewOrders, {});
    EXPECT_TRUE(shows("You have no ships."));
    for (char const* const name : {"Move Up", "Move Down", "Delete Order", "Clear Orders", "Repeat Orders"})
        EXPECT_TRUE(disabled(name)) << name;
    EXPECT_FALSE(disabled("Close"));
    click("Close", body);
    EXPECT_FALSE(stillOpen);
}

// Uses a plain TEST because waypointRow and moveToWaypointOrder need only a game state, with no
// session, window or frames.
TEST(WaypointRow, NumberedFromOneWithTheSystemsName) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
    game::EmpireId const human{0};
    game::Empire& empire = *state.findEmpire(human);
    game::SystemId const system{0};
    // Slots are stored from 0 and shown from 1, so index 9 reads "10 - Rally". The last field
    // tells a set waypoint from an unset one: 1 gives a row, and 0, as in slot 4 below, gives
    // none.
    empire.waypoints[9] = game::Waypoint{"Rally", game::Location{system, {}}, 1};
    empire.waypoints[2] = game::Waypoint{"Lost", game::Location{game::SystemId::none(), {}}, 1};
    empire.waypoints[4] = game::Waypoint{"Unset", game::Location{system, {}}, 0};
    EXPECT_EQ(waypointRow(state, human, 9), "10 - Rally (" + state.findSystem(system)->name + ")");
    // A set waypoint without a system keeps its row, with empty parentheses where the system's
    // name would be.
    EXPECT_EQ(waypointRow(state, human, 2), "3 - Lost ()");
    EXPECT_EQ(waypointRow(state, human, 4), std::nullopt);
    // Indexes outside the table on either side and an empire that does not exist give no row
    // instead of reading past an end.
    EXPECT_EQ(waypointRow(state, human, 10), std::nullopt);
    EXPECT_EQ(waypointRow(state, human, -1), std::nullopt);
    EXPECT_EQ(waypointRow(state, game::EmpireId{40}, 9), std::nullopt);

    game::Order const move = moveToWaypointOrder(9);
    EXPECT_TRUE(game::isOrderKind(move.kind, game::OrderKind::MoveToWaypoint));
    // The order refers to the waypoint by its zero-based slot and carries no system of its own, so
    // the location is none.
    EXPECT_EQ(move.amount, 9);
    EXPECT_TRUE(move.location.system.isNone());
    EXPECT_EQ(move.location.sector.x, 6);
    EXPECT_EQ(move.location.sector.y, 6);
    EXPECT_EQ(move.object, -1);
    EXPECT_EQ(move.vehicle, -1);
    EXPECT_EQ(move.design, -1);
}

using SelectWaypoint = OrderWindows;

// No waypoint is set here, so the window has no rows and the two ways of leaving it are what is
// left to check. The window is opened twice because Cancel already closes the first one.
TEST_F(SelectWaypoint, NoWaypointsOnlyTheHintAndCancelOrEscapeClose) {
    open(ScreenId::SelectWaypoint, onVehicle(ships[0]));
    EXPECT_TRUE(shows("No waypoints yet. Set one with Alt+1..Alt+0 and a click on a sector, or in Empire Status -> "
                      "Waypoints."));
    EXPECT_TRUE(rows().empty());
    click("Cancel", body);
    EXPECT_FALSE(stillOpen);

    open(ScreenId::SelectWaypoint, onVehicle(ships[0]));
    click(ImVec2(400, 300), body);  // the window takes the focus
    EXPECT_TRUE(stillOpen);
    press(ImGuiKey_Escape, body);
    EXPECT_FALSE(stillOpen);
}

// The order is appended to the fleet's list and does not replace it, and it is sent as one command
// naming the fleet.
TEST_F(SelectWaypoint, AFleetMemberSendsTheOrderToItsFleetAfterItsOrders) {
    game::FleetId const fleet = shipstest::fleetOfBoth(*session, "Both");
    shipstest::setWaypoint(*session, 9, "Rally");
    // An existing order and a set repeat flag are there to be preserved; with an empty list,
    // appending and replacing would look the same.
    leaderOf(fleet).orders = {order(1)};
    leaderOf(fleet).repeat_orders = 1;
    open(ScreenId::SelectWaypoint, onVehicle(ships[1]));
    EXPECT_TRUE(shows("Move Both to:"));
    ASSERT_EQ(rows().size(), 1U);
    EXPECT_TRUE(rows()[0].starts_with("10 - Rally ("));
    click(rows()[0], body);
    EXPECT_FALSE(stillOpen);
    auto const* const given = std::get_if<game::cmd::SetOrders>(&session->turnCommands.back());
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->fleet, fleet);
    // Reads the result through the fleet's order holder, so the check does not depend on which
    // member was clicked or leads.
    game::Vehicle const* const after = state().fleetOrderHolder(*state().fleet(fleet));
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(after->orders.size(), 2U);
    EXPECT_EQ(after->orders[0], order(1));
    // The click on row "10 - Rally" must yield slot 9, the stored index, and not the displayed
    // number.
    EXPECT_EQ(after->orders[1], moveToWaypointOrder(9));
    EXPECT_EQ(after->repeat_orders, 1);
}

// A queue is refused when its object is another empire's, before any command is added to the turn.
TEST_F(SelectWaypoint, AQueueOfAnotherEmpiresShipIsNotYours) {
    shipstest::setWaypoint(*session, 0, "Gate");
    game::VehicleId const stranger = shipstest::foreignShip(*session);
    ScreenArgs args = onVehicle(stranger);
    // The vehicle id alone would mean a move order; this text switches the window to setting a
    // queue's waypoint.
    args.text = "queue";
    open(ScreenId::SelectWaypoint, std::move(args));
    EXPECT_TRUE(shows("New vehicles from this queue will move to the waypoint you pick."));
    // Counted before the click, so that an added command would show even though the window also
    // reports an error.
    std::size_t const given = session->turnCommands.size();
    // at(0) throws when no row was recorded, which GoogleTest reports as a failure, where [0]
    // would read outside the vector.
    click(rows().at(0), body);
    frames(1, body);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(shows("error:That construction queue is not yours."));
    EXPECT_EQ(session->turnCommands.size(), given);
}

// The queue's other switches must come through the change untouched, since only the waypoint was
// picked.
TEST_F(SelectWaypoint, AnOwnPlanetsQueueGetsTheWaypointItsSwitchesAsTheyWere) {
    shipstest::setWaypoint(*session, 3, "Yard");
    game::ObjectId const home = testing::firstColonyOf(state(), session->empire);
    game::ConstructionQueue& queue = state().findColony(home)->queue;
    // Both are set to 1 so that a command sending default zeros in their place would be noticed;
    // emergency stays at 0 as the opposite case.
    queue.on_hold = 1;
    queue.repeat = 1;
    ScreenArgs args;
    args.object = home.value;
    open(ScreenId::SelectWaypoint, std::move(args));
    // A planet id is enough for queue mode, without the "queue" text that a vehicle id needs.
    ASSERT_TRUE(static_cast<SelectWaypointScreen const&>(*window).forQueue());
    click(rows().at(0), body);
    EXPECT_FALSE(stillOpen);
    game::ConstructionQueue const& after = state().findColony(home)->queue;
    // The row reads 4, while the queue stores the zero-based slot 3.
    EXPECT_EQ(after.auto_waypoint, 3);
    EXPECT_EQ(after.on_hold, 1);
    EXPECT_EQ(after.repeat, 1);
    EXPECT_EQ(after.emergency, 0);
}

// Two refusals are tried on the same open window: one because the turn is over, and one because
// the ship has gone.
TEST_F(SelectWaypoint, ARefusedOrderKeepsTheWindowOpenWithTheRefusal) {
    shipstest::setWaypoint(*session, 0, "Gate");
    open(ScreenId::SelectWaypoint, onVehicle(ships[0]));
    session->turnOver = true;
    click(rows().at(0), body);
    frames(1, body);
    EXPECT_TRUE(stillOpen);
    SelectWaypointScreen const& shown = static_cast<SelectWaypointScreen const&>(*window);
    EXPECT_TRUE(shown.status().isError);
    EXPECT_TRUE(shows("error:" + shown.status().text));

    // The turn is opened again so that the first refusal cannot hide the second. The ships vanish
    // while the window is up, which shows that the target is looked up again at the click.
    session->turnOver = false;
    noVehicles();
    frames(1, body);
    click(rows().at(0), body);
    frames(1, body);
    EXPECT_TRUE(shows("error:No ship to give the order to."));
}

// Adds typing into the name field and access to the rename window's own state.
class ChangeName : public OrderWindows {
protected:
    // setNoBoxes belongs to no fixture object, so the setting would carry over into later tests.
    // The destructor restores it even when an assertion ends the test early.
    ~ChangeName() override { setNoBoxes(false); }

    // Valid only after open was called with ScreenId::Rename, since the cast is not checked.
    RenameScreen const& shown() const { return static_cast<RenameScreen const&>(*window); }
    // Empties the field and types the text.
    void retype(char const* text) {
        // The click gives the field the keyboard. Ctrl+A then selects the old name, and Ctrl is
        // released before Delete and the typing, because Dear ImGui's text field drops characters
        // typed while Ctrl is held.
        click("##name", body);
        ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, true);
        press(ImGuiKey_A, body);
        ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, false);
        press(ImGuiKey_Delete, body);
        type(text, body);
    }
};

// With no ids, the choice prefers a ship over a unit group even when the group comes first in the
// vehicle list.
TEST_F(ChangeName, NoIdsRenameTheDefaultShipAShipBeforeAUnitGroup) {
    // The first vehicle made a unit group: the second, a ship, comes first.
    std::int32_t const fighter =
        shipstest::addOwnDesign(*session, "Wasp", "Light Fighter", {"Dart Cannon"});
    vehicle(ships[0]).design = fighter;
    std::optional<RenameChoice> const chosen = chooseRenameTarget(ui, {});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->target.vehicle, ships[1].value);
    EXPECT_EQ(chosen->prompt, "New name for the ship " + vehicle(ships[1]).name + ":");

    open(ScreenId::Rename, {});
    EXPECT_TRUE(shows(chosen->prompt));
    // The field starts out with the current name, which is why retype has to empty it first.
    EXPECT_EQ(shown().typedName(), vehicle(ships[1]).name);
    retype("Wanderer");
    EXPECT_EQ(shown().typedName(), "Wanderer");
    click("OK", body);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(vehicle(ships[1]).name, "Wanderer");
}

// Walks through the kinds of ids one at a time: an id that names nothing of the player's is
// skipped, and the choice falls back to the default vehicle.
TEST_F(ChangeName, TheFirstOwnThingOfTheIdsAnotherEmpiresShipFallingBack) {
    game::VehicleId const stranger = shipstest::foreignShip(*session);
    std::optional<RenameChoice> chosen = chooseRenameTarget(ui, onVehicle(stranger));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->target.vehicle, defaultVehicle(ui).value);

    game::ObjectId const home = testing::firstColonyOf(state(), session->empire);
    ScreenArgs planet;
    planet.object = home.value;
    chosen = chooseRenameTarget(ui, planet);
    ASSERT_TRUE(chosen);
    // Unused ids are -1. The planet's id is the fourth field and a design's is the third, and the
    // target also carries the current name.
    EXPECT_EQ(chosen->target, (RenameTarget{-1, -1, -1, home.value, state().findObject(home)->name}));
    EXPECT_EQ(chosen->prompt, "New name for the planet " + state().findObject(home)->name + ":");

    game::FleetId const fleet = shipstest::fleetOfBoth(*session, "Both");
    ScreenArgs both = planet;
    // Both ids are valid here, so the result shows that a fleet is preferred to a planet.
    both.fleet = fleet.value;
    chosen = chooseRenameTarget(ui, both);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->target.fleet, fleet.value);
    EXPECT_EQ(chosen->prompt, "New name for the fleet Both:");

    std::int32_t const design = vehicle(ships[0]).design;
    ScreenArgs designArgs;
    designArgs.design = design;
    chosen = chooseRenameTarget(ui, designArgs);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->target.design, design);
    // Designs are indexed from 0, so the table's size is the first index past its end.
    designArgs.design = static_cast<std::int32_t>(state().designs.size());
    chosen = chooseRenameTarget(ui, designArgs);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->target.vehicle, defaultVehicle(ui).value) << "a design past the table names none";

    // A target holds -1 for unused ids, while the command holds none ids; the conversion must turn
    // each -1 into none and leave just the design set.
    game::cmd::Rename const command = renameCommand(RenameTarget{-1, -1, design, -1, ""}, "Lancer");
    EXPECT_EQ(command.design, static_cast<std::uint32_t>(design));
    EXPECT_TRUE(command.vehicle.isNone());
    EXPECT_TRUE(command.fleet.isNone());
    EXPECT_TRUE(command.planet.isNone());
    EXPECT_EQ(command.name, "Lancer");
}

TEST_F(ChangeName, NothingToRenameDisablesOkAndCancelOrEscapeClose) {
    noVehicles();
    open(ScreenId::Rename, {});
    EXPECT_TRUE(shows("Nothing to rename."));
    EXPECT_TRUE(disabled("OK"));
    click("Cancel", body);
    EXPECT_FALSE(stillOpen);

    open(ScreenId::Rename, {});
    // Gives the window the focus for Escape; the assertion after it makes sure that this click did
    // not itself close the window.
    click(ImVec2(512, 384), body);
    ASSERT_TRUE(stillOpen);
    press(ImGuiKey_Escape, body);
    EXPECT_FALSE(stillOpen);
}

// The name clash is the one refusal answered by a popup. Closing it, by Escape or by its OK, must
// return to the field with the typed text and the keyboard in place.
TEST_F(ChangeName, ANameInUseAsksAgainWithTheTextAndFocusKept) {
    std::string const taken = vehicle(ships[1]).name;
    open(ScreenId::Rename, onVehicle(ships[0]));
    std::string const before = vehicle(ships[0]).name;
    retype(taken.c_str());
    // Enter in the field submits the name just as the window's OK does.
    press(ImGuiKey_Enter, body);
    frames(1, body);
    EXPECT_TRUE(shown().invalidShown());
    EXPECT_TRUE(shows("Another object already has the name \"" + taken + "\". Choose a different name."));
    EXPECT_EQ(vehicle(ships[0]).name, before);
    EXPECT_TRUE(stillOpen);

    press(ImGuiKey_Escape, body);
    EXPECT_TRUE(stillOpen) << "the Escape is the popup's";
    // The first Escape ends at the popup; if it also reached the window, the typed name would be
    // lost.
    EXPECT_FALSE(shown().invalidShown());
    frames(2, body);
    EXPECT_EQ(shown().typedName(), taken);
    // Dear ImGui sets this flag while a text field is active, so it stands in for checking the
    // focus.
    EXPECT_TRUE(ImGui::GetIO().WantTextInput) << "the field has the keyboard again";
    EXPECT_TRUE(shown().status().text.empty());

    // The popup's OK does the same.
    press(ImGuiKey_Enter, body);
    frames(1, body);
    ASSERT_TRUE(shown().invalidShown());
    // Two buttons share the name now, so a click by name would not say which is meant. The popup's
    // is recorded second.
    std::vector<script::UiItem> const oks = itemsCalled("OK");
    ASSERT_EQ(oks.size(), 2U) << "the window's and the popup's over it";
    // Clicks the middle of the button: a left edge of 100 and a right edge of 180 give x = 140.
    click(ImVec2((oks[1].rect.left + oks[1].rect.right) / 2, (oks[1].rect.top + oks[1].rect.bottom) / 2), body);
    frames(3, body);  // the field is taken a frame after the popup closes
    EXPECT_FALSE(shown().invalidShown());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(ImGui::GetIO().WantTextInput);

    // With the popup gone, Escape in the field closes the window unrenamed.
    press(ImGuiKey_Escape, body);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(vehicle(ships[0]).name, before);
}

// With boxes switched off the same clash opens no popup, but the window must still stay up for
// another name.
TEST_F(ChangeName, WithoutBoxesANameInUseIsLoggedAndTheWindowStays) {
    setNoBoxes(true);
    std::string const taken = vehicle(ships[1]).name;
    open(ScreenId::Rename, onVehicle(ships[0]));
    retype(taken.c_str());
    click("OK", body);
    frames(1, body);
    EXPECT_FALSE(shown().invalidShown());
    // The window has an OK of its own, so only a second one would betray a popup.
    EXPECT_FALSE(shows("OK") && itemsCalled("OK").size() > 1);
    EXPECT_TRUE(stillOpen);
}

// A refusal other than a name in use goes to the status line and opens no popup.
TEST_F(ChangeName, OtherRefusalsShowInRed) {
    open(ScreenId::Rename, onVehicle(ships[0]));
    session->turnOver = true;
    retype("Elsewhere");
    click("OK", body);
    frames(1, body);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(shown().invalidShown());
    EXPECT_TRUE(shown().status().isError);
    EXPECT_TRUE(shows("error:" + shown().status().text));
}

// The limit is counted in bytes and not in characters, and a character that does not fit whole is
// left out whole.
TEST_F(ChangeName, SixtyFourBytesAndNoSplitCharacter) {
    open(ScreenId::Rename, onVehicle(ships[0]));
    std::string const full(64, 'a');
    retype((full + "b").c_str());
    // 64 + 1 bytes were typed; the 65th is dropped and the first 64 stay.
    EXPECT_EQ(shown().typedName(), full);

    std::string const short63(63, 'a');
    retype((short63 + "\xC3\xA9").c_str());  // e-acute, two bytes across the limit
    // 63 bytes plus a two-byte character make 65. Cutting at 64 would leave half of the character,
    // so both of its bytes go and 63 remain.
    EXPECT_EQ(shown().typedName(), short63);
    click("OK", body);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(vehicle(ships[0]).name, short63);
}

}  // namespace
}  // namespace vastrel::client::classic
