// Vehicle rule queries: abilities, damage, supply, cargo, speed, control,
// to-hit modifiers and fleets.

#include "game/abilities/ability_totals.h"
#include "game/numbers/random.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/ability_lists.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/detail/ship_speed.h"
#include "game/queries/query_fixture.h"
#include "game/queries/rule_subjects.h"
#include "game/queries/ship_counts.h"
#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/support/sample_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using querytest::ability;
using querytest::DataSet;
using querytest::entriesOf;
using querytest::Fleetyard;
using querytest::hullOf;
using querytest::partOf;

// The values are positions in the data set's hull table, so they must keep the order in which the
// fixture's constructor adds the hulls.
enum Hulls : std::int32_t { kShipTwoPerMove, kShip, kBase, kFighter, kMine, kSatellite, kDrone };
// Positions in the component table, in the constructor's order as well. A new part belongs at the
// end of both, and the generated to-hit test counts on the last name here being the last part
// added.
enum Parts : std::int32_t {
    kEngine3,
    kBridge,
    kCrew,
    kLife,
    kMaster,
    kReactor,
    kSupply500,
    kCargo50,
    kBonus60,
    kExtra40,
    kAux,
    kLens10,
    kLens20,
    kEngine1,
    kEngine300,
    kSupply100,
};

// Joins a small data set, the rules built from it and a one-empire state. A test adds designs and
// vehicles to the yard and asks the rules about them; the vehicles are handed over directly and
// need not be in the state's list.
class VehicleQueries : public ::testing::Test {
protected:
    VehicleQueries() {
        data.add(hullOf(VehicleType::Ship, 100, 2));
        data.add(hullOf(VehicleType::Ship, 100, 1));
        data.add(hullOf(VehicleType::Base, 500, 0));
        data.add(hullOf(VehicleType::Fighter, 20, 1));
        data.add(hullOf(VehicleType::Mine, 10, 0));
        data.add(hullOf(VehicleType::Satellite, 60, 0));
        data.add(hullOf(VehicleType::Drone, 40, 1));
        // Parts made by partOf have a structure of 10 unless told otherwise, so 10 points of
        // damage break one and 9 do not. The damage tests below rely on that.
        data.add(partOf("Engine", {ability("Standard Ship Movement", "3")}, 5));
        data.add(partOf("Bridge", {ability("Ship Bridge")}, 1));
        data.add(partOf("Crew", {ability("Ship Crew Quarters")}, 4));
        data.add(partOf("Life", {ability("Ship Life Support")}, 3));
        data.add(partOf("Master", {ability("Master Computer")}, 38));
        data.add(partOf("Reactor", {ability("Quantum Reactor")}, 39));
        data.add(partOf("Supply", {ability("Supply Storage", "500")}, 7));
        data.add(partOf("Cargo", {ability("Cargo Storage", "50")}, 8));
        data.add(partOf("Bonus", {ability("Movement Bonus", "60")}, 9));
        // The second value is the id of the extra movement; of several entries with the same id
        // just the first counts.
        data.add(partOf("Extra", {ability("Extra Movement Generation", "40", "1")}, 10));
        data.add(partOf("Aux", {ability("Ship Auxiliary Control")}, 2));
        // Both lenses share family 42, so on one vehicle the better one counts and they do not add
        // up.
        data.add(partOf("Lens", {ability("Combat To Hit Offense Plus", "10")}, 42));
        data.add(partOf("Lens II", {ability("Combat To Hit Offense Plus", "20")}, 42));
        data.add(partOf("Small engine", {ability("Standard Ship Movement", "1")}, 5));
        data.add(partOf("Huge engine", {ability("Standard Ship Movement", "300")}, 5));
        data.add(partOf("Small supply", {ability("Supply Storage", "100")}, 7));
    }

    Rules const& rules() {
        // Built on first use, so a test can still add parts and traits before it asks anything.
        // Later changes to the data are seen only after built is reset, which also ends the life
        // of references handed out earlier.
        if (!built) built = data.rules();
        return *built;
    }

    // A vehicle of a new design of that hull and those components.
    Vehicle make(std::int32_t hull, std::initializer_list<std::int32_t> components, std::int32_t count = 1) {
        // Each call adds a new design to the yard, even for the same hull and parts.
        return yard.vehicle(yard.design(hull, entriesOf(components)), count);
    }

    // A crewed ship: bridge, crew quarters and life support first.
    Vehicle crewed(std::int32_t hull, std::vector<std::int32_t> more) {
        // With these three in place no speed is halved for missing control. They take entries 0 to
        // 2, so the further parts start at entry 3.
        std::vector<DesignEntry> entries = entriesOf({kBridge, kCrew, kLife});
        for (std::int32_t const c : more) entries.push_back(DesignEntry{c, -1});
        return yard.vehicle(yard.design(hull, std::move(entries)));
    }

    DataSet data;
    std::shared_ptr<Rules const> built;
    // Holds empire 0 alone, the owner of the vehicles it makes.
    Fleetyard yard;
};

bool has(std::vector<ParsedAbility> const& abilities, AbilityType kind) { return hasAbility(abilities, kind); }

TEST_F(VehicleQueries, VehicleTypeAndUnits) {
    EXPECT_EQ(rules().vehicleType(yard.state, make(kBase, {})), VehicleType::Base);
    EXPECT_EQ(rules().vehicleType(yard.state, make(kMine, {})), VehicleType::Mine);
    EXPECT_FALSE(isUnit(VehicleType::Ship));
    EXPECT_FALSE(isUnit(VehicleType::Base));
    for (VehicleType const type : {VehicleType::Fighter, VehicleType::Satellite, VehicleType::Mine,
                                   VehicleType::Troop, VehicleType::Drone, VehicleType::WeaponPlatform})
        EXPECT_TRUE(isUnit(type)) << vehicleTypeName(type);
}

TEST_F(VehicleQueries, DamagedComponentsStopWorking) {
    Vehicle ship = make(kShip, {kEngine3, kBridge, kCrew, kLife});
    // Two figures for four entries: the engine with 10 of 10 is broken, the bridge with 9 of 10
    // still works, and the other two count as undamaged.
    ship.component_damage = {10, 9};
    EXPECT_FALSE(rules().componentWorks(yard.state, ship, 0));
    EXPECT_TRUE(rules().componentWorks(yard.state, ship, 1));
    EXPECT_TRUE(rules().componentWorks(yard.state, ship, 3));   // beyond the damage list
    EXPECT_FALSE(rules().componentWorks(yard.state, ship, 4));  // beyond the design
    std::vector<ParsedAbility> const abilities = rules().vehicleAbilities(yard.state, ship);
    EXPECT_FALSE(has(abilities, AbilityType::StandardShipMovement));
    EXPECT_TRUE(has(abilities, AbilityType::ShipBridge));
    EXPECT_TRUE(has(abilities, AbilityType::ShipLifeSupport));
    // Structure is the full figure, 4 x 10, with the broken engine still in it.
    EXPECT_EQ(rules().totalStructure(yard.state, ship), 40);
    EXPECT_EQ(totalDamage(ship), 19);
}

