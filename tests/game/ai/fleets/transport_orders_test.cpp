/*
 * Checks how population transports and medical ships get their orders, and the goThenDo helper
 * that turns a target and a task into an order list. Travel within a system is queued together
 * with the task, while travel to another system is a move alone and the task waits for a later
 * plan. The transport tests set up colonies with chosen populations, plan once on a context and
 * compare complete order lists. Transports load at well-populated colonies and drop at sparse
 * ones; medical ships go to plagued colonies.
 */
#include "../vehicle_orders_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/fleets/go_then_do.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

// The expected load order names a place but no planet, unlike the drop order below, which carries
// both. Orders are compared whole, so the amount of -1 has to match as well.
Order loadAt(Location at) {
    Order order = ai::plainOrder(ai::kOrderLoadCargo);
    order.location = at;
    order.amount = -1;
    return order;
}

Order dropAt(Location at, ObjectId planet) {
    Order order = ai::plainOrder(ai::kOrderDropCargo);
    order.location = at;
    order.object = planet.value;
    order.amount = -1;
    return order;
}

// The return value tells whether the task was queued. From sector 1, 1 of system 0, the same
// sector gives the task alone, sector 4, 4 a move and the task, and system 1 a move alone with
// false.
TEST(GoThenDo, TravelsInsideTheSystemAndStopsAtItsEdge) {
    Location const from{SystemId{0}, Sector{1, 1}};
    Order const task = ai::plainOrder(ai::kOrderLoadCargo);
    struct Case {
        Location target;
        bool done;
        OrderList orders;
    };
    Location const sameSector = from;
    Location const otherSector{SystemId{0}, Sector{4, 4}};
    // Has the same sector numbers as the start, so comparing sectors without the system would
    // wrongly take the ship as arrived.
    Location const otherSystem{SystemId{1}, Sector{1, 1}};
    for (Case const& c : {Case{sameSector, true, {task}},
                          Case{otherSector, true, {ai::moveToOrder(otherSector), task}},
                          Case{otherSystem, false, {ai::moveToOrder(otherSystem)}}}) {
        OrderList orders;
        EXPECT_EQ(ai::goThenDo(from, orders, c.target, task), c.done);
        EXPECT_EQ(orders, c.orders);
    }
}

class Transports : public VehicleOrdersFixture {
protected:
    // Both designs are made once and kept as indices, from which the tests build as many ships as
    // they need.
    Transports() {
        link(kHome, kAway);
        transport = typed({kCargoBay}, "Population Transport");
        medical = typed({kMedical}, "Medical Ship");
    }

    // With no people the population list stays empty instead of holding a group of zero. The
    // returned reference lets a test go straight to the ship's id.
    Vehicle& carrier(Location where, std::int64_t people = 0) {
        Vehicle& made = ship(transport, where);
        if (people > 0) made.cargo.population.push_back(PopulationGroup{kUs, people});
        return made;
    }

    std::int32_t transport = 0;
    std::int32_t medical = 0;
};

// The ships stand at the first colony, which also has the higher plague level, yet both go to the
// later one. Neither distance nor severity decides, but the position in the list. They leave the
// fleet to do so.
TEST_F(Transports, MedicalShipsLeaveTheirFleetForTheLastPlaguedColony) {
    ObjectId const first = world(kHome, Sector{2, 2});
    ObjectId const later = world(kAway, Sector{5, 5});
    colony(first, kUs).plague_level = 2;
    colony(later, kUs).plague_level = 1;
    VehicleId const doctor = ship(medical, Location{kHome, Sector{2, 2}}).id;
    VehicleId const mate = ship(medical, Location{kHome, Sector{2, 2}}).id;
    VehicleId const loaded = carrier(Location{kHome, Sector{2, 2}}, 10).id;
    Fleet fleet;
    fleet.owner = kUs;
    fleet.members = {doctor, mate, loaded};
    fleet.location = Location{kHome, Sector{2, 2}};
    FleetId const fleetId = state.addFleet(fleet).id;
    // Membership is stored twice, in the fleet's member list and in each vehicle, and both sides
    // must agree before planning.
    for (VehicleId const member : fleet.members) state.findVehicle(member)->fleet = fleetId;
    seeEverything();

    ai::AiContext c = context();
    c.planPopulationTransports();
    // The streamed log entry is evaluated only when the check fails, so calling front() does no
    // harm on an empty log.
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    for (VehicleId const id : {doctor, mate}) {
        EXPECT_TRUE(c.state.findVehicle(id)->fleet.isNone());
        EXPECT_EQ(ordersOf(c, id), OrderList{ai::moveToOrder(placeOf(later))});
    }
    // The transport stays in its fleet, without orders of its own.
    EXPECT_EQ(c.state.findVehicle(loaded)->fleet, fleetId);
    EXPECT_TRUE(ordersOf(c, loaded).empty());
    EXPECT_FALSE(c.orderedVehicles.contains(loaded));
}

