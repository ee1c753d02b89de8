// Writing a battle back: fleet experience, destroyed and captured vehicles,
// cloaks, bombarded, wiped-out and garrisoned planets, launched fighters and
// satellites taken back aboard, and unit groups left in space.

#include "results_fixture.h"

#include "game/battle/write_back.h"
#include "game/queries/unit_stacks.h"

#include <algorithm>

namespace vastrel::game::battletest {
namespace {

using combat::PieceKind;

// Each test here sets up pieces in the battle, changes them as fighting would, calls writeBack and
// then reads the state's own records. In the tests piece(index) is the battle's side and
// vehicleOf(index) or colonyOf(index) the state's side, so a value set on one and expected on the
// other proves it was carried across.
struct WriteBackTest : ResultsTest {
    // Runs both halves of the write-back, fleets first and then pieces, so a test of either half
    // also passes through the other.
    void writeBack() {
        combat::writeBackFleetExperience(battle());
        combat::writeBackPieces(battle());
    }

    // A group of `count` units of a new design of the hull, in the state.
    std::int32_t group(EmpireId owner, std::int32_t hullIndex, std::int32_t count) {
        // Every call makes a design of its own, so two groups of the same hull stay apart as
        // separate stacks when they end up in one cargo hold.
        return add(groupPiece(hullIndex, {kPlate}, count, owner));
    }
    // The same, launched in the battle from the carrier.
    std::int32_t launched(EmpireId owner, std::int32_t hullIndex, std::int32_t count, std::int32_t carrier) {
        std::int32_t const index = group(owner, hullIndex, count);
        piece(index).launchedInBattle = 1;
        // The carrier is given as a piece index in the battle, not as a vehicle id. It may also be
        // a planet's piece.
        piece(index).carrier = carrier;
        return index;
    }
};

TEST_F(WriteBackTest, FleetsTakeTheirExperienceWithTenths) {
    Fleet made;
    made.owner = kRed;
    made.experience = 3;
    made.experience_tenths = 4;
    FleetId const id = state.addFleet(made).id;
    // The battle's numbers replace the fleet's and are not added to them: 3 with 4 tenths must
    // become 7 with 2 tenths, not 10 with 6.
    battle().fleetExperience[id] = 7;
    battle().fleetExperienceTenths[id] = 2;
    // The write-back has to pass over an id it cannot find and still write the fleet that exists.
    battle().fleetExperience[FleetId{99}] = 9;  // a fleet the state lacks
    writeBack();
    EXPECT_EQ(state.fleet(id)->experience, 7);
    EXPECT_EQ(state.fleet(id)->experience_tenths, 2);
}

TEST_F(WriteBackTest, DestroyedShipIsEmptiedWithTheBattleAsCause) {
    HookRecorder hooks;
    std::int32_t const lost = ship(kRed, "Lost");
    // The recorder must be attached before writeBack, as it can only note hooks that are fired
    // while the turn points at it.
    turn->rulesHooks = &hooks;
    vehicleOf(lost).stacks = {UnitStack{0, 2}};
    piece(lost).alive = 0;
    writeBack();
    // The destroyed vehicle is still found in the state afterwards. It is marked as gone by a
    // count of 0 and empty stacks, not by being erased here.
    EXPECT_EQ(vehicleOf(lost).count, 0);
    EXPECT_TRUE(vehicleOf(lost).stacks.empty());
    std::vector<RulesHookArgs> const seen = hooks.of(RulesHook::VehicleDestroyed);
    // Exactly one hook per lost vehicle. The assertion stops the test before seen[0] is read from
    // an empty list.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].vehicle, piece(lost).vehicleId);
    EXPECT_EQ(seen[0].text, "battle");
}

TEST_F(WriteBackTest, LivingShipTakesDamageSupplyCargoAndCrewFromItsCopy) {
    std::int32_t const hit = ship(kRed, "Hit", {kPlate, kPlate, kEngine});
    // Set on the state's record, not on the copy, so that the write-back has a movement value to
    // hold down.
    vehicleOf(hit).movement = 9;
    Vehicle& copy = piece(hit).vehicle;
    // One entry for each part in the ship's design, in the same order: 10 on the first plate, none
    // on the second plate or the engine.
    copy.component_damage = {10, 0, 0};
    copy.supply = 120;
    // The stack with a count of 0 must be dropped on the way back, leaving just the four units of
    // design 1.
    copy.cargo.units = {UnitStack{0, 0}, UnitStack{1, 4}};
    copy.experience = 12;
    copy.experience_tenths = 3;
    writeBack();
    Vehicle const& after = vehicleOf(hit);
    EXPECT_EQ(after.component_damage, (ComponentDamage{10, 0, 0}));
    EXPECT_EQ(after.supply, 120);
    EXPECT_EQ(after.cargo.units, (UnitStacks{UnitStack{1, 4}}));
    EXPECT_EQ(after.experience, 12);
    EXPECT_EQ(after.experience_tenths, 3);
    // It changed, so its movement is held to its speed.
    EXPECT_LE(after.movement, rules.vehicleSpeed(state, after));
}

TEST_F(WriteBackTest, CapturedLeaderLeavesItsFleetAndTheNextMemberLeads) {
    std::int32_t const first = ship(kRed, "First");
    std::int32_t const second = ship(kRed, "Second");
    std::int32_t const third = ship(kRed, "Third");
    Fleet made;
    made.owner = kRed;
    Fleet& fleet = state.addFleet(made);
    // The id is kept so that the fleet can be looked up afresh after the write-back, which changes
    // its membership.
    FleetId const fleetId = fleet.id;
    // The order of adding is the order of the members, and that decides who follows as leader:
    // with the first ship gone, the second takes over and the third stays behind it.
    for (std::int32_t const member : {first, second, third}) fleet.add(vehicleOf(member));
    fleet.chosen_leader = piece(first).vehicleId;
    // A standing order and the repeat flag are given so that the test can see both cleared when
    // the ship changes owner.
    vehicleOf(first).orders = {Order{}};
    vehicleOf(first).repeat_orders = 1;
    piece(first).owner = kBlue;
    piece(first).changedHands = 1;

    writeBack();
    Vehicle const& taken = vehicleOf(first);
    EXPECT_EQ(taken.owner, kBlue);
    EXPECT_TRUE(taken.fleet.isNone());
    EXPECT_TRUE(taken.orders.empty());
    EXPECT_EQ(taken.repeat_orders, 0);
    Fleet const* const left = state.fleet(fleetId);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->members, (std::vector<VehicleId>{piece(second).vehicleId, piece(third).vehicleId}));
    EXPECT_EQ(left->chosen_leader, piece(second).vehicleId);
}

TEST_F(WriteBackTest, CapturedMemberLeavesTheLeaderInPlace) {
    std::int32_t const first = ship(kRed, "First");
    std::int32_t const second = ship(kRed, "Second");
    Fleet& fleet = state.addFleet(Fleet{});
    FleetId const fleetId = fleet.id;
    fleet.owner = kRed;
    fleet.add(vehicleOf(first));
    fleet.add(vehicleOf(second));
    fleet.chosen_leader = piece(first).vehicleId;
    // Unlike the test above, changedHands is not set here. The new owner alone has to be enough to
    // take the ship out of its old fleet.
    piece(second).owner = kBlue;
    writeBack();
    EXPECT_EQ(state.fleet(fleetId)->chosen_leader, piece(first).vehicleId);
    EXPECT_EQ(state.fleet(fleetId)->members, (std::vector<VehicleId>{piece(first).vehicleId}));
}

// One row of the cloak table: the supply goes on the battle's copy of the vehicle, group picks a
// unit group instead of a single vehicle, and status is what the state must show afterwards.
struct CloakCase {
    char const* name;
    std::int32_t hull;
    std::vector<std::int32_t> parts;
    std::int64_t supply;
    bool group;
    std::uint8_t status;
};

TEST_F(WriteBackTest, CloakedPiecesKeepTheirCloakOnlyWhileTheyCanHoldIt) {
    // A ship needs a cloaking part and either supply or its own power: with a cloak and supply 0
    // it drops to normal, with supply 5 or a reactor it stays cloaked. The base keeps its cloak
    // with supply 0, and the unit group keeps it without any cloaking part.
    std::vector<CloakCase> const cases = {
        {"base without supply", kBase, {kCloak}, 0, false, kVehicleCloaked},
        {"ship without supply", kShip, {kCloak}, 0, false, kVehicleNormal},
        {"ship with supply", kShip, {kCloak}, 5, false, kVehicleCloaked},
        {"ship with its own power", kShip, {kCloak, kReactor}, 0, false, kVehicleCloaked},
        {"ship that cannot cloak", kShip, {kPlate}, 5, false, kVehicleNormal},
        {"unit group", kSmallFighter, {kPlate}, 0, true, kVehicleCloaked},
    };
    std::vector<std::int32_t> indexes;
    for (CloakCase const& each : cases) {
        combat::Piece made = each.group ? groupPiece(each.hull, each.parts, 2, kRed) : vehiclePiece(each.hull, each.parts, kRed);
        made.cloaked = 1;
        made.vehicle.supply = each.supply;
        // Every vehicle starts as cloaked in the state, so a normal status at the end can only
        // come from the write-back. This is done before the piece is moved into the battle, while
        // its vehicleId may still be read.
        state.findVehicle(made.vehicleId)->status = kVehicleCloaked;
        indexes.push_back(add(std::move(made)));
    }
    writeBack();
    // All cases share one battle and one write-back; indexes runs parallel to cases, so row i is
    // checked against its own piece.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(vehicleOf(indexes[i]).status, cases[i].status) << cases[i].name;
    }
}

