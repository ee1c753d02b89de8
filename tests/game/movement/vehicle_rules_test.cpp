// The supply rules, the vehicle rules and the loss of a vehicle to a hazard.

#include "game/movement/movement_rules.h"
#include "game/movement/supply_cache.h"
#include "game/movement/supply_facts.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::ability;

// Positions in the vehicleSizes list that vehicleRules fills, stored as a design's hull. The two
// must keep the same order: kMineHull is 3, and the fourth hull there is the mine.
enum HullIndex : std::int32_t { kShipHull, kBaseHull, kPlatformHull, kMineHull, kFighterHull };
// Positions in the components list of vehicleRules, used as design entries. Inserting a part in
// one place without the other shifts the meaning of every later entry.
enum ComponentIndex : std::int32_t {
    kStore, kEngine, kBattery, kGasPod, kRockPod, kDock, kCloak, kBooster, kSmallStore, kSickBay, kFlimsyStore, kFlimsyEngine
};

// Each part gets structure 10, which is why a damage entry of 10 wrecks it throughout these tests.
// The supply is what the part uses, such as 4 for the engine and 5 for the booster.
Component component(std::string name, std::vector<Ability> abilities, std::int32_t supply = 0) {
    Component made;
    made.name = std::move(name);
    made.structure = 10;
    made.supplyUsed = supply;
    made.abilities = std::move(abilities);
    return made;
}

// An empty speed leaves the hull without movement abilities, as for the base, platform and mine.
// The tonnage of 10 is also the cargo space one fighter takes up when carried.
Hull hull(std::string name, VehicleType type, std::string speed) {
    Hull made;
    made.name = std::move(name);
    made.vehicleType = type;
    made.enginesPerMove = 1;
    made.tonnage = 10;
    if (!speed.empty()) made.abilities = {ability("Standard Ship Movement", speed), ability("Master Computer", "1")};
    return made;
}

// Built once on first use and shared as const by all the tests, so nothing a test does can change
// it. What varies from test to test lives in the fixture's GameState.
Rules const& vehicleRules() {
    static std::shared_ptr<Rules const> const rules = [] {
        ruleset::Ruleset set;
        set.vehicleSizes = {hull("Ship", VehicleType::Ship, "2"), hull("Base", VehicleType::Base, ""),
                            hull("Platform", VehicleType::WeaponPlatform, ""),
                            hull("Mine", VehicleType::Mine, ""), hull("Fighter", VehicleType::Fighter, "3")};
        set.components = {
            component("Store", {ability("Supply Storage", "100"), ability("Cargo Storage", "20")}),
            component("Engine", {ability("Movement Bonus", "1")}, 4),
            component("Battery", {ability("Emergency Energy", "2500"), ability("Emergency Resupply", "30"),
                                  ability("Component Destroyed On Use", "1")}),
            component("Gas Pod", {ability("Colonize Planet - Gas", "1")}),
            component("Rock Pod", {ability("Colonize Planet - Rock", "1")}),
            component("Dock", {ability("Component Repair", "100")}),
            component("Cloak", {ability("Cloak Level", "EM Active", "3")}, 7),
            component("Booster", {ability("Movement Bonus", "1")}, 5),
            component("Small Store", {ability("Supply Storage", "40")}),
            component("Sick Bay", {ability("Medical Bay", "2")}),
            component("Flimsy Store", {ability("Supply Storage", "60")}),
            component("Flimsy Engine", {ability("Movement Bonus", "1")}, 6),
        };
        // Without structure: working while no damage is listed for them,
        // broken by a damage entry of 0.
        set.components[kFlimsyStore].structure = 0;
        set.components[kFlimsyEngine].structure = 0;
        RacialTrait repair;
        repair.name = "Mechanics";
        repair.traitType = "Repair";
        repair.values = {"20"};
        RacialTrait thirsty;
        thirsty.name = "Thirsty";
        thirsty.traitType = "Supply Cost";
        thirsty.values = {"50"};
        // Races name traits by position here: 0 is the repair trait of 20, 1 the supply cost trait
        // of 50. Tests set race.traits to {0} or {1}, so the order counts.
        set.racialTraits = {repair, thirsty};
        Culture culture;
        culture.name = "Careless";
        // Taken off the repair rate: with the trait of 20, a dock of 100 ends at 110.
        culture.repair = -10;
        set.cultures = {culture};
        return testing::makeRules(std::move(set));
    }();
    return *rules;
}

// Holds a fresh small game for each test: one system and two empires, with vehicles and planets
// placed in the same sector, (3, 3), so that they meet without any moves. Tests add designs first
// and then vehicles that refer to them by index.
struct VehicleRulesTest : ::testing::Test {
    GameState state;
    Rules const& rules = vehicleRules();

    VehicleRulesTest() {
        // Later tests measure against this turn: a vehicle immobile until turn 7 is still held on
        // turn 5.
        state.turn = 5;
        state.vehicles.reserve(32);  // the tests hold references to vehicles they add
        System system;
        system.id = SystemId{0};
        system.name = "Sol";
        state.galaxy.systems.edit().push_back(system);
        for (std::int32_t e = 0; e < 2; ++e) {
            Empire empire;
            empire.id = EmpireId{e};
            empire.name = "Empire " + std::to_string(e);
            // One entry for each empire, indexed by empire id; the alliance test writes
            // relations[1] of empire 0.
            empire.relations.resize(2);
            state.empires.push_back(empire);
        }
    }

