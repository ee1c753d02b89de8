// Which orders a selection offers: the facts the rules give of it and the
// availability table over them, on small games of the sample data set.

#include "client/classic/main_window_state.h"

#include "client/classic/main_window/order_facts.h"
#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using enum OrderId;
using game::Sector;

// Everything stands in this one sector, so differences between the cases come from the units and
// never from the place.
constexpr Sector kHere{4, 4};

// Turns the availability table into a set, so that a test can compare it with a plain list of
// orders in any sequence. The table is indexed by the numeric value of OrderId, which is why the
// position can be cast back; an index and an enumerator that drifted apart would name the wrong
// orders.
std::set<OrderId> offered(OrderAvailability const& orders) {
    std::set<OrderId> on;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (orders[i]) on.insert(static_cast<OrderId>(i));
    }
    return on;
}

// These four open for every kind of selection while a simultaneous game is not closed. A test that
// compares exact sets must either add them to its expectation or set turnBased, which takes them
// away.
std::set<OrderId> const kReplay{ReplayPlay, ReplayShip, ReplayStep, ReplayRewind};

// Nothing is cached between calls: each helper works the facts out anew from state, so a test can
// change a vehicle or a colony and simply ask again.
class OrderChoice : public MainWindowState {
protected:
    // Kept beside the selection because factsOf copies them into every summary it is given. A list
    // set once therefore goes with each later query of the same test until it is assigned again.
    std::vector<game::VehicleId> tags;

    // The selection comes in by value, so the caller's summary is left alone; tags it already held
    // are replaced by the fixture's.
    OrderFacts factsOf(SelectionSummary selection) const {
        selection.tags = tags;
        return orderFacts(rules, state, kViewer, selection);
    }

    // Turn-based by default, which keeps the movement log out of the result and lets exact sets
    // stay short.
    OrderFacts vehicleSelected(game::VehicleId id, bool turnBased = true) const {
        SelectionSummary selection;
        selection.vehicle = id;
        selection.turnBased = turnBased;
        return factsOf(selection);
    }

    // Unlike ordersOfVehicle, this takes turnBased as the summary has it. A fresh summary counts
    // as simultaneous, so the four replay orders are then part of the answer.
    std::set<OrderId> ordersOf(SelectionSummary const& selection) const {
        return offered(ordersFromFacts(factsOf(selection)));
    }

    std::set<OrderId> ordersOfVehicle(game::VehicleId id) const {
        return offered(ordersFromFacts(vehicleSelected(id)));
    }

    // Only the kind is filled in. The tests use such an order to make a list non-empty, not to
    // have it carried out.
    static game::Order order(game::OrderKind kind) {
        game::Order made;
        made.kind = game::orderKindValue(kind);
        return made;
    }
};

// The three steps separate the two switches: a turn-based game has no log to play, and closed
// empties the set even where the simultaneous game would offer it.
TEST_F(OrderChoice, NothingSelectedOffersTheMovementLogInSimultaneousGamesOnly) {
    SelectionSummary selection;
    EXPECT_EQ(ordersOf(selection), kReplay);
    selection.turnBased = true;
    EXPECT_TRUE(ordersOf(selection).empty());
    selection.turnBased = false;
    selection.closed = true;
    EXPECT_TRUE(ordersOf(selection).empty());
}