TEST_F(VehicleQueries, AllComponentsDestroyedNeedsEveryEntryDestroyed) {
    Vehicle ship = make(kShip, {kEngine3, kBridge});
    EXPECT_FALSE(rules().allComponentsDestroyed(yard.state, ship));
    // The bridge has no figure in the list and so counts as whole.
    ship.component_damage = {10};
    EXPECT_FALSE(rules().allComponentsDestroyed(yard.state, ship));
    ship.component_damage = {10, 9};
    EXPECT_FALSE(rules().allComponentsDestroyed(yard.state, ship));
    // Damage past the structure, 12 of 10, counts as destroyed just as an exact 10 does.
    ship.component_damage = {10, 12};
    EXPECT_TRUE(rules().allComponentsDestroyed(yard.state, ship));
    // A design without entries has nothing to destroy and must not answer true for lack of a
    // survivor.
    EXPECT_FALSE(rules().allComponentsDestroyed(yard.state, make(kShip, {})));
}

TEST_F(VehicleQueries, AMothballedVehicleHasNoAbilities) {
    Vehicle ship = crewed(kShip, {kEngine1});
    // Awake, this ship would be under control and move at 1. Mothballing empties its ability list,
    // and speed and control go with it.
    ship.status = kVehicleMothballed;
    EXPECT_TRUE(rules().vehicleAbilities(yard.state, ship).empty());
    EXPECT_EQ(rules().vehicleSpeed(yard.state, ship), 0);
    EXPECT_FALSE(rules().isControlled(yard.state, ship));
}

TEST_F(VehicleQueries, AGroupWithStacksHasEveryStacksAbilities) {
    std::int32_t const lensFighter = yard.design(kFighter, entriesOf({kLens10}));
    std::int32_t const supplyFighter = yard.design(kFighter, entriesOf({kSupply500}));
    Vehicle group = yard.vehicle(lensFighter, 5);
    group.stacks = {UnitStack{lensFighter, 2}, UnitStack{supplyFighter, 3}};
    // On a single vehicle this would break the lens, which has a structure of 10.
    group.component_damage = {100};  // the damage list is not looked at
    std::vector<ParsedAbility> const abilities = rules().vehicleAbilities(yard.state, group);
    EXPECT_TRUE(has(abilities, AbilityType::CombatToHitOffensePlus));
    EXPECT_TRUE(has(abilities, AbilityType::SupplyStorage));
}

TEST_F(VehicleQueries, AbilityTotalsOfAGroupCountItsUnits) {
    std::int32_t const big = yard.design(kFighter, entriesOf({kSupply500}));
    std::int32_t const small = yard.design(kFighter, entriesOf({kSupply100}));
    // Twelve units of 500 each give 6000.
    EXPECT_EQ(rules().supplyStorage(yard.state, yard.vehicle(big, 12)), 6000);
    // A count of zero is taken as one unit, so the answer is 500 and not 0.
    EXPECT_EQ(rules().supplyStorage(yard.state, yard.vehicle(big, 0)), 500);
    Vehicle group = yard.vehicle(big, 5);
    group.stacks = {UnitStack{big, 2}, UnitStack{small, 3}};
    // Each stack brings its own count: 2 x 500 + 3 x 100 = 1300.
    EXPECT_EQ(rules().supplyStorage(yard.state, group), 1300);
    // The last argument picks the value, 0 for the first and 1 for the second; the supply parts
    // have "0" as their second.
    EXPECT_EQ(rules().vehicleAbilityTotal(yard.state, group, AbilityType::SupplyStorage, 1), 0);
}

TEST_F(VehicleQueries, SupplyByVehicleType) {
    EXPECT_EQ(rules().supplyStorage(yard.state, make(kShip, {kSupply500, kSupply100})), 600);
    // Mines use no supply, so the storage part they carry counts for nothing.
    EXPECT_EQ(rules().supplyStorage(yard.state, make(kMine, {kSupply500})), 0);
    EXPECT_EQ(rules().supplyCapacity(yard.state, make(kShip, {kSupply500})), 500);
    // A working reactor replaces the sum of the storage parts with one fixed figure, and a base
    // gets the same figure without a reactor.
    EXPECT_EQ(rules().supplyCapacity(yard.state, make(kShip, {kSupply500, kReactor})), 60000);
    EXPECT_EQ(rules().supplyCapacity(yard.state, make(kBase, {kSupply500})), 60000);
    Vehicle mothballed = make(kBase, {kSupply500});
    mothballed.status = kVehicleMothballed;
    // Mothballing takes the unlimited supply of a base away, and its storage part no longer counts
    // either, so the capacity falls to 0.
    EXPECT_FALSE(rules().unlimitedSupply(yard.state, mothballed));
    EXPECT_EQ(rules().supplyCapacity(yard.state, mothballed), 0);

    for (auto const& [hull, uses] : std::vector<std::pair<std::int32_t, bool>>{
             {kShip, true}, {kBase, true}, {kFighter, true}, {kDrone, true}, {kMine, false}, {kSatellite, false}})
        EXPECT_EQ(rules().usesSupply(yard.state, make(hull, {})), uses) << hull;
}

TEST_F(VehicleQueries, CargoCapacityAndCargoUsed) {
    EXPECT_EQ(rules().cargoCapacity(yard.state, make(kShip, {kCargo50, kCargo50})), 100);
    // Units have no cargo room of their own here, whatever their parts and however many they are.
    EXPECT_EQ(rules().cargoCapacity(yard.state, make(kFighter, {kCargo50}, 4)), 0);

    std::int32_t const fighter = yard.design(kFighter, {});
    Cargo cargo;
    cargo.population = {PopulationGroup{EmpireId{0}, 3}, PopulationGroup{EmpireId{1}, 4}};
    cargo.units = {UnitStack{fighter, 2}, UnitStack{99, 5}};
    // Seven people at 5 each and two fighters of tonnage 20 make 35 + 40 = 75. Design 99 does not
    // exist, so its five units weigh nothing.
    EXPECT_EQ(rules().cargoUsed(yard.state, cargo), 7 * 5 + 2 * 20);
    data.set.settings.set("Population Mass", "10");
    // The rules were already built with the old setting, so they must be dropped before the new
    // mass counts: 70 + 40 = 110.
    built.reset();
    EXPECT_EQ(rules().cargoUsed(yard.state, cargo), 7 * 10 + 2 * 20);
}