TEST_F(WriteBackTest, SimulatedBattleWritesNoCloak) {
    combat::Piece made = vehiclePiece(kShip, {kCloak}, kRed);
    made.cloaked = 1;
    made.vehicle.supply = 0;
    state.findVehicle(made.vehicleId)->status = kVehicleCloaked;
    std::int32_t const index = add(std::move(made));
    // Overrides, even with nothing changed in them, mark the battle as simulated. The ship is the
    // same as in the case without supply above, which loses its cloak in a real battle, but here
    // its status must stay as it was.
    battle().overrides = combat::BattleOverrides{};
    writeBack();
    EXPECT_EQ(vehicleOf(index).status, kVehicleCloaked);
}

TEST_F(WriteBackTest, BombardedPlanetCountsMillionsKilledCappedForTheMoodEvent) {
    std::int32_t const home = colonyPiece(kRed, "Home", 5000);
    // Above the largest 32-bit signed number on purpose. The mood event is capped at 2147483647,
    // while the log text still gives the full 2500000000M.
    piece(home).populationKilled = 2'500'000'000;
    writeBack();
    HappinessEvent const expected{kRed, "1M Population Killed", SystemId{0}, piece(home).objectId, 2147483647};
    EXPECT_EQ(events(), std::vector<HappinessEvent>{expected});
    EXPECT_EQ(log(kRed),
              std::vector<std::string>{"Home bombarded|2500000000M of our people were killed in the battle at Sol (6, 6)."});
    LogEntry const& entry = state.empires[0].turn_log[0];
    EXPECT_EQ(entry.category, 5);
    EXPECT_EQ(entry.subject, "planet:" + std::to_string(piece(home).objectId.value));
    // The entry carries the place as data, the system with a default Sector, while its text prints
    // the same place as (6, 6).
    EXPECT_EQ(entry.location, (Location{SystemId{0}, Sector{}}));
}