// Each row goes from a selection to the kind that later picks a column of the availability table.
// Nothing and NoOrders are kept apart: a vehicle that no longer exists counts as nothing selected,
// while another empire's ship is a selection that takes no orders.
TEST_F(OrderChoice, TheSelectionDecidesTheKind) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), kHere);
    game::VehicleId const theirs = vehicle(kOther, warship(kOther), kHere);
    game::VehicleId const mothballed = vehicle(kViewer, warship(kViewer), kHere);
    at(mothballed).status = game::kVehicleMothballed;
    game::VehicleId const base = vehicle(kViewer, design(kViewer, "Outpost Base"), kHere);
    auto const group = [&](char const* hullName) {
        return vehicle(kViewer, design(kViewer, hullName, {}, false), kHere, {}, 3);
    };
    game::VehicleId const fighters = group("Light Fighter");
    game::VehicleId const satellites = group("Watch Satellite");
    game::VehicleId const mines = group("Pocket Mine");
    game::VehicleId const drones = group("Scout Drone");
    game::VehicleId const troops = group("Infantry Troop");
    game::VehicleId const platforms = group("Ground Battery");
    // This ship is put in a fleet, so the plain ship above stays without one and the Ship case
    // cannot be met by a fleet member.
    game::VehicleId const member = vehicle(kViewer, warship(kViewer), kHere);
    game::FleetId const ours = fleet(kViewer, "Ours", {member});
    game::VehicleId const foreignMember = vehicle(kOther, warship(kOther), kHere);
    game::FleetId const foreign = fleet(kOther, "Theirs", {foreignMember});
    game::ObjectId const home = object(game::kObjectPlanet, kHere, "Home", "Medium");
    settle(home, kViewer);
    game::ObjectId const alien = object(game::kObjectPlanet, kHere, "Alien", "Medium");
    settle(alien, kOther);
    game::ObjectId const bare = object(game::kObjectAsteroidField, kHere, "Rubble", "Small");

    struct Case {
        char const* what;
        SelectionSummary selection;
        OrderSubjectKind kind;
    };
    auto vehicleCase = [](char const* what, game::VehicleId id, OrderSubjectKind kind) {
        SelectionSummary selection;
        selection.vehicle = id;
        return Case{what, selection, kind};
    };
    // A fleet is selected together with one of its vehicles. When the fleet id leads nowhere the
    // vehicle still counts, so fleet 999 with a live member gives Ship and not Nothing.
    auto fleetCase = [](char const* what, game::VehicleId id, game::FleetId fleetId, OrderSubjectKind kind) {
        SelectionSummary selection;
        selection.vehicle = id;
        selection.fleet = fleetId;
        return Case{what, selection, kind};
    };
    auto planetCase = [](char const* what, game::ObjectId id, OrderSubjectKind kind) {
        SelectionSummary selection;
        selection.planet = id;
        return Case{what, selection, kind};
    };
    // Stands for a selection that is neither a vehicle nor a planet. Without the flag the summary
    // would look empty and give Nothing.
    SelectionSummary other;
    other.otherSelected = true;
    std::vector<Case> const cases{
        {"nothing", {}, OrderSubjectKind::Nothing},
        {"a sector", other, OrderSubjectKind::NoOrders},
        vehicleCase("a ship", ship, OrderSubjectKind::Ship),
        vehicleCase("a base", base, OrderSubjectKind::Ship),
        vehicleCase("a mothballed ship", mothballed, OrderSubjectKind::Mothballed),
        vehicleCase("another's ship", theirs, OrderSubjectKind::NoOrders),
        vehicleCase("a vehicle gone", game::VehicleId{999}, OrderSubjectKind::Nothing),
        vehicleCase("fighters", fighters, OrderSubjectKind::Fighters),
        vehicleCase("satellites", satellites, OrderSubjectKind::Satellites),
        vehicleCase("mines", mines, OrderSubjectKind::Mines),
        vehicleCase("drones", drones, OrderSubjectKind::Drones),
        vehicleCase("troops", troops, OrderSubjectKind::NoOrders),
        vehicleCase("weapon platforms", platforms, OrderSubjectKind::NoOrders),
        fleetCase("the viewer's fleet", member, ours, OrderSubjectKind::Fleet),
        fleetCase("another's fleet", foreignMember, foreign, OrderSubjectKind::NoOrders),
        fleetCase("a fleet gone", member, game::FleetId{999}, OrderSubjectKind::Ship),
        planetCase("the viewer's colony", home, OrderSubjectKind::Colony),
        planetCase("another's colony", alien, OrderSubjectKind::NoOrders),
        planetCase("an asteroid field of no colony", bare, OrderSubjectKind::NoOrders),
    };
    // The text of the case is printed on failure, as the kind alone would not tell which row went
    // wrong.
    for (Case const& c : cases) EXPECT_EQ(factsOf(c.selection).kind, c.kind) << c.what;

    // Two different sorts of unit are tagged and the selection is empty, so the kind comes from
    // the tags alone.
    tags = {ship, fighters};
    EXPECT_EQ(factsOf({}).kind, OrderSubjectKind::Tags);
    // No viewer: no orders whatever is selected.
    SelectionSummary selection;
    // This calls orderFacts directly and not through factsOf, so the tags set above do not take
    // part. The ship is a valid selection for kViewer; only the missing empire turns the answer
    // into Nothing.
    selection.vehicle = ship;
    EXPECT_EQ(orderFacts(rules, state, game::EmpireId::none(), selection).kind, OrderSubjectKind::Nothing);
}

