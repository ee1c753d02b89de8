// The Exploration minister: how many scouts the Attack Ships allow for each
// target, which vehicles scout, the Seek and the Warp Through of each one,
// and how far a vehicle goes this turn.

#include "../fleet_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/fleets/exploration_orders.h"
#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vastrel::game::testing {
namespace {

// Each test writes what the empire knows into seams and its ships into state, then runs
// orderExplorers on a new planning context and reads the result from that context. The gate is the
// first warp point of the home system, and a scout's expected orders are built from it.
class Exploration : public FleetFixture {
protected:
    Exploration() {
        seeEverything();
        gate = state.galaxy.warpPointsIn(kHome).front();
        gatePlace = object(gate).location();
    }

    // The two lists are set apart because a point can be unexplored yet already visited. Both are
    // replaced as a whole, so a case in a loop keeps nothing from the one before. Call it before
    // the context is made.
    void unexplored(std::vector<ObjectId> all, std::vector<ObjectId> unvisited) {
        auto const ids = [](std::vector<ObjectId> const& points) {
            std::vector<std::uint32_t> made;
            for (ObjectId const point : points) made.push_back(static_cast<std::uint32_t>(point.value));
            return made;
        };
        seams.situation.unexploredWarpPoints = ids(all);
        seams.situation.unvisitedWarpPoints = ids(unvisited);
    }

    std::vector<VehicleId> warships(std::size_t count, Location where) {
        std::vector<VehicleId> made;
        for (std::size_t i = 0; i < count; ++i) made.push_back(warship(where).id);
        return made;
    }

    ai::AiContext explored() {
        ai::AiContext c = planning();
        ai::orderExplorers(c);
        return c;
    }

    // Counts ships with at least one order, whatever the order is; the exact orders need a check
    // of their own.
    static std::size_t ordered(ai::AiContext const& c, std::vector<VehicleId> const& ids) {
        return static_cast<std::size_t>(
            std::count_if(ids.begin(), ids.end(), [&](VehicleId id) { return !ordersOf(c, id).empty(); }));
    }

    // The full order pair of a scout that reaches the gate this turn: the Seek has to come before
    // the Warp Through, as order lists are compared element by element.
    OrderList seekAndWarp() const { return {ai::seekOrder(gatePlace), ai::warpThroughOrder(state, gate)}; }

