/*
 * Checks where an idle ship is sent when it withdraws, which damaged ships a yard ship goes to,
 * and what counts as an armed enemy. Each test builds a small galaxy in the fixture's state, then
 * takes a context from it and asks the planner through that context. The context plans on a state
 * of its own, so the galaxy must be complete before context() is called, and orders given in one
 * context do not reach the next. The last test holds the planner's quick weapon check against the
 * full design figures.
 */
#include "../vehicle_orders_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/fleets/withdrawal.h"
#include "game/queries/design_stats.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

class Withdrawal : public VehicleOrdersFixture {
protected:
    Withdrawal() {
        link(kHome, kAway);
        gunship = typed({kGun}, "Attack Ship");
    }

    // A foreign colony with a depot, where we may resupply when allied.
    ObjectId alliedDepot(Sector sector) {
        ObjectId const id = world(kAway, sector);
        colony(id, kNeighbour, {kDepot});
        // A treaty is recorded for one side at a time, so both directions are set to make the
        // alliance mutual.
        setTreaty(kUs, kNeighbour, Treaty::MilitaryAlliance);
        setTreaty(kNeighbour, kUs, Treaty::MilitaryAlliance);
        return id;
    }

    std::int32_t gunship = 0;
};

TEST_F(Withdrawal, ASafeSupplyPointComesBeforeAnOwnColony) {
    ObjectId const own = world(kHome, Sector{2, 2});
    colony(own, kUs);
    ObjectId const depot = alliedDepot(Sector{3, 3});
    seeEverything();
    ai::AiContext c = context();
    // Settles first that the depot really is a supply point for us, so a failure further down
    // concerns the choice and not the set-up.
    ASSERT_TRUE(rules->resupplyAt(c.state, kUs, placeOf(depot)));
    // The start is one sector from our own colony at {2, 2}, while the depot lies in the other
    // system. An order to the depot therefore shows that the kind of destination outranks
    // distance.
    Location const start{kHome, Sector{2, 3}};
    EXPECT_EQ(c.withdrawalOrders(start), OrderList{ai::moveToOrder(placeOf(depot))});
    // A ship already standing at the chosen point gets no order, not a move to its own sector.
    EXPECT_TRUE(c.withdrawalOrders(placeOf(depot)).empty());
}

TEST_F(Withdrawal, AnArmedHostileShipRulesASupplyPointOut) {
    ObjectId const own = world(kHome, Sector{2, 2});
    colony(own, kUs);
    ObjectId const depot = alliedDepot(Sector{3, 3});
    VehicleId const raider = ship(gunship, placeOf(depot), kEnemy).id;
    seeEverything();
    // Only vehicles we have seen count as hostile, so without this entry the raider would be
    // overlooked and the depot would still win.
    us().knowledge.seen_vehicles = {raider.value};
    ai::AiContext c = context();
    EXPECT_TRUE(c.armedHostileAt(placeOf(depot)));
    EXPECT_FALSE(c.armedHostileAt(placeOf(own)));
    // Here the start is next to the depot and a system away from our colony, yet the raider turns
    // the ship toward the colony.
    Location const start{kAway, Sector{3, 4}};
    EXPECT_EQ(c.withdrawalOrders(start), OrderList{ai::moveToOrder(placeOf(own))});
}

TEST_F(Withdrawal, WhatMakesAShipAnArmedHostile) {
    Location const at{kHome, Sector{5, 5}};
    std::int32_t const unarmed = typed({kPlating}, "Freighter");
    struct Case {
        char const* name;
        EmpireId owner;
        std::int32_t design;
        bool seen;
        std::uint8_t status;
        bool armed;
    };
    // Each row after the first changes just one thing about the enemy gunship: its sighting, its
    // design, its status or its owner. Any one of them is enough to stop it counting.
    for (Case const& k : {Case{"enemy gunship", kEnemy, gunship, true, kVehicleNormal, true},
                          Case{"unseen", kEnemy, gunship, false, kVehicleNormal, false},
                          Case{"unarmed", kEnemy, unarmed, true, kVehicleNormal, false},
                          Case{"mothballed", kEnemy, gunship, true, kVehicleMothballed, false},
                          Case{"non-aggression", kNeighbour, gunship, true, kVehicleNormal, false}}) {
        // The sector must hold this row's vehicle alone, since one armed ship left over from an
        // earlier row would make the later answers true.
        state.vehicles.clear();
        VehicleId const other = ship(k.design, at, k.owner).id;
        state.findVehicle(other)->status = k.status;
        // Emptied every round so that the unseen row does not inherit the sighting recorded for
        // the row before it.
        us().knowledge.seen_vehicles.clear();
        if (k.seen) us().knowledge.seen_vehicles.push_back(other.value);
        ai::AiContext c = context();
        EXPECT_EQ(c.armedHostileAt(at), k.armed) << k.name;
    }
}

