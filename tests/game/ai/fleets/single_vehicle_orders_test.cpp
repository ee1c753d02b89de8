/*
 * Checks how single ships and unit carriers get their orders from the defence, attack, patrol and
 * loading steps. The first fixture writes one enemy colony, one threat and one rally colony into
 * the state and the situation; the second has stores of units for transports to fetch. A test sets
 * up vehicles, builds a context from the state, runs a step and reads the orders back from the
 * context. The fixture must be changed before the context is built, since the steps work on what
 * the context was given.
 */
#include "../fleet_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/fleets/go_then_do.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

constexpr auto kDefendShort = static_cast<std::uint8_t>(ai::AiState::DefendShortTerm);

// The enemy colony is the attack target and the threat sits in another sector of the same system,
// so the destination of a Seek tells which step gave it: (3, 3) for attack, (5, 5) for defence,
// the rally world for patrol.
class SingleVehicles : public FleetFixture {
protected:
    SingleVehicles() {
        setTreaty(kUs, kEnemy, Treaty::War);
        target = world(kAway, Sector{3, 3});
        colony(target, kEnemy);
        // The planner reads foreign colonies from the situation, so the colony must be entered
        // here as well as in the state.
        ai::ForeignColony foreign;
        foreign.planet = static_cast<std::uint32_t>(target.value);
        foreign.system = static_cast<std::uint32_t>(kAway.value);
        foreign.owner = static_cast<std::uint32_t>(kEnemy.value);
        seams.situation.foreignColonies.push_back(foreign);
        ai::Threat threat;
        threat.system = static_cast<std::uint32_t>(kAway.value);
        threat.x = 5;
        threat.y = 5;
        threat.strength = 1000;
        seams.situation.threats.push_back(threat);
        seams.situation.defendSystems = {kAway.value};
        rally = world(kHome, Sector{2, 2});
        colony(rally, kUs, {}, 100);
    }

    // A context whose draws take the attack target in the first pass.
    ai::AiContext attacking(std::uint8_t aiState = 1) {
        // Tries one salt after another until the first two draws are both above 24. Draws of 30
        // and 12 are rejected, 30 and 25 are taken.
        for (std::uint64_t salt = 0;; ++salt) {
            ai::AiContext c;
            ai::setUpContext(c, *rules, state, kUs, false, salt, std::nullopt);
            c.aiData = &data;
            c.aiState = aiState;
            // The draws are made on a copy, so the context returned still has its random sequence
            // at the start and the attack step meets the same two values.
            Random draws = c.random;
            if (draws.below(100) > 24 && draws.below(100) > 24) return c;
        }
    }

    Location const threatPlace{kAway, Sector{5, 5}};
    ObjectId target;
    ObjectId rally;
};

// Names must match exactly: lower case or a trailing space makes a ship useless for all three
// purposes. Carriers count only while they hold units of their own kind.
TEST_F(SingleVehicles, CombatVehiclesByTypeNameAndUse) {
    std::int32_t const base = typed({kGun}, "Attack Base", 3);
    std::int32_t const kamikaze = typed({kSlowDrive}, "Kamikaze Attack Ship", 14);
    std::int32_t const carrier = typed({kSlowDrive}, "Carrier", kCarrierRole);
    std::int32_t const drones = typed({kSlowDrive}, "Drone Carrier", kDroneCarrierRole);
    std::int32_t const lower = typed({kSlowDrive}, "attack ship", kAttackRole);
    std::int32_t const spaced = typed({kSlowDrive}, "Attack Ship ", kAttackRole);
    auto const carrying = [&](std::int32_t designId, UnitStacks units) {
        Vehicle& made = warship(home, designId);
        made.cargo.units = std::move(units);
        return made.id;
    };
    // An empty stack comes first on purpose: the search must go on past it to the stack of 2. The
    // next carrier has an empty fighter stack and three drones, which do not count for it.
    VehicleId const fighters = carrying(carrier, {UnitStack{fighterUnit, 0}, UnitStack{fighterUnit, 2}});
    VehicleId const emptyCarrier = carrying(carrier, {UnitStack{fighterUnit, 0}, UnitStack{droneUnit, 3}});
    VehicleId const droneCarrier = carrying(drones, {UnitStack{droneUnit, 1}});
    VehicleId const fightersOnDroneCarrier = carrying(drones, {UnitStack{fighterUnit, 1}, UnitStack{99, 1}});
    struct Case {
        VehicleId vehicle;
        bool attack;
        bool defense;
        bool patrol;
    };
    // The three flags are attack, defence and patrol. A defence ship is refused for attack only, a
    // kamikaze for patrol only.
    std::vector<Case> const cases{
        {warship(home).id, true, true, true},
        {warship(home, base).id, true, true, true},
        {warship(home, defender).id, false, true, true},
        {warship(home, kamikaze).id, true, true, false},
        {fighters, true, true, true},
        {emptyCarrier, false, false, false},
        {droneCarrier, true, true, true},
        {fightersOnDroneCarrier, false, false, false},
        {warship(home, lower).id, false, false, false},
        {warship(home, spaced).id, false, false, false},
    };
    ai::AiContext c = planning();
    for (Case const& k : cases) {
        Vehicle const& vehicle = *c.state.findVehicle(k.vehicle);
        EXPECT_EQ(c.isCombatVehicle(vehicle, ai::CombatUse::Attack), k.attack) << k.vehicle.value;
        EXPECT_EQ(c.isCombatVehicle(vehicle, ai::CombatUse::Defense), k.defense) << k.vehicle.value;
        EXPECT_EQ(c.isCombatVehicle(vehicle, ai::CombatUse::Patrol), k.patrol) << k.vehicle.value;
    }
}

