// Expanding goal orders: the moves before orders aimed elsewhere, the choice
// of depot, repair facility and unexplored warp point, colonists loaded
// before a colonisation, kept heads of re-issued lists.

#include "game/orders/order_expansion.h"

#include "game/actions/order_kind.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/rules/rules.h"
#include "game/stellar/manipulation.h"

#include "../actions/action_fixture.h"
#include "../movement/route_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

using actiontest::kColonyPod;
using actiontest::kDepot;
using actiontest::kFighterHull;
using actiontest::kGun;
using actiontest::kPebble;
using actiontest::kShipHull;
using routetest::at;

// The action data set with an EM sensor, so that empire 0 can detect.
inline constexpr std::int32_t kSensor = kPebble + 1;

// kSensor and kDock name the two additions by position, one past the last part and the last
// facility of the action data set. Each must therefore be the first entry appended to its table;
// another one pushed before it would shift the numbers.
std::shared_ptr<Rules const> expansionRules() {
    ruleset::Ruleset set = actiontest::actionRuleset();
    set.components.push_back(actiontest::part("Sensor", 1, {Ability{"Sensor Level", {}, "EM Active", "5"}}));
    Facility dock;
    dock.name = "Dock";
    dock.abilities = {actiontest::ability("Component Repair", "5")};
    set.facilities.push_back(dock);
    return actiontest::actionRules(std::move(set));
}
inline constexpr std::int32_t kDock = actiontest::kConverter + 1;

Order order(OrderKind kind) { return orders::newOrder(orderKindValue(kind)); }

Order moveTo(Location where) {
    Order made = order(OrderKind::MoveTo);
    made.location = where;
    return made;
}

// The location stays at its default for a warp that a test gives itself, since expansion hands
// such an order on unchanged. Warps that expansion makes out of Attack and Explore carry the warp
// point's place.
Order warpThrough(ObjectId point, Location where = Location{}) {
    Order made = order(OrderKind::WarpThrough);
    made.object = point.value;
    made.location = where;
    return made;
}

// Four systems: 0 leads to 1 from (2,2) and to 2 from (10,10); 2 leads on
// to 3. Empire 0 has explored system 0 only and knows every link.
class OrderExpansionTest : public ::testing::Test {
protected:
    // Members are built in this order: the links and the designs are written into state, so it
    // must stay ahead of both.
    std::shared_ptr<Rules const> rules = expansionRules();
    GameState state = routetest::galaxyOf(4);
    ObjectId toOne = routetest::link(state, at(0, 2, 2), at(1, 6, 6));
    ObjectId toTwo = routetest::link(state, at(0, 10, 10), at(2, 6, 6));
    ObjectId twoToThree = routetest::link(state, at(2, 0, 0), at(3, 6, 6));
    std::int32_t scout = design(kShipHull, {kPebble});
    std::int32_t gunship = design(kShipHull, {kGun}, 1);
    std::int32_t fighter = design(kFighterHull, {kPebble});
    std::int32_t colonyShip = design(kShipHull, {kColonyPod});
    std::int32_t watcher = design(kShipHull, {kSensor});

    // Runs after the members, so the galaxy already holds the warp points that the loop marks. The
    // Explore tests rest on links that are known while the systems behind them are not yet seen.
    OrderExpansionTest() {
        state.markSystemSeen(EmpireId{0}, SystemId{0});
        for (Object const& object : state.galaxy.objects) {
            if (object.kind == kObjectWarpPoint) state.markWarpLinkKnown(EmpireId{0}, object.id);
        }
    }

    // Returns the index under which the state keeps the design, which is what a vehicle stores.
    // The -1 leaves the part without a mount.
    std::int32_t design(std::int32_t hull, std::initializer_list<std::int32_t> components, std::int32_t owner = 0) {
        Design made;
        made.owner = EmpireId{owner};
        made.name = "Design " + std::to_string(state.designs.size());
        made.hull = hull;
        for (std::int32_t const component : components) made.entries.push_back(DesignEntry{component, -1});
        return state.addDesign(std::move(made));
    }