TEST_F(VehicleQueries, ControlNeedsBridgeCrewAndLifeSupport) {
    EXPECT_TRUE(rules().isControlled(yard.state, crewed(kShip, {})));
    // Auxiliary control stands in for the missing bridge.
    EXPECT_TRUE(rules().isControlled(yard.state, make(kShip, {kAux, kCrew, kLife})));
    EXPECT_FALSE(rules().isControlled(yard.state, make(kShip, {kBridge, kCrew})));
    EXPECT_FALSE(rules().isControlled(yard.state, make(kShip, {kCrew, kLife})));
    // A master computer replaces bridge, crew quarters and life support together.
    EXPECT_TRUE(rules().isControlled(yard.state, make(kShip, {kMaster})));
    // Fighters need none of these parts to be under control.
    EXPECT_TRUE(rules().isControlled(yard.state, make(kFighter, {}, 3)));
}

TEST_F(VehicleQueries, ToHitTakesTheBestStack) {
    // Same family, so the answer is 20 and not 10 + 20 = 30.
    EXPECT_EQ(rules().vehicleToHitOffense(yard.state, make(kShip, {kLens10, kLens20})), 20);
    EXPECT_EQ(rules().vehicleToHitDefense(yard.state, make(kShip, {kLens10, kLens20})), 0);
    std::int32_t const weak = yard.design(kFighter, entriesOf({kLens10}));
    std::int32_t const strong = yard.design(kFighter, entriesOf({kLens20}));
    Vehicle group = yard.vehicle(weak, 3);
    group.stacks = {UnitStack{weak, 1}, UnitStack{strong, 2}};
    // Neither the sum of the stacks nor their unit counts matter: the best stack speaks for the
    // group.
    EXPECT_EQ(rules().vehicleToHitOffense(yard.state, group), 20);
}

TEST_F(VehicleQueries, WhoMayJoinAFleet) {
    // No value means the vehicle may join; otherwise the answer is the text that says why not.
    EXPECT_EQ(rules().canJoinFleet(yard.state, make(kShip, {})), std::nullopt);
    EXPECT_EQ(rules().canJoinFleet(yard.state, make(kFighter, {}, 6)), std::nullopt);
    EXPECT_EQ(rules().canJoinFleet(yard.state, make(kBase, {})), "Bases cannot join fleets");
    // The name goes into the refusal, so the tests set one that can be recognised.
    Vehicle mines = make(kMine, {}, 10);
    mines.name = "Minefield Alpha";
    EXPECT_EQ(rules().canJoinFleet(yard.state, mines), "Minefield Alpha cannot join a fleet");
    Vehicle drones = make(kDrone, {}, 2);
    drones.name = "Drones";
    EXPECT_EQ(rules().canJoinFleet(yard.state, drones), "Drones cannot join a fleet");
    data.set.settings.set("Bases Can Join Fleets", "True");
    // Forces a rebuild so that the changed setting is read.
    built.reset();
    EXPECT_EQ(rules().canJoinFleet(yard.state, make(kBase, {})), std::nullopt);
}

TEST_F(VehicleQueries, AVehicleOfAMissingDesignIsAShipWithNothing) {
    // One index below the design list and one past its end. Both must fall back to an empty ship
    // without the list being read out of range.
    for (std::int32_t const design : {-1, 99}) {
        Vehicle lost = yard.vehicle(design);
        lost.component_damage = {5, 5};
        EXPECT_EQ(rules().vehicleType(yard.state, lost), VehicleType::Ship);
        EXPECT_TRUE(rules().vehicleAbilities(yard.state, lost).empty());
        EXPECT_EQ(rules().vehicleSpeed(yard.state, lost), 0);
        EXPECT_FALSE(rules().componentWorks(yard.state, lost, 0));
        EXPECT_EQ(rules().totalStructure(yard.state, lost), 0);
        // Damage is listed, but there are no entries it could belong to, so nothing counts as
        // destroyed.
        EXPECT_FALSE(rules().allComponentsDestroyed(yard.state, lost));
        EXPECT_EQ(rules().supplyCapacity(yard.state, lost), 0);
        EXPECT_EQ(rules().cargoCapacity(yard.state, lost), 0);
        EXPECT_FALSE(rules().isControlled(yard.state, lost));
    }
    // Stacks of missing designs add nothing either.
    Vehicle group = make(kFighter, {kSupply500}, 3);
    // The group's own design does hold a supply part, but once there is a stack list just the
    // stacks are asked, and neither of these designs exists.
    group.stacks = {UnitStack{99, 2}, UnitStack{-7, 1}};
    EXPECT_TRUE(rules().vehicleAbilities(yard.state, group).empty());
    EXPECT_EQ(rules().supplyStorage(yard.state, group), 0);
    EXPECT_EQ(rules().vehicleSpeed(yard.state, group), 0);
}

TEST_F(VehicleQueries, SubjectKeysLookUpTheVehicleType) {
    Vehicle mines = make(kMine, {}, 3);
    EXPECT_EQ(vehicleSubject(rules(), yard.state, mines), "group:mine:0");
    Vehicle ship = make(kShip, {});
    EXPECT_EQ(vehicleSubject(rules(), yard.state, ship), "hull:" + std::to_string(ship.design));
    // Being in a fleet takes the place of the hull key. The number in the new key is not the
    // fleet's id, which is 3.
    ship.fleet = FleetId{3};
    EXPECT_EQ(vehicleSubject(rules(), yard.state, ship), "fleet:0");
    // One index runs on through components, facilities, hulls and then intel. With no facilities,
    // the index just past the components is hull 0, and seven hulls later the first intel entry
    // follows.
    std::int32_t const components = static_cast<std::int32_t>(rules().components.size());
    EXPECT_EQ(developedSubject(rules(), components - 1), "developed:component:" + std::to_string(components - 1));
    EXPECT_EQ(developedSubject(rules(), components), "developed:hull:0");  // no facilities here
    EXPECT_EQ(developedSubject(rules(), components + 7), "developed:intel:0");
}

// --- Speed. ---

TEST_F(VehicleQueries, ShipSpeedDividesTheEnginesByEnginesPerMove) {
    // Whole-number division: engines of 3 with two needed per move give 1.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, crewed(kShipTwoPerMove, {kEngine3})), 1);
    // Full control without an engine still gives no speed.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, crewed(kShip, {})), 0);
}

