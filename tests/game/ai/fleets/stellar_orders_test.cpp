/*
 * Builds small two- or three-system galaxies and checks which orders the stellar manipulation
 * planner gives to ships whose design type names a job, such as Create Star or Close Warp Point. A
 * test places objects, colonies and ships in the fixture's state, usually calls seeEverything so
 * the empire knows of them, and then plans on a context. The results are read from that context:
 * the ship's order list, its entry in orderedVehicles and the log. A typical result is a move to
 * the target followed by the manipulation itself, and whole order lists are compared, so an extra
 * or missing order fails the test.
 */
#include "../vehicle_orders_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/fleets/go_then_do.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

// The role given to the manipulators here. A ship of the same type with role 3 gets no orders, as
// OnlyIdleLoneShipsOfTheOtherRoleAreOrdered checks.
constexpr std::int32_t kOtherRole = 16;

// Builds the expected manipulation order. The kind travels in the amount field: 0 creates a
// planet, 1 destroys one, 2 creates a star, 4 opens a warp point, 5 closes one, 9 destroys a
// nebula and 10 creates a black hole. Jobs without a target object, such as creating a star,
// expect -1 as the object.
Order manipulation(Location at, std::int32_t object, std::int32_t kind) {
    Order order = ai::plainOrder(ai::kOrderStellarManipulation);
    order.location = at;
    order.object = object;
    order.amount = kind;
    return order;
}

class StellarOrders : public VehicleOrdersFixture {
protected:
    // Home has a star, so it is no site for a new one, while the other system starts without. The
    // own colony is where a ship without a target withdraws to. The jump counts are indexed by
    // system, so a test that compares distances to a third system has to replace the list.
    StellarOrders() {
        link(kHome, kAway);
        homeStar = star(kHome);
        ownColony = world(kHome, Sector{2, 2});
        colony(ownColony, kUs);
        seams.situation.jumpsFromHome = {0, 1};
    }

    // The type string selects the job and the parts supply the means, so a test can vary one
    // without the other. By default the ship stands in the middle sector of the home system, away
    // from the own colony at 2, 2.
    VehicleId manipulator(std::vector<std::int32_t> parts, std::string type, Location at = {kHome, Sector{6, 6}}) {
        return ship(typed(std::move(parts), std::move(type), kOtherRole), at).id;
    }

    // Plans on a fresh context in one go. Tests that must look at the context before planning, for
    // instance to copy its random generator, call context() and the planner themselves.
    ai::AiContext planned() {
        ai::AiContext c = context();
        c.planStellarManipulation();
        return c;
    }

    ObjectId homeStar;
    ObjectId ownColony;
};

// Without seeEverything neither ship has a target. The star maker is then left out of
// orderedVehicles altogether, but the warp point opener still gets a move to the own colony, so
// having no target does not mean the same for each job.
TEST_F(StellarOrders, NothingSeenGivesNothingButOpeningWarpPointsWithdraws) {
    VehicleId const maker = manipulator({kPlating}, "Create Star");
    VehicleId const opener = manipulator({kWarpOpener}, "Open Warp Point");
    ai::AiContext const c = planned();
    EXPECT_FALSE(c.orderedVehicles.contains(maker));
    EXPECT_EQ(ordersOf(c, opener), OrderList{ai::moveToOrder(placeOf(ownColony))});
    EXPECT_TRUE(c.log.empty());
}

// The destroyed star counts on neither side: the system offers no site to Create Star and no
// target to Destroy Star, although an enemy colony is there. Create Planet still accepts the
// asteroid field next to it and names the field as the object of its order.
TEST_F(StellarOrders, ADestroyedStarIsNoStarButHoldsPlanetsToBe) {
    star(kAway, kObjectDestroyedStar);
    ObjectId const enemyWorld = world(kAway, Sector{9, 9});
    colony(enemyWorld, kEnemy);
    Object field;
    field.kind = kObjectAsteroidField;
    field.sector = Sector{4, 4};
    ObjectId const fieldId = state.addObject(field, kAway);
    seeEverything();
    VehicleId const maker = manipulator({kPlating}, "Create Star");
    VehicleId const killer = manipulator({kStarKiller}, "Destroy Star");
    VehicleId const builder = manipulator({kPlating}, "Create Planet");
    ai::AiContext const c = planned();
    EXPECT_FALSE(c.orderedVehicles.contains(maker));
    EXPECT_FALSE(c.orderedVehicles.contains(killer));
    Location const at = placeOf(fieldId);
    EXPECT_EQ(ordersOf(c, builder), (OrderList{ai::moveToOrder(at), manipulation(at, fieldId.value, 0)}));
}