    // Returns the position of the new design in the state's list, which is what vehicles and unit
    // stacks store. The position of a component in the argument is also its index in a vehicle's
    // damage list, and a part may be given twice, as two stores to hold 200.
    std::int32_t design(std::int32_t hullIndex, std::vector<std::int32_t> components) {
        Design made;
        made.name = "Design " + std::to_string(state.designs.size());
        made.hull = hullIndex;
        for (std::int32_t const c : components) made.entries.push_back(DesignEntry{c, -1});
        state.designs.edit().push_back(made);
        return static_cast<std::int32_t>(state.designs.size() - 1);
    }

    // The reference points into the state's vehicle list and holds while the list keeps within its
    // reserved room of 32. Tests that add many more reserve again first.
    Vehicle& vehicle(std::int32_t designId, std::int32_t owner = 0, std::int64_t supply = 50) {
        Vehicle made;
        made.owner = EmpireId{owner};
        made.design = designId;
        made.location = Location{SystemId{0}, Sector{3, 3}};
        made.supply = supply;
        made.name = "Vessel " + std::to_string(state.next_vehicle_id);
        return state.addVehicle(made);
    }

    // Lands in the sector where vehicle() puts its ships. It has no owner and no abilities until a
    // test adds them.
    ObjectId planet(std::uint8_t kind, std::string surface) {
        Object made;
        made.kind = kind;
        made.name = "Rho";
        made.surface = std::move(surface);
        made.sector = Sector{3, 3};
        return state.addObjectToSystem(SystemId{0}, made);
    }

    // Colonies are indexed by the id of their planet, so the list is grown to reach that slot and
    // the gaps are filled with default colonies. Settling the same planet again replaces its
    // colony.
    void settle(ObjectId object, std::int32_t owner) {
        Colony colony;
        colony.owner = EmpireId{owner};
        colony.planet = object;
        auto const slot = static_cast<std::size_t>(object.value);
        if (state.colonies.size() <= slot) state.colonies.resize(slot + 1);
        state.colonies[slot] = colony;
    }
};

// --- Supply rules. ---

TEST_F(VehicleRulesTest, SupplyKeepsWithinStorage) {
    // One Store holds 100, so 500 is cut to 100, and -4 is raised to 0. The base also has one
    // Store, yet its 7 becomes 60000, the mark of unlimited supply, not the 100 it could store.
    Vehicle& ship = vehicle(design(kShipHull, {kStore, kEngine}), 0, 500);
    rules.capSupply(state, ship);
    EXPECT_EQ(ship.supply, 100);
    ship.supply = -4;
    rules.capSupply(state, ship);
    EXPECT_EQ(ship.supply, 0);
    Vehicle& base = vehicle(design(kBaseHull, {kStore}), 0, 7);
    rules.capSupply(state, base);
    EXPECT_EQ(base.supply, 60000);
}

// Movement of 9 is above the ship's speed and is left alone while supply remains (5 - 3 = 2).
// Taking 3 from the last 2 stops at 0, not -1, and that is what brings movement down to the speed.
TEST_F(VehicleRulesTest, RunningOutOfSupplyCutsMovement) {
    Vehicle& ship = vehicle(design(kShipHull, {kStore, kEngine}), 0, 5);
    ship.movement = 9;
    rules.useSupply(state, ship, 3);
    EXPECT_EQ(ship.supply, 2);
    EXPECT_EQ(ship.movement, 9);
    rules.useSupply(state, ship, 3);
    EXPECT_EQ(ship.supply, 0);
    EXPECT_EQ(ship.movement, rules.vehicleSpeed(state, ship));
    // Guards the line above: were the speed itself 9, the equality would hold without any cut.
    EXPECT_LT(ship.movement, 9);
}

// The trait adds half: 40 becomes 60. No empire, or an id beyond the two that exist, has no trait
// to apply and gets the plain cost.
TEST_F(VehicleRulesTest, SupplyCostFollowsTheRaceTrait) {
    EXPECT_EQ(rules.supplyCost(state, EmpireId{0}, 40), 40);
    state.empires[0].race.traits = {1};
    EXPECT_EQ(rules.supplyCost(state, EmpireId{0}, 40), 60);
    EXPECT_EQ(rules.supplyCost(state, EmpireId::none(), 40), 40);
    EXPECT_EQ(rules.supplyCost(state, EmpireId{7}, 40), 40);
    Vehicle& ship = vehicle(design(kShipHull, {kEngine, kBooster}));
    EXPECT_EQ(rules.supplyPerMove(state, ship), 14);  // 9 once raised by half, rounded
    // The base pays nothing for a move, although it carries an engine and its owner still has the
    // trait.
    EXPECT_EQ(rules.supplyPerMove(state, vehicle(design(kBaseHull, {kEngine}))), 0);
}