TEST_F(Withdrawal, HomeIsTheLastResortAndNothingWhenThere) {
    ai::AiContext c = context();
    // Home is set straight on the context. The state has no colony or depot in this test, so
    // nothing ranks ahead of it.
    c.home = Location{kAway, Sector{4, 4}};
    EXPECT_EQ(c.withdrawalOrders(Location{kHome, Sector{1, 1}}), OrderList{ai::moveToOrder(c.home)});
    EXPECT_TRUE(c.withdrawalOrders(c.home).empty());
    // A home without a system gives no order at all, so an empire that has nowhere to go leaves
    // the ship where it is.
    c.home = Location{};
    EXPECT_TRUE(c.withdrawalOrders(Location{kHome, Sector{1, 1}}).empty());
}

TEST_F(Withdrawal, AnUnexploredSupplyPointDoesNotCount) {
    ObjectId const own = world(kHome, Sector{2, 2});
    colony(own, kUs);
    alliedDepot(Sector{3, 3});
    seeEverything();
    // One flag for each system: kHome is explored and kAway is not. It is set after seeEverything
    // so that this value stands. The ship starts in the unexplored system beside the depot and is
    // still sent to our colony.
    us().knowledge.systems_explored = {1, 0};
    ai::AiContext c = context();
    EXPECT_EQ(c.withdrawalOrders(Location{kAway, Sector{3, 4}}), OrderList{ai::moveToOrder(placeOf(own))});
}

// The entry order of these designs matters, because the tests damage components by position: the
// yard is the yard ship's first entry, and the plating is the second entry of both attack ships.
class SpaceYardShips : public VehicleOrdersFixture {
protected:
    SpaceYardShips() {
        link(kHome, kAway);
        yardShip = typed({kYard, kSlowDrive}, "Space Yard Ship", kYardShipRole);
        slow = typed({kSlowDrive, kPlating}, "Attack Ship");
        fast = typed({kFastDrive, kPlating}, "Attack Ship");
        home = world(kHome, Sector{2, 2});
        colony(home, kUs);
        seeEverything();
    }

    // Only the second entry is damaged, so the drive still works and the ship keeps its speed.
    // Callers that go on to add vehicles keep the id, not the reference.
    Vehicle& damaged(std::int32_t designId, Location where) {
        Vehicle& made = ship(designId, where);
        made.component_damage = {0, 10};  // the plating is gone
        return made;
    }

    std::int32_t yardShip = 0;
    std::int32_t slow = 0;
    std::int32_t fast = 0;
    ObjectId home;
};

TEST_F(SpaceYardShips, ADamagedSlowShipIsSought) {
    Location const wreck{kAway, Sector{7, 7}};
    VehicleId const slowShip = damaged(slow, wreck).id;
    VehicleId const yard = ship(yardShip, Location{kHome, Sector{6, 6}}).id;
    ai::AiContext c = context();
    // Speed 2 is still slow enough to be sought, while the next test shows that speed 3 is not, so
    // the limit lies between the two.
    ASSERT_EQ(rules->vehicleSpeed(c.state, *c.state.findVehicle(slowShip)), 2);
    c.planSpaceYardShips();
    EXPECT_EQ(ordersOf(c, yard), OrderList{ai::seekOrder(wreck)});
}

TEST_F(SpaceYardShips, FastOrServedShipsAreNoTargetsAndTheYardWithdraws) {
    Location const yardAt{kHome, Sector{6, 6}};
    struct Case {
        char const* name;
        std::function<void()> place;
    };
    // Each row's function runs inside the loop, after the vehicles are cleared. The row that adds
    // a system must stay last, because that system remains in the state for any row after it.
    for (Case const& k : {Case{"nothing damaged", [&] { ship(slow, Location{kAway, Sector{7, 7}}); }},
                          Case{"speed 3", [&] {
                                   Vehicle& made = damaged(fast, Location{kAway, Sector{7, 7}});
                                   ASSERT_EQ(rules->vehicleSpeed(state, made), 3);
                               }},
                          Case{"yard at hand", [&] {
                                   damaged(slow, Location{kAway, Sector{7, 7}});
                                   // The second yard ship both stands at the wreck and has an
                                   // order to it, so this row does not tell which of the two makes
                                   // the wreck count as served.
                                   ship(yardShip, Location{kAway, Sector{7, 7}}).orders = {
                                       ai::moveToOrder(Location{kAway, Sector{7, 7}})};
                               }},
                          Case{"unreachable", [&] {
                                   SystemId const lost = addSystem();
                                   // Repeated because the new system did not exist when the
                                   // constructor made this call. No link leads to it, so the
                                   // missing route is what should rule the wreck out.
                                   seeEverything();
                                   damaged(slow, Location{lost, Sector{7, 7}});
                               }}}) {
        state.vehicles.clear();
        k.place();
        VehicleId const yard = ship(yardShip, yardAt).id;
        ai::AiContext c = context();
        c.planSpaceYardShips();
        EXPECT_EQ(ordersOf(c, yard), OrderList{ai::moveToOrder(placeOf(home))}) << k.name;
    }
}