// What matters is a fleet that has members; one left empty does not hold the single ship back. The
// member is a different ship in another system, so its presence alone stops the free one.
TEST_F(SingleVehicles, AFleetWithMembersStopsDefenseAndAttackButNotPatrol) {
    VehicleId const free = warship(home).id;
    VehicleId const member = warship(away).id;
    FleetId const fleet = fleetOf({member});
    for (bool const withMember : {true, false}) {
        state.fleet(fleet)->members = withMember ? std::vector<VehicleId>{member} : std::vector<VehicleId>{};
        ai::AiContext defending = planning(kDefendShort);
        defending.planDefense();
        EXPECT_EQ(ordersOf(defending, free).empty(), withMember);
        ai::AiContext c = attacking();
        c.planAttack();
        EXPECT_EQ(ordersOf(c, free).empty(), withMember);
        // Runs on the same context after the attack step. With a member in the fleet the ship
        // still has no orders and patrol takes it; otherwise it already has its attack orders.
        c.planPatrol();
        if (withMember) {
            EXPECT_EQ(ordersOf(c, free), OrderList{ai::seekOrder(placeOf(rally))});
        }
    }
}

// An existing Seek is kept and the threat's Seek is added behind it, a move order shuts the ship
// out, and an idle ship gets the threat's Seek alone.
TEST_F(SingleVehicles, DefenseOnlyInTheDefendStatesAfterAFirstSeek) {
    Order const first = ai::seekOrder(Location{kHome, Sector{9, 9}});
    VehicleId const seeking = warship(home).id;
    state.findVehicle(seeking)->orders = {first};
    VehicleId const moving = warship(home).id;
    state.findVehicle(moving)->orders = {ai::moveToOrder(away)};
    VehicleId const idle = warship(home).id;
    for (std::uint8_t aiState = 0; aiState < 10; ++aiState) {
        ai::AiContext c = planning(aiState);
        c.planDefense();
        // Two neighbouring states defend, the short-term one and the value just after it; the
        // other eight must leave the idle ship without orders.
        bool const defends = aiState == kDefendShort || aiState == kDefendShort + 1;
        EXPECT_EQ(ordersOf(c, idle).empty(), !defends) << int{aiState};
        if (!defends) continue;
        EXPECT_TRUE(c.log.empty()) << c.log.front();
        EXPECT_EQ(ordersOf(c, seeking), (OrderList{first, ai::seekOrder(threatPlace)}));
        EXPECT_EQ(ordersOf(c, moving), OrderList{ai::moveToOrder(away)});
        EXPECT_EQ(ordersOf(c, idle), OrderList{ai::seekOrder(threatPlace)});
    }
}

TEST_F(SingleVehicles, AttackNeedsForeignColoniesAndNoDefenseShips) {
    VehicleId const attackShip = warship(home).id;
    VehicleId const defenseShip = warship(home, defender).id;
    ai::AiContext c = attacking();
    c.planAttack();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    EXPECT_EQ(ordersOf(c, attackShip), OrderList{ai::seekOrder(placeOf(target))});
    EXPECT_TRUE(ordersOf(c, defenseShip).empty());
    seams.situation.foreignColonies.clear();
    // The draws are still favourable in this context, so the missing orders come from the empty
    // list of colonies and not from chance.
    ai::AiContext none = attacking();
    none.planAttack();
    EXPECT_TRUE(none.commands.empty());
}

TEST_F(SingleVehicles, PatrolsGoToTheRallyPointOnlyWithoutOrders) {
    VehicleId const there = warship(placeOf(rally)).id;
    VehicleId const idle = warship(away).id;
    VehicleId const busy = warship(away).id;
    state.findVehicle(busy)->orders = {ai::seekOrder(home)};
    ai::AiContext c = planning();
    c.planPatrol();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    EXPECT_TRUE(ordersOf(c, there).empty());
    // A ship already at the rally point needs no order but is still marked as dealt with. The busy
    // ship is not marked, because patrol passed it over.
    EXPECT_TRUE(c.orderedVehicles.contains(there));
    EXPECT_EQ(ordersOf(c, idle), OrderList{ai::seekOrder(placeOf(rally))});
    EXPECT_EQ(ordersOf(c, busy), OrderList{ai::seekOrder(home)});
    EXPECT_FALSE(c.orderedVehicles.contains(busy));
}