// Sectors run from 0 to 12, so 6, 6 is the centre. There is no object to point at yet, hence -1,
// and the order's location alone says where the star goes.
TEST_F(StellarOrders, AStarlessSystemGetsAStarAtItsCentre) {
    seeEverything();
    VehicleId const maker = manipulator({kPlating}, "Create Star");
    ai::AiContext const c = planned();
    Location const centre{kAway, Sector{6, 6}};
    EXPECT_EQ(ordersOf(c, maker), (OrderList{ai::moveToOrder(centre), manipulation(centre, -1, 2)}));
}

// Both outer systems are one jump from home and hold a star and an enemy colony, so nothing but
// the system number is left to decide. The second system wins over the third.
TEST_F(StellarOrders, EqualHomeDistancesTakeTheLowerSystem) {
    SystemId const third = addSystem();
    link(kHome, third);
    seams.situation.jumpsFromHome = {0, 1, 1};
    ObjectId const awayStar = star(kAway);
    star(third);
    colony(world(kAway, Sector{9, 9}), kEnemy);
    colony(world(third, Sector{9, 9}), kEnemy);
    seeEverything();
    VehicleId const killer = manipulator({kStarKiller}, "Create Black Hole");
    ai::AiContext const c = planned();
    Location const at = placeOf(awayStar);
    EXPECT_EQ(ordersOf(c, killer), (OrderList{ai::moveToOrder(at), manipulation(at, awayStar.value, 10)}));
}

// Both planets lie in the same system, so distance cannot decide. The cracker's reach of 1 rules
// out the medium planet, and the planet whose size name is not in the data set is taken instead of
// being skipped.
TEST_F(StellarOrders, APlanetOfNoKnownSizeFallsToAnyCracker) {
    ObjectId const medium = world(kAway, Sector{3, 3});
    ObjectId const odd = world(kAway, Sector{9, 9});
    object(odd).size = "Odd";
    colony(medium, kEnemy);
    colony(odd, kEnemy);
    seeEverything();
    VehicleId const cracker = manipulator({kSmallCracker}, "Destroy Planet");
    ai::AiContext const c = planned();
    // Medium is size 2 of the data set, beyond a reach of 1.
    Location const at = placeOf(odd);
    EXPECT_EQ(ordersOf(c, cracker), (OrderList{ai::moveToOrder(at), manipulation(at, odd.value, 1)}));
}

// Each planet is spared for its own reason: one has a ship with a planet shield in its sector,
// which belongs to a third empire and not to the colony's owner, the other an armed enemy ship
// with strength 10. With both ruled out the cracker gets no orders, not even a withdrawal.
TEST_F(StellarOrders, ShieldedOrGuardedPlanetsAreSpared) {
    ObjectId const shielded = world(kAway, Sector{3, 3});
    ObjectId const guarded = world(kAway, Sector{9, 9});
    colony(shielded, kEnemy);
    colony(guarded, kEnemy);
    ship(typed({kPlanetShield}, "Defense Base"), placeOf(shielded), kNeighbour);
    VehicleId const guard = ship(typed({kGun}, "Attack Ship"), placeOf(guarded), kEnemy).id;
    seams.strengths[guard.value] = 10;
    seeEverything();
    VehicleId const cracker = manipulator({kCracker}, "Destroy Planet");
    ai::AiContext const c = planned();
    EXPECT_FALSE(c.orderedVehicles.contains(cracker));
}

// A ship already in the nebula acts from whatever sector it is in, here 3, 9, without moving to
// the centre first. The one outside gets a seek order alone; the manipulation is not queued behind
// it.
TEST_F(StellarOrders, ANebulaIsDestroyedFromInsideAndSoughtFromOutside) {
    state.galaxy.systems.edit()[1].physical_type = "Nebulae";
    seeEverything();
    VehicleId const outside = manipulator({kPlating}, "Destroy Nebulae");
    Location const inside{kAway, Sector{3, 9}};
    VehicleId const within = manipulator({kPlating}, "Destroy Nebulae", inside);
    ai::AiContext const c = planned();
    EXPECT_EQ(ordersOf(c, outside), OrderList{ai::seekOrder(Location{kAway, Sector{10, 2}})});
    EXPECT_EQ(ordersOf(c, within), OrderList{manipulation(inside, -1, 9)});
}