TEST_F(WriteBackTest, WipedOutColonyEndsWithTheBattleAsCauseAndNothingElse) {
    std::int32_t const home = colonyPiece(kRed, "Home", 5000);
    piece(home).wipedOut = 1;
    piece(home).population.clear();
    // The planet's id is taken first because the colony is gone after the write-back and is then
    // looked up by this id.
    ObjectId const planet = piece(home).objectId;
    writeBack();
    EXPECT_EQ(state.findColony(planet), nullptr);
    EXPECT_EQ(log(kRed).front(), "Home lost|Our colony on Home was wiped out in the battle at Sol (6, 6).");
    std::vector<HistoryEntry> const& history = state.empires[0].history;
    // Guards the call to back(), which is undefined on an empty list.
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back().text, "The colony on Home died out: wiped out in the battle at Sol (6, 6)");
}

TEST_F(WriteBackTest, ColonyTakesThePlanetsPeopleFacilitiesTroopsMilitiaAndPlague) {
    std::int32_t const home = colonyPiece(kRed, "Home", 5000);
    Colony& colony = *colonyOf(home);
    colony.facilities = {kWard, kTargeting, kWard};
    colony.plague_level = 2;
    combat::Piece& planet = piece(home);
    planet.population = {PopulationGroup{kRed, 3000}, PopulationGroup{kBlue, 0}};
    // The battle's list matches the colony's entry for entry, since facilityLost marks losses by
    // position: flags 0, 1, 0 remove the targeting facility and keep both wards.
    planet.facilities = {kWard, kTargeting, kWard};
    planet.facilityLost = {0, 1, 0};
    planet.vehicle.cargo.units = {UnitStack{1, 0}, UnitStack{2, 3}};
    // A landed stack with a count of 0 is the same as no landing. The invader and the 17 militia
    // set below are therefore not kept, and the colony goes back to no invader and a militia of
    // -1.
    planet.landedTroops = {UnitStack{4, 0}};
    planet.invader = kBlue;
    planet.militiaLeft = 17;
    // A lower plague level than the colony's own 2 must not bring it down.
    planet.plague = 1;
    planet.cloaked = 1;
    writeBack();
    Colony const& after = *colonyOf(home);
    EXPECT_EQ(after.population, (PopulationGroups{PopulationGroup{kRed, 3000}}));
    EXPECT_EQ(after.facilities, (std::vector<std::int32_t>{kWard, kWard}));
    EXPECT_EQ(after.cargo.units, (UnitStacks{UnitStack{2, 3}}));
    EXPECT_EQ(after.plague_level, 2);
    EXPECT_EQ(after.cloaked, 1);
    // No landed troops are left: nobody holds the planet any more.
    EXPECT_TRUE(after.landed_troops.empty());
    EXPECT_TRUE(after.invader.isNone());
    EXPECT_EQ(after.militia, -1);
}