// Being in orderedVehicles does not imply having orders: the ship is marked as dealt with so that
// it stays, and no command is issued for it.
TEST_F(Transports, AMedicalShipAtThePlagueStaysWithoutOrders) {
    ObjectId const sick = world(kHome, Sector{2, 2});
    colony(sick, kUs).plague_level = 1;
    VehicleId const doctor = ship(medical, placeOf(sick)).id;
    seeEverything();
    ai::AiContext c = context();
    c.planPopulationTransports();
    EXPECT_TRUE(ordersOf(c, doctor).empty());
    EXPECT_TRUE(c.orderedVehicles.contains(doctor));
    EXPECT_TRUE(c.commands.empty());
}

// Ten people take 50 kT, exactly half of the capacity, and the ship still goes to load. Eleven
// take 55 kT and send it to drop. So the comparison is strict, and half full counts as room for
// more.
TEST_F(Transports, HalfFullLoadsAndOneMoreDrops) {
    // Capacity 100; a person takes 5 kT.
    ObjectId const source = world(kHome, Sector{2, 2});
    ObjectId const room = world(kHome, Sector{8, 8});
    colony(source, kUs, {}, 1900);
    colony(room, kUs, {}, 100);
    seeEverything();
    Location const at{kHome, Sector{4, 4}};
    VehicleId const half = carrier(at, 10).id;
    VehicleId const more = carrier(at, 11).id;
    ai::AiContext c = context();
    c.planPopulationTransports();
    // The drop is not queued behind the load here, since the ship has yet to travel to the source.
    // Compare APartlyLoadedTransportAtItsSourceLoadsAndDrops.
    EXPECT_EQ(ordersOf(c, half), (OrderList{ai::moveToOrder(placeOf(source)), loadAt(placeOf(source))}));
    EXPECT_EQ(ordersOf(c, more), (OrderList{ai::moveToOrder(placeOf(room)), dropAt(placeOf(room), room)}));
}

// A colony of 999 is no source and one of 1000 is. The source is also the nearest colony to
// withdraw to, so the move is the same in both rounds and the load order alone tells them apart.
TEST_F(Transports, ASourceNeedsAThousand) {
    ObjectId const source = world(kHome, Sector{2, 2});
    ObjectId const room = world(kHome, Sector{8, 8});
    colony(room, kUs, {}, 100);
    seeEverything();
    for (std::int64_t const people : {999, 1000}) {
        colony(source, kUs, {}, people);
        VehicleId const empty = carrier(Location{kHome, Sector{4, 4}}).id;
        ai::AiContext c = context();
        c.planPopulationTransports();
        // Without a source the transport withdraws to the nearest colony.
        OrderList const expected = people < 1000
                                       ? OrderList{ai::moveToOrder(placeOf(source))}
                                       : OrderList{ai::moveToOrder(placeOf(source)), loadAt(placeOf(source))};
        EXPECT_EQ(ordersOf(c, empty), expected) << people;
        // Removes this round's ship, so that the next round plans for its own transport only.
        state.vehicles.clear();
    }
}

// The cut-off colony has plenty of people but no link to the rest, so it must drop out before
// distances are compared.
TEST_F(Transports, EqualJumpsTakeTheEarlierSlotAndUnreachableNever) {
    SystemId const east = addSystem();
    SystemId const lost = addSystem();
    link(kHome, east);
    ObjectId const room = world(kHome, Sector{8, 8});
    ObjectId const cutOff = world(lost, Sector{1, 1});
    ObjectId const first = world(kAway, Sector{2, 2});
    ObjectId const second = world(east, Sector{2, 2});
    colony(room, kUs, {}, 100);
    colony(cutOff, kUs, {}, 1900);
    colony(second, kUs, {}, 1900);
    // Founded after the colony on the second planet, although its planet was added earlier. The
    // order of founding must therefore not settle the tie.
    colony(first, kUs, {}, 1900);
    seeEverything();
    VehicleId const empty = carrier(Location{kHome, Sector{4, 4}}).id;
    ai::AiContext c = context();
    c.planPopulationTransports();
    // Both one jump away; the unreachable colony would have the lowest slot
    // but none.
    EXPECT_LT(first.value, second.value);
    // The source is in another system, so the load order is not queued yet.
    EXPECT_EQ(ordersOf(c, empty), OrderList{ai::moveToOrder(placeOf(first))});
}