// The nearer storm is one jump away and the farther one two, so the answer changes only if the
// raider's presence disqualifies the nearer.
TEST_F(StellarOrders, AStormGuardedByAnArmedHostileIsSkipped) {
    SystemId const third = addSystem();
    link(kHome, third);
    seams.situation.jumpsFromHome = {0, 1, 2};
    Object storm;
    storm.kind = kObjectStorm;
    storm.sector = Sector{5, 5};
    ObjectId const near = state.addObject(storm, kAway);
    ObjectId const far = state.addObject(storm, third);
    VehicleId const raider = ship(typed({kGun}, "Attack Ship"), placeOf(near), kEnemy).id;
    seeEverything();
    ai::AiContext c = context();
    EXPECT_EQ(c.nearestStorm(), near);
    // The raider counts once its id is among the vehicles the empire has seen; seeEverything alone
    // did not bring that about, as the check before shows. The edit goes to the context's own
    // state, which the next call reads.
    c.state.empires[0].knowledge.seen_vehicles = {raider.value};
    EXPECT_EQ(c.nearestStorm(), far);
}

// With the second system moved to x 5 and the third at 9, 9, no system lies within the opener's
// reach, so it withdraws. Adding an unexplored system at the home position gives a distance of 0,
// which is enough.
TEST_F(StellarOrders, OpeningAWarpPointNeedsReachOrASharedPosition) {
    state.galaxy.systems.edit()[1].x = 5;
    SystemId const farAway = addSystem(9, 9);
    seeEverything();
    us().knowledge.systems_explored = {1, 1, 0};
    VehicleId const opener = manipulator({kWarpOpener}, "Open Warp Point");
    ai::AiContext const without = planned();
    EXPECT_EQ(ordersOf(without, opener), OrderList{ai::moveToOrder(placeOf(ownColony))});

    // An unseen system at the home system's very place is within reach 0.
    SystemId const twin = addSystem(0, 0);
    seeEverything();
    // Set after seeEverything so that these flags stand as written. The list needs one entry per
    // system, and the twin's 0 is what makes it a destination.
    us().knowledge.systems_explored = {1, 1, 0, 0};
    ai::AiContext const with = planned();
    OrderList const orders = ordersOf(with, opener);
    ASSERT_EQ(orders.size(), 2U);
    // The manipulation names the centre of the destination system, while the move before it stays
    // in the home system: the ship opens the point from its own side.
    EXPECT_EQ(orders[1], manipulation(Location{twin, Sector{6, 6}}, -1, 4));
    Location const border = orders[0].location;
    EXPECT_EQ(orders[0].kind, ai::kOrderMoveTo);
    EXPECT_EQ(border.system, kHome);
    // Only the edge is checked, not an exact sector: one coordinate has to be 0 or 12.
    EXPECT_TRUE(border.sector.x == 0 || border.sector.x == 12 || border.sector.y == 0 || border.sector.y == 12);
    EXPECT_NE(farAway, twin);
}

// The link from the fixture already gives home one warp point, so nine more make ten. The twin
// system is within reach 0 and unexplored, which leaves the full source as the reason for the
// withdrawal.
TEST_F(StellarOrders, TenWarpPointsRuleASourceOut) {
    for (int i = 0; i < 9; ++i) {
        Object point;
        point.kind = kObjectWarpPoint;
        point.sector = Sector{static_cast<std::uint8_t>(i), 0};
        state.addObject(point, kHome);
    }
    addSystem(0, 0);
    seeEverything();
    us().knowledge.systems_explored = {1, 0, 0};
    state.galaxy.systems.edit()[1].x = 50;
    VehicleId const opener = manipulator({kWarpOpener}, "Open Warp Point");
    ai::AiContext const c = planned();
    EXPECT_EQ(ordersOf(c, opener), OrderList{ai::moveToOrder(placeOf(ownColony))});
}

// Tests both sides of the limit at the other end: with nine warp points the twin is still a
// destination, with the tenth it is not. Home keeps its single point, so the source is fine in
// both rounds.
TEST_F(StellarOrders, TenWarpPointsRuleADestinationOut) {
    // Only the twin at the home system's place is within reach 0.
    state.galaxy.systems.edit()[1].x = 5;
    SystemId const twin = addSystem(0, 0);
    for (int i = 0; i < 9; ++i) {
        Object point;
        point.kind = kObjectWarpPoint;
        point.sector = Sector{static_cast<std::uint8_t>(i), 0};
        state.addObject(point, twin);
    }
    seeEverything();
    us().knowledge.systems_explored = {1, 1, 0};
    VehicleId const opener = manipulator({kWarpOpener}, "Open Warp Point");
    OrderList const nine = ordersOf(planned(), opener);
    ASSERT_EQ(nine.size(), 2U);
    EXPECT_EQ(nine[1], manipulation(Location{twin, Sector{6, 6}}, -1, 4));

    Object tenth;
    tenth.kind = kObjectWarpPoint;
    tenth.sector = Sector{9, 0};
    state.addObject(tenth, twin);
    // The knowledge has to be refreshed for the tenth point, and the explored flags are then set
    // again for the twin to stay unexplored.
    seeEverything();
    us().knowledge.systems_explored = {1, 1, 0};
    EXPECT_EQ(ordersOf(planned(), opener), OrderList{ai::moveToOrder(placeOf(ownColony))});
}

