// Launching fighters and drones: the round's capacity, group sizes, drones
// wanted per enemy, planets' limits, refused launches, units joining a group
// already out, the game-state vehicles made on the way, the turns a carrier
// or a planet gets to launch again, and the targets drone groups choose.

#include "field_fixture.h"

#include "game/battle/battle_detail.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vastrel::game::battletest {
namespace {

using combat::PieceKind;

// Kind of the event written when units come out or join a group. Its piece is the group, its
// amount the number that arrived, and its target the carrier or planet they came from, which lets
// the tests below match launches to their source.
constexpr std::uint8_t kArrivalEvent = 6;

// The designs are added by the member initialisers, after the base fixture is built and anew for
// each test, so a test may add designs of its own or edit the list without touching another test.
struct LaunchTest : FieldTest {
    std::int32_t fighterDesign = addDesign(kFighter, {kGun});
    std::int32_t droneDesign = addDesign(kDrone, {kBlast});

    // Looks the piece up by index at every call. A launch appends to the same list, so take the
    // reference again after a launch or a join instead of keeping one from before it.
    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }

    // Puts one of our ships on the map and returns its piece index. The cargo goes into the
    // piece's own vehicle, and that is where the tests later read what is left aboard.
    std::int32_t carrier(std::vector<std::int32_t> parts, UnitStacks cargo, std::int32_t x = 30,
                         std::int32_t y = 30) {
        combat::Piece piece = vehiclePiece(kShip, std::move(parts), kUs);
        piece.vehicle.cargo.units = std::move(cargo);
        return put(std::move(piece), x, y);
    }
    // The unit groups launched so far, by size.
    std::vector<std::int32_t> groupsOut(VehicleType type) {
        // Sizes come out in piece order, which is launch order because new groups are appended.
        // The launchedInBattle test leaves out groups a test has placed by hand, such as the four
        // drones already out in the drone count test.
        std::vector<std::int32_t> sizes;
        for (combat::Piece const& piece : battle().pieces)
            if (piece.kind == PieceKind::UnitGroup && piece.launchedInBattle != 0 && piece.vehicleType == type)
                sizes.push_back(piece.count);
        return sizes;
    }
    // Starts from a default strategy, so the call replaces whatever our side used before, not just
    // these two amounts.
    void useGroupAmount(std::int32_t fighters, std::int32_t drones) {
        combat::CombatStrategy strategy;
        strategy.fightersLaunchGroupAmount = fighters;
        strategy.dronesPerTarget = drones;
        useStrategy(kUs, strategy);
    }
};

TEST_F(LaunchTest, FightersLeaveInGroupsUpToTheRoundsCapacity) {
    useGroupAmount(5, 3);
    std::int32_t const bay = carrier({kBigBay}, {{fighterDesign, 20}});
    // The four places follow launchSlotOfDesign: fighters 0, satellites 1, drones 2, mines 3. This
    // bay gives room for 12 fighters and nothing else.
    EXPECT_EQ(combat::launchCapacity(battle(), bay), (std::array<std::int32_t, 4>{12, 0, 0, 0}));
    EXPECT_EQ(battle().launchFromPiece(bay), 12);
    // Capacity, not cargo, ends the launch: 20 are aboard, 12 may leave, and groups of 5 make 5, 5
    // and a last short group of 2.
    EXPECT_EQ(groupsOut(VehicleType::Fighter), (std::vector<std::int32_t>{5, 5, 2}));
    EXPECT_EQ(at(bay).vehicle.cargo.units[0].count, 8);
    EXPECT_EQ(at(bay).launched[combat::kLaunchedFighters], 12);
    // Eight fighters are still aboard, but the 12 already counted in launched use up the round, so
    // asking again gives nothing.
    EXPECT_EQ(battle().launchFromPiece(bay), 0);

    // Starting the round's movement gives the capacity back. The 8 left now fit under 12 and leave
    // as 5 and 3; groupsOut still lists the first round's groups before them.
    battle().startRoundMovement(bay);
    EXPECT_EQ(battle().launchFromPiece(bay), 8);
    EXPECT_EQ(groupsOut(VehicleType::Fighter), (std::vector<std::int32_t>{5, 5, 2, 5, 3}));
}