TEST_F(OrderChoice, AMothballedShipOffersScrapAndItsOrdersOnly) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer, "Corvette", {"Shroud Projector"}), kHere);
    // Checked before the status changes, so that the missing Cloak afterwards is due to the
    // mothballing and not to a design that could not cloak anyway.
    ASSERT_TRUE(ordersOfVehicle(ship).contains(Cloak));
    at(ship).status = game::kVehicleMothballed;
    EXPECT_EQ(ordersOfVehicle(ship), (std::set<OrderId>{Scrap}));
    // One order in the list opens both ClearOrders and ViewOrders, and nothing else comes back
    // with them.
    at(ship).orders.push_back(order(game::OrderKind::MoveTo));
    EXPECT_EQ(ordersOfVehicle(ship), (std::set<OrderId>{ClearOrders, Scrap, ViewOrders}));
}

TEST_F(OrderChoice, AShipThatCannotMoveKeepsItsOtherOrders) {
    // The design carries a Cargo Hold and no engine. The hold also matters for LoadCargo below,
    // which a ship gets only through a further fact, unlike CargoTransfer or DropCargo.
    game::VehicleId const hulk = vehicle(kViewer, design(kViewer, "Corvette", {"Cargo Hold"}), kHere);
    // The whole test rests on this speed, so it stops here if the rules let the design move after
    // all.
    ASSERT_EQ(rules.vehicleSpeed(state, at(hulk)), 0);
    std::set<OrderId> const orders = ordersOfVehicle(hulk);
    for (OrderId const gone : {MoveTo, Warp, MoveToWaypoint, Attack, Resupply, Repair, Explore, Patrol}) {
        EXPECT_FALSE(orders.contains(gone)) << orderName(gone);
    }
    for (OrderId const kept : {FleetTransfer, CargoTransfer, DropCargo, Scrap, LoadCargo, Rename, Minister}) {
        EXPECT_TRUE(orders.contains(kept)) << orderName(kept);
    }

    game::VehicleId const mover = vehicle(kViewer, warship(kViewer), kHere);
    // The counterpart on a ship that moves, so the orders above cannot be missing for everyone.
    // MoveToWaypoint is not asked for, since no waypoint is set up here.
    for (OrderId const moving : {MoveTo, Warp, Attack, Resupply, Repair, Explore, Patrol}) {
        EXPECT_TRUE(ordersOfVehicle(mover).contains(moving)) << orderName(moving);
    }
}

TEST_F(OrderChoice, ADroneAmongTheTagsLeavesAttackAndMinisterOnly) {
    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), kHere);
    game::VehicleId const other = vehicle(kViewer, warship(kViewer), kHere);
    game::VehicleId const drones = vehicle(kViewer, design(kViewer, "Scout Drone", {}, false), kHere, {}, 2);
    SelectionSummary selection;
    selection.turnBased = true;
    tags = {ship, other};
    // ClearOrders is offered for tags even though neither ship has any orders, unlike for a single
    // ship, where a non-empty list is needed.
    EXPECT_EQ(ordersOf(selection), (std::set<OrderId>{MoveTo, Warp, Attack, Resupply, Repair, ClearOrders, Explore,
                                                      Patrol, Scrap, Minister}));
    // The drones sit between the ships, so a check of only the first or the last tag would miss
    // them.
    tags = {ship, drones, other};
    EXPECT_EQ(ordersOf(selection), (std::set<OrderId>{Attack, Minister}));
    // The movement log does not depend on the tags: it is added to the two orders the drones
    // leave.
    selection.turnBased = false;
    std::set<OrderId> withReplay = kReplay;
    withReplay.insert({Attack, Minister});
    EXPECT_EQ(ordersOf(selection), withReplay);
}