TEST_F(SingleVehicles, WithoutARallyPointNobodyPatrols) {
    // Colonies are indexed by the planet's object id, so clearing this entry removes our one
    // colony and with it the rally point.
    state.colonies[static_cast<std::size_t>(rally.value)].reset();
    VehicleId const idle = warship(away).id;
    ai::AiContext c = planning();
    c.planPatrol();
    EXPECT_TRUE(ordersOf(c, idle).empty());
    EXPECT_FALSE(c.orderedVehicles.contains(idle));
}

class UnitLoading : public FleetFixture {
protected:
    UnitLoading() {
        transport = typed({kSlowDrive}, "Troop Transport", kTroopRole);
        carrier = typed({kSlowDrive}, "Carrier", kCarrierRole);
        droneCarrier = typed({kSlowDrive}, "Drone Carrier", kDroneCarrierRole);
    }

    // Puts the units into the cargo of a new colony of ours; a test calls it once for each place
    // that transports may load from.
    ObjectId store(SystemId system, Sector sector, UnitStacks units) {
        ObjectId const planet = world(system, sector);
        colony(planet, kUs).cargo.units = std::move(units);
        return planet;
    }

    // The load order as the planner is expected to write it, with an amount of -1 in place of a
    // count, whatever the store holds.
    static Order loadOf(Location at, std::int32_t design) {
        Order order = ai::plainOrder(ai::kOrderLoadCargo);
        order.location = at;
        order.design = design;
        order.amount = -1;
        return order;
    }

    std::int32_t transport = 0;
    std::int32_t carrier = 0;
    std::int32_t droneCarrier = 0;
};

// The unlinked system has the largest stock but no route, and the store at home is nearest but its
// stack is 0. Two stores in the away system then tie, and the one created first wins although the
// other holds 6 against its 5.
TEST_F(UnitLoading, EmptyTransportsLoadAtTheNearestStoreTheLowerSlotOnTies) {
    SystemId const cut = addSystem();
    store(cut, Sector{1, 1}, {UnitStack{troopUnit, 9}});
    ObjectId const emptyStore = store(kHome, Sector{1, 1}, {UnitStack{troopUnit, 0}});
    ObjectId const first = store(kAway, Sector{2, 2}, {UnitStack{fighterUnit, 4}, UnitStack{troopUnit, 5}});
    store(kAway, Sector{3, 3}, {UnitStack{troopUnit, 6}});
    VehicleId const atHome = warship(home, transport).id;
    VehicleId const atStore = warship(placeOf(first), transport).id;
    VehicleId const stacked = warship(home, transport).id;
    // A stack of zero troops is enough to keep a transport from being treated as empty, so it gets
    // no orders.
    state.findVehicle(stacked)->cargo.units = {UnitStack{troopUnit, 0}};
    VehicleId const notTroops = warship(home, carrier).id;
    ai::AiContext c = planning();
    c.planTroopLoading();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    Order const load = loadOf(placeOf(first), troopUnit);
    EXPECT_EQ(ordersOf(c, atHome), (OrderList{ai::moveToOrder(placeOf(first)), load}));
    // Already at the store, so the move is left out and the load order stands alone.
    EXPECT_EQ(ordersOf(c, atStore), OrderList{load});
    EXPECT_TRUE(ordersOf(c, stacked).empty());
    EXPECT_TRUE(ordersOf(c, notTroops).empty());
    EXPECT_NE(placeOf(emptyStore), placeOf(first));
}

// Both kinds of unit lie in one store, so the place can't decide what is loaded: the design in the
// load order has to follow the type of carrier. A carrier with orders keeps them.
TEST_F(UnitLoading, CarriersTakeFightersAndDroneCarriersDrones) {
    ObjectId const hangar = store(kHome, Sector{1, 1}, {UnitStack{fighterUnit, 4}, UnitStack{droneUnit, 4}});
    VehicleId const fighters = warship(away, carrier).id;
    VehicleId const drones = warship(away, droneCarrier).id;
    VehicleId const busy = warship(away, carrier).id;
    state.findVehicle(busy)->orders = {ai::moveToOrder(home)};
    ai::AiContext c = planning();
    c.planCarrierLoading();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    Location const at = placeOf(hangar);
    EXPECT_EQ(ordersOf(c, fighters), (OrderList{ai::moveToOrder(at), loadOf(at, fighterUnit)}));
    EXPECT_EQ(ordersOf(c, drones), (OrderList{ai::moveToOrder(at), loadOf(at, droneUnit)}));
    EXPECT_EQ(ordersOf(c, busy), OrderList{ai::moveToOrder(home)});
}

}  // namespace
}  // namespace vastrel::game::testing