TEST_F(WriteBackTest, LandedTroopsStayWhileTheyHoldThePlanet) {
    std::int32_t const troops = addDesign(kTroop, {kPlate}, kBlue);
    std::int32_t const home = colonyPiece(kRed, "Home", 5000);
    combat::Piece& planet = piece(home);
    // With six troops still on the ground and no captor the fight goes on, so the troops, their
    // empire and the 17 militia left are all stored in the colony.
    planet.landedTroops = {UnitStack{troops, 6}};
    planet.invader = kBlue;
    planet.militiaLeft = 17;
    planet.plague = 3;
    writeBack();
    Colony const& after = *colonyOf(home);
    EXPECT_EQ(after.landed_troops, (UnitStacks{UnitStack{troops, 6}}));
    EXPECT_EQ(after.invader, kBlue);
    EXPECT_EQ(after.militia, 17);
    EXPECT_EQ(after.plague_level, 3);
}

TEST_F(WriteBackTest, FallenPlanetGoesToItsCaptorWhoseTroopsJoinTheGarrison) {
    std::int32_t const troops = addDesign(kTroop, {kPlate}, kBlue);
    std::int32_t const home = colonyPiece(kRed, "Home", 5000);
    combat::Piece& planet = piece(home);
    planet.landedTroops = {UnitStack{troops, 6}};
    planet.invader = kBlue;
    planet.militiaLeft = 0;
    // The captor is what hands the planet over. The six landed troops move into the colony's cargo
    // as its garrison, and the landing is wound up: no landed troops, no invader, militia -1.
    planet.captor = kBlue;
    writeBack();
    Colony const& after = *colonyOf(home);
    EXPECT_EQ(after.owner, kBlue);
    EXPECT_EQ(after.cargo.units, (UnitStacks{UnitStack{troops, 6}}));
    EXPECT_TRUE(after.landed_troops.empty());
    EXPECT_TRUE(after.invader.isNone());
    EXPECT_EQ(after.militia, -1);
}

TEST_F(WriteBackTest, FightersGoBackAboardInPieceOrderUntilTheHoldIsFull) {
    // Room for five small fighters (size 10 in a hold of 50).
    std::int32_t const carrier = ship(kRed, "Carrier", {kBay, kHold});
    std::int32_t const a = launched(kRed, kSmallFighter, 3, carrier);
    std::int32_t const b = launched(kRed, kSmallFighter, 3, carrier);
    std::int32_t const c = launched(kRed, kSmallFighter, 3, carrier);
    // The designs are noted before the write-back so that the expected stacks do not depend on
    // what it does to the pieces.
    std::int32_t const designA = piece(a).stacks[0].design;
    std::int32_t const designB = piece(b).stacks[0].design;
    std::int32_t const designC = piece(c).stacks[0].design;
    writeBack();
    // The first group fills 30 of the 50 and leaves room for two of the second, 30 + 20 = 50. One
    // fighter of the second group and all three of the third stay in space.
    EXPECT_EQ(vehicleOf(carrier).cargo.units, (UnitStacks{UnitStack{designA, 3}, UnitStack{designB, 2}}));
    EXPECT_EQ(vehicleOf(a).count, 0);
    EXPECT_EQ(unitStacks(vehicleOf(b)), (UnitStacks{UnitStack{designB, 1}}));
    EXPECT_EQ(vehicleOf(b).count, 1);
    EXPECT_EQ(unitStacks(vehicleOf(c)), (UnitStacks{UnitStack{designC, 3}}));
}