TEST_F(LaunchTest, ALaunchedGroupIsANewVehicleWithFullSupplies) {
    std::int32_t const bay = carrier({kBigBay}, {{fighterDesign, 4}});
    std::size_t const vehicles = state.vehicles.size();
    std::int32_t const group = battle().launchUnits(bay, fighterDesign, 4);
    // A refused launch returns -1, so stop here before that value is used as an index.
    ASSERT_GE(group, 0);
    combat::Piece const& piece = at(group);
    EXPECT_EQ(piece.kind, PieceKind::UnitGroup);
    EXPECT_EQ(piece.owner, kUs);
    EXPECT_EQ(piece.carrier, bay);
    EXPECT_EQ(piece.count, 4);
    // Hit points are those of one undamaged unit of the design times the count.
    EXPECT_EQ(piece.hitPoints, 4 * rules.designHitPoints(state.designs[static_cast<std::size_t>(fighterDesign)]));
    EXPECT_EQ(piece.name, state.designs[static_cast<std::size_t>(fighterDesign)].name);
    EXPECT_FALSE(piece.weapons.empty());
    // The group must be marked on the grid as well as listed as a piece, or the map would still
    // show its cell as free.
    EXPECT_EQ(battle().cellAt(piece.x, piece.y), group);
    // A new group has its whole combat speed to spend, so it can still move in the round it was
    // launched.
    EXPECT_EQ(piece.movementLeft, battle().combatSpeedOf(group));
    ASSERT_EQ(state.vehicles.size(), vehicles + 1);
    // The game-state vehicle is found by the id stored in the piece, the link that ties the
    // battle's copy to the state's.
    Vehicle const* const made = state.findVehicle(piece.vehicleId);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->count, 4);
    EXPECT_EQ(made->owner, kUs);
    EXPECT_EQ(made->location, battle().location);
    EXPECT_EQ(made->supply, rules.supplyCapacity(state, *made));
    EXPECT_EQ(battle().record.events.back().kind, kArrivalEvent);
    EXPECT_EQ(battle().record.events.back().amount, 4);
    // The cargo is the caller's to empty.
    EXPECT_EQ(at(bay).vehicle.cargo.units[0].count, 4);
}

TEST_F(LaunchTest, NoFreeCellRefusesAndMakesNothing) {
    std::int32_t const bay = carrier({kBigBay}, {{fighterDesign, 4}});
    // Every cell is given the carrier's index, so the search for a free cell has nowhere to end.
    battle().grid.assign(static_cast<std::size_t>(combat::kMapCells), bay);
    std::size_t const vehicles = state.vehicles.size();
    std::size_t const pieces = battle().pieces.size();
    // The two calls refuse differently: launchUnits returns -1 in place of a piece index,
    // launchFromPiece returns 0 units launched.
    EXPECT_EQ(battle().launchUnits(bay, fighterDesign, 4), -1);
    EXPECT_EQ(battle().launchFromPiece(bay), 0);
    EXPECT_EQ(state.vehicles.size(), vehicles);
    EXPECT_EQ(battle().pieces.size(), pieces);
    // Units may leave the cargo only once a group has really been made; taking them out first
    // would lose four fighters here.
    EXPECT_EQ(at(bay).vehicle.cargo.units[0].count, 4);
}

