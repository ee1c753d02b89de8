#include "game/model/game_state.h"

#include "state_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

using testing::at;
using testing::StateFixture;

Order orderWith(std::int32_t amount) {
    Order order;
    order.amount = amount;
    return order;
}

TEST(Fleet, AddJoinsAndDropsTheVehiclesOwnOrders) {
    StateFixture f;
    VehicleId const ship = f.vehicle(at(0));
    f.get(ship).orders.push_back(orderWith(1));
    f.get(ship).repeat_orders = 1;
    FleetId const fleet = f.fleet({ship});
    EXPECT_EQ(f.state.fleet(fleet)->members, (std::vector<VehicleId>{ship}));
    EXPECT_EQ(f.get(ship).fleet, fleet);
    EXPECT_TRUE(f.get(ship).orders.empty());
    EXPECT_EQ(f.get(ship).repeat_orders, 0);
}

TEST(AddFleet, TakesTheFirstMembersPlaceWhenPlacedNowhere) {
    StateFixture f;
    VehicleId const ship = f.vehicle(at(1, 2, 3));
    Fleet fleet;
    fleet.members = {ship};
    EXPECT_EQ(f.state.addFleet(fleet).location, at(1, 2, 3));

    Fleet placed;
    placed.location = at(0);
    placed.members = {ship};
    EXPECT_EQ(f.state.addFleet(placed).location, at(0));

    Fleet ghost;
    ghost.members = {VehicleId{99}};
    Fleet const& stored = f.state.addFleet(ghost);
    EXPECT_TRUE(stored.location.isNowhere());
    EXPECT_EQ(stored.id, FleetId{2});
    EXPECT_EQ(f.state.next_fleet_id, 3);
}

TEST(FleetMembers, OnlyLivingMembersAtTheFleetsPlace) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const c = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b, c});
    f.get(b).location = at(1);
    f.get(c).count = 0;
    Fleet const& fleet = *f.state.fleet(id);
    EXPECT_EQ(f.state.fleetMembers(fleet), (std::vector<VehicleId>{a}));
    EXPECT_TRUE(f.state.isPresentFleetMember(f.get(a)));
    EXPECT_FALSE(f.state.isPresentFleetMember(f.get(b)));
    EXPECT_FALSE(f.state.isPresentFleetMember(f.get(c)));

    // Naming the fleet is not enough: the fleet must list the vehicle.
    VehicleId const stray = f.vehicle(at(0));
    f.get(stray).fleet = id;
    EXPECT_FALSE(f.state.isPresentFleetMember(f.get(stray)));
}

TEST(FleetLeader, ChosenLeaderStandsWhileInTheFleetEvenAway) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b});
    f.state.fleet(id)->chosen_leader = b;
    f.get(b).orders.push_back(orderWith(5));
    f.get(b).location = at(1);

    Fleet const& fleet = *f.state.fleet(id);
    EXPECT_EQ(f.state.fleetLeader(fleet)->id, b);
    // Away from the fleet it holds no orders for it.
    EXPECT_EQ(f.state.fleetOrderHolder(fleet), nullptr);
    EXPECT_TRUE(f.state.fleetOrders(fleet).empty());
}

TEST(FleetLeader, LowestSlotThenIdWithoutAChoice) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const c = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b, c});
    f.get(a).slot = 9;
    f.get(b).slot = 4;
    f.get(c).slot = 4;
    EXPECT_EQ(f.state.fleetLeader(*f.state.fleet(id))->id, b);
    f.get(b).count = 0;  // a destroyed vehicle still listed leads nothing
    EXPECT_EQ(f.state.fleetLeader(*f.state.fleet(id))->id, c);
    f.get(a).count = 0;
    f.get(c).count = 0;
    EXPECT_EQ(f.state.fleetLeader(*f.state.fleet(id)), nullptr);
}

TEST(FleetOrders, HolderIsTheLowestPresentMemberWithOrders) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const c = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b, c});
    f.get(b).orders = {orderWith(2)};
    f.get(b).repeat_orders = 1;
    f.get(c).orders = {orderWith(3)};
    Fleet const& fleet = *f.state.fleet(id);
    EXPECT_EQ(f.state.fleetOrderHolder(fleet)->id, b);
    EXPECT_EQ(f.state.fleetOrders(fleet), (OrderList{orderWith(2)}));
    EXPECT_TRUE(f.state.fleetRepeatsOrders(fleet));

    f.get(b).orders.clear();
    EXPECT_EQ(f.state.fleetOrderHolder(fleet)->id, c);
    EXPECT_FALSE(f.state.fleetRepeatsOrders(fleet));
}

TEST(FleetOrders, RepeatFlagWithoutAHolderComesFromTheLowestPresentMember) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b});
    f.get(a).repeat_orders = 1;
    EXPECT_TRUE(f.state.fleetRepeatsOrders(*f.state.fleet(id)));
    f.get(a).location = at(1);
    EXPECT_FALSE(f.state.fleetRepeatsOrders(*f.state.fleet(id)));
    f.get(b).location = at(1);
    EXPECT_FALSE(f.state.fleetRepeatsOrders(*f.state.fleet(id)));
}