    ObjectId gate;
    Location gatePlace;
    // One step from the gate, which every ship here reaches this turn.
    Location const nextToGate{kHome, Sector{11, 6}};
};

TEST_F(Exploration, AttackShipsPerTargetDecideHowManyScoutsGo) {
    struct Case {
        std::size_t ships;
        bool visitedAlready;  // the one unexplored point is not in E
        std::size_t scouts;
    };
    // The pairs sit on both sides of a step. With the point unvisited, 5 ships send one scout and
    // 6 send two; that holds up to 16, and the 17th ship adds a third. With the point already
    // visited, 3 ships send none and 4 send one.
    for (Case const k : {Case{3, true, 0}, Case{4, true, 1}, Case{5, false, 1}, Case{6, false, 2},
                         Case{11, false, 2}, Case{16, false, 2}, Case{17, false, 3}}) {
        // Ships of the previous case would raise the count of Attack Ships and shift the steps.
        state.vehicles.clear();
        unexplored({gate}, k.visitedAlready ? std::vector<ObjectId>{} : std::vector<ObjectId>{gate});
        std::vector<VehicleId> const ships = warships(k.ships, nextToGate);
        ai::AiContext const c = explored();
        EXPECT_EQ(ordered(c, ships), k.scouts) << k.ships << " ships";
        for (VehicleId const id : ships) {
            OrderList const given = ordersOf(c, id);
            EXPECT_TRUE(given.empty() || given == seekAndWarp()) << k.ships << " ships";
        }
        EXPECT_TRUE(c.log.empty());
    }
}

TEST_F(Exploration, ScoutsGoInSlotOrderToTheNearestTargetLeft) {
    ObjectId const farGate = state.galaxy.warpPointsIn(kAway).front();
    unexplored({gate, farGate}, {farGate, gate});
    VehicleId const lateId = warship(nextToGate).id;
    VehicleId const earlyId = warship(Location{kAway, Sector{6, 6}}).id;
    // Swapping the slots makes the ship created second come first in slot order, so creation order
    // and slot order differ.
    std::swap(state.findVehicle(lateId)->slot, state.findVehicle(earlyId)->slot);
    ai::AiContext const c = explored();
    // The early one is nearer the far gate: it takes it; the late one gets
    // the one left.
    EXPECT_EQ(ordersOf(c, earlyId).front(), ai::seekOrder(object(farGate).location()));
    EXPECT_EQ(ordersOf(c, lateId), seekAndWarp());
    // Both targets were given out, and a target given out leaves the unvisited list.
    EXPECT_TRUE(c.situation.unvisitedWarpPoints.empty());
}

// With the ship already at the gate there is nothing to seek, so the point is not used up and
// stays on the list for others.
TEST_F(Exploration, AScoutOnItsTargetGetsNoOrderAndTheTargetStays) {
    unexplored({gate}, {gate});
    VehicleId const there = warship(gatePlace).id;
    ai::AiContext const c = explored();
    EXPECT_TRUE(ordersOf(c, there).empty());
    EXPECT_EQ(c.situation.unvisitedWarpPoints, std::vector<std::uint32_t>{static_cast<std::uint32_t>(gate.value)});
    EXPECT_TRUE(c.commands.empty());
}

TEST_F(Exploration, AScoutOutOfReachOnlySeeksAndAppendsToItsSeek) {
    unexplored({gate}, {gate});
    Vehicle& far = warship(Location{kHome, Sector{0, 6}});
    Order const earlier = ai::seekOrder(Location{kHome, Sector{1, 6}});
    far.orders = {earlier};
    VehicleId const id = far.id;
    ai::AiContext const c = explored();
    // Guards the setup: with 12 or more moves the gate could be in reach, and a missing Warp
    // Through would prove nothing. The earlier Seek is kept in front, so a ship that is already
    // seeking still counts as free.
    ASSERT_LT(ai::movementThisTurn(*rules, c.state, *c.state.findVehicle(id)), 12);
    EXPECT_EQ(ordersOf(c, id), (OrderList{earlier, ai::seekOrder(gatePlace)}));
}

TEST_F(Exploration, OnlyFreeWarshipsAndLoadedCarriersScout) {
    ruleset::Ruleset more = *rules;
    // Taken before the push, so the old size is the index of the new part.
    auto const bay = static_cast<std::int32_t>(more.components.size());
    more.components.push_back(component("Bay", 40, {}, {ability("Cargo Storage", "10")}));
    // Sizes the fighters against the bay of 10: one fighter fills 3, less than half, and two fill
    // 6, more than half. The two carrier cases below rest on this.
    more.vehicleSizes[kFighterHull].tonnage = 3;
    rules = makeRules(std::move(more));
    std::int32_t const carrier = typed({kSlowDrive, bay}, "Carrier", kCarrierRole);
    std::int32_t const base = typed({kSlowDrive, kGun}, "Attack Base", 3);
    std::int32_t const heavy = typed({kSlowDrive, kGun, kGun, kGun, kGun}, "Attack Ship", kAttackRole);
    // Enough Attack Ships for two scouts to the one gate; they all stand in
    // a fleet, so only the candidates below may go.
    std::vector<VehicleId> const fleet = warships(11, nextToGate);
    fleetOf(fleet);
    unexplored({gate}, {gate, gate});
    struct Case {
        char const* what;
        VehicleId vehicle;
        bool scouts;
    };
    // Hands back the id, since the cases outlive the creation of further vehicles and look the
    // vehicle up again later.
    auto const made = [&](std::int32_t designId, auto&& adjust) {
        Vehicle& vehicle = warship(nextToGate, designId);
        adjust(vehicle);
        return vehicle.id;
    };
    auto const plain = [](Vehicle&) {};
    // The heavy ship has five parts, and entry 0, its drive, stays whole in both damage cases.
    // Three broken of five still scouts, four of five does not. Drones do not count as a carrier's
    // load, even three of them.
    std::vector<Case> const cases{
        {"mothballed", made(attacker, [](Vehicle& v) { v.status = kVehicleMothballed; }), false},
        {"cloaked", made(attacker, [](Vehicle& v) { v.status = kVehicleCloaked; }), false},
        {"without supply", made(attacker, [](Vehicle& v) { v.supply = 0; }), false},
        {"busy", made(attacker, [](Vehicle& v) { v.orders = {ai::moveToOrder(Location{kHome, {}})}; }), false},
        {"three parts broken", made(heavy, [](Vehicle& v) { v.component_damage = {0, 10, 10, 10}; }), true},
        {"four parts broken", made(heavy, [](Vehicle& v) { v.component_damage = {0, 10, 10, 10, 10}; }), false},
        {"defense ship", made(defender, plain), false},
        {"half-empty carrier",
         made(carrier, [&](Vehicle& v) { v.cargo.units = {UnitStack{fighterUnit, 1}}; }), false},
        {"carrier of drones", made(carrier, [&](Vehicle& v) { v.cargo.units = {UnitStack{droneUnit, 3}}; }), false},
        {"loaded carrier", made(carrier, [&](Vehicle& v) { v.cargo.units = {UnitStack{fighterUnit, 2}}; }), true},
        {"attack base", made(base, plain), true},
    };
    ai::AiContext const c = explored();
    // Compares with the orders held before planning, because the busy ship starts with one and a
    // test for emptiness would take it for a scout.
    for (Case const& k : cases)
        EXPECT_EQ(ordersOf(c, k.vehicle) != state.findVehicle(k.vehicle)->orders, k.scouts) << k.what;
    for (VehicleId const id : fleet) EXPECT_TRUE(ordersOf(c, id).empty());
}

TEST_F(Exploration, AHumanEmpireExploresOnlyWithShipsUnderItsMinister) {
    unexplored({gate}, {gate});
    us().kind = kEmpireHuman;
    // The empire's own switch is off while the Exploration area stays set, so the mark on the
    // vehicle decides which of two otherwise equal ships goes.
    us().ministers_on = 0;
    us().minister_areas = ai::areaBit(ai::MinisterArea::Exploration);
    VehicleId const own = warship(nextToGate).id;
    Vehicle& ministered = warship(nextToGate);
    ministered.minister = 1;
    VehicleId const ministeredId = ministered.id;
    ai::AiContext c;
    ai::setUpContext(c, *rules, state, kUs, true, 7, std::nullopt);
    ai::orderExplorers(c);
    EXPECT_TRUE(ordersOf(c, own).empty());
    EXPECT_EQ(ordersOf(c, ministeredId), seekAndWarp());
}

TEST_F(Exploration, MovementThisTurnIsWhatIsLeftInASimultaneousGame) {
    Vehicle& moving = warship(home);
    moving.movement = 1;
    std::int32_t const speed = rules->vehicleSpeed(state, moving);
    // With a speed of 1 the full speed and the 1 move left could not be told apart.
    ASSERT_GT(speed, 1);
    EXPECT_EQ(ai::movementThisTurn(*rules, state, moving), speed);
    state.options.simultaneous = true;
    EXPECT_EQ(ai::movementThisTurn(*rules, state, moving), 1);
    // Being immobile past the current turn overrides both modes: the result is 0 whether the game
    // counts the moves left or the full speed.
    moving.immobile_until = state.turn + 1;
    EXPECT_EQ(ai::movementThisTurn(*rules, state, moving), 0);
    state.options.simultaneous = false;
    EXPECT_EQ(ai::movementThisTurn(*rules, state, moving), 0);
}

}  // namespace
}  // namespace vastrel::game::testing