// The side's pick passes by the pieces that say they have nothing to
// launch: for those a launch must give nothing and change nothing.
TEST_F(LaunchTest, APieceWithNothingToLaunchSaysSoBeforeItIsAsked) {
    // Troops and satellites ride in the cargo too, but must not make the carrier claim that it has
    // something to launch.
    std::int32_t const troopDesign = addDesign(kTroop, {kPlate});
    std::int32_t const satelliteDesign = addDesign(kSatellite, {kGun});
    std::array<std::int32_t, 4> const designs = {fighterDesign, droneDesign, troopDesign, satelliteDesign};
    // The fixed seed gives the same forty carriers on each run, so the trace number names a case
    // that can be repeated.
    Random dice = Random::fromSeed(77);
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE(n);
        UnitStacks cargo;
        auto const stacks = dice.below(4);
        bool stocked = false;
        for (std::uint64_t k = 0; k < stacks; ++k) {
            std::int32_t const design = designs[dice.below(designs.size())];
            // Counts run from 0 to 2. A stack of no fighters is still an entry in the cargo, and
            // must not count as stock.
            auto const count = static_cast<std::int32_t>(dice.below(3));
            cargo.push_back(UnitStack{design, count});
            stocked = stocked || (count > 0 && (design == fighterDesign || design == droneDesign));
        }
        // Both bays are fitted, so a carrier of fighters or drones is not held back for want of
        // the right one.
        std::int32_t const bay =
            carrier({kBigBay, kDroneBay}, cargo, 5 + static_cast<std::int32_t>(dice.below(60)),
                    5 + static_cast<std::int32_t>(dice.below(40)));
        bool const mothballed = dice.below(5) == 0;
        at(bay).mothballed = mothballed ? 1 : 0;
        // Being mothballed outweighs the stock: a carrier with fighters aboard must still answer
        // no.
        EXPECT_EQ(battle().hasUnitsToLaunch(bay), stocked && !mothballed);
        // Carriers with something to launch are passed by without launching; the checks below are
        // for those that said no.
        if (battle().hasUnitsToLaunch(bay)) continue;
        std::size_t const pieces = battle().pieces.size();
        std::size_t const events = battle().record.events.size();
        EXPECT_EQ(battle().launchFromPiece(bay), 0);
        EXPECT_EQ(battle().pieces.size(), pieces);
        EXPECT_EQ(battle().record.events.size(), events);
        // The whole list is compared, so dropping an empty stack or changing the order would also
        // fail.
        EXPECT_EQ(at(bay).vehicle.cargo.units, cargo);
    }
}