TEST_F(VehicleQueries, ABonusOfAHundredOrMoreGivesNoBonus) {
    std::vector<std::int32_t> const engines(4, kEngine1);
    std::vector<std::int32_t> withBonus = engines;
    withBonus.push_back(kBonus60);
    // Four engines and a bonus of 60 give 64.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, crewed(kShip, withBonus)), 64);
    withBonus.push_back(kExtra40);
    // The two bonuses now make 60 + 40 = 100. At that point the whole bonus is dropped, not cut to
    // 99, and the four engines are left.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, crewed(kShip, withBonus)), 4);
}

TEST_F(VehicleQueries, AShipOutOfSupplyCrawls) {
    std::vector<std::int32_t> engines(8, kEngine1);
    // With supply this ship would move at 8, as it has full control.
    Vehicle ship = crewed(kShip, engines);
    ship.supply = 0;
    EXPECT_EQ(rules().vehicleSpeed(yard.state, ship), 1);
    engines.push_back(kReactor);
    Vehicle reactor = crewed(kShip, engines);
    // Supply below zero is treated like none at all, and the reactor makes both harmless.
    reactor.supply = -5;
    EXPECT_EQ(rules().vehicleSpeed(yard.state, reactor), 8);
}

TEST_F(VehicleQueries, EachMissingControlHalvesTheSpeed) {
    std::vector<DesignEntry> eight(8, DesignEntry{kEngine1, -1});
    auto speedWith = [&](std::vector<std::int32_t> const& extra) {
        std::vector<DesignEntry> entries = eight;
        for (std::int32_t const c : extra) entries.push_back(DesignEntry{c, -1});
        return rules().vehicleSpeed(yard.state, yard.vehicle(yard.design(kShip, entries)));
    };
    EXPECT_EQ(speedWith({}), 1);  // 8, 4, 2, 1
    // Just the bridge is missing, so 8 is halved once.
    EXPECT_EQ(speedWith({kCrew, kLife}), 4);
    EXPECT_EQ(speedWith({kAux, kLife}), 4);
    // Crew quarters and life support are missing: 8, 4, 2.
    EXPECT_EQ(speedWith({kBridge}), 2);
    EXPECT_EQ(speedWith({kMaster}), 8);
    // Three controls are missing, but halving stops at 1, so a ship with a working engine still
    // crawls.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, make(kShip, {kEngine1})), 1);
}

TEST_F(VehicleQueries, TheRacesVehicleSpeedTraitAdds) {
    RacialTrait fast;
    fast.traitType = "Vehicle Speed";
    fast.values = {"2"};
    // Both traits go in before the first call of rules(), so no rebuild is needed. Their
    // positions, 0 and 1, are what the race lists below.
    data.add(fast);
    RacialTrait slow;
    slow.traitType = "Vehicle Speed";
    slow.values = {"-10"};
    data.add(slow);
    Vehicle ship = crewed(kShip, std::vector<std::int32_t>(8, kEngine1));
    yard.state.empires[0].race.traits = {0};
    // The trait is added after the engines: 8 + 2 = 10.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, ship), 10);
    yard.state.empires[0].race.traits = {1};
    // 8 - 10 would be negative and ends as 0, not as the crawl of 1 that lack of supply gives.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, ship), 0);
    ship.owner = EmpireId{5};  // no such empire: no race
    EXPECT_EQ(rules().vehicleSpeed(yard.state, ship), 8);
}

TEST_F(VehicleQueries, ShipAndDesignAgreeOnLargeEngineTotals) {
    Vehicle ship = crewed(kShip, {kEngine300});
    Design const& design = yard.state.designs[static_cast<std::size_t>(ship.design)];
    // A total of 300 does not fit in a byte, so a sum kept too small would show here, for the
    // vehicle as well as for the bare design.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, ship), 300);
    EXPECT_EQ(rules().designSpeed(static_cast<std::uint32_t>(design.hull), design.entries), 300);
}

// Extra movement counts the first entry of each id once, also past the few
// ids a speed keeps track of by itself.
TEST_F(VehicleQueries, ExtraMovementCountsEachIdOnceHoweverManyIds) {
    std::vector<std::int32_t> parts(8, kEngine1);
    for (int id = 1; id <= 17; ++id)
        parts.push_back(data.add(partOf("Extra", {ability("Extra Movement Generation", "2", std::to_string(id))}, 10)));
    // Id 1 was used by the first extra part, so this 50 must be ignored: the first entry of an id
    // counts, not the largest.
    parts.push_back(data.add(partOf("Extra again", {ability("Extra Movement Generation", "50", "1")}, 10)));
    Vehicle const ship = crewed(kShip, parts);
    // Eight engines and 17 ids of 2 each give 8 + 34 = 42. The bonus of 34 stays below 100, so it
    // is not dropped.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, ship), 8 + 17 * 2);
    EXPECT_EQ(rules().designSpeed(kShip, yard.state.designs[static_cast<std::size_t>(ship.design)].entries), 8 + 17 * 2);
    // The list starts with eight engines and ids 1 to 16 take places 8 to 23, so place 24 holds id
    // 17. The repeat of id 1 stays in and still adds nothing.
    parts.erase(parts.begin() + 8 + 16);  // the seventeenth id
    EXPECT_EQ(rules().vehicleSpeed(yard.state, crewed(kShip, parts)), 8 + 16 * 2);
}

TEST_F(VehicleQueries, AGroupMovesAtItsSlowestDesign) {
    // Engines alone will do: fighters are not slowed by missing bridge, crew quarters or life
    // support.
    std::int32_t const fast = yard.design(kFighter, std::vector<DesignEntry>(9, DesignEntry{kEngine1, -1}));
    std::int32_t const slow = yard.design(kFighter, std::vector<DesignEntry>(6, DesignEntry{kEngine1, -1}));
    Vehicle group = yard.vehicle(fast, 5);
    EXPECT_EQ(rules().vehicleSpeed(yard.state, group), 9);
    group.stacks = {UnitStack{fast, 2}, UnitStack{slow, 3}};
    // The slower stack decides, 6 and not 9, although the group's own design is the fast one.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, group), 6);
    group.supply = 0;
    // Supply belongs to the group as a whole, so running out makes all its stacks crawl.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, group), 1);
    EXPECT_EQ(rules().vehicleSpeed(yard.state, make(kFighter, {}, 2)), 0);
}