TEST_F(OrderChoice, SentryWantsSuppliesOfAGroupButNotOfAFleet) {
    std::int32_t const fighterDesign = design(kViewer, "Light Fighter", {}, false);
    // The mark itself is still enough: 20 / 10 = 2, so a supply of 2 keeps Sentry and 1 loses it.
    struct Case {
        char const* what;
        std::int64_t supply;
        bool sentry;
    };
    // The sample data set warns below 20; fighters carry a tenth of that.
    std::vector<Case> const cases{{"fighters with supplies", 500, true},
                                  {"fighters at the mark", 2, true},
                                  {"fighters below the mark", 1, false},
                                  {"fighters without supplies", 0, false}};
    for (Case const& c : cases) {
        game::VehicleId const group = vehicle(kViewer, fighterDesign, kHere, {}, 4);
        at(group).supply = c.supply;
        // The fact and the order are checked separately, so a failure shows whether the supply was
        // judged wrongly or the table read it wrongly.
        EXPECT_EQ(vehicleSelected(group).lowSupply, !c.sentry) << c.what;
        EXPECT_EQ(ordersOfVehicle(group).contains(Sentry), c.sentry) << c.what;
    }

    game::VehicleId const ship = vehicle(kViewer, warship(kViewer), kHere);
    // One below the ship's mark of 20, where a fighter group would still have plenty.
    at(ship).supply = 19;
    EXPECT_FALSE(ordersOfVehicle(ship).contains(Sentry));
    // The same ship with the same supply of 19 now answers as part of a fleet. Sentry comes back
    // and stays even at 0, because the fleet's column does not look at supplies.
    game::FleetId const held = fleet(kViewer, "Pickets", {ship});
    SelectionSummary selection;
    selection.vehicle = ship;
    selection.fleet = held;
    selection.turnBased = true;
    EXPECT_TRUE(ordersOf(selection).contains(Sentry));
    at(ship).supply = 0;
    EXPECT_TRUE(ordersOf(selection).contains(Sentry));
}

TEST_F(OrderChoice, CloakingWantsAWorkingCloakAndSupplies) {
    std::int32_t const cloaked = warship(kViewer, "Corvette", {"Shroud Projector"});
    std::int32_t const plain = warship(kViewer);
    struct Case {
        char const* what;
        std::int32_t design;
        std::int64_t supply;
        std::uint8_t status;
        bool cloak;
        bool decloak;
    };
    // Each later row changes one field of the first, so every loss of Cloak has a single cause.
    // Only the ship that is cloaked already gets Decloak.
    std::vector<Case> const cases{
        {"a cloaking part and supplies", cloaked, 500, game::kVehicleNormal, true, false},
        {"a cloaking part and no supplies", cloaked, 0, game::kVehicleNormal, false, false},
        {"no cloaking part", plain, 500, game::kVehicleNormal, false, false},
        {"cloaked already", cloaked, 500, game::kVehicleCloaked, false, true},
        {"mothballed", cloaked, 500, game::kVehicleMothballed, false, false},
    };
    for (Case const& c : cases) {
        game::VehicleId const ship = vehicle(kViewer, c.design, kHere);
        at(ship).supply = c.supply;
        at(ship).status = c.status;
        std::set<OrderId> const orders = ordersOfVehicle(ship);
        EXPECT_EQ(orders.contains(Cloak), c.cloak) << c.what;
        EXPECT_EQ(orders.contains(Decloak), c.decloak) << c.what;
        // The one test the cloak command makes, status apart.
        EXPECT_EQ(canCloak(rules, state, at(ship)), c.status != game::kVehicleMothballed && c.design == cloaked &&
                                                        c.supply > 0)
            << c.what;
    }
}

// Cloak and Decloak each need all of the viewer's tagged vehicles to qualify, so a mixed group can
// be offered neither.
TEST_F(OrderChoice, TagsCloakOnlyWhenEveryOneMay) {
    std::int32_t const cloaking = warship(kViewer, "Corvette", {"Shroud Projector"});
    game::VehicleId const a = vehicle(kViewer, cloaking, kHere);
    game::VehicleId const b = vehicle(kViewer, cloaking, kHere);
    game::VehicleId const plain = vehicle(kViewer, warship(kViewer), kHere);
    game::VehicleId const theirs = vehicle(kOther, warship(kOther), kHere);
    SelectionSummary selection;
    selection.turnBased = true;

    tags = {a, b, theirs};  // ids not the viewer's are passed over
    EXPECT_TRUE(ordersOf(selection).contains(Cloak));
    EXPECT_FALSE(ordersOf(selection).contains(Decloak));
    tags = {a, plain};
    EXPECT_FALSE(ordersOf(selection).contains(Cloak));
    // One ship is cloaked and the other is not: a cannot cloak again and b has nothing to drop, so
    // both orders go.
    at(a).status = game::kVehicleCloaked;
    tags = {a, b};
    EXPECT_FALSE(ordersOf(selection).contains(Cloak));
    EXPECT_FALSE(ordersOf(selection).contains(Decloak));
    at(b).status = game::kVehicleCloaked;
    EXPECT_TRUE(ordersOf(selection).contains(Decloak));
    // Passing over the foreign ship leaves no vehicle at all. That must not count as every one
    // being able to, which a plain check over an empty list would give.
    tags = {theirs};
    EXPECT_FALSE(ordersOf(selection).contains(Cloak));
    EXPECT_FALSE(ordersOf(selection).contains(Decloak));
}