TEST_F(LaunchTest, DronesAreLaunchedForTheEnemiesNotYetCovered) {
    useGroupAmount(5, 3);
    ship(kThem, {kPlate}, 50, 50);
    ship(kThem, {kPlate}, 55, 50);
    put(groupPiece(kDrone, {kBlast}, 4, kUs), 10, 10);
    std::int32_t const antiPlanet = addDesign(kDrone, {kBlast});
    // Both drone designs are built from the same part; the design type is what keeps this one for
    // planets. It stands first in the cargo, so the launch has to pass over it to reach the
    // others.
    state.designs.edit()[static_cast<std::size_t>(antiPlanet)].design_type = "Anti-Planet Drone";
    std::int32_t const bay = carrier({kDroneBay}, {{antiPlanet, 5}, {droneDesign, 6}});
    EXPECT_EQ(battle().launchFromPiece(bay), 2);  // 2 ships x 3 less the 4 out
    // Drones leave one to a group, although the strategy's group amount of 5 is in force for
    // fighters.
    EXPECT_EQ(groupsOut(VehicleType::Drone), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(at(bay).vehicle.cargo.units[0].count, 5);
    EXPECT_EQ(at(bay).vehicle.cargo.units[1].count, 4);
    EXPECT_EQ(at(bay).launched[combat::kLaunchedDrones], 2);
}

// A carrier whose launch gave nothing is asked again after each other
// action of its side: here each drone that rams and dies leaves room for
// one more.
TEST_F(LaunchTest, ACarrierLaunchesAgainAfterEachOtherAction) {
    combat::CombatStrategy strategy;
    // No class of target is ruled out, so the strategy cannot keep the drones from their rams.
    strategy.dontFireOn.fill(false);
    strategy.primaryMovement = combat::MovementStrategy::Ram;
    strategy.secondaryMovement = combat::MovementStrategy::Ram;
    strategy.dronesPerTarget = 1;
    useStrategy(kUs, strategy);
    std::int32_t const bay = carrier({kDroneBay}, {{droneDesign, 5}}, 10, 50);  // no engine: it stays
    // Twenty plates let each enemy outlast a ram. It then still wants its one drone, and that
    // opens the place the carrier fills.
    std::vector<std::int32_t> const enemies = {ship(kThem, std::vector<std::int32_t>(20, kPlate), 40, 30),
                                               ship(kThem, std::vector<std::int32_t>(20, kPlate), 40, 40)};
    std::vector<std::int32_t> drones;
    for (std::int32_t const enemy : enemies) {
        // Each drone starts in the cell next to its enemy, in the same row, so it can ram with its
        // first action.
        std::int32_t const group = put(groupPiece(kDrone, {kBlast, kThrusters}, 1, kUs), 39, at(enemy).y);
        // The targets are set by hand, one drone to each enemy, so both enemies count as covered
        // when the carrier acts.
        at(group).droneTarget = enemy;
        at(group).droneTargetOwner = kThem;
        drones.push_back(group);
    }
    // The carrier must come before the drones in the pass: its own action has to find nothing to
    // launch.
    ASSERT_LT(bay, drones[0]);
    battle().beginRound();
    battle().actInOrder(kUs);

    // Its own action launched nothing (both enemies covered); each drone's
    // ram then freed one launch.
    for (std::int32_t const group : drones) EXPECT_EQ(at(group).alive, 0);
    EXPECT_EQ(at(bay).launched[combat::kLaunchedDrones], 2);
    EXPECT_EQ(at(bay).vehicle.cargo.units[0].count, 3);
    std::vector<std::int32_t> sequence;  // the rammers, and the carrier at each launch
    for (BattleRecord::Event const& event : battle().record.events) {
        if (event.kind == kArrivalEvent && event.target == bay) sequence.push_back(bay);
        // Kind 1 is an attack, here the ram. Attacks by the two drones launched later are left
        // out, so the sequence holds just the first rammers and the launches.
        if (event.kind == 1 && (event.piece == drones[0] || event.piece == drones[1])) sequence.push_back(event.piece);
    }
    EXPECT_EQ(sequence, (std::vector<std::int32_t>{drones[0], bay, drones[1], bay}));
}

// Planets never take an action of their own: a planet launches when the
// pass reaches it, like a carrier that has acted, and fires last of all,
// after the units it launched have had their actions.
TEST_F(LaunchTest, PlanetsLaunchAndFireLast) {
    combat::CombatStrategy strategy;
    strategy.dontFireOn.fill(false);  // the unarmed enemy is a fair target
    strategy.fightersLaunchGroupAmount = 5;
    useStrategy(kUs, strategy);
    // Gives our side dice with a fixed seed, so the shots are repeatable. try_emplace would leave
    // dice already stored under this key as they are.
    battle().sideRandom.try_emplace({kUs, false}, Random::fromSeed(41));
    std::int32_t const platform = addDesign(kPlatform, {kAimedGun});
    std::int32_t const fighters = addDesign(kFighter, {kAimedGun, kThrusters});
    combat::Piece world = planetPiece({}, 10, kUs);
    // The fighters must stay the first stack, as the cargo check below reads entry 0. The platform
    // carries an aimed gun and stays on the planet.
    world.vehicle.cargo.units = {{fighters, 7}, {platform, 1}};
    std::int32_t const planet = put(std::move(world), 20, 20);
    std::int32_t const gunner = ship(kUs, {kAimedGun}, 26, 20, kBase);
    ship(kThem, std::vector<std::int32_t>(20, kPlate), 30, 20);
    // With the lower index the planet is reached first, so firing last cannot be a mere result of
    // piece order.
    ASSERT_LT(planet, gunner);
    battle().beginRound();
    battle().actInOrder(kUs);

    EXPECT_EQ(groupsOut(VehicleType::Fighter), (std::vector<std::int32_t>{5, 2}));
    EXPECT_EQ(at(planet).launched[combat::kLaunchedFighters], 7);
    EXPECT_EQ(at(planet).vehicle.cargo.units[0].count, 0);
    std::vector<std::int32_t> launched;
    // Positions are stored plus 1 so that 0 can mean no such event was found.
    std::size_t planetShot = 0;  // index of the planet's first shot, plus 1
    std::size_t lastOther = 0;   // index of the last event of any other piece, plus 1
    std::vector<BattleRecord::Event> const& events = battle().record.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind == kArrivalEvent && events[i].target == planet) launched.push_back(events[i].piece);
        // Just the first shot is kept, while lastOther moves on to the end. Comparing the two
        // proves that no other piece did anything after the planet began to fire.
        if (events[i].piece == planet && events[i].kind == 1 && planetShot == 0) planetShot = i + 1;
        if (events[i].piece != planet) lastOther = i + 1;
    }
    // The planet is first in the pass: its launches open the turn.
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(events[0].kind, kArrivalEvent);
    EXPECT_EQ(events[1].kind, kArrivalEvent);
    // The gunner and the launched fighters had their actions (one of them
    // moved), and only then did the planet fire.
    for (std::int32_t const group : launched) EXPECT_EQ(battle().acted[static_cast<std::size_t>(group)], 1);
    // Kind 0 is a move. It shows that the launched fighters acted in the same turn and were not
    // merely marked as having done so.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](BattleRecord::Event const& event) {
        return event.kind == 0 && (event.piece == launched[0] || event.piece == launched[1]);
    }));
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](BattleRecord::Event const& event) {
        return event.kind == 1 && event.piece == gunner;
    }));
    ASSERT_GT(planetShot, 0u);
    EXPECT_GT(planetShot, lastOther);
    EXPECT_EQ(battle().acted[static_cast<std::size_t>(planet)], 1);
}