TEST(TidyFleets, FleetsKeepLeaderAndOrdersWhenMembersGo) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const c = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b, c});
    f.state.fleet(id)->chosen_leader = c;
    f.get(c).orders = {orderWith(7)};
    f.get(a).count = 0;
    f.state.removeDestroyedVehicles();

    Fleet const* fleet = f.state.fleet(id);
    ASSERT_NE(fleet, nullptr);
    EXPECT_EQ(fleet->members, (std::vector<VehicleId>{b, c}));
    EXPECT_EQ(fleet->chosen_leader, c);
    EXPECT_EQ(f.state.fleetOrders(*fleet), (OrderList{orderWith(7)}));
}

TEST(TidyFleets, ChosenLeaderWhoLeftIsForgotten) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b});
    f.state.fleet(id)->chosen_leader = b;
    f.get(b).fleet = FleetId::none();
    f.state.tidyFleets(true);
    EXPECT_EQ(f.state.fleet(id)->members, (std::vector<VehicleId>{a}));
    EXPECT_TRUE(f.state.fleet(id)->chosen_leader.isNone());
    f.state.tidyFleets(true);
    EXPECT_TRUE(f.state.fleet(id)->chosen_leader.isNone());
}

TEST(TidyFleets, FleetWithNoMemberPresentIsDisbanded) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b});
    f.get(a).location = at(1);
    f.get(b).location = at(1);
    f.get(b).orders = {orderWith(1)};
    f.state.tidyFleets(true);
    EXPECT_EQ(f.state.fleet(id), nullptr);
    // Members elsewhere leave the fleet and lose their orders.
    EXPECT_TRUE(f.get(a).fleet.isNone());
    EXPECT_TRUE(f.get(b).fleet.isNone());
    EXPECT_TRUE(f.get(b).orders.empty());
}

TEST(TidyFleets, EmptyFleetsSurviveOnlyWhenKept) {
    StateFixture f;
    FleetId const empty = f.state.addFleet(Fleet{}).id;
    f.state.tidyFleets(true);
    EXPECT_NE(f.state.fleet(empty), nullptr);
    f.state.tidyFleets(false);
    EXPECT_EQ(f.state.fleet(empty), nullptr);
}

TEST(DisbandFleet, StableRemovalWithoutRenumbering) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const c = f.vehicle(at(0));
    FleetId const first = f.fleet({a});
    FleetId const second = f.fleet({b});
    FleetId const third = f.fleet({c});
    f.get(b).orders = {orderWith(1)};
    f.get(b).repeat_orders = 1;
    f.state.disbandFleet(second);
    ASSERT_EQ(f.state.fleets.size(), 2U);
    EXPECT_EQ(f.state.fleets[0].id, first);
    EXPECT_EQ(f.state.fleets[1].id, third);
    EXPECT_TRUE(f.get(b).fleet.isNone());
    EXPECT_TRUE(f.get(b).orders.empty());
    EXPECT_EQ(f.get(b).repeat_orders, 0);
    EXPECT_EQ(f.get(a).fleet, first);
    f.state.disbandFleet(second);  // gone already: nothing happens
    EXPECT_EQ(f.state.fleets.size(), 2U);
    EXPECT_EQ(f.state.addFleet(Fleet{}).id, FleetId{3});
}

TEST(DisbandFleet, LeavesVehiclesOfOtherFleetsAlone) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    FleetId const old = f.fleet({a});
    FleetId const current = f.fleet({a});  // a moved on; old still lists it
    f.get(a).orders = {orderWith(4)};
    f.state.disbandFleet(old);
    EXPECT_EQ(f.get(a).fleet, current);
    EXPECT_EQ(f.get(a).orders.size(), 1U);
}

TEST(LeaveFleet, VehicleLeavesAndAnEmptiedFleetGoes) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    FleetId const id = f.fleet({a, b});
    f.get(a).orders = {orderWith(1)};
    f.state.leaveFleet(f.get(a));
    EXPECT_TRUE(f.get(a).fleet.isNone());
    EXPECT_TRUE(f.get(a).orders.empty());
    EXPECT_EQ(f.state.fleet(id)->members, (std::vector<VehicleId>{b}));
    f.state.leaveFleet(f.get(b));
    EXPECT_EQ(f.state.fleet(id), nullptr);
}

TEST(MoveFleetWith, FleetFollowsItsVehicle) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    FleetId const id = f.fleet({a});
    f.get(a).location = at(1, 4, 4);
    f.state.moveFleetWith(f.get(a));
    EXPECT_EQ(f.state.fleet(id)->location, at(1, 4, 4));
    VehicleId const loner = f.vehicle(at(0));
    f.state.moveFleetWith(f.get(loner));  // no fleet: nothing happens
    EXPECT_EQ(f.state.fleet(id)->location, at(1, 4, 4));
}

TEST(WithFleetMates, AddsPresentMatesOnceInOrderOfFirstAppearance) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0));
    VehicleId const b = f.vehicle(at(0));
    VehicleId const away = f.vehicle(at(0));
    VehicleId const loner = f.vehicle(at(0));
    VehicleId const foreign = f.vehicle(at(0), 1);
    VehicleId const dead = f.vehicle(at(0), 0, 0);
    f.fleet({b, a, away});
    f.get(away).location = at(1);

    EXPECT_EQ(f.state.withFleetMates(EmpireId{0}, {loner, a, b, foreign, dead, VehicleId{99}, loner}),
              (std::vector<VehicleId>{loner, b, a}));
    // A fleet member away from its fleet is not included, even when asked for.
    EXPECT_EQ(f.state.withFleetMates(EmpireId{0}, {away}), (std::vector<VehicleId>{b, a}));
}

}  // namespace
}  // namespace vastrel::game