// One row of the recovery table: sameOwner false hands the group to another empire before the
// write-back, and recovered tells whether the units should end up in the carrier's hold.
struct RecoveryCase {
    char const* name;
    std::vector<std::int32_t> carrierParts;
    std::int32_t hull;
    bool sameOwner;
    bool recovered;
};

TEST_F(WriteBackTest, OnlyACarrierWithTheRightBayTakesItsOwnUnitsBack) {
    std::vector<RecoveryCase> const cases = {
        {"satellites, fighter bay only", {kBay, kHold}, kSmallSatellite, true, false},
        {"satellites, satellite bay", {kSatelliteBay, kHold}, kSmallSatellite, true, true},
        {"fighters, satellite bay only", {kSatelliteBay, kHold}, kSmallFighter, true, false},
        {"fighters now of another empire", {kBay, kHold}, kSmallFighter, false, false},
    };
    for (RecoveryCase const& each : cases) {
        // Drops the last case's battle so that its pieces are not written back again. The state is
        // kept, and each case adds a new carrier and group to it.
        battleHeld.reset();
        std::int32_t const carrier = ship(kRed, "Carrier", each.carrierParts);
        std::int32_t const units = launched(kRed, each.hull, 2, carrier);
        // Only the piece changes owner. The bay and hold are right in this case, so the refusal
        // must come from the owner.
        if (!each.sameOwner) piece(units).owner = kBlue;
        writeBack();
        // Both ends are checked: recovered units are in the hold and their group has a count of 0,
        // the others leave the hold empty and keep their count of 2.
        EXPECT_EQ(vehicleOf(carrier).cargo.units.empty(), !each.recovered) << each.name;
        EXPECT_EQ(vehicleOf(units).count, each.recovered ? 0 : 2) << each.name;
    }
}

TEST_F(WriteBackTest, PlanetTakesBackSatellitesWithoutABay) {
    std::int32_t const home = colonyPiece(kRed, "Home", 0);
    Object& object = state.galaxy.objects.edit()[static_cast<std::size_t>(piece(home).objectId.value)];
    // Replaces the planet's whole list of abilities, so it has storage room but no bay among them,
    // and the satellites must still come back.
    object.abilities = {ability("Cargo Storage", "100")};
    std::int32_t const satellites = launched(kRed, kSmallSatellite, 4, home);
    std::int32_t const design = piece(satellites).stacks[0].design;
    writeBack();
    EXPECT_EQ(colonyOf(home)->cargo.units, (UnitStacks{UnitStack{design, 4}}));
    EXPECT_EQ(vehicleOf(satellites).count, 0);
}

TEST_F(WriteBackTest, LaunchedGroupLeftInSpaceKeepsItsSupplyWithinItsCapacity) {
    // A carrier with just a plate has no bay, so the group cannot be taken back and stays in space
    // as a vehicle of its own.
    std::int32_t const carrier = ship(kRed, "Carrier", {kPlate});
    std::int32_t const units = launched(kRed, kSmallFighter, 2, carrier);
    // A very large supply, so that the group's capacity is the likely limit. The expected value is
    // the smaller of the two and holds either way.
    piece(units).vehicle.supply = 1'000'000;
    writeBack();
    Vehicle const& left = vehicleOf(units);
    EXPECT_EQ(left.count, 2);
    EXPECT_EQ(left.supply, std::min<std::int64_t>(rules.supplyCapacity(state, left), 1'000'000));
}

TEST_F(WriteBackTest, GroupThatWasNotLaunchedTakesItsStacksWhole) {
    // Made with group() and not launched(), so there is no carrier to return to and the piece's
    // stacks replace the vehicle's as they are: three units become two.
    std::int32_t const units = group(kRed, kSmallFighter, 3);
    std::int32_t const design = piece(units).stacks[0].design;
    // Damage is put on the state's record after the piece was made, so the 5 must give way to 0
    // when the group is written back.
    vehicleOf(units).component_damage = {5};
    piece(units).stacks = {UnitStack{design, 2}};
    std::int32_t const gone = group(kRed, kSmallFighter, 3);
    // The dead group's stacks still say three units. The alive flag outweighs them, and the count
    // becomes 0.
    piece(gone).alive = 0;
    writeBack();
    EXPECT_EQ(unitStacks(vehicleOf(units)), (UnitStacks{UnitStack{design, 2}}));
    EXPECT_EQ(vehicleOf(units).count, 2);
    EXPECT_EQ(vehicleOf(units).component_damage, ComponentDamage{0});
    EXPECT_EQ(vehicleOf(gone).count, 0);
}

}  // namespace
}  // namespace vastrel::game::battletest
