// Launching and recovering units by order: launch windows, fighter groups,
// what may still be launched this turn, the sector limits, mine groups of
// the state, and who may take which group back with how much room.

#include "field_fixture.h"

#include "game/turn/tactical_order.h"

#include <algorithm>

namespace vastrel::game::battletest {
namespace {

using combat::PieceKind;
using combat::TacticalOrder;

// Checks what launch and recovery orders are allowed to do and what they then change, on a battle
// built by FieldTest with two extra parts. A test opens our phase, places a ship or planet with
// unit stacks in its cargo, and sends orders through give or asks the check methods directly.
// Results are read back from the carrier's cargo, its launched counters, the battle's piece list
// and, for mines and recovered groups, the vehicles of the state. Pieces are addressed by index; a
// group taken back whole stays in the list with alive at 0, so earlier indices keep their meaning.
std::vector<Component> launchParts() {
    return {part("Sat Bay", 10, {ability("Launch/Recover Satellites", "20")}),
            part("Big Hold", 10, {ability("Cargo Storage", "1000")})};
}

// The base is constructed first, so the extra parts are already in place when the member
// initialisers below register their designs.
struct LaunchOrderTest : FieldTest {
    LaunchOrderTest() : FieldTest(launchParts()) {}

    std::int32_t fighters = addDesign(kFighter, {kGun});
    std::int32_t satellites = addDesign(kSatellite, {kGun});
    std::int32_t mines = addDesign(kMine, {kBlast});
    std::int32_t drones = addDesign(kDrone, {kBlast});

    // Looks the piece up afresh on each call. Launches and put add pieces, so a reference held
    // across them could go stale; an index does not.
    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }

    // The name matters: the refusal for a missing recovery ability begins with it. Cargo is
    // written straight into the piece, so a test chooses the stock without any loading order.
    std::int32_t carrier(std::vector<std::int32_t> parts, UnitStacks cargo) {
        combat::Piece piece = vehiclePiece(kShip, std::move(parts), kUs);
        piece.vehicle.cargo.units = std::move(cargo);
        piece.name = "Lancer";
        return put(std::move(piece), 30, 30);
    }
    // Planets launch here without any bay part, which lets the satellite, mine and drone tests
    // leave the part list empty.
    std::int32_t planet(UnitStacks cargo) {
        combat::Piece world = planetPiece({}, 10, kUs);
        world.vehicle.cargo.units = std::move(cargo);
        return put(std::move(world), 10, 10);
    }
    // Our phase, with its orders taken.
    void ourPhase() {
        battle().phase = combat::BattlePhase::AwaitingOrders;
        battle().currentActor = kUs;
        battle().beginRound();
    }
    // The group argument has two meanings: for Launch it is the window number, for LaunchFighters
    // it is the size of each fighter group. Target stays at its default; recover sets it.
    TacticalOrder order(std::uint8_t kind, std::int32_t piece, std::int32_t design, std::int32_t count,
                        std::int32_t group) const {
        TacticalOrder made;
        made.kind = kind;
        made.empire = kUs;
        made.piece = piece;
        made.design = design;
        made.count = count;
        made.group = group;
        return made;
    }
    // Recovery names two things: target is the piece index of the group to take back, and the
    // group field holds the window. Design and count are not chosen, so they go in as -1 and 0.
    TacticalOrder recover(std::int32_t piece, std::int32_t group, std::int32_t window) const {
        TacticalOrder made = order(TacticalOrder::Recover, piece, -1, 0, window);
        made.target = group;
        return made;
    }
    // Carries the order out through the battle's own order door.
    std::string give(TacticalOrder const& given) {
        std::string refusal = battle().checkOrder(given);
        if (refusal.empty()) battle().applyOrder(given);
        return refusal;
    }
    // Sizes come in piece-list order, so a test can tell {5, 5, 2} from {2, 5, 5}. Groups no
    // longer alive are skipped.
    std::vector<std::int32_t> groupsOf(VehicleType type) {
        std::vector<std::int32_t> sizes;
        for (combat::Piece const& piece : battle().pieces)
            if (piece.kind == PieceKind::UnitGroup && piece.alive != 0 && piece.vehicleType == type)
                sizes.push_back(piece.count);
        return sizes;
    }
    // Right after a launch this is the new group, because launched pieces go to the end of the
    // list. An unchanged value after a launch means no piece was added.
    std::int32_t lastPiece() { return static_cast<std::int32_t>(battle().pieces.size()) - 1; }
    // A fighter group out in play that the piece launched through the window.
    std::int32_t launchedGroup(std::int32_t from, std::int32_t count, std::int32_t window) {
        combat::Piece group = groupPiece(kFighter, {kGun}, count, kUs);
        group.carrier = from;
        group.launchedInBattle = 1;
        group.launchWindow = window;
        return put(std::move(group), 34, 34);
    }
};

TEST_F(LaunchOrderTest, AWindowsGroupComesBackOnlyThroughThatWindow) {
    ourPhase();
    std::int32_t const ship = carrier({kBigBay, partNamed("Big Hold")}, {{fighters, 6}});
    EXPECT_EQ(give(order(TacticalOrder::Launch, ship, fighters, 4, 0)), "");
    std::int32_t const group = lastPiece();
    EXPECT_EQ(at(group).count, 4);
    EXPECT_EQ(at(group).launchWindow, 0);
    EXPECT_EQ(at(ship).vehicle.cargo.units[0].count, 2);
    EXPECT_EQ(at(ship).launched[combat::kLaunchedFighters], 4);
    // Window 0 launches but takes nothing back: the group's launchWindow is 0, yet recovery
    // through 0 is refused with the same text as through the wrong window 1.
    for (std::int32_t const window : {0, 1})
        EXPECT_EQ(battle().checkRecover(recover(ship, group, window)),
                  "Only a group it launched in this window comes back.");

    // Through window 2 twice: one group, which window 2 takes back.
    EXPECT_EQ(give(order(TacticalOrder::Launch, ship, fighters, 1, 2)), "");
    std::int32_t const second = lastPiece();
    EXPECT_EQ(give(order(TacticalOrder::Launch, ship, fighters, 1, 2)), "");
    // The second launch through window 2 adds to the existing group, so the last index stays the
    // same and the count goes from 1 to 2.
    EXPECT_EQ(lastPiece(), second);
    EXPECT_EQ(at(second).count, 2);
    EXPECT_EQ(give(recover(ship, second, 2)), "");
    EXPECT_EQ(at(second).alive, 0);
    // The stack runs 6 - 4 - 1 - 1 = 0 and then gains the 2 recovered fighters; the 4 sent through
    // window 0 are still out.
    EXPECT_EQ(at(ship).vehicle.cargo.units[0].count, 2);
}

TEST_F(LaunchOrderTest, FighterGroupsOfAChosenSize) {
    ourPhase();
    std::int32_t const ship = carrier({kBigBay}, {{fighters, 20}});
    // The last argument is the group size: 12 fighters in fives give two full groups and a
    // remainder of 2.
    EXPECT_EQ(give(order(TacticalOrder::LaunchFighters, ship, fighters, 12, 5)), "");
    EXPECT_EQ(groupsOf(VehicleType::Fighter), (std::vector<std::int32_t>{5, 5, 2}));
    EXPECT_EQ(at(ship).vehicle.cargo.units[0].count, 8);
    EXPECT_EQ(at(ship).launched[combat::kLaunchedFighters], 12);
    // Eight fighters are still aboard, so it is the allowance of this bay, 12 a turn, that refuses
    // and not the stock.
    EXPECT_EQ(battle().checkLaunch(order(TacticalOrder::LaunchFighters, ship, fighters, 1, 5)),
              "It cannot launch more of those this turn.");
}

TEST_F(LaunchOrderTest, NoMoreThanIsLeftThisTurn) {
    ourPhase();
    std::int32_t const ship = carrier({kBigBay}, {{fighters, 20}});
    // With 9 of the bay's 12 already used, an order for 10 is cut to 3 rather than refused, and
    // the cargo drops from 20 to 17.
    at(ship).launched[combat::kLaunchedFighters] = 9;
    EXPECT_EQ(give(order(TacticalOrder::Launch, ship, fighters, 10, 1)), "");
    EXPECT_EQ(groupsOf(VehicleType::Fighter), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(at(ship).vehicle.cargo.units[0].count, 17);
}

TEST_F(LaunchOrderTest, Refusals) {
    ourPhase();
    std::int32_t const ship = carrier({kBigBay}, {{fighters, 20}, {satellites, 2}});
    // The local variable ship hides the fixture's method of that name, hence this->.
    std::int32_t const theirs = this->ship(kThem, {kBigBay}, 50, 50);
    struct Case {
        TacticalOrder given;
        std::string_view text;
    };
    std::int32_t const fighterGroup = launchedGroup(ship, 3, 1);
    // Each order gives one reason to be refused. No satellite has been launched before the last
    // case, so a carrier with no allowance at all for a type answers like one that has used it up.
    Case const cases[] = {
        {order(TacticalOrder::Launch, theirs, fighters, 1, 1), "That piece is not yours."},
        {order(TacticalOrder::Launch, fighterGroup, fighters, 1, 1), "Only ships and planets launch units."},
        {order(TacticalOrder::Launch, ship, fighters, 0, 1), "Nothing to launch."},
        {order(TacticalOrder::Launch, ship, drones, 1, 1), "It carries no such units."},
        {order(TacticalOrder::Launch, ship, 999, 1, 1), "It carries no such units."},
        {order(TacticalOrder::LaunchFighters, ship, satellites, 1, 5), "Only fighters are launched in groups."},
        {order(TacticalOrder::LaunchFighters, ship, fighters, 1, 6),
         "Fighter groups hold 5, 8, 10, 15, 20, 30, 40 or 50."},
        {order(TacticalOrder::Launch, ship, fighters, 1, -1), "No such launch window."},
        {order(TacticalOrder::Launch, ship, satellites, 1, 1), "It cannot launch more of those this turn."},
    };
    // Only the check runs, so cargo and counters are the same for each case and the order of the
    // table does not matter.
    for (Case const& c : cases) EXPECT_EQ(battle().checkLaunch(c.given), c.text) << c.text;

    std::int32_t const hull = addDesign(kShip, {});
    // The ship design has to be in the cargo; otherwise the answer would be that it carries no
    // such units, and the type would not be reached.
    at(ship).vehicle.cargo.units.push_back(UnitStack{hull, 1});
    EXPECT_EQ(battle().checkLaunch(order(TacticalOrder::Launch, ship, hull, 1, 1)),
              "Only fighters, satellites, mines and drones are launched.");
}

TEST_F(LaunchOrderTest, TheSatelliteLimitOfTheSector) {
    ourPhase();
    std::int32_t const world = planet({{satellites, 10}});
    battle().maxSatellites = 4;
    // This group has no carrier, yet it counts: 3 in play under a limit of 4 leave 1, so the order
    // for 5 launches one and 9 stay aboard.
    put(groupPiece(kSatellite, {kGun}, 3, kUs), 40, 40);
    // Room for one more under the limit.
    EXPECT_EQ(give(order(TacticalOrder::Launch, world, satellites, 5, 1)), "");
    EXPECT_EQ(at(lastPiece()).count, 1);
    EXPECT_EQ(at(world).vehicle.cargo.units[0].count, 9);
    EXPECT_EQ(battle().checkLaunch(order(TacticalOrder::Launch, world, satellites, 1, 2)),
              "The satellite limit for this sector is reached.");
}

TEST_F(LaunchOrderTest, MinesThroughOneWindowMakeOneMineGroupOfTheState) {
    ourPhase();
    std::int32_t const world = planet({{mines, 10}});
    // Both sizes are taken after the planet is put, so that only the launches can change them.
    std::size_t const vehicles = state.vehicles.size();
    std::size_t const pieces = battle().pieces.size();
    EXPECT_EQ(give(order(TacticalOrder::Launch, world, mines, 2, 3)), "");
    EXPECT_EQ(give(order(TacticalOrder::Launch, world, mines, 3, 3)), "");
    // Mines do not become battle pieces: the list keeps its length while the state gains one
    // vehicle. The second launch through window 3 raises that vehicle from 2 to 5.
    EXPECT_EQ(battle().pieces.size(), pieces);
    ASSERT_EQ(state.vehicles.size(), vehicles + 1);
    // This reference is read only before the next launch, which appends another vehicle and could
    // leave it dangling.
    Vehicle const& field = state.vehicles.back();
    EXPECT_EQ(field.count, 5);
    EXPECT_EQ(field.owner, kUs);
    EXPECT_EQ(field.location, battle().location);
    EXPECT_EQ(field.name, state.designs[static_cast<std::size_t>(mines)].name);
    EXPECT_EQ(battle().minesInSector(kUs), 5);
    EXPECT_EQ(at(world).vehicle.cargo.units[0].count, 5);
    EXPECT_EQ(at(world).launched[combat::kLaunchedMines], 5);

    battle().maxMines = 6;
    // With 5 laid and a limit of 6, the order for 4 lays one. Window 4 is new, so that mine
    // becomes a second vehicle instead of joining the first.
    EXPECT_EQ(give(order(TacticalOrder::Launch, world, mines, 4, 4)), "");
    EXPECT_EQ(state.vehicles.size(), vehicles + 2);
    EXPECT_EQ(battle().minesInSector(kUs), 6);
    EXPECT_EQ(battle().checkLaunch(order(TacticalOrder::Launch, world, mines, 1, 3)),
              "The mine limit for this sector is reached.");
}

TEST_F(LaunchOrderTest, DronesGoOutOneAPieceHavingActed) {
    ourPhase();
    std::int32_t const world = planet({{drones, 5}});
    ship(kThem, {kPlate}, 50, 50);
    EXPECT_EQ(give(order(TacticalOrder::Launch, world, drones, 3, 1)), "");
    EXPECT_EQ(groupsOf(VehicleType::Drone), (std::vector<std::int32_t>{1, 1, 1}));
    // The acted list runs parallel to the pieces, so a launch has to extend it too; without that,
    // this index would lie past its end.
    EXPECT_NE(battle().acted[static_cast<std::size_t>(lastPiece())], 0);
    EXPECT_EQ(at(world).launched[combat::kLaunchedDrones], 3);
}

TEST_F(LaunchOrderTest, RecoveryNeedsTheAbilityAndRoom) {
    ourPhase();
    // A hold gives room but no ability, while the bay below gives the ability but no room, so each
    // refusal is seen by itself.
    std::int32_t const bare = carrier({partNamed("Big Hold")}, {});
    std::int32_t const group = launchedGroup(bare, 5, 1);
    EXPECT_EQ(battle().checkRecover(recover(bare, group, 1)), "Lancer has nothing that can recover fighters.");

    std::int32_t const bay = carrier({kBay}, {});
    std::int32_t const full = launchedGroup(bay, 2, 1);
    EXPECT_EQ(battle().roomAboard(bay), 0U);
    EXPECT_EQ(battle().checkRecover(recover(bay, full, 1)), "There is no room aboard.");
    // The bay has no room in any of these checks, yet other texts come back: existence, launcher
    // and unit type are all judged before room.
    EXPECT_EQ(battle().checkRecover(recover(bay, 999, 1)), "No such group.");
    std::int32_t const other = launchedGroup(bare, 2, 1);
    EXPECT_EQ(battle().checkRecover(recover(bay, other, 1)), "Only a group it launched in this window comes back.");
    // Built by hand because launchedGroup makes fighters only. Launcher and window are right,
    // which leaves the unit type as the reason to refuse.
    combat::Piece drones = groupPiece(kDrone, {kBlast}, 2, kUs);
    drones.carrier = bay;
    drones.launchedInBattle = 1;
    drones.launchWindow = 1;
    std::int32_t const droneGroup = put(std::move(drones), 44, 44);
    EXPECT_EQ(battle().checkRecover(recover(bay, droneGroup, 1)), "Only fighters and satellites can be recovered.");
}

TEST_F(LaunchOrderTest, RoomForTwoOfFiveTakesTwo) {
    ourPhase();
    std::int32_t const ship = carrier({kBay, partNamed("Big Hold")}, {});
    std::int32_t const group = launchedGroup(ship, 5, 1);  // 500 tons each, 1000 of room
    // Read before the order, since a group taken back whole loses its vehicleId.
    VehicleId const stored = at(group).vehicleId;
    EXPECT_EQ(battle().roomAboard(ship), 1000U);
    EXPECT_EQ(give(recover(ship, group, 1)), "");
    EXPECT_EQ(at(ship).vehicle.cargo.units, (UnitStacks{{at(group).vehicle.design, 2}}));
    EXPECT_EQ(at(group).count, 3);
    EXPECT_NE(at(group).alive, 0);
    EXPECT_EQ(battle().cellAt(34, 34), group);
    // The count is kept twice, on the battle piece and on the vehicle in the state; a partial
    // recovery must bring both to 3.
    ASSERT_NE(state.findVehicle(stored), nullptr);
    EXPECT_EQ(state.findVehicle(stored)->count, 3);
    BattleRecord::Event const& event = battle().record.events.back();
    EXPECT_EQ(event.kind, 10);
    // The event carries the number taken aboard, 2, not the 5 of the group.
    EXPECT_EQ(event.amount, 2);
    EXPECT_EQ(battle().checkRecover(recover(ship, group, 1)), "There is no room aboard.");
}

TEST_F(LaunchOrderTest, AGroupTakenBackWholeLeavesPlayAndTheState) {
    ourPhase();
    std::int32_t const world = planet({});
    std::int32_t const ship = carrier({kBay, partNamed("Big Hold")}, {});
    // Two fighters at 500 tons fill the 1000 of room exactly, so nobody is left outside and the
    // group ends.
    std::int32_t const group = launchedGroup(ship, 2, 1);
    VehicleId const stored = at(group).vehicleId;
    EXPECT_EQ(give(recover(ship, group, 1)), "");
    EXPECT_EQ(at(group).alive, 0);
    EXPECT_TRUE(at(group).vehicleId.isNone());
    EXPECT_EQ(state.findVehicle(stored), nullptr);
    // The square must be released as well, or a group that is gone would go on blocking it.
    EXPECT_EQ(battle().cellAt(34, 34), combat::kFreeCell);
    EXPECT_EQ(battle().roomAboard(world), 0U);  // no colony
}

}  // namespace
}  // namespace vastrel::game::battletest