// Supply generation serves the colony's owner, empire 1, at once. Empire 0 is refused in the same
// sector until its relation to empire 1 is a military alliance.
TEST_F(VehicleRulesTest, ResupplyAtOwnOrAlliedSupplyGeneration) {
    ObjectId const rho = planet(kObjectPlanet, "Rock");
    Location const at{SystemId{0}, Sector{3, 3}};
    EXPECT_FALSE(rules.resupplyAt(state, EmpireId{0}, at));
    state.galaxy.objects.edit()[static_cast<std::size_t>(rho.value)].abilities = {ability("Supply Generation", "1")};
    settle(rho, 1);
    EXPECT_TRUE(rules.resupplyAt(state, EmpireId{1}, at));
    EXPECT_FALSE(rules.resupplyAt(state, EmpireId{0}, at));
    // Set on empire 0's side, the one asking for supply; the other side's entry is left as it was.
    state.empires[0].relations[1].treaty = static_cast<std::uint8_t>(Treaty::MilitaryAlliance);
    EXPECT_TRUE(rules.resupplyAt(state, EmpireId{0}, at));
}

enum Storage : std::int32_t { kHolds40, kHolds100, kHolds200 };

// Two ships' supply before sharing, what each can hold, and what each should have afterwards.
struct FleetShareCase {
    std::int64_t first, second;
    Storage firstHolds, secondHolds;
    std::int64_t wantFirst, wantSecond;
};

class FleetShareTest : public VehicleRulesTest, public ::testing::WithParamInterface<FleetShareCase> {
protected:
    // Adds a new design for each call. kHolds200 leaves the switch and takes the return below it,
    // so every path returns a design.
    std::int32_t holding(Storage storage) {
        switch (storage) {
        case kHolds40: return design(kShipHull, {kSmallStore});
        case kHolds100: return design(kShipHull, {kStore});
        case kHolds200: break;
        }
        return design(kShipHull, {kStore, kStore});
    }
};

TEST_P(FleetShareTest, SharesWithoutLosingSupply) {
    FleetShareCase const c = GetParam();
    VehicleId const a = vehicle(holding(c.firstHolds), 0, c.first).id;
    VehicleId const b = vehicle(holding(c.secondHolds), 0, c.second).id;
    VehicleId const dead = vehicle(holding(kHolds200), 0, 90).id;
    // A dead vehicle still on the list takes no part: its 90 is neither added to the pool nor
    // topped up.
    state.findVehicle(dead)->count = 0;
    std::vector<VehicleId> const ids{a, b, dead};
    rules.shareFleetSupply(state, ids);
    EXPECT_EQ(state.findVehicle(a)->supply, c.wantFirst);
    EXPECT_EQ(state.findVehicle(b)->supply, c.wantSecond);
    EXPECT_EQ(state.findVehicle(dead)->supply, 90);
}

// Row one: an even split of 100 would be 50 each, but the first holds 40, so 10 more go to the
// second. Row two: the odd unit of 101 goes to the first. Row three: the second is full at 100 and
// the first takes 200. Row four: the two hold 140 together, so the other 360 have nowhere to go.
INSTANTIATE_TEST_SUITE_P(Table, FleetShareTest,
                         ::testing::Values(FleetShareCase{100, 0, kHolds40, kHolds100, 40, 60},
                                           FleetShareCase{101, 0, kHolds200, kHolds200, 51, 50},
                                           FleetShareCase{0, 300, kHolds200, kHolds100, 200, 100},
                                           FleetShareCase{500, 0, kHolds40, kHolds100, 40, 100}));

// Id 99 names no vehicle, so the list has one real member. It must keep its 77 and the missing one
// must do no harm.
TEST_F(VehicleRulesTest, ALoneMemberKeepsItsSupply) {
    VehicleId const only = vehicle(design(kShipHull, {kStore}), 0, 77).id;
    std::vector<VehicleId> const ids{only, VehicleId{99}};
    rules.shareFleetSupply(state, ids);
    EXPECT_EQ(state.findVehicle(only)->supply, 77);
}

// --- Vehicle rules. ---

TEST_F(VehicleRulesTest, RefreshKeepsTheUnlimitedMarkAndCapsMovement) {
    // Stored supply of 60000 is kept as a mark although the Store holds 100, while an ordinary 120
    // is capped to 100. Movement of 3 drops to the hull's 2, or to 0 for the ship held until turn
    // 7, since this is turn 5.
    Vehicle& ship = vehicle(design(kShipHull, {kStore}), 0, 60000);
    ship.movement = 3;
    rules.refreshVehicleLimits(state, ship);
    EXPECT_EQ(ship.supply, 60000);
    EXPECT_EQ(ship.movement, 2);
    Vehicle& held = vehicle(design(kShipHull, {kStore}), 0, 120);
    held.movement = 3;
    held.immobile_until = 7;
    rules.refreshVehicleLimits(state, held);
    EXPECT_EQ(held.supply, 100);
    EXPECT_EQ(held.movement, 0);
}