TEST_F(OrderChoice, AFleetOrColonyOffersItsOwnColumn) {
    game::VehicleId const a = vehicle(kViewer, warship(kViewer), kHere);
    // The same hull and part as the ship that cannot move in the test above, here beside a member
    // that can.
    game::VehicleId const hulk = vehicle(kViewer, design(kViewer, "Corvette", {"Cargo Hold"}), kHere);
    game::FleetId const held = fleet(kViewer, "Mixed", {a, hulk});
    SelectionSummary selection;
    selection.vehicle = a;
    selection.fleet = held;
    selection.turnBased = true;
    // A member that cannot move holds the fleet.
    std::set<OrderId> orders = ordersOf(selection);
    EXPECT_FALSE(orders.contains(MoveTo));
    EXPECT_FALSE(orders.contains(ViewOrders));
    // LaunchRecover is in this list because the selection is turn-based; a simultaneous game would
    // not offer it.
    for (OrderId const kept : {FleetTransfer, CargoTransfer, LoadCargo, DropCargo, LaunchRemote, RecoverRemote, Sentry,
                               Rename, Scrap, Strategy, Minister, LaunchRecover}) {
        EXPECT_TRUE(orders.contains(kept)) << orderName(kept);
    }
    // The order is put on one member and not on a list of the fleet's own, and the fleet still
    // shows ViewOrders.
    at(a).orders.push_back(order(game::OrderKind::MoveTo));
    EXPECT_TRUE(ordersOf(selection).contains(ViewOrders));

    game::ObjectId const home = object(game::kObjectPlanet, kHere, "Home", "Medium");
    game::Colony& colony = settle(home, kViewer);
    SelectionSummary planet;
    planet.planet = home;
    planet.turnBased = true;
    // A colony without any facts is not offered RecoverRemote, so the exact set below holds only
    // if the colony has room for cargo.
    ASSERT_GT(rules.colonyCargoCapacity(state, colony), 0);
    EXPECT_EQ(ordersOf(planet), (std::set<OrderId>{BuildQueue, CargoTransfer, LaunchRecover, RecoverRemote, Rename,
                                                   Scrap, AbandonPlanet, Minister}));
    // A cloak level opens Cloak; the cloaked flag then swaps it for Decloak, with the level left
    // as it is.
    colony.cloak_levels[0] = 3;
    EXPECT_TRUE(ordersOf(planet).contains(Cloak));
    colony.cloaked = 1;
    EXPECT_FALSE(ordersOf(planet).contains(Cloak));
    EXPECT_TRUE(ordersOf(planet).contains(Decloak));
}

