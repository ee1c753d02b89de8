// OrderTagged: the same orders added to every tagged vehicle and to the
// fleets they sail in.

#include "game/actions/order_kind.h"

#include "orders_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::ordertest {
namespace {

// Covers orders given to several tagged vehicles at once. The orders a, b and c go to three
// different places so that lists can be told apart, and a UseComponent order serves for the cases
// where the turn style matters.
class OrderTaggedTest : public ::testing::Test, protected OrdersFixture {
protected:
    cmd::OrderTagged tag(std::vector<VehicleId> vehicles, OrderList orders) {
        cmd::OrderTagged command;
        command.vehicles = std::move(vehicles);
        command.orders = std::move(orders);
        return command;
    }

    Order const a = moveTo(place(0, 1, 1));
    Order const b = moveTo(place(0, 2, 2));
    Order const c = moveTo(place(0, 4, 4));
    Order const use = orderOf(orderKindValue(OrderKind::UseComponent));
};

// This is the plain case: with no use order in the list, the new orders go behind the existing
// ones and c stays in front.
TEST_F(OrderTaggedTest, EveryTaggedVehicleGetsTheOrdersAfterItsOwn) {
    VehicleId const first = ship();
    VehicleId const second = ship();
    get(second).orders = {c};
    EXPECT_EQ(apply(tag({first, second}, {a, b})), CommandResult::success());
    EXPECT_EQ(get(first).orders, (OrderList{a, b}));
    EXPECT_EQ(get(second).orders, (OrderList{c, a, b}));
}

// The mate is not tagged and gets the order through its fleet. The tagged member gets it only
// once, not a second time as part of the fleet.
TEST_F(OrderTaggedTest, AFleetMembersWholeFleetGetsTheOrders) {
    VehicleId const member = ship();
    VehicleId const mate = ship();
    fleet({member, mate});
    VehicleId const loner = ship();
    EXPECT_EQ(apply(tag({loner, member}, {a})), CommandResult::success());
    for (VehicleId const id : {member, mate, loner}) EXPECT_EQ(get(id).orders, (OrderList{a}));
}

// The straggler is moved after the fleet is formed, so it is still a member but in another sector.
// It gets the order once for itself, and the member that was not tagged gets it through the fleet.
TEST_F(OrderTaggedTest, AVehicleThatStayedBehindItsFleetStillGetsTheOrders) {
    VehicleId const member = ship();
    VehicleId const straggler = ship();
    fleet({member, straggler});
    get(straggler).location = kAway;
    EXPECT_EQ(apply(tag({straggler}, {a})), CommandResult::success());
    EXPECT_EQ(get(straggler).orders, (OrderList{a}));
    EXPECT_EQ(get(member).orders, (OrderList{a}));
}

// A use order changes the outcome: the old order c is dropped and so is a, which stands before the
// use order, leaving use and b. The repeat switch ends at 0 although the command asks for it and
// the second ship had it on.
TEST_F(OrderTaggedTest, TurnBasedGamesReplaceTheListsFromTheLastUseOrder) {
    VehicleId const first = ship();
    VehicleId const second = ship();
    get(second).orders = {c};
    get(second).repeat_orders = 1;
    cmd::OrderTagged command = tag({first, second}, {a, use, b});
    command.repeat = true;
    EXPECT_EQ(apply(command), CommandResult::success());
    for (VehicleId const id : {first, second}) {
        EXPECT_EQ(get(id).orders, (OrderList{use, b}));
        EXPECT_EQ(get(id).repeat_orders, 0);
    }
}

// The same three orders in a simultaneous game: nothing is cut, and the earlier order c stays in
// front.
TEST_F(OrderTaggedTest, SimultaneousGamesAppendTheWholeExpansion) {
    state.options.simultaneous = true;
    VehicleId const first = ship();
    get(first).orders = {c};
    EXPECT_EQ(apply(tag({first}, {a, use, b})), CommandResult::success());
    EXPECT_EQ(get(first).orders, (OrderList{c, a, use, b}));
}

// With an empty order list the command only works on the repeat switch, and only for the first
// vehicle tagged and its fleet.
TEST_F(OrderTaggedTest, NoOrdersStillSetTheFirstVehiclesRepeatSwitch) {
    VehicleId const first = ship();
    VehicleId const mate = ship();
    fleet({first, mate});
    for (VehicleId const id : {first, mate}) {
        get(id).orders = {b, c, a};  // given as a b c, turned once
        get(id).repeat_orders = 0;
    }
    VehicleId const other = ship();
    get(other).orders = {b, c, a};
    get(other).repeat_orders = 1;
    get(other).repeat_position = 1;

    cmd::OrderTagged toggle = tag({first, other}, {});
    toggle.toggle_repeat = true;
    EXPECT_EQ(apply(toggle), CommandResult::success());
    EXPECT_EQ(get(first).repeat_orders, 1);
    EXPECT_EQ(get(mate).repeat_orders, 1);
    EXPECT_EQ(get(other).repeat_orders, 1);  // keeps its own switch and place
    EXPECT_EQ(get(other).repeat_position, 1);
    EXPECT_EQ(get(other).orders, (OrderList{b, c, a}));

    // Switched off again, a turned list is rewritten in carrying-out order.
    get(first).repeat_position = 1;
    get(mate).repeat_position = 1;
    // At position 1 the list b c a has been turned by one step, so switching off moves the last
    // order back to the front, giving a b c, and sets the position to 0.
    EXPECT_EQ(apply(toggle), CommandResult::success());
    EXPECT_EQ(get(first).repeat_orders, 0);
    EXPECT_EQ(get(first).orders, (OrderList{a, b, c}));
    EXPECT_EQ(get(first).repeat_position, 0);

    // The repeat flag sets the switch outright, whereas toggle_repeat flips it.
    cmd::OrderTagged on = tag({first}, {});
    on.repeat = true;
    EXPECT_EQ(apply(on), CommandResult::success());
    EXPECT_EQ(get(first).repeat_orders, 1);
    EXPECT_EQ(get(mate).repeat_orders, 1);
    // With neither flag given the switch keeps its value; a plain false for repeat does not turn
    // it off.
    cmd::OrderTagged leave = tag({first}, {});
    EXPECT_EQ(apply(leave), CommandResult::success());
    EXPECT_EQ(get(first).repeat_orders, 1);
}

TEST_F(OrderTaggedTest, Refusals) {
    VehicleId const ours = ship();
    VehicleId const away = ship(kAway);
    VehicleId const theirs = ship(kHome, 1);
    VehicleId const dead = ship();
    get(dead).count = 0;
    expectRefused(tag({}, {a}), "No vehicles tagged");
    // One vehicle of another empire is enough to refuse the whole command, even when it is not the
    // first.
    expectRefused(tag({ours, theirs}, {a}), "Not your vehicle");
    expectRefused(tag({dead}, {a}), "Not your vehicle");
    expectRefused(tag({VehicleId{999}}, {a}), "Not your vehicle");
    // The sector is checked before any order.
    expectRefused(tag({ours, away}, {orderOf(99)}), "Tagged vehicles must share a sector");
    // A valid order in front does not help: one unknown kind refuses the whole list.
    expectRefused(tag({ours}, {a, orderOf(99)}), "Unknown order");
    expectRefused(tag({ours}, {orderOf(orderKindValue(OrderKind::UseFacility))}), "Only colonies carry out that order");
    expectRefused(tag({ours}, {orderOf(orderKindValue(OrderKind::AbandonPlanet))}),
                  "Only colonies carry out that order");
    expectRefused(tag({ours}, {orderOf(orderKindValue(OrderKind::Mothball))}),
                  "That order is given only in the Scrap window");
    // This is one order more than the limit, already exceeded by the command's own list before any
    // vehicle's orders are added.
    expectRefused(tag({ours}, OrderList(65536, a)), "An order list holds at most 65,535 orders, not 65536");
}

// The limit applies to the list after appending: 65535 orders plus one make 65536. The first
// vehicle has room, but the command is refused as a whole because of the second.
TEST_F(OrderTaggedTest, AListThatWouldGrowTooLongIsRefusedForEveryone) {
    VehicleId const first = ship();
    VehicleId const full = ship();
    get(full).orders = OrderList(65535, a);
    expectRefused(tag({first, full}, {b}), "An order list holds at most 65,535 orders, not 65536");
}

}  // namespace
}  // namespace vastrel::game::ordertest