    // Refers to the vehicle inside the state. Tests that add more ships and then need an earlier
    // one keep its id and look it up again with findVehicle.
    Vehicle& ship(std::int32_t designIndex, Location where, std::int32_t owner = 0) {
        Vehicle made;
        made.owner = EmpireId{owner};
        made.design = designIndex;
        made.location = where;
        return state.addVehicle(std::move(made));
    }

    ObjectId planet(Location where) {
        Object made;
        made.kind = kObjectPlanet;
        made.name = "World";
        made.sector = where.sector;
        return state.addObject(made, where.system);
    }

    // The planet's object id is the index of its colony slot, so the planet has to be added first.
    // A colony already in the slot is replaced.
    void colony(ObjectId on, std::vector<std::int32_t> facilities, std::int32_t owner = 0) {
        Colony made;
        made.planet = on;
        made.owner = EmpireId{owner};
        made.facilities = std::move(facilities);
        state.colonies[static_cast<std::size_t>(on.value)] = made;
    }

    // Each call begins with a new cursor at the vehicle's present place, so one call does not
    // continue from the last. With no old list there is no head to keep and the whole list is
    // expanded.
    OrderList expand(Vehicle const& vehicle, OrderList const& orders, OrderList const& old = {}) {
        OrderCursor cursor = state.vehicleCursor(vehicle);
        return rules->expandOrders(state, cursor, old, orders);
    }
};

TEST_F(OrderExpansionTest, WarpThroughMovesToTheWarpPointFirstUnlessAlreadyThere) {
    Order const warp = warpThrough(toOne);
    EXPECT_EQ(expand(ship(scout, at(0, 2, 2)), {warp}), OrderList{warp});
    Vehicle const& away = ship(scout, at(0, 6, 6));
    EXPECT_EQ(expand(away, {warp}), (OrderList{moveTo(at(0, 2, 2)), warp}));

    // The cursor comes out at the far end: a Move To there needs no move.
    OrderCursor cursor = state.vehicleCursor(away);
    // Calls the rules directly because expand() throws its cursor away. The warp takes the cursor
    // from (2,2) in system 0 to (6,6) in system 1, the place the last order asks for.
    OrderList const out = rules->expandOrders(state, cursor, {}, {warp, moveTo(at(1, 6, 6))});
    EXPECT_EQ(out, (OrderList{moveTo(at(0, 2, 2)), warp, moveTo(at(1, 6, 6))}));
    EXPECT_EQ(cursor.location, at(1, 6, 6));
}

TEST_F(OrderExpansionTest, AttackOnAWarpPointBecomesAWarpThrough) {
    Order attack = order(OrderKind::Attack);
    attack.object = toTwo.value;
    // No Attack is left in the result: a move and a warp take its place, and the new warp carries
    // the location, unlike the bare one in the test above.
    EXPECT_EQ(expand(ship(scout, at(0, 6, 6)), {attack}),
              (OrderList{moveTo(at(0, 10, 10)), warpThrough(toTwo, at(0, 10, 10))}));
}

TEST_F(OrderExpansionTest, ResupplySkipsADepotGuardedByADetectedArmedHostile) {
    ObjectId const nearDepot = planet(at(0, 5, 5));
    ObjectId const farDepot = planet(at(0, 12, 12));
    colony(nearDepot, {kDepot});
    colony(farDepot, {kDepot});
    ship(watcher, at(0, 0, 12));
    Vehicle const& tanker = ship(scout, at(0, 6, 6));
    VehicleId const tankerId = tanker.id;
    Order const resupply = order(OrderKind::Resupply);
    // The depot at (5,5) is one sector off and the one at (12,12) six. The Resupply order itself
    // is replaced by the move.
    EXPECT_EQ(expand(tanker, {resupply}), OrderList{moveTo(at(0, 5, 5))});

    VehicleId const guard = ship(gunship, at(0, 5, 5), 1).id;
    // Without detection the next expectation could fail for a reason other than the guard rule, so
    // it is settled first.
    ASSERT_TRUE(rules->detectsVehicle(state, EmpireId{0}, guard));
    EXPECT_EQ(expand(*state.findVehicle(tankerId), {resupply}), OrderList{moveTo(at(0, 12, 12))});

    // Unarmed or mothballed, the stranger guards nothing.
    state.findVehicle(guard)->status = kVehicleMothballed;
    EXPECT_EQ(expand(*state.findVehicle(tankerId), {resupply}), OrderList{moveTo(at(0, 5, 5))});
}