// Works on ordersFromFacts alone, with made-up facts and no game, so combinations can be tried
// that a real selection would not give. Cloak and Decloak, for instance, both appear in the full
// sets because both facts are set.
TEST(OrderAvailability, EachKindOffersItsOwnOrders) {
    // Every fact that opens an order on; those that close one off.
    OrderFacts all;
    // lowSupply and closed stay at their defaults, since they take orders away.
    all.turnBased = true;
    all.canMove = all.canWarp = all.hasWaypoint = all.hasOrders = all.canColonize = all.hasSpaceYard = true;
    all.canCloak = all.canDecloak = all.hasCargoSpace = all.hasCargo = all.canSweepMines = true;
    all.canManipulate = all.hasEmergency = all.hasFacilities = all.canConvert = true;
    // withAll belongs to a turn-based game and has no movement log. withNone leaves the log out as
    // well, and the loop adds it, so a new row should not list the replay orders.
    struct Case {
        OrderSubjectKind kind;
        std::set<OrderId> withAll;
        std::set<OrderId> withNone;
    };
    // What stands in withNone is offered by the kind alone; the rest of withAll needs a fact. A
    // fleet keeps LoadCargo, LaunchRemote and RecoverRemote without any, where a ship needs one.
    // Drones get no ClearOrders even with orders in their list, though they may view them.
    std::vector<Case> const cases{
        {OrderSubjectKind::Nothing, {}, {}},
        {OrderSubjectKind::NoOrders, {}, {}},
        {OrderSubjectKind::Ship,
         {MoveTo, Warp, MoveToWaypoint, Colonize, Attack, FleetTransfer, Resupply, Repair, ClearOrders, BuildQueue,
          CargoTransfer, LaunchRecover, LoadCargo, DropCargo, LaunchRemote, RecoverRemote, Sentry, Explore, Patrol,
          RepeatOrders, Stellar, Rename, Scrap, ViewOrders, SweepMines, Jettison, Cloak, Decloak, UseComponent,
          Minister},
         {FleetTransfer, CargoTransfer, DropCargo, Sentry, Rename, Scrap, Minister}},
        {OrderSubjectKind::Mothballed, {ClearOrders, Scrap, ViewOrders}, {Scrap}},
        {OrderSubjectKind::Fleet,
         {MoveTo, Warp, MoveToWaypoint, Colonize, Attack, FleetTransfer, Resupply, Repair, ClearOrders, CargoTransfer,
          LaunchRecover, LoadCargo, DropCargo, LaunchRemote, RecoverRemote, Sentry, Explore, Patrol, RepeatOrders,
          Rename, Scrap, Strategy, ViewOrders, Cloak, Decloak, Minister},
         {FleetTransfer, CargoTransfer, LoadCargo, DropCargo, LaunchRemote, RecoverRemote, Sentry, Rename, Scrap,
          Strategy, Minister}},
        {OrderSubjectKind::Colony,
         {ClearOrders, BuildQueue, CargoTransfer, LaunchRecover, LaunchRemote, RecoverRemote, RepeatOrders, Rename,
          Scrap, ViewOrders, ScrapFacilities, Jettison, Cloak, Decloak, UseFacility, AbandonPlanet, ConvertResources,
          Minister},
         {BuildQueue, CargoTransfer, Rename, Scrap, AbandonPlanet, Minister}},
        {OrderSubjectKind::Fighters,
         {MoveTo, MoveToWaypoint, Attack, FleetTransfer, Resupply, Repair, ClearOrders, Sentry, Explore, Patrol,
          RepeatOrders, Scrap, ViewOrders, Cloak, Decloak, Minister},
         {FleetTransfer, Sentry, Scrap, Minister}},
        {OrderSubjectKind::Satellites, {ClearOrders, Scrap, ViewOrders, Cloak, Decloak, Minister}, {Scrap, Minister}},
        {OrderSubjectKind::Mines, {ClearOrders, Scrap, ViewOrders, Minister}, {Scrap, Minister}},
        {OrderSubjectKind::Drones, {Attack, Scrap, ViewOrders, Cloak, Decloak, Minister}, {Attack, Scrap, Minister}},
        {OrderSubjectKind::Tags,
         {MoveTo, Warp, MoveToWaypoint, Attack, Resupply, Repair, ClearOrders, Explore, Patrol, Scrap, Cloak, Decloak,
          Minister},
         {MoveTo, Warp, Attack, Resupply, Repair, ClearOrders, Explore, Patrol, Scrap, Minister}},
    };
    for (Case const& c : cases) {
        // A copy for each case, because closed is set on it at the end and must not reach the next
        // row.
        OrderFacts facts = all;
        facts.kind = c.kind;
        EXPECT_EQ(offered(ordersFromFacts(facts)), c.withAll) << static_cast<int>(c.kind);
        OrderFacts none;
        none.kind = c.kind;
        // A simultaneous game: the movement log, and no launching or recovering.
        std::set<OrderId> expected = c.withNone;
        // Even Nothing and NoOrders get the log here, as a default OrderFacts is a simultaneous
        // game that is not closed.
        expected.insert(kReplay.begin(), kReplay.end());
        EXPECT_EQ(offered(ordersFromFacts(none)), expected) << static_cast<int>(c.kind);
        // Tried on the fullest set, so closed is shown to outrank every fact that opens an order.
        facts.closed = true;
        EXPECT_TRUE(offered(ordersFromFacts(facts)).empty()) << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