TEST_F(VehicleQueries, VehiclesThatDoNotMoveByEngines) {
    // Full control and a working engine are on board, so the 0 comes from the hull and not from a
    // missing part.
    EXPECT_EQ(rules().vehicleSpeed(yard.state, make(kBase, {kEngine3, kBridge, kCrew, kLife})), 0);
    EXPECT_EQ(rules().vehicleSpeed(yard.state, make(kMine, {kEngine3}, 4)), 0);
    EXPECT_EQ(rules().vehicleSpeed(yard.state, make(kSatellite, {kEngine3}, 4)), 0);
}

// Played-looking states with damaged, mothballed and grouped vehicles, and
// every kind their abilities hold with one that none does.
struct AbilitySample {
    GameState state;
    // Unknown is put in from the start as the kind that no vehicle is expected to hold, so that
    // the tests also ask for something absent.
    std::set<AbilityType> kinds{AbilityType::Unknown};
};

// Builds one state per seed, then spoils some of its vehicles by their position in the list, so
// the same seed gives the same mix of cases each time. The kinds are collected last, from the
// vehicles as they then are.
std::vector<AbilitySample> abilitySamples(Rules const& rules) {
    testing::SampleSizes sizes;
    sizes.systems = 30;
    sizes.empires = 6;
    sizes.vehicles = 600;
    std::vector<AbilitySample> samples;
    for (std::uint64_t const seed : {5U, 777U, 90210U}) {
        AbilitySample& sample = samples.emplace_back();
        sample.state = testing::buildTurnSample(rules, sizes, seed);
        // Stepping by 4 makes i % 3 run 0, 1, 2 in turn (0, 4, 8, 12), so damage, mothballing and
        // an added stack are spread evenly. The largest possible damage breaks the first two
        // entries whatever their structure.
        for (std::size_t i = 0; i < sample.state.vehicles.size(); i += 4) {
            Vehicle& vehicle = sample.state.vehicles[i];
            if (i % 3 == 0) vehicle.component_damage.assign(2, std::numeric_limits<std::int32_t>::max());
            else if (i % 3 == 1) vehicle.status = kVehicleMothballed;
            else vehicle.stacks.push_back(UnitStack{vehicle.design, 2});
        }
        // Another step and start than above, so that the lack of supply falls on spoiled and
        // unspoiled vehicles alike.
        for (std::size_t i = 1; i < sample.state.vehicles.size(); i += 5) sample.state.vehicles[i].supply = 0;
        for (Vehicle const& vehicle : sample.state.vehicles)
            for (ParsedAbility const& held : rules.vehicleAbilities(sample.state, vehicle))
                sample.kinds.insert(held.type);
    }
    return samples;
}

// The test of the ship limit stops counting at the limit: it answers as the
// whole count compared with it, for every empire (and one the state lacks)
// and limits from below 0 to past the count, with designs and hulls the
// data set lacks among the vehicles.
TEST(VehicleQueriesOverSamples, HavingShipsAndBasesIsTheWholeCountReachingThem) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t reached = 0;
    std::size_t short_ = 0;
    for (AbilitySample& sample : abilitySamples(*rules)) {
        GameState& state = sample.state;
        // Steps of 7 alternate between even and odd positions, so the lost designs are in turn -1
        // and an index far past the design list.
        for (std::size_t i = 0; i < state.vehicles.size(); i += 7) state.vehicles[i].design = i % 2 == 0 ? -1 : 1 << 20;
        // Runs from -1, no empire, to one past the last empire, so both ends ask for an owner the
        // state does not have.
        for (std::int32_t e = -1; e <= static_cast<std::int32_t>(state.empires.size()); ++e) {
            EmpireId const empire{e};
            std::int32_t const count = rules->shipAndBaseCount(state, empire);
            // The limits sit close around the count, where stopping one vehicle too early or too
            // late would show. A limit of 0 or less is reached even without ships.
            for (std::int32_t const limit : {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, count / 2, count - 1,
                                             count, count + 1, std::numeric_limits<std::int32_t>::max()}) {
                bool const has = hasShipsAndBases(*rules, state, empire, limit);
                ASSERT_EQ(has, count >= limit) << "empire " << e << ", limit " << limit;
                ++(has ? reached : short_);
            }
        }
    }
    // Both answers must have come up often, or a function that gave the same answer throughout
    // could pass.
    EXPECT_GT(reached, 20U);
    EXPECT_GT(short_, 20U);
}

// Asking for one kind without making the list answers as the list does.
TEST(VehicleQueriesOverSamples, HavingAnAbilityIsFindingItInTheList) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    for (AbilitySample const& sample : abilitySamples(*rules)) {
        // Unknown is in the set anyway, so more than five means that at least five other kinds
        // were found on the vehicles.
        EXPECT_GT(sample.kinds.size(), 5U) << "the vehicles hold abilities";
        for (Vehicle const& vehicle : sample.state.vehicles) {
            // The list is made once for each vehicle and every kind of the sample is looked up in
            // it, those that other vehicles hold included.
            std::vector<ParsedAbility> const list = rules->vehicleAbilities(sample.state, vehicle);
            for (AbilityType const kind : sample.kinds)
                ASSERT_EQ(rules->vehicleAbilitiesHold(sample.state, vehicle, kind), hasAbility(list, kind))
                    << "vehicle " << vehicle.id.value << ", kind " << static_cast<int>(kind);
        }
    }
}

