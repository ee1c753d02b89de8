// The repair step: which damaged ships go for repair by their design type,
// their broken parts and their fleet, and where they go.

#include "../unit_planners_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/planning/plan_constants.h"
#include "game/ai/fleets/repair_orders.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

// Each test designs ships with a known parts list, breaks chosen parts, runs the repair step once
// and checks where the ships were sent. A ship sent for repair gets a single seek order to the
// yard, is entered among the ordered vehicles and leaves its fleet. Broken parts are named by
// their index in the design, so the order of the parts list matters throughout.
constexpr std::int32_t kTransportRole6 = 6;

// The colony with a dock is the one repair place, so each ship that is sent away has the same
// expected order.
class RepairOrders : public UnitPlannersFixture {
protected:
    RepairOrders() {
        yardWorld = world(kHome, Sector{3, 3});
        colony(yardWorld, kUs, {kYardDock});
        seeEverything();
    }

    // The drive first, then the rest.
    std::int32_t shipDesign(std::vector<std::int32_t> parts, std::string type, std::int32_t role) {
        return typed(std::move(parts), std::move(type), role);
    }

    // Fills the list up to the total with one part; a list already that long comes back unchanged.
    // With one drive, guns and a total of 10, the drive has index 0 and the guns 1 to 9.
    static std::vector<std::int32_t> parts(std::vector<std::int32_t> first, std::int32_t rest, std::size_t total) {
        while (first.size() < total) first.push_back(rest);
        return first;
    }

    // The indexes in broken must lie within the design's entries. The strength is set apart from
    // the damage, so a ship can have none left with a single part broken.
    VehicleId damaged(std::int32_t designId, std::vector<std::size_t> broken, Location where, std::int64_t strength = 40) {
        Vehicle& made = warship(where, designId, strength);
        breakEntries(made, state.designs[static_cast<std::size_t>(designId)].entries.size(), broken);
        return made.id;
    }

    ai::AiContext repaired() {
        ai::AiContext c = planning();
        c.planResupplyOrRepair(true);
        EXPECT_TRUE(c.log.empty()) << c.log.front();
        return c;
    }

    OrderList toYard() { return OrderList{ai::seekOrder(placeOf(yardWorld))}; }

    ObjectId yardWorld;
};

// The quarter cases show the rounding: 10 entries give 2.5 and so 2, 14 give 3.5 and so 4. With
// three tenths, 5, 15 and 25 entries give 1, 4 and 7, each time the whole number below the half,
// so an even result cannot be counted on there.
TEST(RepairAllowance, TheShareOfEntriesRoundedHalfToEven) {
    struct Case {
        std::int64_t entries;
        bool tenths;
        std::int64_t allowance;
    };
    for (Case const& k : std::vector<Case>{
             {10, true, 3}, {5, true, 1}, {15, true, 4}, {25, true, 7}, {0, true, 0},
             {2, false, 0}, {3, false, 1}, {6, false, 2}, {10, false, 2}, {14, false, 4},
         }) {
        EXPECT_EQ(ai::repairAllowance(k.entries, k.tenths ? ai::kThreeTenths : ai::kOneQuarter), k.allowance)
            << k.entries << " " << k.tenths;
    }
}

// Ten entries allow three broken, so the fourth sends the ship off. Lost strength or a lost bridge
// does so with one broken part, but a ship with nothing broken stays even at strength 0.
TEST_F(RepairOrders, AttackShipsGoForRepairBeyondThreeBrokenOfTenOrWithoutControlOrStrength) {
    std::int32_t const attack = shipDesign(parts({kSlowDrive}, kGun, 10), "Attack Ship", kAttackRole);
    std::int32_t const defense = shipDesign(parts({kSlowDrive}, kGun, 10), "Defense Ship", kDefenseRole);
    // The second drive holds the only bridge.
    std::int32_t const bridged = shipDesign(parts({kBareDrive, kSlowDrive}, kGun, 10), "Attack Ship", kAttackRole);
    struct Case {
        std::int32_t design;
        std::vector<std::size_t> broken;
        std::int64_t strength;
        bool repaired;
    };
    std::vector<Case> const cases{
        {attack, {1, 2, 3}, 40, false},
        {attack, {1, 2, 3, 4}, 40, true},
        {defense, {1, 2, 3}, 40, false},
        {defense, {1, 2, 3, 4}, 40, true},
        {attack, {1}, 0, true},   // no strength left
        {bridged, {1}, 40, true},  // the bridge is gone
        {attack, {}, 0, false},   // nothing broken
    };
    std::vector<VehicleId> ids;
    for (Case const& k : cases) ids.push_back(damaged(k.design, k.broken, away, k.strength));
    ai::AiContext c = repaired();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(ordersOf(c, ids[i]), cases[i].repaired ? toYard() : OrderList{}) << i;
        EXPECT_EQ(c.orderedVehicles.contains(ids[i]), cases[i].repaired) << i;
    }
}