TEST_F(SpaceYardShips, AColonyThatCanBuildThereRulesTheShipOut) {
    Location const wreck{kAway, Sector{7, 7}};
    ObjectId const dock = world(kAway, wreck.sector);
    Colony& there = colony(dock, kUs, {kShipyard});
    seeEverything();
    ASSERT_TRUE(rules->colonyCanBuild(there));
    damaged(slow, wreck);
    VehicleId const yard = ship(yardShip, Location{kHome, Sector{6, 6}}).id;
    // The wreck and the yard ship are made once, before the loop. Planning writes its orders to
    // the context, so the yard ship is idle again in every row.
    struct Case {
        char const* name;
        std::vector<std::int32_t> facilities;
        std::uint8_t cloaked;
        bool ruledOut;
    };
    for (Case const& k : {Case{"a yard there", {kShipyard}, 0, true},
                          Case{"no yard there", {}, 0, false},
                          Case{"a cloaked yard cannot build", {kShipyard}, 1, false}}) {
        // Colonies are stored by the number of their planet, so the dock's id finds the slot.
        // Facilities and cloak are both rewritten each round, so no row depends on the one before.
        state.colonies[static_cast<std::size_t>(dock.value)]->facilities = k.facilities;
        state.colonies[static_cast<std::size_t>(dock.value)]->cloaked = k.cloaked;
        ai::AiContext c = context();
        c.planSpaceYardShips();
        OrderList const expected =
            k.ruledOut ? OrderList{ai::moveToOrder(placeOf(home))} : OrderList{ai::seekOrder(wreck)};
        EXPECT_EQ(ordersOf(c, yard), expected) << k.name;
    }
}

TEST_F(SpaceYardShips, OnlyIdleMovingYardShipsAreOrdered) {
    damaged(slow, Location{kAway, Sector{7, 7}});
    VehicleId const still = ship(yardShip, Location{kHome, Sector{6, 6}}).id;
    // Without movement the yard ship gets no order of any kind, not even to withdraw.
    state.findVehicle(still)->movement = 0;
    VehicleId const broken = ship(yardShip, Location{kHome, Sector{6, 6}}).id;
    // Damage to the first entry destroys the yard and leaves the drive, so the ship can move but
    // no longer seeks the wreck.
    state.findVehicle(broken)->component_damage = {10, 0};
    ai::AiContext c = context();
    c.planSpaceYardShips();
    EXPECT_FALSE(c.orderedVehicles.contains(still));
    // Its own yard is gone: it withdraws like any idle vehicle.
    EXPECT_EQ(ordersOf(c, broken), OrderList{ai::moveToOrder(placeOf(home))});
}

TEST_F(Withdrawal, AWeaponIsCountedAsTheDesignsFiguresCountIt) {
    struct Case {
        char const* name;
        std::int32_t hull;
        std::vector<std::int32_t> parts;
    };
    // The rows carry no expected value, since the names are labels and the design figures decide.
    // The odd rows cover component and hull numbers outside the rule set, including negative ones,
    // where the quick check must still give the same answer as the figures.
    for (Case const& k : {Case{"gun", kShipHull, {kGun}}, Case{"gun among others", kShipHull, {kPlating, kGun, kYard}},
                          Case{"unarmed", kShipHull, {kPlating, kCargoBay}}, Case{"bare hull", kShipHull, {}},
                          Case{"unknown component", kShipHull, {99'999}},
                          Case{"negative component", kShipHull, {-3, kPlating}},
                          Case{"gun and unknown component", kShipHull, {99'999, kGun}},
                          Case{"no hull", -1, {kGun}}, Case{"unknown hull", 99'999, {kGun}}}) {
        std::vector<DesignEntry> entries;
        for (std::int32_t const part : k.parts) entries.push_back(DesignEntry{part, -1});
        Design made;
        made.hull = k.hull;
        made.entries = entries;
        EXPECT_EQ(ai::mountsWeapon(*rules, made), designStats(*rules, nullptr, k.hull, entries).weapons > 0) << k.name;
    }
}

}  // namespace
}  // namespace vastrel::game::testing
