// Patrol routes over small hand-built games: the prompt's ordinals, each
// click a held move through the session's real submit, and how the route
// ends: closed on the home sector, ended by the end-turn key, or left by
// Escape with its moves still held.

#include "client/classic/main_window_orders.h"

#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Location;
using game::Sector;
using game::VehicleId;
using Pick = MainWindow::Pick;

// Drives the Patrol pick click by click and reads the result in three places: the commands the
// session sent, the orders on the live vehicle and the window's pick state.
// PatrolRoute::startWithShip puts one ship on kHere and opens the pick; the tagged and fleet tests
// build their own ships. kHere is the home sector throughout, so a click there closes the route,
// while kFirst and kSecond are points on the way. A single ship's command carries its whole list
// so far, a tagged command just the new point.
constexpr Sector kHere{3, 3};
constexpr Sector kFirst{9, 2};
constexpr Sector kSecond{6, 10};
constexpr Sector kBefore{1, 1};

Location place(Sector sector) { return Location{kHome, sector}; }

game::Order moveTo(Sector sector) {
    game::Order order = blankOrder(game::orderKindValue(game::OrderKind::MoveTo));
    order.location = place(sector);
    return order;
}

game::OrderList moves(std::vector<Sector> const& sectors) {
    game::OrderList list;
    for (Sector const sector : sectors) list.push_back(moveTo(sector));
    return list;
}

struct Ordinal {
    std::int32_t point;
    std::string_view text;
};

TEST(PatrolPrompt, NamesThePointWithItsOrdinal) {
    EXPECT_EQ(patrolPrompt(0), "Set Patrol: pick the 1st point; the ship's own sector ends the route");
    // 11, 12, 13 and 111 take "th" although 21 and 22 go by their last digit.
    for (Ordinal const ordinal : {Ordinal{1, "1st"}, Ordinal{2, "2nd"}, Ordinal{3, "3rd"}, Ordinal{4, "4th"},
                                  Ordinal{11, "11th"}, Ordinal{12, "12th"}, Ordinal{13, "13th"}, Ordinal{21, "21st"},
                                  Ordinal{22, "22nd"}, Ordinal{111, "111th"}}) {
        // The words on both sides pin the whole ordinal: a prompt for the 21st does not contain
        // "pick the 1st point;".
        std::string const expected = "pick the " + std::string(ordinal.text) + " point;";
        // The argument counts the points already held, so the 21st point is asked for with
        // patrolPrompt(20).
        EXPECT_NE(patrolPrompt(ordinal.point - 1).find(expected), std::string::npos) << ordinal.point;
    }
}

class PatrolRoute : public MainWindowOrders {
protected:
    VehicleId patroller;

    // Returns with the pick open at the first point and no command sent yet, so sent() counts from
    // the first click. The ship is added before start(), and window.vehicle is set before the
    // order runs because the patrol is for that ship.
    game::GameState& startWithShip() {
        patroller = ship(kHere);
        game::GameState& live = start();
        window.vehicle = patroller;
        window.runOrderNow(ui, OrderId::Patrol);
        return live;
    }

    // The id must name a vehicle in the session's state, as the lookup's result is dereferenced
    // directly.
    [[nodiscard]] game::Vehicle const& live(VehicleId id) const { return *session->state.findVehicle(id); }
};

TEST_F(PatrolRoute, AFirstClickOnTheOwnSectorIsNoRoute) {
    startWithShip();
    EXPECT_EQ(window.pick, Pick::Patrol);
    EXPECT_EQ(window.pickPrompt, patrolPrompt(0));
    window.completePick(ui, place(kHere));
    // One click, two commands: the held move goes out like that of any other point, then an empty
    // list takes it off the ship again.
    ASSERT_EQ(sent().size(), 2U) << window.orderMessage;
    auto const& held = sentAs<game::cmd::SetOrders>(0);
    EXPECT_EQ(held.vehicle, patroller);
    EXPECT_EQ(held.orders, moves({kHere}));
    EXPECT_TRUE(held.hold);
    EXPECT_FALSE(held.repeat);
    EXPECT_TRUE(held.planet.isNone());
    auto const& cleared = sentAs<game::cmd::SetOrders>(1);
    EXPECT_TRUE(cleared.orders.empty());
    EXPECT_FALSE(cleared.repeat || cleared.hold);
    EXPECT_TRUE(live(patroller).orders.empty());
    EXPECT_EQ(window.pick, Pick::None);
    EXPECT_EQ(window.patrolPoints, 0);
}

TEST_F(PatrolRoute, TwoClicksThenHomeRepeatThreeMoves) {
    startWithShip();
    window.completePick(ui, place(kFirst));
    EXPECT_EQ(window.pick, Pick::Patrol);
    EXPECT_EQ(window.pickPrompt, patrolPrompt(1));
    window.completePick(ui, place(kSecond));
    EXPECT_EQ(window.pickPrompt, patrolPrompt(2));
    EXPECT_EQ(window.patrolPoints, 2);
    window.completePick(ui, place(kHere));

    // Three clicks send three held lists of one, two and three moves; closing adds a fourth
    // command with the same three moves, hold off and repeat on.
    ASSERT_EQ(sent().size(), 4U) << window.orderMessage;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(sentAs<game::cmd::SetOrders>(i).hold) << i;
    EXPECT_EQ(sentAs<game::cmd::SetOrders>(2).orders, moves({kFirst, kSecond, kHere}));
    auto const& released = sentAs<game::cmd::SetOrders>(3);
    EXPECT_EQ(released.orders, moves({kFirst, kSecond, kHere}));
    EXPECT_TRUE(released.repeat);
    EXPECT_FALSE(released.hold);
    EXPECT_EQ(live(patroller).orders, moves({kFirst, kSecond, kHere}));
    EXPECT_EQ(live(patroller).repeat_orders, 1);
    EXPECT_EQ(window.pick, Pick::None);
}

