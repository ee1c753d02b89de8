// The resupply step: supply weighed against the way back from the nearest
// supply system, for single ships and for fleets, and what it leaves alone.

#include "../unit_planners_fixture.h"

#include "game/actions/order_kind.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/planning/plan_drivers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

namespace vastrel::game::testing {
namespace {

class ResupplyOrders : public UnitPlannersFixture {
protected:
    ResupplyOrders() {
        third = addSystem();
        link(kAway, third);
        depot = world(kHome, Sector{3, 3});
        colony(depot, kUs, {kDepot}).homeworld = 1;
        fuelled = typed({kFuelDrive}, "Attack Ship", kAttackRole);
        seeEverything();
    }

    Vehicle& fuelShip(Location where, std::int64_t supply, std::int32_t designId = -1) {
        Vehicle& made = ship(designId < 0 ? fuelled : designId, where);
        made.supply = supply;
        return made;
    }

    OrderList withdraw() { return OrderList{ai::moveToOrder(placeOf(depot))}; }

    ai::AiContext resupplied() {
        ai::AiContext c = planning();
        c.planResupplyOrRepair(false);
        EXPECT_TRUE(c.log.empty()) << c.log.front();
        return c;
    }

    SystemId third;
    ObjectId depot;
    std::int32_t fuelled = 0;
};

TEST_F(ResupplyOrders, TwoJumpsAtFivePerMoveWithdrawBelowOneHundredAndNinetyFive) {
    Location const far{third, Sector{6, 6}};
    VehicleId const short_ = fuelShip(far, 194).id;
    VehicleId const enough = fuelShip(far, 195).id;
    VehicleId const plenty = fuelShip(far, 1000).id;
    VehicleId const near = fuelShip(away, 25).id;  // one jump: 5 x 26 = 130
    VehicleId const nearEnough = fuelShip(away, 130).id;
    ai::AiContext c = resupplied();
    EXPECT_EQ(ordersOf(c, short_), withdraw());
    EXPECT_TRUE(ordersOf(c, enough).empty());
    EXPECT_TRUE(ordersOf(c, plenty).empty());
    EXPECT_EQ(ordersOf(c, near), withdraw());
    EXPECT_TRUE(ordersOf(c, nearEnough).empty());
}

TEST_F(ResupplyOrders, AShipThatUsesNoSupplyWithdrawsOnlyWhenItHasNone) {
    std::int32_t const sailing = typed({kSlowDrive}, "Attack Ship", kAttackRole);
    VehicleId const empty = fuelShip(Location{third, Sector{6, 6}}, 0, sailing).id;
    VehicleId const one = fuelShip(Location{third, Sector{6, 6}}, 1, sailing).id;
    ai::AiContext c = resupplied();
    EXPECT_EQ(ordersOf(c, empty), withdraw());
    EXPECT_TRUE(ordersOf(c, one).empty());
}

TEST_F(ResupplyOrders, BeyondEverySupplySystemNineHundredNinetyNineThousandMovesAreNeeded) {
    Location const lost{addSystem(), Sector{6, 6}};
    VehicleId const short_ = fuelShip(lost, 5 * 999'999 - 1).id;
    VehicleId const enough = fuelShip(lost, 5 * 999'999).id;
    ai::AiContext c = resupplied();
    // No route leads home, so the order is for home itself.
    EXPECT_EQ(ordersOf(c, short_), OrderList{ai::moveToOrder(placeOf(depot))});
    EXPECT_TRUE(ordersOf(c, enough).empty());
}

TEST_F(ResupplyOrders, ASupplyUseNearTheLimitStillWithdraws) {
    // The race's supply cost and a greedy drive take the use to the limit;
    // 26 moves of it must not wrap round below the supply.
    ruleset::Ruleset more = *rules;
    more.components[static_cast<std::size_t>(kFuelDrive)].supplyUsed = std::numeric_limits<std::int32_t>::max();
    more.racialTraits.push_back(trait("Thirsty", "Supply Cost", {"9000000000000000000"}));
    race(kUs).traits = {static_cast<std::int32_t>(more.racialTraits.size() - 1)};
    rules = makeRules(std::move(more));
    Vehicle& greedy = fuelShip(away, std::numeric_limits<std::int64_t>::max() - 1);
    ASSERT_EQ(rules->supplyPerMove(state, greedy), std::numeric_limits<std::int64_t>::max());
    VehicleId const id = greedy.id;
    ai::AiContext c = resupplied();
    EXPECT_EQ(ordersOf(c, id), withdraw());
}

TEST_F(ResupplyOrders, FleetsWeighTheirMembersTogetherAndUnlimitedOnesNever) {
    Location const far{third, Sector{6, 6}};
    FleetId const short_ = fleetOf({fuelShip(far, 200).id, fuelShip(far, 189).id});
    FleetId const enough = fleetOf({fuelShip(far, 200).id, fuelShip(far, 190).id});
    std::int32_t const base = design(kBaseHull, {DesignEntry{kFuelDrive, -1}});
    state.designs.edit()[static_cast<std::size_t>(base)].owner = kUs;
    FleetId const unlimited = fleetOf({fuelShip(far, 0, base).id, fuelShip(far, 0, base).id});
    // Only the ship counts: its 194 is short of 195.
    FleetId const mixed = fleetOf({fuelShip(far, 0, base).id, fuelShip(far, 194).id});
    FleetId const strayed = fleetOf({fuelShip(far, 0).id});
    state.fleet(strayed)->location = away;
    ai::AiContext c = resupplied();
    EXPECT_EQ(fleetOrders(c, short_), withdraw());
    EXPECT_TRUE(fleetOrders(c, enough).empty());
    EXPECT_TRUE(fleetOrders(c, unlimited).empty());
    EXPECT_EQ(fleetOrders(c, mixed), withdraw());
    EXPECT_FALSE(c.orderedFleets.contains(strayed));
}

TEST_F(ResupplyOrders, StarKillersColonyShipsUnitsAndMothballedShipsAreLeftAlone) {
    Location const far{third, Sector{6, 6}};
    VehicleId const killer = fuelShip(far, 0, typed({kFuelDrive}, "Destroy Star")).id;
    VehicleId const settler = fuelShip(far, 0, typed({kFuelDrive}, "Colony (Rock)", 5)).id;
    VehicleId const drone = fuelShip(far, 0, antiShip).id;
    Vehicle& stored = fuelShip(far, 0);
    stored.status = kVehicleMothballed;
    VehicleId const mothballed = stored.id;
    std::int32_t const base = design(kBaseHull, {DesignEntry{kFuelDrive, -1}});
    state.designs.edit()[static_cast<std::size_t>(base)].owner = kUs;
    VehicleId const station = fuelShip(far, 0, base).id;
    // No idle test: orders given before are replaced.
    Vehicle& busy = fuelShip(far, 0);
    busy.orders = {ai::seekOrder(far)};
    VehicleId const busyId = busy.id;
    ai::AiContext c = resupplied();
    for (VehicleId const id : {killer, settler, drone, mothballed, station})
        EXPECT_TRUE(ordersOf(c, id).empty()) << id.value;
    EXPECT_EQ(ordersOf(c, busyId), withdraw());
}

// The Exploration minister sends a scout towards the warp point into the
// unexplored third system; the order tasks after it (patrol, resupply,
// repair, scrap, retrofit, stellar manipulation) leave the Seek alone when
// the scout carries supply for thirteen moves per jump back to the depot,
// counting the jump it stands in, and the resupply step puts its withdrawal
// in the Seek's place when it carries one unit less.
TEST_F(ResupplyOrders, AScoutKeepsItsSeekOnlyWithSupplyForTheWayBack) {
    ObjectId gate;
    for (ObjectId const point : state.galaxy.warpPointsIn(kAway)) {
        if (object(object(point).destination).system == third) gate = point;
    }
    ASSERT_TRUE(gate.isSome());
    seams.situation.unexploredWarpPoints = {static_cast<std::uint32_t>(gate.value)};
    struct Case {
        char const* name;
        Location where;
        std::int64_t supply;  // 5 a move
        bool keepsItsSeek;
    };
    for (Case const& k : {Case{"at home, 13 moves", home, 65, true}, Case{"at home, short", home, 64, false},
                          Case{"one jump out, 26 moves", away, 130, true},
                          Case{"one jump out, short", away, 129, false}}) {
        state.vehicles.clear();
        seams.situation.unvisitedWarpPoints = seams.situation.unexploredWarpPoints;
        VehicleId const scout = fuelShip(k.where, k.supply).id;
        ai::AiContext c = planning();
        c.areas = 0;
        using enum ai::MinisterArea;
        for (ai::MinisterArea const area : {Exploration, Patrol, Resupply, Repair, Scrap, Retrofit, StellarManipulation})
            c.areas |= ai::areaBit(area);
        ai::planDriver(c, false, true);
        EXPECT_TRUE(c.log.empty()) << k.name << ": " << c.log.front();
        // The scout was sent in every case: its first orders are the Seek.
        std::vector<OrderList> given;
        for (cmd::Command const& command : c.commands) {
            if (auto const* set = std::get_if<cmd::SetOrders>(&command); set != nullptr && set->vehicle == scout)
                given.push_back(set->orders);
        }
        ASSERT_FALSE(given.empty()) << k.name;
        ASSERT_FALSE(given.front().empty()) << k.name;
        EXPECT_TRUE(isOrderKind(given.front().front().kind, OrderKind::Seek)) << k.name;
        EXPECT_EQ(given.size(), k.keepsItsSeek ? 1U : 2U) << k.name;
        OrderList const orders = ordersOf(c, scout);
        if (k.keepsItsSeek) {
            ASSERT_FALSE(orders.empty()) << k.name;
            EXPECT_TRUE(isOrderKind(orders.front().kind, OrderKind::Seek)) << k.name;
            EXPECT_EQ(orders.front().location, object(gate).location()) << k.name;
        } else {
            EXPECT_EQ(orders, withdraw()) << k.name;
        }
    }
}

}  // namespace
}  // namespace vastrel::game::testing