// Ships and bases take the refresh from one ability list; every case must
// come out as the separate steps (cap the supply, trim the cargo, clamp the
// movement) leave it.
TEST_F(VehicleRulesTest, RefreshMatchesTheSeparateSteps) {
    std::int32_t const fighter = design(kFighterHull, {});
    struct Case {
        std::int32_t hull;
        std::vector<std::int32_t> components;
        std::int64_t supply;
        std::vector<std::int32_t> damage;
        std::uint8_t status;
        bool stacked;
    };
    // Spans what changes a vehicle's abilities or limits: wrecked parts, supply above storage and
    // below zero, cloaked and mothballed status, a unit stack on a ship, and bases.
    std::vector<Case> const cases = {
        {kShipHull, {kStore, kEngine, kBooster}, 500, {}, kVehicleNormal, false},
        {kShipHull, {kStore, kEngine, kBooster}, 500, {10, 0, 10}, kVehicleNormal, false},
        {kShipHull, {kSmallStore, kStore}, -5, {0, 10}, kVehicleNormal, false},
        {kShipHull, {kStore, kCloak}, 0, {}, kVehicleCloaked, false},
        {kShipHull, {kStore, kEngine}, 80, {}, kVehicleMothballed, false},
        {kShipHull, {kStore, kEngine}, 80, {}, kVehicleNormal, true},
        {kBaseHull, {kStore, kSmallStore}, 1000, {10, 0}, kVehicleNormal, false},
        {kBaseHull, {kStore}, 30, {}, kVehicleMothballed, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Case const& c = cases[i];
        Vehicle& made = vehicle(design(c.hull, c.components), 0, c.supply);
        made.component_damage.assign(c.damage.begin(), c.damage.end());
        made.status = c.status;
        made.movement = 9;
        // Three people at 5 each and two fighters at 10 each need 35, more than the 20 one Store
        // offers, so each case has cargo to trim.
        made.cargo.population = {PopulationGroup{EmpireId{0}, 3}};
        made.cargo.units = {UnitStack{fighter, 2}};
        if (c.stacked) made.stacks = {UnitStack{made.design, 1}};
        // Copied before either route runs, so both start from the same record.
        Vehicle expected = made;
        // The cap written out by hand: the 60000 mark, vehicles that use no supply and unlimited
        // ones are left alone, and the rest are held between 0 and their storage. The refresh must
        // not raise a base's stored supply as capSupply does, so capSupply cannot stand in here.
        if (expected.supply != 60000 && rules.usesSupply(state, expected) && !rules.unlimitedSupply(state, expected)) {
            expected.supply = expected.supply < 0 ? 0 : std::min(expected.supply, rules.supplyStorage(state, expected));
        }
        rules.trimCargo(state, expected);
        rules.clampMovement(state, expected);
        rules.refreshVehicleLimits(state, made);
        // Compares the whole record, so a change to a field the separate steps leave alone fails
        // as well.
        EXPECT_EQ(made, expected) << "case " << i;
    }
}

// Using supply caps it and then spends it, asking once whether it is
// unlimited: the same as the cap followed by its own question. A move's
// supply, which asks once for its cost and its use, is the cost then the use.
TEST_F(VehicleRulesTest, UsingSupplyIsTheCapThenTheSpending) {
    std::vector<std::int32_t> const hulls = {kShipHull, kBaseHull, kFighterHull, kPlatformHull};
    std::vector<std::int32_t> const parts = {kStore, kEngine, kBooster, kSmallStore, kCloak};
    std::vector<std::uint8_t> const statuses = {kVehicleNormal, kVehicleMothballed, kVehicleCloaked};
    int spent = 0;
    int unlimited = 0;
    int moveChanged = 0;
    int moveCosts = 0;
    // Fixed seeds make a failure repeatable; the seed and vehicle number printed with it tell
    // which draw to follow.
    for (std::uint64_t const seed : {41U, 42U, 43U}) {
        Random random = Random::fromSeed(seed);
        state.vehicles.clear();
        state.vehicles.reserve(200);
        for (int made = 0; made < 200; ++made) {
            std::vector<std::int32_t> components;
            for (std::int32_t const part : parts) {
                if (random.below(2) == 0) components.push_back(part);
            }
            // Below zero, empty, less than many costs, between the two stores' sizes, above one
            // Store, and the unlimited mark.
            std::int64_t const supplies[] = {-5, 0, 1, 3, 40, 150, 60000};
            Vehicle& vehicle = this->vehicle(design(hulls[random.below(hulls.size())], components), 0,
                                             supplies[random.below(std::size(supplies))]);
            for (std::size_t i = 0; i < components.size(); ++i) {
                vehicle.component_damage.push_back(random.below(3) == 0 ? 10 : 0);
            }
            vehicle.status = statuses[random.below(statuses.size())];
            vehicle.movement = static_cast<std::int32_t>(random.below(6));
            // Runs from -2 to 9, so that zero and negative amounts, which must spend nothing, come
            // up too.
            auto const amount = static_cast<std::int64_t>(random.below(12)) - 2;
            // A move's supply, asked in one go, is the cost then the use.
            Vehicle moved = vehicle;
            // The long way, two questions asked one after the other, on a copy. spendMoveSupply
            // must leave its own copy the same.
            rules.useSupply(state, moved, rules.supplyPerMove(state, moved));
            Vehicle fused = vehicle;
            movement::spendMoveSupply(rules, state, fused);
            EXPECT_EQ(fused, moved) << seed << " " << made;
            if (!(moved == vehicle)) ++moveChanged;
            if (rules.supplyPerMove(state, vehicle) > 0 && vehicle.supply > 0) ++moveCosts;
            Vehicle expected = vehicle;
            rules.capSupply(state, expected);
            // The cap comes before the spending, and the order shows: with storage 40, supply 150
            // and an amount of 5, the cap gives 40 and the spending 35. Spending first would end
            // at 40.
            if (!(amount <= 0 || rules.unlimitedSupply(state, expected) || expected.supply <= 0)) {
                expected.supply = std::max<std::int64_t>(0, expected.supply - amount);
                // Movement is clamped when this spending reaches 0. A vehicle already empty after
                // the cap skips the whole branch and keeps its movement.
                if (expected.supply == 0) rules.clampMovement(state, expected);
                ++spent;
            }
            if (rules.unlimitedSupply(state, expected)) ++unlimited;
            rules.useSupply(state, vehicle, amount);
            EXPECT_EQ(vehicle, expected) << seed << " " << made;
        }
    }
    // The comparisons would also pass if the draws hardly ever spent anything, so these floors
    // make sure that each kind of outcome turned up among the 600 vehicles.
    EXPECT_GT(spent, 40);
    EXPECT_GT(unlimited, 50);
    EXPECT_GT(moveChanged, 40);
    EXPECT_GT(moveCosts, 40);
}

// The supply facts a movement run keeps for each vehicle's moves give what
// asking afresh gives, while designs, statuses, owners, counts, damage and
// unit stacks change between the moves.
TEST_F(VehicleRulesTest, KeptMoveSupplyFactsAreTheFreshOnes) {
    state.empires[1].race.traits = {1};  // moves cost half as much again
    std::vector<std::int32_t> const hulls = {kShipHull, kBaseHull, kFighterHull, kPlatformHull};
    std::vector<std::int32_t> const parts = {kStore, kEngine, kBooster, kSmallStore, kCloak};
    std::vector<std::uint8_t> const statuses = {kVehicleNormal, kVehicleMothballed, kVehicleCloaked};
    int spent = 0;
    int changedFacts = 0;
    for (std::uint64_t const seed : {51U, 52U, 53U}) {
        Random random = Random::fromSeed(seed);
        state.vehicles.clear();
        // The next designs take the same indices with other components, which is why the cache
        // below is also made anew for each seed.
        state.designs.clear();
        std::vector<std::int32_t> designs;
        for (int made = 0; made < 12; ++made) {
            std::vector<std::int32_t> components;
            for (std::int32_t const part : parts) {
                if (random.below(2) == 0) components.push_back(part);
            }
            designs.push_back(design(hulls[random.below(hulls.size())], components));
        }
        state.vehicles.reserve(40);
        for (int made = 0; made < 40; ++made) {
            vehicle(designs[random.below(designs.size())], static_cast<std::int32_t>(random.below(2)),
                    static_cast<std::int64_t>(random.below(300)));
        }
        // One cache for all 600 rounds of a seed. With 40 vehicles each is drawn about 15 times,
        // so most rounds find facts kept from an earlier move that a change may have made stale.
        movement::SupplyCache kept;
        for (int round = 0; round < 600; ++round) {
            Vehicle& vehicle = state.vehicles[random.below(state.vehicles.size())];
            // Asked afresh before and after the change, without the cache, to count how often the
            // right answer really differs.
            movement::MoveSupply const before = movement::moveSupplyOf(rules, state, vehicle);
            switch (random.below(8)) {
            // The damage list is not resized here, so it may be shorter or longer than the new
            // design's entries until case 4 is drawn.
            case 0: vehicle.design = designs[random.below(designs.size())]; break;
            case 1: vehicle.status = statuses[random.below(statuses.size())]; break;
            case 2: vehicle.owner = EmpireId{static_cast<std::int32_t>(random.below(2))}; break;
            // From 0 to 3: a vehicle can die and come back in a later round, and its facts must
            // follow both ways.
            case 3: vehicle.count = static_cast<std::int32_t>(random.below(4)); break;
            case 4:
                vehicle.component_damage.resize(state.designs[static_cast<std::size_t>(vehicle.design)].entries.size());
                // A design may have drawn no components at all; there is then no entry to pick.
                if (!vehicle.component_damage.empty()) {
                    vehicle.component_damage[random.below(vehicle.component_damage.size())] =
                        random.below(2) == 0 ? 10 : 0;
                }
                break;
            case 5:
                if (random.below(2) == 0) {
                    vehicle.stacks.clear();
                } else {
                    vehicle.stacks.push_back(UnitStack{designs[random.below(designs.size())],
                                                       static_cast<std::int32_t>(random.below(3) + 1)});
                }
                break;
            case 6: vehicle.supply = static_cast<std::int64_t>(random.below(400)) - 5; break;
            default: break;  // moves again as it is
            }
            movement::MoveSupply const after = movement::moveSupplyOf(rules, state, vehicle);
            if (before.unlimited != after.unlimited || before.storage != after.storage ||
                before.perMove != after.perMove) {
                ++changedFacts;
            }
            // Copied before the kept route changes the vehicle itself, so both spend from the same
            // start.
            Vehicle fresh = vehicle;
            movement::spendMoveSupply(rules, state, fresh);
            Vehicle const start = vehicle;
            kept.spendMove(rules, state, vehicle);
            EXPECT_EQ(vehicle, fresh) << seed << " " << round;
            // Counts any fall in supply, including one that comes from the cap alone.
            if (vehicle.supply < start.supply) ++spent;
        }
    }
    EXPECT_GT(spent, 300);
    // Without enough real changes, a cache that held on to old facts could pass unnoticed.
    EXPECT_GT(changedFacts, 150);
}

// Vehicles of one design share their kept supply facts only where their
// damage lists are alike: an empty list and one of zeros (as a vehicle is
// made) differ for entries without structure, and a list with damage
// differs from both.
TEST_F(VehicleRulesTest, KeptSupplyFactsTellEmptyDamageFromZeros) {
    // Entry 0 stores 60 and entry 1 uses 6 a move, both without structure; entry 2 is the Store of
    // 100 with structure 10.
    std::int32_t const flimsy = design(kShipHull, {kFlimsyStore, kFlimsyEngine, kStore});
    std::size_t const entries = state.designs[static_cast<std::size_t>(flimsy)].entries.size();
    // Each form twice, so that a second of a kind is answered by the first.
    std::vector<ComponentDamage> forms;
    // Each pass adds the three forms in the same order: an empty list, all zeros, and zeros with
    // 10 for the Store. Vehicle 3 therefore repeats vehicle 0, 4 repeats 1, and 5 repeats 2.
    for (int twice = 0; twice < 2; ++twice) {
        forms.emplace_back();
        forms.emplace_back();
        forms.back().resize(entries, 0);
        forms.emplace_back();
        forms.back().resize(entries, 0);
        forms.back()[2] = 10;  // the sturdy store broken
    }
    for (ComponentDamage const& damage : forms) vehicle(flimsy, 0, 150).component_damage = damage;
    // The three forms store and use supply differently.
    ASSERT_EQ(rules.supplyStorage(state, state.vehicles[0]), 160);
    // The empty list leaves everything working: 60 + 100 = 160. Zeros break the two parts without
    // structure and leave 100, and damage of 10 to the Store leaves nothing. These are asserted
    // because the comparisons below mean little if the forms do not differ.
    ASSERT_EQ(rules.supplyStorage(state, state.vehicles[1]), 100);
    ASSERT_EQ(rules.supplyStorage(state, state.vehicles[2]), 0);
    ASSERT_NE(rules.supplyPerMove(state, state.vehicles[0]), rules.supplyPerMove(state, state.vehicles[1]));
    for (int mothballed = 0; mothballed < 2; ++mothballed) {
        for (Vehicle& vehicle : state.vehicles) {
            vehicle.status = mothballed == 1 ? kVehicleMothballed : kVehicleNormal;
            // Set again because the first pass has spent some. 150 fits in 160 but not in 100, so
            // mixing up the first two forms would show in the result.
            vehicle.supply = 150;
        }
        // New for each pass but shared by all six vehicles, so the later three can meet facts kept
        // for the first three.
        movement::SupplyCache kept;
        movement::SupplyFacts facts(rules, state);
        for (std::size_t i = 0; i < state.vehicles.size(); ++i) {
            Vehicle& vehicle = state.vehicles[i];
            EXPECT_EQ(facts.storage(vehicle), rules.supplyStorage(state, vehicle)) << i;
            EXPECT_EQ(facts.unlimited(vehicle), rules.unlimitedSupply(state, vehicle)) << i;
            // The kept route changes the vehicle in the list, so the fresh route works on a copy
            // taken first.
            Vehicle fresh = vehicle;
            movement::spendMoveSupply(rules, state, fresh);
            kept.spendMove(rules, state, vehicle);
            EXPECT_EQ(vehicle, fresh) << i;
        }
    }
}

// 30 are used against 20 of space. Dropping the two people frees 10, which is enough, so both
// fighters stay. With no people left, four fighters need 40 and two of them must go.
TEST_F(VehicleRulesTest, TrimCargoDropsPeopleFirstThenUnits) {
    Vehicle& ship = vehicle(design(kShipHull, {kStore}));  // cargo space 20
    std::int32_t const fighter = design(kFighterHull, {});
    ship.cargo.population = {PopulationGroup{EmpireId{0}, 2}};
    ship.cargo.units = {UnitStack{fighter, 2}};  // 10 + 20 used
    rules.trimCargo(state, ship);
    EXPECT_TRUE(ship.cargo.population.empty());
    ASSERT_EQ(ship.cargo.units.size(), 1U);
    EXPECT_EQ(ship.cargo.units[0].count, 2);
    ship.cargo.units[0].count = 4;
    rules.trimCargo(state, ship);
    EXPECT_EQ(ship.cargo.units[0].count, 2);
}

// An empty text means that colonizing is allowed. The lower-case surface here shows that the gas
// pod's match does not depend on capitals, and the refusal repeats the surface as the planet
// spells it.
TEST_F(VehicleRulesTest, ColonizeChecksGiveTheirTexts) {
    Vehicle& gas = vehicle(design(kShipHull, {kGasPod}));
    Vehicle& rock = vehicle(design(kShipHull, {kRockPod}));
    Object giant;
    giant.surface = "gas giant";
    EXPECT_EQ(rules.checkColonizeSurface(state, gas, giant), "");
    EXPECT_EQ(rules.checkColonizeSurface(state, rock, giant),
              rock.name + " cannot colonize gas giant planets");
    EXPECT_EQ(rules.checkColonize(state, gas, ObjectId::none()), "No such planet");
    EXPECT_EQ(rules.checkColonize(state, gas, planet(kObjectAsteroidField, "Rock")),
              "Only planets can be colonized");
    // A colony of another empire, in a system empire 0 has no eyes in.
    System far;
    far.id = SystemId{1};
    far.name = "Vega";
    state.galaxy.systems.edit().push_back(far);
    Object distant;
    // A surface the gas pod fits, so the refusal cannot come from the planet's type.
    distant.surface = "Gas Giant";
    ObjectId const hidden = state.addObjectToSystem(SystemId{1}, distant);
    settle(hidden, 1);
    // The text must read as if nothing were there; naming the other empire's colony would tell
    // empire 0 what it cannot see.
    EXPECT_EQ(rules.checkColonize(state, gas, hidden), "There is no planet here to colonize");
}

// The points are the dock's bare 100; the rate adds the trait and the culture: 100 + 20 - 10 =
// 110. Empire 1 has no dock of its own in the sector and gets 0.
TEST_F(VehicleRulesTest, RepairRateAddsAptitudeTraitAndCulture) {
    state.empires[0].race.traits = {0};
    state.empires[0].race.culture = 0;
    Vehicle& dock = vehicle(design(kBaseHull, {kDock}));
    EXPECT_EQ(rules.repairPoints(state, EmpireId{0}, dock.location), 100);
    EXPECT_EQ(rules.repairRate(state, EmpireId{0}, dock.location), 110);
    EXPECT_EQ(rules.repairRate(state, EmpireId{1}, dock.location), 0);
}

// Each fighter uses 4 + 5 = 9, so five use 45. A stack that lists the same five must not be
// counted on top of the group's count, which would give 90.
TEST_F(VehicleRulesTest, UnitGroupsUseTheSameSupplyWithOrWithoutStacks) {
    std::int32_t const fighter = design(kFighterHull, {kEngine, kBooster});
    Vehicle& plain = vehicle(fighter);
    plain.count = 5;
    Vehicle& stacked = vehicle(fighter);
    stacked.count = 5;
    stacked.stacks = {UnitStack{fighter, 5}};
    EXPECT_EQ(rules.supplyPerMove(state, plain), 45);
    EXPECT_EQ(rules.supplyPerMove(state, stacked), 45);
    Vehicle& ship = vehicle(design(kShipHull, {kEngine, kBooster}));
    ship.component_damage = {10, 0};  // the first engine is wrecked
    // The wrecked engine's 4 no longer counts, which leaves the booster's 5.
    EXPECT_EQ(rules.supplyPerMove(state, ship), 5);
}

// The mine qualifies by its type, without any component, but not once its count is 0. The platform
// and the ship are refused with equally empty designs.
TEST_F(VehicleRulesTest, SelfDestructByType) {
    EXPECT_FALSE(rules.canSelfDestruct(state, vehicle(design(kPlatformHull, {}))));
    Vehicle& mine = vehicle(design(kMineHull, {}));
    EXPECT_TRUE(rules.canSelfDestruct(state, mine));
    mine.count = 0;
    EXPECT_FALSE(rules.canSelfDestruct(state, mine));
    EXPECT_FALSE(rules.canSelfDestruct(state, vehicle(design(kShipHull, {}))));
}

// The ability to cloak and its supply cost of 7 go together: mothballing or wrecking the cloak
// takes away both. The status is set back to normal before the damage, so each cause is seen
// alone.
TEST_F(VehicleRulesTest, CloakNeedsAWorkingCloak) {
    Vehicle& ship = vehicle(design(kShipHull, {kCloak, kStore}));
    EXPECT_TRUE(rules.canCloak(state, ship));
    EXPECT_EQ(rules.cloakSupply(state, ship), 7);
    ship.status = kVehicleMothballed;
    EXPECT_FALSE(rules.canCloak(state, ship));
    EXPECT_EQ(rules.cloakSupply(state, ship), 0);
    ship.status = kVehicleNormal;
    ship.component_damage = {10, 0};
    EXPECT_FALSE(rules.canCloak(state, ship));
    EXPECT_EQ(rules.cloakSupply(state, ship), 0);
}

TEST_F(VehicleRulesTest, UseComponentGivesAtMostAThousand) {
    Vehicle& ship = vehicle(design(kShipHull, {kBattery, kStore}), 0, 50);
    VehicleId const id = ship.id;
    // The battery offers 2500 movement energy but 1000 is the most one use gives. The same use
    // adds its 30 supply, 50 + 30 = 80, and wrecks the part.
    EXPECT_EQ(rules.useComponent(state, id, 0), 1000);
    Vehicle const& used = *state.findVehicle(id);
    EXPECT_EQ(used.supply, 80);
    EXPECT_FALSE(rules.componentWorks(state, used, 0));
    // The design has entries 0 and 1, so index 2 names no component and gives 0.
    EXPECT_EQ(rules.useComponent(state, id, 2), 0);
    VehicleId const base = vehicle(design(kBaseHull, {kBattery})).id;
    // The battery is intact here, so the 0 comes from its being on a base.
    EXPECT_EQ(rules.useComponent(state, base, 0), 0);
}

TEST_F(VehicleRulesTest, CreateVehicleTakesAWaypointOrder) {
    std::int32_t const ship = design(kShipHull, {kStore});
    // Waypoint 2 alone is set. A new ship sent there gets one order with that location, while
    // waypoint 3, which is not set, and number 10 give a ship without orders.
    state.empires[0].waypoints[2].set = 1;
    state.empires[0].waypoints[2].location = Location{SystemId{0}, Sector{1, 1}};
    Location const at{SystemId{0}, Sector{3, 3}};
    Vehicle const& sent = rules.createVehicle(state, EmpireId{0}, ship, at, 2);
    ASSERT_EQ(sent.orders.size(), 1U);
    EXPECT_EQ(sent.orders[0].location, state.empires[0].waypoints[2].location);
    // A new vehicle starts with full storage, here one Store's 100, and with one damage entry for
    // each component of its design.
    EXPECT_EQ(sent.supply, 100);
    EXPECT_EQ(sent.component_damage.size(), 1U);
    EXPECT_TRUE(rules.createVehicle(state, EmpireId{0}, ship, at, 10).orders.empty());
    EXPECT_TRUE(rules.createVehicle(state, EmpireId{0}, ship, at, 3).orders.empty());
    // Each of the three calls counts towards the design, with or without a waypoint order. The
    // unit count below stays 0, since ships are not units.
    EXPECT_EQ(state.designs[static_cast<std::size_t>(ship)].built, 3);
    EXPECT_EQ(rules.unitsInSpace(state, EmpireId{0}), 0);
}

// --- Resupply and losses to hazards. ---

TEST_F(VehicleRulesTest, MedicalBaysCureThenTheVehicleRefills) {
    TurnContext turn(rules, state);
    ObjectId const mild = planet(kObjectPlanet, "Rock");
    ObjectId const severe = planet(kObjectPlanet, "Rock");
    settle(mild, 0);
    settle(severe, 0);
    // The bay is of level 2: plague 2 is cured outright, while plague 3 is beyond it and stays at
    // 3, not lowered by the treatment.
    state.findColony(mild)->plague_level = 2;
    state.findColony(severe)->plague_level = 3;
    Vehicle& ship = vehicle(design(kShipHull, {kSickBay, kStore}), 0, 10);
    turn.resupplyVehicle(ship);
    EXPECT_EQ(state.findColony(mild)->plague_level, 0);
    EXPECT_EQ(state.findColony(severe)->plague_level, 3);
    EXPECT_EQ(ship.supply, 10);  // no Supply Generation here
    // Now the sector has a source of supply, on empire 0's own colony, and the same call fills the
    // ship from 10 to its storage of 100.
    state.galaxy.objects.edit()[static_cast<std::size_t>(severe.value)].abilities = {ability("Supply Generation", "1")};
    turn.resupplyVehicle(ship);
    EXPECT_EQ(ship.supply, 100);
}

TEST_F(VehicleRulesTest, HazardLossOfAUnitGroupRaisesNoMoodEvents) {
    TurnContext turn(rules, state);
    std::int32_t const fighter = design(kFighterHull, {});
    Vehicle& group = vehicle(fighter);
    group.count = 4;
    group.stacks = {UnitStack{fighter, 4}};
    vehicle(design(kShipHull, {})).cargo.units = {UnitStack{fighter, 9}};  // carried units are not in space
    // The group's four count and the nine aboard the ship do not, or this would be 13.
    EXPECT_EQ(rules.unitsInSpace(state, EmpireId{0}), 4);
    turn.loseVehicle(group.id, "Damaged by a storm.");
    EXPECT_EQ(rules.unitsInSpace(state, EmpireId{0}), 0);
    // The record stays in the list with a count of 0, so the reference can still be read after the
    // loss. The stacks are emptied with it, and all four fighters count as lost for the design.
    EXPECT_EQ(group.count, 0);
    EXPECT_TRUE(group.stacks.empty());
    EXPECT_EQ(state.designs[static_cast<std::size_t>(fighter)].lost, 4);
    // Ships raise two such events when lost, as the next test shows; a unit group raises none but
    // is still written to the log.
    EXPECT_TRUE(turn.happinessEvents.empty());
    EXPECT_EQ(state.empires[0].turn_log.back().text, "Damaged by a storm.");
}


TEST_F(VehicleRulesTest, HazardLossOfAShipIsReportedAndKept) {
    TurnContext turn(rules, state);
    Vehicle& ship = vehicle(design(kShipHull, {kStore}));
    VehicleId const id = ship.id;
    // Copied beforehand, so that the expected title does not depend on what the loss does to the
    // record.
    std::string const name = ship.name;
    turn.loseVehicle(id, "Ran out of supplies.");
    Vehicle const* const lost = state.findVehicle(id);
    // The vehicle must still be found, with a count of 0; the pointer is read right below, hence
    // the assertion.
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->count, 0);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(lost->design)].lost, 1);
    // One event for a ship lost anywhere and one for the loss in its system, in this order; the
    // second must carry the system's id.
    ASSERT_EQ(turn.happinessEvents.size(), 2U);
    EXPECT_EQ(turn.happinessEvents[0].trigger, "Any Ship Lost");
    EXPECT_EQ(turn.happinessEvents[1].trigger, "Ship Lost in System");
    EXPECT_EQ(turn.happinessEvents[1].system, SystemId{0});
    auto const& log = state.empires[0].turn_log;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().title, name + " destroyed");
    EXPECT_EQ(log.back().text, "Ran out of supplies.");
    // Losing a ship that is already gone must not upset the people twice: the events stay at two.
    turn.loseVehicle(id, "again");
    EXPECT_EQ(turn.happinessEvents.size(), 2U);
}

}  // namespace
}  // namespace vastrel::game