// One broken part of ten is within the allowance, so only the fleet can send the ship away. Speed
// 4 beside 6 goes and 4 beside 5 stays. Speed 6 beside 8 stays too, so a gap of two does not
// decide alone.
TEST_F(RepairOrders, ASlowAttackShipLeavesAFleetWhoseFastestIsTwoFaster) {
    std::int32_t const speed4 = shipDesign(parts({kSlowDrive, kSlowDrive}, kGun, 10), "Attack Ship", kAttackRole);
    std::int32_t const speed5 = shipDesign({kSlowDrive, kFastDrive}, "Attack Ship", kAttackRole);
    std::int32_t const speed6 = shipDesign(parts({kFastDrive, kFastDrive}, kGun, 10), "Attack Ship", kAttackRole);
    std::int32_t const speed8 = shipDesign({kFastDrive, kFastDrive, kSlowDrive}, "Attack Ship", kAttackRole);
    struct Case {
        std::int32_t damagedDesign;
        std::int32_t fastest;
        bool repaired;
    };
    for (Case const& k : std::vector<Case>{
             {speed4, speed6, true},
             {speed4, speed5, false},
             {speed6, speed8, false},
         }) {
        VehicleId const slow = damaged(k.damagedDesign, {9}, away);
        VehicleId const fast = warship(away, k.fastest).id;
        FleetId const fleet = fleetOf({slow, fast});
        ai::AiContext c = repaired();
        EXPECT_EQ(ordersOf(c, slow), k.repaired ? toYard() : OrderList{});
        EXPECT_EQ(c.state.findVehicle(slow)->fleet.isNone(), k.repaired);
        // The fleet itself lives on with the faster ship in it.
        EXPECT_TRUE(c.state.fleet(fleet) != nullptr);
        // A count of 0 takes both ships out of the next case.
        state.findVehicle(slow)->count = 0;
        state.findVehicle(fast)->count = 0;
    }
}

// A quarter of the carrier's 6 entries is 1.5, rounded to 2, so two broken parts are borne and
// three are not. The transport, the storm ship and the sweeper go with 1 of 20 broken, far less
// than a quarter.
TEST_F(RepairOrders, TransportsGoWithOneBrokenPartAndOtherTypesBeyondAQuarter) {
    std::int32_t const cargo = shipDesign(parts({kSlowDrive}, kCargoBay, 20), "Cargo Transport", kTransportRole6);
    std::int32_t const carrier = shipDesign(parts({kSlowDrive}, kGun, 6), "Carrier", kCarrierRole);
    std::int32_t const bridged = shipDesign(parts({kBareDrive, kSlowDrive}, kGun, 6), "Carrier", kCarrierRole);
    std::int32_t const storm = shipDesign(parts({kSlowDrive}, kGun, 20), "Create Storm", kOtherRole);
    std::int32_t const sweeper = shipDesign(parts({kSlowDrive}, kGun, 20), "Mine Sweeper", 12);
    struct Case {
        std::int32_t design;
        std::vector<std::size_t> broken;
        bool repaired;
    };
    std::vector<Case> const cases{
        {cargo, {19}, true},
        {carrier, {5}, false},
        {carrier, {4, 5}, false},
        {carrier, {3, 4, 5}, true},
        {bridged, {1}, true},  // nobody at the controls
        {storm, {19}, true},
        {sweeper, {19}, true},
    };
    std::vector<VehicleId> ids;
    for (Case const& k : cases) ids.push_back(damaged(k.design, k.broken, away));
    VehicleId const drones = units(antiShip, 3, away).id;
    // The drones' only part is broken, yet unit groups are not sent for repair.
    breakEntries(*state.findVehicle(drones), 1, {0});
    ai::AiContext c = repaired();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ordersOf(c, ids[i]), cases[i].repaired ? toYard() : OrderList{}) << i;
    EXPECT_FALSE(c.orderedVehicles.contains(drones));
}

// One ship carries a working yard and the other has no drive, so neither is sent anywhere. Both
// lose their old move order and still count as ordered.
TEST_F(RepairOrders, AShipWithItsOwnYardOrNoSpeedLeavesItsFleetAndStays) {
    std::int32_t const yardShip = shipDesign({kSlowDrive, kYard, kGun}, "Space Yard Ship", kYardShipRole);
    std::int32_t const adrift = shipDesign({kGun, kGun}, "Mine Layer", 10);
    VehicleId const withYard = damaged(yardShip, {2}, away);
    VehicleId const stuck = damaged(adrift, {1}, away);
    VehicleId const sound = warship(away).id;
    fleetOf({withYard, stuck, sound});
    for (VehicleId const id : {withYard, stuck, sound}) state.findVehicle(id)->orders = {ai::moveToOrder(home)};
    ai::AiContext c = repaired();
    for (VehicleId const id : {withYard, stuck}) {
        EXPECT_TRUE(c.state.findVehicle(id)->fleet.isNone()) << id.value;
        EXPECT_TRUE(ordersOf(c, id).empty()) << id.value;
        EXPECT_TRUE(c.orderedVehicles.contains(id)) << id.value;
    }
}

TEST_F(RepairOrders, AYardShipFastEnoughToComeIsWaitedFor) {
    // Without the colony's dock, the yard ship is the only place left for repair.
    state.colonies[static_cast<std::size_t>(yardWorld.value)].reset();
    std::int32_t const yardShip = shipDesign({kFastDrive, kFastDrive, kYard}, "Space Yard Ship", kYardShipRole);
    std::int32_t const layer = shipDesign({kSlowDrive, kGun}, "Mine Layer", 10);
    // Two fast drives give the yard ship speed 6. From 6 sectors away it can arrive in one turn,
    // so the damaged ship drops its move order and waits; from 7 it cannot, and the damaged ship
    // sets out to meet it.
    for (std::uint8_t const x : {6, 7}) {
        Location const yardAt{kHome, Sector{x, 0}};
        VehicleId const yard = ship(yardShip, yardAt).id;
        VehicleId const hurt = damaged(layer, {1}, Location{kHome, Sector{0, 0}});
        state.findVehicle(hurt)->orders = {ai::moveToOrder(away)};
        ai::AiContext c = repaired();
        // The braces turn x into an int, as a std::uint8_t would be printed as a character.
        EXPECT_EQ(ordersOf(c, hurt), x == 7 ? OrderList{ai::seekOrder(yardAt)} : OrderList{}) << int{x};
        state.findVehicle(yard)->count = 0;
        state.findVehicle(hurt)->count = 0;
    }
}

}  // namespace
}  // namespace vastrel::game::testing