TEST_F(PatrolRoute, OneClickThenEndTurnReleasesAPlainMove) {
    startWithShip();
    window.completePick(ui, place(kFirst));
    // Ending with false releases the one held move without repeat: the list is sent again with
    // both flags off.
    window.finishPatrol(ui, false);
    ASSERT_EQ(sent().size(), 2U) << window.orderMessage;
    auto const& released = sentAs<game::cmd::SetOrders>(1);
    EXPECT_EQ(released.orders, moves({kFirst}));
    EXPECT_FALSE(released.repeat || released.hold);
    EXPECT_EQ(live(patroller).repeat_orders, 0);
    EXPECT_EQ(window.pick, Pick::None);
}

TEST_F(PatrolRoute, OrdersGivenBeforeStayAheadOfTheRoute) {
    startWithShip();
    window.setOrders(ui, moves({kBefore}), false);
    // Starts the patrol again, now with kBefore on the ship. Repeat is kept on the vehicle, so the
    // earlier move comes round with the route.
    window.runOrderNow(ui, OrderId::Patrol);
    window.completePick(ui, place(kFirst));
    window.completePick(ui, place(kHere));
    EXPECT_EQ(live(patroller).orders, moves({kBefore, kFirst, kHere}));
    EXPECT_EQ(live(patroller).repeat_orders, 1);
}

TEST_F(PatrolRoute, EndingWithoutAClickOnlyClearsTheTags) {
    startWithShip();
    window.tags = {patroller};
    // No point is held, so there is nothing to release and no command goes out.
    window.finishPatrol(ui, false);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(window.tags.empty());
    EXPECT_EQ(window.pick, Pick::None);
}

TEST_F(PatrolRoute, EscapeAfterTwoClicksKeepsTwoHeldMoves) {
    startWithShip();
    window.completePick(ui, place(kFirst));
    window.completePick(ui, place(kSecond));
    // Unlike finishPatrol, endPick sends no release: the second click's held command stays the
    // last one, and just the point count goes back to 0.
    window.endPick();
    ASSERT_EQ(sent().size(), 2U);
    EXPECT_TRUE(sentAs<game::cmd::SetOrders>(1).hold);
    EXPECT_EQ(live(patroller).orders, moves({kFirst, kSecond}));
    EXPECT_EQ(live(patroller).repeat_orders, 0);
    EXPECT_EQ(window.patrolPoints, 0);
}

TEST_F(PatrolRoute, TaggedShipsTakeEachPointTogetherAndTheRepeatAtTheEnd) {
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    start();
    window.tags = {first, second};
    window.runOrderNow(ui, OrderId::Patrol);
    ASSERT_EQ(window.patrolHome(ui), place(kHere));
    window.completePick(ui, place(kFirst));
    window.completePick(ui, place(kSecond));
    // The tags have to outlast each point, or the next click would have no ships to order; they go
    // when the route closes.
    EXPECT_EQ(window.tags, (std::vector<VehicleId>{first, second}));
    window.completePick(ui, place(kHere));

    ASSERT_EQ(sent().size(), 4U) << window.orderMessage;
    std::vector<Sector> const route{kFirst, kSecond, kHere};
    for (std::size_t i = 0; i < 3; ++i) {
        auto const& point = sentAs<game::cmd::OrderTagged>(i);
        EXPECT_EQ(point.vehicles, (std::vector<VehicleId>{first, second}));
        EXPECT_EQ(point.orders, moves({route[i]}));
        EXPECT_TRUE(point.hold);
        EXPECT_FALSE(point.repeat || point.toggle_repeat);
    }
    // An empty list here adds no move and leaves the route in place, changing hold and repeat
    // alone. In SetOrders an empty list clears the orders.
    auto const& end = sentAs<game::cmd::OrderTagged>(3);
    EXPECT_TRUE(end.orders.empty());
    EXPECT_TRUE(end.repeat);
    EXPECT_FALSE(end.hold || end.toggle_repeat);
    EXPECT_TRUE(window.tags.empty());
    for (VehicleId const id : {first, second}) EXPECT_EQ(live(id).orders, moves(route)) << id.value;
    // The engine switches Repeat for the first tag and its fleet alone.
    EXPECT_EQ(live(first).repeat_orders, 1);
}

TEST_F(PatrolRoute, TheHomeIsTheFleetsOrNoneForAVanishedFirstTag) {
    VehicleId const member = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Guard", {member});
    start();
    window.vehicle = member;
    window.fleet = group;
    EXPECT_EQ(window.patrolHome(ui), place(kHere));
    // The first tag decides: vehicle 99 does not exist, so there is no home, even with a valid
    // second tag and the fleet still selected.
    window.tags = {VehicleId{99}, member};
    EXPECT_EQ(window.patrolHome(ui), std::nullopt);
    window.tags.clear();
    window.fleet.reset();
    window.vehicle.reset();
    EXPECT_EQ(window.patrolHome(ui), std::nullopt);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