// Two ships and two fields: whichever field the first ship draws, the second must get the other
// one. The test accepts either assignment.
TEST_F(StellarOrders, CreatePlanetShipsNeverShareAFieldAndOneFieldDrawsNothing) {
    star(kAway);
    Object field;
    field.kind = kObjectAsteroidField;
    field.sector = Sector{4, 4};
    ObjectId const first = state.addObject(field, kAway);
    field.sector = Sector{8, 8};
    ObjectId const second = state.addObject(field, kAway);
    seeEverything();
    VehicleId const a = manipulator({kPlating}, "Create Planet");
    VehicleId const b = manipulator({kPlating}, "Create Planet");
    ai::AiContext c = context();
    // A copy taken before planning, so that the draws the planner should make can be replayed on
    // it and the two generators compared.
    Random before = c.random;
    c.planStellarManipulation();
    std::int32_t const objectA = ordersOf(c, a).back().object;
    std::int32_t const objectB = ordersOf(c, b).back().object;
    EXPECT_NE(objectA, objectB);
    for (std::int32_t const chosen : {objectA, objectB}) EXPECT_TRUE(chosen == first.value || chosen == second.value);
    // Two fields for the first ship: one draw; one field left: none.
    before.below(2);
    // Equal next values mean both generators have advanced alike. A draw for the single remaining
    // field would put the planner's generator ahead.
    EXPECT_EQ(c.random.next(), before.next());
}

// The warp point at home leads to a system with an enemy colony, which is reason enough to close
// it. A single own ship in that system reverses the decision, since closing would cut it off from
// home.
TEST_F(StellarOrders, AnApproachWithAnEnemyColonyIsClosedUnlessWeStandThere) {
    ObjectId const enemyWorld = world(kAway, Sector{9, 9});
    colony(enemyWorld, kEnemy);
    seeEverything();
    ObjectId const point = state.galaxy.warpPointsIn(kHome).front();
    VehicleId const closer = manipulator({kPlating}, "Close Warp Point");
    ai::AiContext c = context();
    // A precondition: unless the enemy colony's planet is seen, the plan below would prove nothing
    // about it.
    ASSERT_TRUE(rules->seesPlanet(c.state, kUs, enemyWorld));
    c.planStellarManipulation();
    Location const at = object(point).location();
    EXPECT_EQ(ordersOf(c, closer), (OrderList{ai::moveToOrder(at), manipulation(at, point.value, 5)}));

    // A ship that has orders is passed over, so the closer must be idle for the second plan to
    // show the effect of the scout.
    state.findVehicle(closer)->orders.clear();
    ship(typed({kPlating}, "Scout"), Location{kAway, Sector{1, 1}});
    ai::AiContext const held = planned();
    EXPECT_FALSE(held.orderedVehicles.contains(closer));
}

// The starless second system would give a Create Star ship a target, as in
// AStarlessSystemGetsAStarAtItsCentre. So the existing order and the role 3 are what keep these
// two ships out.
TEST_F(StellarOrders, OnlyIdleLoneShipsOfTheOtherRoleAreOrdered) {
    seeEverything();
    VehicleId const busy = manipulator({kPlating}, "Create Star");
    state.findVehicle(busy)->orders = {ai::moveToOrder(Location{kHome, Sector{1, 1}})};
    VehicleId const wrongRole = ship(typed({kPlating}, "Create Star", 3), Location{kHome, Sector{6, 6}}).id;
    ai::AiContext const c = planned();
    EXPECT_FALSE(c.orderedVehicles.contains(busy));
    EXPECT_FALSE(c.orderedVehicles.contains(wrongRole));
}

TEST_F(StellarOrders, StarKillersByHullOrComponent) {
    // The star killer part comes second in the design, so a check of the first part alone would
    // miss it.
    std::int32_t const killer = typed({kPlating, kStarKiller}, "Destroy Star");
    std::int32_t const plain = typed({kPlating}, "Attack Ship");
    ai::AiContext const c = context();
    EXPECT_TRUE(c.isStarKillerDesign(killer));
    EXPECT_FALSE(c.isStarKillerDesign(plain));
    // Designs are looked up by index, so -1 and the index just past the end must both give false
    // instead of reading outside the list.
    EXPECT_FALSE(c.isStarKillerDesign(-1));
    EXPECT_FALSE(c.isStarKillerDesign(static_cast<std::int32_t>(state.designs.size())));
}

}  // namespace
}  // namespace vastrel::game::testing