TEST_F(LaunchTest, PlanetsLaunchAtMostAHundredOfAKind) {
    // Zero for fighters means groups are not split, and zero for drones sets no number per enemy,
    // so the planet's own limit is what ends both launches.
    useGroupAmount(0, 0);
    combat::Piece world = planetPiece({}, 10, kUs);
    world.vehicle.cargo.units = {{fighterDesign, 150}, {droneDesign, 130}};
    std::int32_t const planet = put(std::move(world), 20, 20);
    ship(kThem, {kPlate}, 50, 50);
    // 100 of the 150 fighters and 100 of the 130 drones: the limit is counted for each kind apart.
    EXPECT_EQ(battle().launchFromPiece(planet), 200);
    // The fighters leave as one group of 100, the drones as 100 groups of one.
    EXPECT_EQ(groupsOut(VehicleType::Fighter), (std::vector<std::int32_t>{100}));
    EXPECT_EQ(groupsOut(VehicleType::Drone).size(), 100u);
    // Fifty fighters and thirty drones remain, but the limit holds for the round and not for each
    // call.
    EXPECT_EQ(battle().launchFromPiece(planet), 0);
}

TEST_F(LaunchTest, JoiningUnitsKeepTheGroupsReloadCounters) {
    std::int32_t const bay = carrier({kBigBay}, {{fighterDesign, 15}});
    std::int32_t const group = battle().launchUnits(bay, fighterDesign, 5);
    ASSERT_GE(group, 0);
    ASSERT_FALSE(at(group).weapons.empty());
    // Every counter gets a value other than zero, so one that was reset while the group grew would
    // show.
    at(group).weapons[0].reload.assign(at(group).weapons[0].reload.size(), 3);
    std::size_t const kept = at(group).weapons[0].reload.size();
    // The join adds counters behind the old ones: those already there keep their 3, the newcomers'
    // start at 0 and are ready to fire.
    battle().addToGroup(group, fighterDesign, 10);
    combat::Piece const& piece = at(group);
    EXPECT_EQ(piece.count, 15);
    // Units of the same design join the stack that is there; a second stack of 10 would be wrong.
    EXPECT_EQ(piece.stacks, (UnitStacks{{fighterDesign, 15}}));
    for (std::size_t i = 0; i < piece.weapons[0].reload.size(); ++i)
        EXPECT_EQ(piece.weapons[0].reload[i], i < kept ? 3 : 0) << i;
    EXPECT_EQ(piece.hitPoints, battle().groupHitPoints(piece));
    // The count is held in the piece, the battle record and the game-state vehicle, and a join has
    // to change all three.
    EXPECT_EQ(battle().record.pieces[static_cast<std::size_t>(group)].count, 15);
    EXPECT_EQ(state.findVehicle(piece.vehicleId)->count, 15);
    EXPECT_EQ(battle().record.events.back().kind, kArrivalEvent);
    // addToGroup is not told where the units come from; the event names the carrier from which the
    // group was first launched.
    EXPECT_EQ(battle().record.events.back().target, bay);
}

TEST_F(LaunchTest, ManyLaunchesGrowTheVehicleListSafely) {
    std::int32_t const bay = carrier({kBigBay}, {{fighterDesign, 400}});
    std::vector<VehicleId> made;
    for (int i = 0; i < 400; ++i) {
        // launchUnits neither checks the round's capacity nor empties the cargo, so a bay with
        // room for 12 can be asked 400 times.
        std::int32_t const group = battle().launchUnits(bay, fighterDesign, 1);
        ASSERT_GE(group, 0) << i;
        made.push_back(at(group).vehicleId);
    }
    // Looked up by id after the list has done all its growing, so an early vehicle that was lost
    // or overwritten would be found out.
    for (VehicleId const id : made) {
        Vehicle const* const vehicle = state.findVehicle(id);
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->count, 1);
    }
    // The last piece is the group launched last, so its one fighter and the two that join make 3.
    battle().addToGroup(static_cast<std::int32_t>(battle().pieces.size()) - 1, fighterDesign, 2);
    EXPECT_EQ(state.findVehicle(made.back())->count, 3);
}