// A ship's speed is the one its whole list gives. The sample's designs
// carry no engines, so every ship design gets a different mix of the parts
// a speed reads (engines, bonuses, control, crew, reactors) on top of its own.
TEST(VehicleQueriesOverSamples, ShipSpeedIsTheOneOfItsList) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::set<AbilityType> const speedKinds{
        AbilityType::StandardShipMovement, AbilityType::MovementBonus,   AbilityType::ExtraMovementGeneration,
        AbilityType::QuantumReactor,       AbilityType::MasterComputer,  AbilityType::ShipBridge,
        AbilityType::ShipAuxiliaryControl, AbilityType::ShipCrewQuarters, AbilityType::ShipLifeSupport};
    std::vector<std::int32_t> parts;
    for (std::size_t c = 0; c < rules->components.size(); ++c)
        for (ParsedAbility const& held : rules->abilitiesOfComponent(static_cast<std::uint32_t>(c)))
            if (speedKinds.contains(held.type)) {
                parts.push_back(static_cast<std::int32_t>(c));
                // One matching ability is enough; without the break a part with two of them would
                // be listed twice.
                break;
            }
    ASSERT_GT(parts.size(), 3U) << "the sample has parts that move ships";
    std::size_t moving = 0;
    std::set<std::int32_t> speeds;
    for (AbilitySample& sample : abilitySamples(*rules)) {
        for (std::size_t d = 0; d < sample.state.designs.size(); ++d) {
            // The designs are changed before a speed is asked, so both ways of working it out see
            // the same entries.
            std::vector<DesignEntry>& entries = sample.state.designs.edit()[d].entries;
            // The number of copies runs from 0 to 3 and shifts with the design: design 0 gets none
            // of the first part, one of the second, two of the third and three of the fourth;
            // design 1 starts with one.
            for (std::size_t p = 0; p < parts.size(); ++p)
                for (std::size_t copies = (d + p) % 4; copies > 0; --copies)
                    entries.push_back(DesignEntry{parts[p], -1});
        }
        for (Vehicle const& vehicle : sample.state.vehicles) {
            if (rules->vehicleType(sample.state, vehicle) != VehicleType::Ship) continue;
            std::int32_t const speed = rules->vehicleSpeed(sample.state, vehicle);
            // The same speed rule, but fed with the finished ability list, against which the
            // direct answer is checked.
            std::int32_t const expected = detail::shipSpeedWith(*rules, sample.state, vehicle,
                                                                rules->vehicleAbilities(sample.state, vehicle));
            ASSERT_EQ(speed, expected) << "vehicle " << vehicle.id.value;
            // Speeds of 0 and 1 are left out, because a ship without supply crawls at 1 whatever
            // its parts are.
            moving += speed > 1 ? 1 : 0;
            speeds.insert(speed);
        }
    }
    EXPECT_GT(moving, 100U);
    EXPECT_GT(speeds.size(), 3U) << "the mixes give different speeds";
}

// The speed as first written: the entries of the kinds it reads copied from
// the vehicle's lists in order, and each kind's total taken over the copy.
std::int32_t listedShipSpeed(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    std::set<AbilityType> const speedKinds{
        AbilityType::StandardShipMovement, AbilityType::MovementBonus,   AbilityType::ExtraMovementGeneration,
        AbilityType::QuantumReactor,       AbilityType::MasterComputer,  AbilityType::ShipBridge,
        AbilityType::ShipAuxiliaryControl, AbilityType::ShipCrewQuarters, AbilityType::ShipLifeSupport};
    // Comes before the lookups: a mothballed ship stands still whatever its design is.
    if (vehicle.status == kVehicleMothballed) return 0;
    Design const* const design = detail::designAt(state, vehicle.design);
    Hull const* const hull = design == nullptr ? nullptr : rules.vehicleSize(static_cast<std::uint32_t>(design->hull));
    // A hull with no engines per move cannot move by engines, and the check also keeps the
    // division below from dividing by zero.
    if (hull == nullptr || hull->enginesPerMove <= 0) return 0;
    std::vector<ParsedAbility> moving;
    detail::visitAbilityLists(rules, state, vehicle, [&](AbilityList list) {
        for (ParsedAbility const& entry : list)
            if (speedKinds.contains(entry.type)) moving.push_back(entry);
        // Returning false lets the visit go on, since the entries of all the lists are needed.
        return false;
    });
    // Halving rounds down but stops at 1: 7 becomes 3, then 1, then stays 1. The speed is above
    // zero whenever this is used.
    auto const halved = [](std::int64_t speed) { return std::max<std::int64_t>(speed / 2, 1); };
    // The engines are added up first and divided once, so two engines of 1 on a hull that needs
    // two per move give 1. Dividing each engine by itself would give 0.
    std::int64_t const engines = sumAbilityValue(moving, AbilityType::StandardShipMovement, 0) / hull->enginesPerMove;
    // A bonus alone moves nothing, so a ship without enough engines stops here before one is
    // added.
    if (engines == 0) return 0;
    std::int64_t const bonus = saturatingAdd(minAbility(moving, AbilityType::MovementBonus),
                                             firstPerIdTotal(moving, AbilityType::ExtraMovementGeneration));
    std::int64_t speed = engines;
    // A bonus of 100 or more is ignored, but a negative one does count: engines of 4 with a bonus
    // of -4 give 0, and the ship stands still.
    if (bonus < 100) {
        speed = saturatingAdd(engines, bonus);
        if (speed <= 0) return 0;
    }
    // An owner the state does not have has no race, so the step is skipped and the speed stays as
    // it is.
    if (Empire const* const owner = state.findEmpire(vehicle.owner)) {
        speed = saturatingAdd(speed, rules.traitBonus(owner->race, "Vehicle Speed"));
        // Must come before the supply check, or a ship slowed to nothing by its race would be
        // raised to a crawl of 1.
        if (speed <= 0) return 0;
    }
    // Returns before the halvings, so a ship out of supply moves at 1 with or without its
    // controls.
    if (vehicle.supply <= 0 && !hasAbility(moving, AbilityType::QuantumReactor)) return 1;
    if (!hasAbility(moving, AbilityType::MasterComputer)) {
        if (!hasAbility(moving, AbilityType::ShipBridge) && !hasAbility(moving, AbilityType::ShipAuxiliaryControl))
            speed = halved(speed);
        // These two are asked separately, so a ship lacking both is halved twice, while bridge and
        // auxiliary control above replace each other.
        if (!hasAbility(moving, AbilityType::ShipCrewQuarters)) speed = halved(speed);
        if (!hasAbility(moving, AbilityType::ShipLifeSupport)) speed = halved(speed);
    }
    // The sums are kept in 64 bits and cut to the 32-bit maximum before the cast, which would
    // otherwise change the value.
    return static_cast<std::int32_t>(std::min<std::int64_t>(speed, std::numeric_limits<std::int32_t>::max()));
}