TEST_F(OrderExpansionTest, ResupplyAndRepairWithoutAPlaceYieldNothing) {
    Vehicle const& lost = ship(scout, at(0, 6, 6));
    EXPECT_TRUE(expand(lost, {order(OrderKind::Resupply)}).empty());
    EXPECT_TRUE(expand(lost, {order(OrderKind::Repair)}).empty());
}

TEST_F(OrderExpansionTest, RepairGoesToTheNearestDockAndIgnoresHostileColonies) {
    // Empire 1's dock at (8,8) is nearer to (6,6) than the own dock at (0,0), so distance alone
    // would pick it.
    colony(planet(at(0, 8, 8)), {kDock}, 1);
    colony(planet(at(0, 0, 0)), {kDock});
    EXPECT_EQ(expand(ship(scout, at(0, 6, 6)), {order(OrderKind::Repair)}), OrderList{moveTo(at(0, 0, 0))});
}

TEST_F(OrderExpansionTest, ExploreTakesTheNearestUnexploredWarpPoint) {
    Vehicle const& explorer = ship(scout, at(0, 3, 3));
    EXPECT_EQ(expand(explorer, {order(OrderKind::Explore)}),
              (OrderList{moveTo(at(0, 2, 2)), warpThrough(toOne, at(0, 2, 2))}));

    // A second Explore in the same list goes on from the far side: system 1
    // has no warp points of its own, so the other link out of 0 is next.
    state.markSystemSeen(EmpireId{0}, SystemId{1});
    OrderList const twice = expand(explorer, {order(OrderKind::Explore), order(OrderKind::Explore)});
    // The two orders are the move to (10,10) and the warp towards system 2, so just one of the
    // Explores gets a warp point. The link on to system 3 starts in system 2, which empire 0 has
    // not explored.
    ASSERT_EQ(twice.size(), 2U);
    EXPECT_EQ(twice[1], warpThrough(toTwo, at(0, 10, 10)));
}

TEST_F(OrderExpansionTest, ExploreByAFighterOrANeutralEmpireYieldsNothing) {
    struct Case {
        char const* what;
        std::int32_t design;
        bool neutralFlag;
        std::uint8_t kind;
    };
    for (Case const& c : {Case{"fighter", fighter, false, kEmpireHuman},
                          Case{"neutral flag", scout, true, kEmpireHuman},
                          Case{"neutral kind", scout, false, kEmpireNeutral}}) {
        // Both fields are written on every pass so that no case inherits the neutral mark of the
        // one before. Either of them alone is enough to stop Explore.
        state.empires[0].neutral = c.neutralFlag ? 1 : 0;
        state.empires[0].kind = c.kind;
        EXPECT_TRUE(expand(ship(c.design, at(0, 3, 3)), {order(OrderKind::Explore)}).empty()) << c.what;
    }
}

TEST_F(OrderExpansionTest, TwoScoutsDoNotPickTheSameWarpPoint) {
    Vehicle& first = ship(scout, at(0, 3, 3));
    // The orders have to be stored on the first scout: its pending warp is what turns the second
    // one, at the same place with the same nearest point, to the other link.
    first.orders = expand(first, {order(OrderKind::Explore)});
    ASSERT_EQ(first.orders.back(), warpThrough(toOne, at(0, 2, 2)));
    Vehicle const& second = ship(scout, at(0, 3, 3));
    EXPECT_EQ(expand(second, {order(OrderKind::Explore)}),
              (OrderList{moveTo(at(0, 10, 10)), warpThrough(toTwo, at(0, 10, 10))}));
}