TEST_F(LaunchTest, SlotsAndTheCountsHeldAgainstTheLimits) {
    std::int32_t const satelliteDesign = addDesign(kSatellite, {kGun});
    std::int32_t const mineDesign = addDesign(kMine, {kBlast});
    std::int32_t const shipDesign = addDesign(kShip, {kGun});
    EXPECT_EQ(battle().launchSlotOfDesign(fighterDesign), 0);
    EXPECT_EQ(battle().launchSlotOfDesign(satelliteDesign), 1);
    EXPECT_EQ(battle().launchSlotOfDesign(droneDesign), 2);
    EXPECT_EQ(battle().launchSlotOfDesign(mineDesign), 3);
    EXPECT_EQ(battle().launchSlotOfDesign(shipDesign), -1);
    // An index that names no design gets the same answer as a design that cannot be launched.
    EXPECT_EQ(battle().launchSlotOfDesign(-1), -1);

    put(groupPiece(kSatellite, {kGun}, 4, kUs), 5, 5);
    put(groupPiece(kSatellite, {kGun}, 3, kUs), 6, 5);
    std::int32_t const gone = put(groupPiece(kSatellite, {kGun}, 9, kUs), 7, 5);
    put(groupPiece(kSatellite, {kGun}, 2, kThem), 8, 5);
    battle().destroyPiece(gone, -1);
    // 4 and 3 make 7. The destroyed group of 9 and the enemy's 2 are left out.
    EXPECT_EQ(battle().satellitesInBattle(kUs), 7);

    // Mines are added as game-state vehicles and never placed as pieces, since minesInSector
    // counts them from the state.
    auto mines = [&](EmpireId owner, std::int32_t count, Location where) {
        Vehicle made;
        made.owner = owner;
        made.design = mineDesign;
        made.count = count;
        made.location = where;
        state.addVehicle(std::move(made));
    };
    mines(kUs, 5, battle().location);
    mines(kUs, 6, battle().location);
    mines(kUs, 0, battle().location);
    mines(kThem, 7, battle().location);
    mines(kUs, 8, Location{SystemId{1}, Sector{}});
    // 5, 6 and 0 make 11; the enemy's 7 and our 8 at another location do not count.
    EXPECT_EQ(battle().minesInSector(kUs), 11);
}

