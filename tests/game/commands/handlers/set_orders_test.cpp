// SetOrders: new order lists for vehicles, fleets and colonies.

#include "game/actions/order_kind.h"

#include "orders_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::ordertest {
namespace {

// The three builders each fill in one addressee, vehicle, fleet or planet, and leave the others at
// their defaults; tests that need a mixed command set the extra field afterwards. GoogleTest
// builds a new object for each test, so changes to the game state or its options do not carry
// over.
class SetOrdersTest : public ::testing::Test, protected OrdersFixture {
protected:
    cmd::SetOrders forVehicle(VehicleId vehicle, OrderList orders, bool repeat = false) {
        cmd::SetOrders command;
        command.vehicle = vehicle;
        command.orders = std::move(orders);
        command.repeat = repeat;
        return command;
    }
    cmd::SetOrders forFleet(FleetId fleet, OrderList orders, bool repeat = false) {
        cmd::SetOrders command;
        command.fleet = fleet;
        command.orders = std::move(orders);
        command.repeat = repeat;
        return command;
    }
    cmd::SetOrders forPlanet(OrderList orders, bool repeat = false) {
        cmd::SetOrders command;
        command.planet = planet;
        command.orders = std::move(orders);
        command.repeat = repeat;
        return command;
    }

    // Four moves with different destinations, so comparing lists reveals a wrong order as well as
    // a missing entry.
    Order const a = moveTo(place(0, 1, 1));
    Order const b = moveTo(place(0, 2, 2));
    Order const c = moveTo(place(0, 4, 4));
    Order const d = moveTo(place(1, 5, 5));
    // In a turn-based game this kind of order cuts a new list short, so tests of plain list
    // handling leave it out.
    Order const use = orderOf(orderKindValue(OrderKind::UseComponent));
    Order const scrap = orderOf(orderKindValue(OrderKind::ScrapAnalyzeMothball));
};

TEST_F(SetOrdersTest, AVehicleTakesItsNewList) {
    // The local variable hides the fixture's function of the same name even within its own
    // initialiser, so the call needs this->.
    VehicleId const ship = this->ship();
    EXPECT_EQ(apply(forVehicle(ship, {a, b}, true)), CommandResult::success());
    EXPECT_EQ(get(ship).orders, (OrderList{a, b}));
    EXPECT_EQ(get(ship).repeat_orders, 1);
}

TEST_F(SetOrdersTest, ARepeatingListKeepsItsPlaceWhenOrdersAreAdded) {
    VehicleId const ship = this->ship();
    // The reference is read again after the command, so these checks rely on the handler changing
    // the vehicle in place.
    Vehicle& v = get(ship);
    v.orders = {b, c, a};  // given as a b c, turned once
    v.repeat_orders = 1;
    v.repeat_position = 1;
    // The sent list begins with the held one, so only d counts as added. It goes to the end of the
    // list as given, making a b c d, and one turn of that is b c d a; simply appending d would
    // give b c a d.
    EXPECT_EQ(apply(forVehicle(ship, {b, c, a, d}, true)), CommandResult::success());
    EXPECT_EQ(v.orders, (OrderList{b, c, d, a}));
    EXPECT_EQ(v.repeat_position, 1);
}

TEST_F(SetOrdersTest, FlippingTheRepeatSwitchPutsTheListBackInGivenOrder) {
    VehicleId const ship = this->ship();
    Vehicle& v = get(ship);
    v.orders = {b, c, a};
    v.repeat_orders = 1;
    v.repeat_position = 1;
    // The same list as in the test above, but with repeat off. The single turn is undone before d
    // is added, giving a b c d, and the position returns to 0.
    EXPECT_EQ(apply(forVehicle(ship, {b, c, a, d}, false)), CommandResult::success());
    EXPECT_EQ(v.orders, (OrderList{a, b, c, d}));
    EXPECT_EQ(v.repeat_orders, 0);
    EXPECT_EQ(v.repeat_position, 0);
}

TEST_F(SetOrdersTest, ADifferentListStartsOver) {
    VehicleId const ship = this->ship();
    Vehicle& v = get(ship);
    v.orders = {b, c, a};
    v.repeat_orders = 1;
    v.repeat_position = 1;
    // This list does not begin with the held b c a, so nothing is kept: it replaces the old list
    // whole and the position drops to 0.
    EXPECT_EQ(apply(forVehicle(ship, {c, d}, true)), CommandResult::success());
    EXPECT_EQ(v.orders, (OrderList{c, d}));
    EXPECT_EQ(v.repeat_position, 0);
}

TEST_F(SetOrdersTest, ScrapWindowOrdersMayOnlyBeSentBackAsTheyStand) {
    VehicleId const ship = this->ship();
    get(ship).orders = {scrap};
    EXPECT_EQ(apply(forVehicle(ship, {scrap, a})), CommandResult::success());
    EXPECT_EQ(get(ship).orders, (OrderList{scrap, a}));
    // The ship holds one scrap order by now, so a list with two contains one that was not there
    // before. The fresh ship holds none, so even a single one is refused.
    expectRefused(forVehicle(ship, {scrap, scrap, a}), "That order is given only in the Scrap window");
    VehicleId const fresh = this->ship();
    expectRefused(forVehicle(fresh, {scrap}), "That order is given only in the Scrap window");
    // Self-destruction is an ordinary order.
    EXPECT_EQ(apply(forVehicle(fresh, {orderOf(orderKindValue(OrderKind::SelfDestruct))})), CommandResult::success());
}

TEST_F(SetOrdersTest, TurnBasedGamesStartAtTheLastUseOrder) {
    VehicleId const ship = this->ship();
    // The move before the use order is dropped, and repeat ends up off although the command asked
    // for it.
    EXPECT_EQ(apply(forVehicle(ship, {a, use, b}, true)), CommandResult::success());
    EXPECT_EQ(get(ship).orders, (OrderList{use, b}));
    EXPECT_EQ(get(ship).repeat_orders, 0);
}

TEST_F(SetOrdersTest, SimultaneousGamesKeepTheWholeList) {
    state.options.simultaneous = true;
    VehicleId const ship = this->ship();
    EXPECT_EQ(apply(forVehicle(ship, {a, use, b}, true)), CommandResult::success());
    EXPECT_EQ(get(ship).orders, (OrderList{a, use, b}));
    EXPECT_EQ(get(ship).repeat_orders, 1);
}

TEST_F(SetOrdersTest, AUseOrderAmongTheKeptOrdersIsNotCutAgain) {
    VehicleId const ship = this->ship();
    get(ship).orders = {a, use};
    // The a and use are already held, so only b is new. With no use order in the new part, the
    // list stays whole, unlike a b list sent to a ship with no orders.
    EXPECT_EQ(apply(forVehicle(ship, {a, use, b})), CommandResult::success());
    EXPECT_EQ(get(ship).orders, (OrderList{a, use, b}));
}

TEST_F(SetOrdersTest, AFleetIdThatNamesNoFleetCountsAsNone) {
    // No fleet is created here, so id 42 leads nowhere and the ship takes the orders as if it were
    // alone.
    VehicleId const ship = this->ship();
    get(ship).fleet = FleetId{42};
    EXPECT_EQ(apply(forVehicle(ship, {a})), CommandResult::success());
    EXPECT_EQ(get(ship).orders, (OrderList{a}));
}

TEST_F(SetOrdersTest, AFleetMembersOrdersGoToItsWholeFleet) {
    VehicleId const first = ship();
    VehicleId const second = ship();
    VehicleId const behind = ship();
    // The fleet is formed while the ships are together, and one is moved off afterwards. It
    // remains a member but is passed over when orders are handed out.
    FleetId const fleet = this->fleet({first, second, behind});
    get(behind).location = kAway;
    EXPECT_EQ(apply(forVehicle(second, {a, b})), CommandResult::success());
    EXPECT_EQ(get(first).orders, (OrderList{a, b}));
    EXPECT_EQ(get(second).orders, (OrderList{a, b}));
    EXPECT_TRUE(get(behind).orders.empty());
    EXPECT_EQ(state.fleetOrders(*state.fleet(fleet)), (OrderList{a, b}));
}

TEST_F(SetOrdersTest, AFleetExtendsEveryMembersList) {
    VehicleId const first = ship();
    VehicleId const second = ship();
    FleetId const fleet = this->fleet({first, second});
    EXPECT_EQ(apply(forFleet(fleet, {a})), CommandResult::success());
    // The a is held already, so this adds b for both members and turns repeat on.
    EXPECT_EQ(apply(forFleet(fleet, {a, b}, true)), CommandResult::success());
    for (VehicleId const member : {first, second}) {
        EXPECT_EQ(get(member).orders, (OrderList{a, b}));
        EXPECT_EQ(get(member).repeat_orders, 1);
    }
    // An extension with a use order in a turn-based game starts there.
    EXPECT_EQ(apply(forFleet(fleet, {a, b, c, use, d}, true)), CommandResult::success());
    // Cutting at the use order also removes the a and b that were held, not just the new c, and
    // switches repeat off again.
    for (VehicleId const member : {first, second}) {
        EXPECT_EQ(get(member).orders, (OrderList{use, d}));
        EXPECT_EQ(get(member).repeat_orders, 0);
    }
}

TEST_F(SetOrdersTest, OwnListChangesOnlyTheNamedMember) {
    VehicleId const first = ship();
    VehicleId const second = ship();
    fleet({first, second});
    cmd::SetOrders command = forVehicle(second, {c});
    // Without this flag the same command would give the orders to the whole fleet, first included.
    command.own_list = true;
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_TRUE(get(first).orders.empty());
    EXPECT_EQ(get(second).orders, (OrderList{c}));
}

TEST_F(SetOrdersTest, Refusals) {
    VehicleId const ours = ship();
    VehicleId const theirs = ship(kHome, 1);
    FleetId const theirFleet = fleet({theirs}, 1);

    // Two ways to misuse the flag: naming a fleet alongside a vehicle, which is refused even
    // though the vehicle is ours, and naming no vehicle.
    cmd::SetOrders ownWithFleet = forVehicle(ours, {a});
    ownWithFleet.own_list = true;
    ownWithFleet.fleet = theirFleet;
    cmd::SetOrders ownWithoutVehicle = forVehicle(VehicleId::none(), {a});
    ownWithoutVehicle.own_list = true;

    // The first move is valid, so one bad destination later in the list is enough to refuse all of
    // it.
    expectRefused(forVehicle(ours, {a, moveTo(place(7, 1, 1))}), "Invalid destination");
    expectRefused(forVehicle(ours, {orderOf(orderKindValue(OrderKind::UseFacility))}),
                  "Only colonies carry out that order");
    expectRefused(forVehicle(ours, {orderOf(orderKindValue(OrderKind::ConvertResources))}),
                  "Only colonies carry out that order");
    expectRefused(forVehicle(ours, {orderOf(orderKindValue(OrderKind::AbandonPlanet))}),
                  "Only colonies carry out that order");
    expectRefused(ownWithFleet, "Only a vehicle has a list of its own");
    expectRefused(ownWithoutVehicle, "Only a vehicle has a list of its own");
    // A vehicle owned by another empire and an id that names no vehicle get the same answer;
    // fleets follow the same pattern below.
    expectRefused(forVehicle(theirs, {a}), "Not your vehicle");
    expectRefused(forVehicle(VehicleId{999}, {a}), "Not your vehicle");
    expectRefused(forFleet(theirFleet, {a}), "Not your fleet");
    expectRefused(forFleet(FleetId{77}, {a}), "Not your fleet");
    // One order over the limit: 65,535 is the largest count that fits in 16 unsigned bits.
    expectRefused(forVehicle(ours, OrderList(65536, a)),
                  "An order list holds at most 65,535 orders, not 65536");
}

TEST_F(SetOrdersTest, AFleetWithNobodyAtItsPlaceTakesNoOrders) {
    VehicleId const away = ship();
    // The fleet takes its place from where its member stands now; moving that member away
    // afterwards leaves nobody there to receive the orders.
    FleetId const stranded = fleet({away});
    get(away).location = kAway;
    expectRefused(forFleet(stranded, {a}), "The fleet has no member at its location");
}

// --- Colonies. ---

TEST_F(SetOrdersTest, AColonyTakesOnlyColonyOrders) {
    colony();
    Order const launch = orderOf(orderKindValue(OrderKind::LaunchUnits));
    // UseFacility counts as a use order for the cut, so the launch before it is dropped and one
    // order remains.
    EXPECT_EQ(apply(forPlanet({launch, orderOf(orderKindValue(OrderKind::UseFacility), 2)})), CommandResult::success());
    EXPECT_EQ(state.findColony(planet)->orders.size(), 1U);  // turn-based: from the use order on
    expectRefused(forPlanet({moveTo(kHome)}), "Planets cannot carry out that order");
    expectRefused(forPlanet({orderOf(orderKindValue(OrderKind::ConvertResources), 5)}),
                  "This colony cannot convert resources");
    expectRefused(forPlanet({orderOf(orderKindValue(OrderKind::AbandonPlanet))}),
                  "That order is given only with Abandon Planet");
}

TEST_F(SetOrdersTest, AnAbandonOrderMayBeSentBack) {
    Colony& held = colony();
    Order const abandon = orderOf(orderKindValue(OrderKind::AbandonPlanet));
    Order const launch = orderOf(orderKindValue(OrderKind::LaunchUnits));
    held.orders = {abandon};
    // The held abandon order may stay at the head of a longer list. Two of them are refused below,
    // because the colony holds only one.
    EXPECT_EQ(apply(forPlanet({abandon, launch})), CommandResult::success());
    EXPECT_EQ(state.findColony(planet)->orders, (OrderList{abandon, launch}));
    expectRefused(forPlanet({abandon, abandon}), "That order is given only with Abandon Planet");
}

TEST_F(SetOrdersTest, APlanetWinsOverAVehicle) {
    colony();
    VehicleId const ours = ship();
    cmd::SetOrders command = forPlanet({orderOf(orderKindValue(OrderKind::RecoverUnits))});
    // With both a planet and a vehicle named, the colony takes the order and the ship's list stays
    // empty.
    command.vehicle = ours;
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_TRUE(get(ours).orders.empty());
    EXPECT_EQ(state.findColony(planet)->orders.size(), 1U);
}

TEST_F(SetOrdersTest, OnlyOurColonyTakesOrders) {
    colony(1);
    // Even an empty list is refused, so ownership matters whether or not there are orders to
    // check.
    expectRefused(forPlanet({}), "Not your planet");
    cmd::SetOrders beyond = forPlanet({});
    beyond.planet = ObjectId{50};
    expectRefused(beyond, "Not your planet");
}

}  // namespace
}  // namespace vastrel::game::ordertest