TEST_F(OrderExpansionTest, RepeatedGoalOrdersInOneListChooseFromTheOriginEachTime) {
    colony(planet(at(0, 5, 5)), {kDepot});
    Vehicle const& scout3 = ship(scout, at(0, 3, 3));
    // Five orders become six: one move for each Resupply, a move and a warp for each of the first
    // two Explores, nothing for the third. The second Explore still starts in system 0 although
    // the first has led the list to system 1.
    OrderList const given = {order(OrderKind::Resupply), order(OrderKind::Explore), order(OrderKind::Explore),
                             order(OrderKind::Explore), order(OrderKind::Resupply)};
    // The third Explore finds no warp point left: the far one leads out of
    // a system not explored yet.
    EXPECT_EQ(expand(scout3, given),
              (OrderList{moveTo(at(0, 5, 5)), moveTo(at(0, 2, 2)), warpThrough(toOne, at(0, 2, 2)),
                         moveTo(at(0, 10, 10)), warpThrough(toTwo, at(0, 10, 10)), moveTo(at(0, 5, 5))}));
}

TEST_F(OrderExpansionTest, ColonizeLoadsColonistsUnlessTheShipCarriesThem) {
    ObjectId const target = planet(at(0, 9, 9));
    Order colonize = order(OrderKind::Colonize);
    colonize.object = target.value;
    Order arranged = colonize;
    // Expansion sets amount to 1 on the Colonize it passes on, whether it added a load or found
    // colonists aboard.
    arranged.amount = 1;

    Vehicle& full = ship(colonyShip, at(0, 6, 6));
    full.cargo.population.push_back(PopulationGroup{EmpireId{0}, 50});
    EXPECT_EQ(expand(full, {colonize}), (OrderList{moveTo(at(0, 9, 9)), arranged}));

    Vehicle const& empty = ship(colonyShip, at(0, 6, 6));
    OrderList const loaded = expand(empty, {colonize});
    ASSERT_EQ(loaded.size(), 3U);
    // The load comes first and names the ship's own place, ahead of the move, because the
    // colonists must be aboard before it leaves.
    EXPECT_EQ(loaded[0].kind, orderKindValue(OrderKind::LoadCargo));
    EXPECT_EQ(loaded[0].location, at(0, 6, 6));
    EXPECT_EQ(static_cast<std::uint32_t>(loaded[0].amount), 4'294'967'295U);
    EXPECT_EQ(loaded[0].cargo, 0);
    EXPECT_EQ(loaded[1], moveTo(at(0, 9, 9)));
    EXPECT_EQ(loaded[2], arranged);

    // Amount 1 says the colonists are arranged already.
    EXPECT_EQ(expand(empty, {arranged}), (OrderList{moveTo(at(0, 9, 9)), arranged}));
}

TEST_F(OrderExpansionTest, AReissuedListKeepsItsEqualHeadUntouched) {
    Vehicle const& traveller = ship(scout, at(0, 6, 6));
    // Stored without its move (an older expansion): kept as it is.
    OrderList const old = {warpThrough(toOne), order(OrderKind::Sentry)};
    OrderList given = old;
    Order drop = order(OrderKind::DropCargo);
    drop.location = at(1, 3, 3);
    given.push_back(drop);
    // The kept warp still moves the cursor to (6,6) in system 1. Drop Cargo at (3,3) there thus
    // needs one move inside that system, not a trip from system 0.
    EXPECT_EQ(expand(traveller, given, old), (OrderList{old[0], old[1], moveTo(at(1, 3, 3)), drop}));
    // A changed first order expands the whole list.
    EXPECT_EQ(expand(traveller, {warpThrough(toOne)}, {moveTo(at(0, 1, 1))}),
              (OrderList{moveTo(at(0, 2, 2)), warpThrough(toOne)}));
    EXPECT_TRUE(expand(traveller, {}, old).empty());
}

TEST_F(OrderExpansionTest, AnOwnerlessCursorPassesOrdersThrough) {
    OrderCursor cursor = state.vehicleCursor(ship(scout, at(0, 6, 6)));
    cursor.owner = EmpireId::none();
    OrderList const given = {warpThrough(toOne), order(OrderKind::Explore), order(OrderKind::Resupply)};
    // Nothing is added or replaced, not even the move before the warp, and the cursor stays where
    // it was instead of following the warp.
    EXPECT_EQ(rules->expandOrders(state, cursor, {}, given), given);
    EXPECT_EQ(cursor.location, at(0, 6, 6));
}

TEST_F(OrderExpansionTest, StellarManipulationMovesTheCursorToItsTarget) {
    Vehicle const& maker = ship(scout, at(0, 6, 6));
    Order storm = order(OrderKind::StellarManipulation);
    storm.amount = static_cast<std::int32_t>(ManipulationKind::CreateStorm);
    storm.location = at(0, 1, 1);
    Order drop = order(OrderKind::DropCargo);
    drop.location = at(0, 1, 1);
    // The storm at (1,1) gets no move before it although the ship is at (6,6). Drop Cargo at (1,1)
    // needs none either, as the cursor has already gone there.
    EXPECT_EQ(expand(maker, {storm, drop}), (OrderList{storm, drop}));

    // A kind that names nothing leaves the cursor where it is.
    Order unknown = storm;
    unknown.amount = 99;
    drop.location = at(0, 6, 6);
    EXPECT_EQ(expand(maker, {unknown, drop}), (OrderList{unknown, drop}));
}

TEST_F(OrderExpansionTest, CommandsStoreTheExpandedLists) {
    VehicleId const first = ship(scout, at(0, 6, 6)).id;
    VehicleId const second = ship(scout, at(0, 6, 6)).id;
    cmd::SetOrders set;
    set.vehicle = first;
    set.orders = {warpThrough(toOne)};
    ASSERT_EQ(applyCommand(*rules, state, EmpireId{0}, set), CommandResult::success());
    OrderList const expanded = {moveTo(at(0, 2, 2)), warpThrough(toOne)};
    EXPECT_EQ(state.findVehicle(first)->orders, expanded);

    cmd::OrderTagged tagged;
    // Each vehicle gets its own expansion: the second had no orders and ends with Sentry alone,
    // the first has Sentry added behind the two orders it already held.
    tagged.vehicles = {second, first};
    tagged.orders = {order(OrderKind::Sentry)};
    ASSERT_EQ(applyCommand(*rules, state, EmpireId{0}, tagged), CommandResult::success());
    EXPECT_EQ(state.findVehicle(second)->orders, OrderList{order(OrderKind::Sentry)});
    EXPECT_EQ(state.findVehicle(first)->orders, (OrderList{expanded[0], expanded[1], order(OrderKind::Sentry)}));
}

TEST(OrderCursorTest, AFleetCursorLeadsWithItsLeaderAndStartsAtTheGivenMember) {
    GameState state = routetest::galaxyOf(1);
    auto const add = [&](Location where, std::int64_t people) {
        Vehicle made;
        made.owner = EmpireId{0};
        made.location = where;
        if (people > 0) made.cargo.population.push_back(PopulationGroup{EmpireId{0}, people});
        return state.addVehicle(std::move(made)).id;
    };
    VehicleId const a = add(at(0, 4, 4), 0);
    VehicleId const b = add(at(0, 4, 4), 10);
    Fleet fleet;
    fleet.owner = EmpireId{0};
    fleet.location = at(0, 4, 4);
    Fleet& added = state.addFleet(fleet);
    FleetId const id = added.id;
    for (VehicleId const member : {a, b}) added.add(*state.findVehicle(member));

    OrderCursor const whole = state.fleetCursor(*state.fleet(id));
    EXPECT_EQ(whole.vehicles, (std::vector<VehicleId>{a, b}));
    EXPECT_EQ(whole.location, at(0, 4, 4));
    // Only b has people aboard, so one carrying member is enough for the whole fleet.
    EXPECT_TRUE(whole.carriesColonists);
    OrderCursor const fromB = state.fleetCursor(*state.fleet(id), b);
    EXPECT_TRUE(fromB.originCarriesColonists);

    std::vector<Location> places = {at(1, 0, 0), at(0, 5, 1), at(0, 5, 0), at(0, 5, 1)};
    sortUniqueLocations(places);
    // Sorted by system first and then by sector; the second (0,5,1) is dropped.
    EXPECT_EQ(places, (std::vector<Location>{at(0, 5, 0), at(0, 5, 1), at(1, 0, 0)}));
}

}  // namespace
}  // namespace vastrel::game