TEST_F(LaunchTest, LaunchesOfACommandedSideAreRecorded) {
    std::vector<TacticalOrder> log;
    // The battle gets a pointer to this local list and appends to it, so the list has to live as
    // long as launches are made.
    battle().orderLog = &log;
    battle().controlled = {kUs};
    useGroupAmount(5, 3);
    std::int32_t const bay = carrier({kBigBay}, {{fighterDesign, 7}});
    EXPECT_EQ(battle().launchFromPiece(bay), 7);
    // One order is written for each group, not for each call: 7 fighters in groups of 5 give two
    // orders whose counts add up to 7.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, 3);
    EXPECT_EQ(log[0].piece, bay);
    EXPECT_EQ(log[0].design, fighterDesign);
    EXPECT_EQ(log[0].count + log[1].count, 7);

    // With no side under command the launch goes on as before, but the log stays at its two
    // orders.
    battle().controlled.clear();
    battle().startRoundMovement(bay);
    at(bay).vehicle.cargo.units[0].count = 3;
    EXPECT_EQ(battle().launchFromPiece(bay), 3);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(LaunchTest, DroneGroupsSpreadOverTargetsTheyOverkill) {
    std::int32_t const first = ship(kThem, {kShort}, 40, 30);
    std::int32_t const second = ship(kThem, {kShort}, 42, 30);
    std::int32_t const one = put(groupPiece(kDrone, {kBlast}, 1, kUs), 30, 30);
    std::int32_t const two = put(groupPiece(kDrone, {kBlast}, 1, kUs), 30, 31);
    battle().chooseDroneTarget(one);
    battle().chooseDroneTarget(two);
    EXPECT_EQ(at(one).droneTargetOwner, kThem);
    // One drone's 80 damage is more than enough for such a ship, so the second group must see the
    // first one's choice and take the other ship.
    EXPECT_NE(at(one).droneTarget, at(two).droneTarget);
    // Either pairing will do; the rule is that the groups differ, not which ship is chosen first.
    EXPECT_TRUE((at(one).droneTarget == first && at(two).droneTarget == second) ||
                (at(one).droneTarget == second && at(two).droneTarget == first));
    EXPECT_EQ(battle().droneWarheadDamage(one), 80);
}

TEST_F(LaunchTest, AnAttackOrderNamesTheDronesTarget) {
    ship(kThem, {kShort}, 40, 30);
    // The named ship is 30 columns away and the other 10, so choosing by distance would not give
    // this answer.
    std::int32_t const named = ship(kThem, {kShort}, 60, 30);
    combat::Piece drones = groupPiece(kDrone, {kBlast}, 1, kUs);
    Order attack;
    attack.kind = 2;
    // The order names the target by vehicle id, which the battle has to turn into the piece index
    // checked below.
    attack.vehicle = at(named).vehicleId.value;
    // The orders go into the piece's vehicle before it is placed, so they are there when the
    // target is chosen.
    drones.vehicle.orders = {attack};
    std::int32_t const group = put(std::move(drones), 30, 30);
    battle().chooseDroneTarget(group);
    EXPECT_EQ(at(group).droneTarget, named);
    // The flag tells a target set by an order from one the group picked for itself.
    EXPECT_EQ(at(group).droneTargetByOrder, 1);
}

TEST_F(LaunchTest, WhatEachKindOfDroneMayRam) {
    std::int32_t const antiShip = addDesign(kDrone, {kBlast});
    state.designs.edit()[static_cast<std::size_t>(antiShip)].design_type = "Anti-Ship Drone";
    std::int32_t const antiPlanet = addDesign(kDrone, {kBlast});
    // Small letters and a doubled space on purpose: the design type must be recognised whatever
    // its case and spacing.
    state.designs.edit()[static_cast<std::size_t>(antiPlanet)].design_type = "anti-planet  drone";
    // groupPiece brings a design of its own, so the wanted one is written to the vehicle, the
    // piece's stacks and the vehicle's stacks, which have to agree.
    auto drone = [&](std::int32_t design, std::int32_t x) {
        combat::Piece piece = groupPiece(kDrone, {kBlast}, 1, kUs);
        piece.vehicle.design = design;
        piece.stacks = {UnitStack{design, 1}};
        piece.vehicle.stacks = piece.stacks;
        return put(std::move(piece), x, 5);
    };
    std::int32_t const shipDrone = drone(antiShip, 1);
    std::int32_t const planetDrone = drone(antiPlanet, 3);
    // A drone with a gun and no special design type: it may go for planets and satellites alike,
    // but not for fighters or other drones.
    std::int32_t const armed = put(groupPiece(kDrone, {kGun}, 1, kUs), 5, 5);

    std::int32_t const enemyShip = ship(kThem, {kShort}, 40, 30);
    std::int32_t const planet = put(planetPiece({}, 10, kThem), 50, 50);
    std::int32_t const fighters = put(groupPiece(kFighter, {kGun}, 3, kThem), 45, 45);
    std::int32_t const satellites = put(groupPiece(kSatellite, {kGun}, 3, kThem), 46, 46);
    std::int32_t const enemyDrones = put(groupPiece(kDrone, {kBlast}, 3, kThem), 47, 47);

    struct Case {
        std::int32_t group, target;
        bool may;
    };
    std::vector<Case> const cases = {
        {shipDrone, enemyShip, true},    {shipDrone, satellites, true},   {shipDrone, planet, false},
        {shipDrone, fighters, false},    {planetDrone, planet, true},     {planetDrone, enemyShip, false},
        {armed, planet, true},           {armed, satellites, true},       {armed, fighters, false},
        {armed, enemyDrones, false},
    };
    for (Case const& c : cases) EXPECT_EQ(battle().droneMayAttack(c.group, c.target), c.may) << c.group << " " << c.target;

    // With every class of target allowed by the strategy, what keeps the drone from the planet and
    // the fighters is the rule for its own kind.
    combat::CombatStrategy anything;
    anything.dontFireOn.fill(false);
    useStrategy(kUs, anything);
    battle().chooseDroneTarget(shipDrone);
    EXPECT_NE(at(shipDrone).droneTarget, planet);
    EXPECT_NE(at(shipDrone).droneTarget, fighters);
}

}  // namespace
}  // namespace vastrel::game::battletest