// Fifteen people take 75 kT, more than half of the capacity, so all four transports want to drop.
// The colonies hold 10, 50 and 60 people, which fixes the order of preference. A move towards
// another system reserves nothing; a queued drop does.
TEST_F(Transports, OnlyADropInTheSameSystemIsReserved) {
    ObjectId const far = world(kAway, Sector{2, 2});
    ObjectId const near = world(kHome, Sector{8, 8});
    ObjectId const nearFuller = world(kHome, Sector{9, 9});
    colony(far, kUs, {}, 10);
    colony(near, kUs, {}, 50);
    colony(nearFuller, kUs, {}, 60);
    seeEverything();
    Location const at{kHome, Sector{4, 4}};
    VehicleId const a = carrier(at, 15).id;
    VehicleId const b = carrier(at, 15).id;
    Location const there{kAway, Sector{0, 6}};
    VehicleId const c1 = carrier(there, 15).id;
    VehicleId const c2 = carrier(there, 15).id;
    ai::AiContext c = context();
    c.planPopulationTransports();
    // The far colony has the fewest people: both home transports head there.
    EXPECT_EQ(ordersOf(c, a), OrderList{ai::moveToOrder(placeOf(far))});
    EXPECT_EQ(ordersOf(c, b), OrderList{ai::moveToOrder(placeOf(far))});
    // In its system the drop reserves the planet: the second transport there
    // takes the next emptiest colony.
    EXPECT_EQ(ordersOf(c, c1), (OrderList{ai::moveToOrder(placeOf(far)), dropAt(placeOf(far), far)}));
    EXPECT_EQ(ordersOf(c, c2), OrderList{ai::moveToOrder(placeOf(near))});
}

// Already at the source, the ship needs no move. With nobody aboard it gets the load order and no
// drop, in contrast to the next test.
TEST_F(Transports, AnEmptyTransportAtItsSourceOnlyLoads) {
    ObjectId const source = world(kHome, Sector{2, 2});
    ObjectId const room = world(kHome, Sector{8, 8});
    colony(source, kUs, {}, 1900);
    colony(room, kUs, {}, 100);
    seeEverything();
    VehicleId const empty = carrier(placeOf(source)).id;
    ai::AiContext c = context();
    c.planPopulationTransports();
    EXPECT_EQ(ordersOf(c, empty), OrderList{loadAt(placeOf(source))});
}

// Five people take 25 kT, so the ship may still load. As it stands at the source and has people
// aboard, the whole round trip is queued at once: load, move, drop.
TEST_F(Transports, APartlyLoadedTransportAtItsSourceLoadsAndDrops) {
    ObjectId const source = world(kHome, Sector{2, 2});
    ObjectId const room = world(kHome, Sector{8, 8});
    colony(source, kUs, {}, 1900);
    colony(room, kUs, {}, 100);
    seeEverything();
    VehicleId const some = carrier(placeOf(source), 5).id;
    ai::AiContext c = context();
    c.planPopulationTransports();
    EXPECT_EQ(ordersOf(c, some), (OrderList{loadAt(placeOf(source)), ai::moveToOrder(placeOf(room)),
                                            dropAt(placeOf(room), room)}));
}

// The freighter has the same cargo bay as a transport, but its design type keeps it out of the
// planning.
TEST_F(Transports, HostileSystemsAndOtherTypesAreLeftOut) {
    ObjectId const source = world(kHome, Sector{2, 2});
    ObjectId const room = world(kHome, Sector{8, 8});
    colony(source, kUs, {}, 1900);
    colony(room, kUs, {}, 100);
    seeEverything();
    VehicleId const other = ship(typed({kCargoBay}, "Freighter"), Location{kHome, Sector{4, 4}}).id;
    // One value per system: home has a hostile strength of 5, and both colonies are there. That
    // removes the source, but the withdrawal may still end in the same system.
    seams.situation.hostileStrength = {5, 0};
    VehicleId const empty = carrier(Location{kHome, Sector{4, 4}}).id;
    ai::AiContext c = context();
    c.planPopulationTransports();
    EXPECT_FALSE(c.orderedVehicles.contains(other));
    // No source without hostiles: it withdraws to the nearest colony.
    EXPECT_EQ(ordersOf(c, empty), OrderList{ai::moveToOrder(placeOf(source))});
}

// The plagued colony and the idle medical ship would normally lead to orders, so an empty
// orderedVehicles shows that the planner stopped early.
TEST_F(Transports, ANeutralEmpireOrNoTransportAreaPlansNothing) {
    ObjectId const sick = world(kHome, Sector{2, 2});
    colony(sick, kUs).plague_level = 1;
    ship(medical, Location{kHome, Sector{4, 4}});
    seeEverything();
    ai::AiContext c = context();
    c.neutral = true;
    c.planPopulationTransports();
    EXPECT_TRUE(c.orderedVehicles.empty());
    // The second half covers a human empire with its ministers and their areas switched off. A new
    // context is set up because these settings are changed in the fixture's state after the first
    // one was made.
    us().kind = kEmpireHuman;
    us().ministers_on = 0;
    us().minister_areas = 0;
    ai::AiContext ministers;
    ai::setUpContext(ministers, *rules, state, kUs, true, 7, std::nullopt);
    ministers.planPopulationTransports();
    EXPECT_TRUE(ministers.orderedVehicles.empty());
}

}  // namespace
}  // namespace vastrel::game::testing