// A ship's speed gathered from its lists in place is the one of the copied
// entries, over seeded mixes of the parts that move ships (and of any part)
// on the sample's designs, with damaged parts, supply run out and owners the
// state lacks.
TEST(VehicleQueriesOverSamples, ShipSpeedIsTheOneOfItsCopiedEntries) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::vector<std::int32_t> moving;
    for (std::size_t c = 0; c < rules->components.size(); ++c)
        for (ParsedAbility const& held : rules->abilitiesOfComponent(static_cast<std::uint32_t>(c)))
            if (held.type == AbilityType::StandardShipMovement || held.type == AbilityType::MovementBonus ||
                held.type == AbilityType::ExtraMovementGeneration || held.type == AbilityType::QuantumReactor ||
                held.type == AbilityType::MasterComputer || held.type == AbilityType::ShipBridge ||
                held.type == AbilityType::ShipAuxiliaryControl || held.type == AbilityType::ShipCrewQuarters ||
                held.type == AbilityType::ShipLifeSupport) {
                moving.push_back(static_cast<std::int32_t>(c));
                break;
            }
    ASSERT_GT(moving.size(), 3U) << "the sample has parts that move ships";
    // The seed is fixed, so a failing vehicle can be met again. One generator feeds all the draws
    // below in turn, so an added or moved draw changes everything after it.
    RandomState random = RandomState::fromSeed(0x5BEEDULL);
    auto const below = [&random](std::size_t n) { return static_cast<std::int32_t>(random.below(n)); };
    std::size_t compared = 0;
    std::set<std::int32_t> speeds;
    for (AbilitySample& sample : abilitySamples(*rules)) {
        GameState& state = sample.state;
        for (Design& design : state.designs.edit()) {
            // The count is drawn once, as the loop starts: 0 to 8 parts that matter for speed,
            // repeats allowed.
            for (std::int32_t k = below(9); k > 0; --k)
                design.entries.push_back(DesignEntry{moving[static_cast<std::size_t>(below(moving.size()))], -1});
            // Up to two more parts of whatever kind. The largest index drawn equals the number of
            // components and so names none, which the speed must survive.
            for (std::int32_t k = below(3); k > 0; --k)  // one past the parts now and then
                design.entries.push_back(DesignEntry{below(rules->components.size() + 1), -1});
        }
        for (Vehicle& vehicle : state.vehicles) {
            if (below(3) == 0) {
                // The list gets 0 to 11 figures without regard to the design, so it can be shorter
                // or longer than the entries.
                vehicle.component_damage.assign(static_cast<std::size_t>(below(12)), 0);
                // About a third of the figures break their part for certain; the rest are 0 or 1.
                for (std::int32_t& damage : vehicle.component_damage)
                    damage = below(3) == 0 ? std::numeric_limits<std::int32_t>::max() : below(2);
            }
            // Gives 0 down to -3, as supply below zero must act like none.
            if (below(6) == 0) vehicle.supply = -below(4);
            // An id past the sample's empires, so the step that adds the race's trait has no owner
            // to ask.
            if (below(20) == 0) vehicle.owner = EmpireId{99};
        }
        // A second pass, so that the speeds are compared after the changes to the whole state are
        // done.
        for (Vehicle const& vehicle : state.vehicles) {
            if (rules->vehicleType(state, vehicle) != VehicleType::Ship) continue;
            std::int32_t const speed = rules->vehicleSpeed(state, vehicle);
            ASSERT_EQ(speed, listedShipSpeed(*rules, state, vehicle)) << "vehicle " << vehicle.id.value;
            speeds.insert(speed);
            ++compared;
        }
    }
    // Guards against a sample with hardly any ships, where the comparison would prove little.
    EXPECT_GT(compared, 300U);
    EXPECT_GT(speeds.size(), 5U) << "the mixes give different speeds";
}

// A design's speed is the one of its whole list: engines by the hull's
// engines per move, and the bonus when it is 1 to 99.
TEST(VehicleQueriesOverSamples, DesignSpeedIsTheOneOfItsList) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    // Three kinds are enough here: a bare design has no supply or owner, and its expected speed
    // below takes no account of control parts.
    std::vector<std::int32_t> parts;
    for (std::size_t c = 0; c < rules->components.size(); ++c)
        for (ParsedAbility const& held : rules->abilitiesOfComponent(static_cast<std::uint32_t>(c)))
            if (held.type == AbilityType::StandardShipMovement || held.type == AbilityType::MovementBonus ||
                held.type == AbilityType::ExtraMovementGeneration) {
                parts.push_back(static_cast<std::int32_t>(c));
                break;
            }
    ASSERT_GE(parts.size(), 2U) << "the sample has parts that move ships";
    std::set<std::int32_t> speeds;
    std::size_t compared = 0;
    for (AbilitySample& sample : abilitySamples(*rules)) {
        for (std::size_t d = 0; d < sample.state.designs.size(); ++d) {
            // A copy, so the added parts stay out of the sample state.
            Design design = sample.state.designs[d];
            // The copies again run from 0 to 3: design 1 gets one of the first part, two of the
            // second, three of the third and none of the fourth.
            for (std::size_t p = 0; p < parts.size(); ++p)
                for (std::size_t copies = (d * 5 + p) % 4; copies > 0; --copies)
                    design.entries.push_back(DesignEntry{parts[p], -1});
            auto const hullIndex = static_cast<std::uint32_t>(design.hull);
            Hull const* const hull = rules->vehicleSize(hullIndex);
            // Hulls of other types are skipped, as are designs whose hull the data set lacks.
            if (hull == nullptr || (hull->vehicleType != VehicleType::Ship && hull->vehicleType != VehicleType::Fighter &&
                                    hull->vehicleType != VehicleType::Drone))
                continue;
            std::vector<ParsedAbility> const list = rules->designAbilities(hullIndex, design.entries);
            // Answers 0 for a hull with no engines per move instead of dividing by zero.
            std::int64_t const engines =
                hull->enginesPerMove < 1
                    ? 0
                    : sumAbilityValue(list, AbilityType::StandardShipMovement, 0) / hull->enginesPerMove;
            std::int64_t const bonus = saturatingAdd(minAbility(list, AbilityType::MovementBonus),
                                                     firstPerIdTotal(list, AbilityType::ExtraMovementGeneration));
            // Engines of 4 give 64 with a bonus of 60, but stay at 4 with a bonus of 100 or of -3.
            // A ship in play differs in the last case: there a negative bonus does slow it.
            std::int64_t const expected =
                std::clamp<std::int64_t>(bonus >= 1 && bonus <= 99 ? engines + bonus : engines, 0,
                                         std::numeric_limits<std::int32_t>::max());
            std::int32_t const speed = rules->designSpeed(hullIndex, design.entries);
            ASSERT_EQ(speed, expected) << "design " << d;
            speeds.insert(speed);
            ++compared;
        }
    }
    EXPECT_GT(compared, 100U);
    EXPECT_GT(speeds.size(), 3U) << "the mixes give different speeds";
}

// A vehicle's total of a kind, either value, is what its list adds up to;
// a unit's counts once for each unit. Groups of units are left out: each of
// their designs is asked on its own.
TEST(VehicleQueriesOverSamples, AbilityTotalsAddUpTheList) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t nonZero = 0;
    for (AbilitySample const& sample : abilitySamples(*rules)) {
        for (Vehicle const& vehicle : sample.state.vehicles) {
            bool const unit = isUnit(rules->vehicleType(sample.state, vehicle));
            // The list of a group runs its stacks together without their counts, so it could not
            // be multiplied out to the right total.
            if (unit && !vehicle.stacks.empty()) continue;
            std::vector<ParsedAbility> const list = rules->vehicleAbilities(sample.state, vehicle);
            for (AbilityType const kind : sample.kinds) {
                // 0 asks for an ability's first value and 1 for its second; the failure message
                // counts them from 1.
                for (int const which : {0, 1}) {
                    std::int64_t const listed = sumAbilityValue(list, kind, which);
                    // A unit's list describes one unit, so 12 units of 500 make 6000, and a count
                    // below 1 is taken as 1. Ships and bases are not multiplied.
                    std::int64_t const expected =
                        unit ? saturatingMultiply(listed, std::max(vehicle.count, 1)) : listed;
                    std::int64_t const total = rules->vehicleAbilityTotal(sample.state, vehicle, kind, which);
                    ASSERT_EQ(total, expected) << "vehicle " << vehicle.id.value << ", kind "
                                               << static_cast<int>(kind) << ", value " << which + 1;
                    nonZero += total != 0 ? 1 : 0;
                }
            }
        }
    }
    // Most kinds are absent from a given vehicle, so this makes sure that enough of the equal
    // totals were more than 0 against 0.
    EXPECT_GT(nonZero, 100U);
}

// A vehicle's to-hit figures are those of its list, the best stack's for a
// group: each component family counts once at its best, entries of no
// family add up. Generated vehicles of random mixes of aiming and dodging
// parts (three families, some of no structure), some damaged, mothballed or
// grouped with other designs.
TEST_F(VehicleQueries, ToHitIsThatOfItsListOnGeneratedVehicles) {
    // The parts added below start right after the fixture's last one, so first + n is row n of the
    // table. They must be added before rules() is first called.
    std::int32_t const first = static_cast<std::int32_t>(kSupply100) + 1;
    struct Aim {
        char const* kind;
        char const* value;
        std::int32_t family;
        std::int32_t structure;
    };
    // The order of the rows matters, because a design further down picks parts by their place
    // here. Rows that share a family and a kind, such as 10 and 25 in family 500, test that the
    // better one alone counts.
    std::vector<Aim> const aims = {
        {"Combat To Hit Offense Plus", "10", 500, 10},  {"Combat To Hit Offense Plus", "25", 500, 10},
        {"Combat To Hit Offense Plus", "7", 501, 0},    {"Combat To Hit Offense Minus", "15", 502, 10},
        {"Combat To Hit Defense Plus", "30", 500, 10},  {"Combat To Hit Defense Plus", "5", 503, 10},
        {"Combat To Hit Defense Minus", "12", 501, 10}, {"Combat To Hit Defense Minus", "40", 501, 0},
    };
    for (Aim const& aim : aims) data.add(partOf(aim.kind, {ability(aim.kind, aim.value)}, aim.family, 10, aim.structure));
    // The slow way to the same figure: the full ability list of each stack, its plus total less
    // its minus total, and the highest result.
    auto listed = [&](Vehicle const& vehicle, AbilityType plus, AbilityType minus) {
        auto modifier = [&](Vehicle const& one) {
            std::vector<ParsedAbility> const list = rules().vehicleAbilities(yard.state, one);
            return saturatingSubtract(perFamilyTotal(list, plus), perFamilyTotal(list, minus));
        };
        if (vehicle.stacks.empty()) return modifier(vehicle);
        // Starts at the lowest value and not at 0, so a group whose stacks all have a negative
        // figure still answers with the best of those.
        std::int64_t best = std::numeric_limits<std::int64_t>::min();
        // Each stack is judged as a vehicle of its own, with undamaged parts but with the group's
        // status.
        for (UnitStack const& stack : vehicle.stacks)
            best = std::max(best, modifier(stackVehicle(yard.state, vehicle, stack)));
        return best;
    };
    std::set<std::int64_t> figures;
    for (std::uint64_t const seed : {3U, 41U, 5150U}) {
        Random dice = Random::fromSeed(seed);
        for (std::int32_t v = 0; v < 150; ++v) {
            std::vector<DesignEntry> entries;
            for (std::uint64_t n = dice.below(7); n > 0; --n) {
                // Two numbers past the table stand for parts of the fixture: one more aiming part,
                // and an engine that must not change the figures.
                std::uint64_t const pick = dice.below(aims.size() + 2);
                std::int32_t const part = pick < aims.size() ? first + static_cast<std::int32_t>(pick)
                                          : pick == aims.size() ? kLens10 : kEngine3;
                entries.push_back(DesignEntry{part, -1});
            }
            std::int32_t const hull = dice.below(3) == 0 ? kFighter : kShip;
            // Taken now because the entries are moved into the design on the next line.
            std::size_t const size = entries.size();
            Vehicle vehicle = yard.vehicle(yard.design(hull, std::move(entries)), 2);
            // Values 3 and 4 fall to the default, so about two vehicles in five stay whole, awake
            // and ungrouped.
            switch (dice.below(5)) {
            case 0:
                // A damage of 10 breaks the parts with a structure of 10, so their modifiers have
                // to drop out.
                for (std::size_t e = 0; e < size; ++e) vehicle.component_damage.push_back(dice.below(2) == 0 ? 0 : 10);
                break;
            case 1: vehicle.status = kVehicleMothballed; break;
            case 2: {
                // A mix of plus and minus parts from the table, rows 1, 4 and 7, so that either
                // stack can turn out the better one, depending on the generated design.
                std::int32_t const other = yard.design(kFighter, entriesOf({first + 1, first + 4, first + 7}));
                // The generated design stays as the first stack, and the two stacks of one unit
                // match the vehicle's count of 2.
                vehicle.stacks = {UnitStack{vehicle.design, 1}, UnitStack{other, 1}};
                break;
            }
            default: break;
            }
            std::int64_t const offense = rules().vehicleToHitOffense(yard.state, vehicle);
            std::int64_t const defense = rules().vehicleToHitDefense(yard.state, vehicle);
            ASSERT_EQ(offense,
                      listed(vehicle, AbilityType::CombatToHitOffensePlus, AbilityType::CombatToHitOffenseMinus))
                << "seed " << seed << ", vehicle " << v;
            ASSERT_EQ(defense,
                      listed(vehicle, AbilityType::CombatToHitDefensePlus, AbilityType::CombatToHitDefenseMinus))
                << "seed " << seed << ", vehicle " << v;
            figures.insert(offense);
            figures.insert(defense);
        }
    }
    // Many different figures must have come up, or the checks could have passed on vehicles
    // without a modifier.
    EXPECT_GT(figures.size(), 10U) << "the mixes give different figures";
}

}  // namespace
}  // namespace vastrel::game
