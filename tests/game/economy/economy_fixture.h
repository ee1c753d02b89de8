/*
 * Builds the rules and game state that the economy tests measure, with helpers to add planets,
 * stars, colonies, designs and vehicles. The constructor first makes rules from the economy data
 * set, then the systems, empires and relations, so a derived fixture finds a complete state. A
 * test usually creates a planet, puts a colony on it by id and adjusts the returned references
 * before asking the rules for a result. Calling useRules swaps in new rules built from a fresh
 * data set and leaves the state as it is. Enum values are positions in the data lists, so both
 * must keep the same order.
 */
#pragma once
// A small economy to measure: three empires (0 ours with its home in
// system 0; 1 at war with us; 2 at Non-Aggression), two systems, and a data
// set of one-ability facilities, traits and hulls. Planets have values of
// 100 and Mild conditions, colonies an Indifferent mood, and with no
// population table every figure starts at 100 percent.

#include "../rules/rules_fixture.h"
#include "game/economy/colony_output.h"
#include "game/economy/racial_modifiers.h"

#include <functional>

namespace vastrel::game::testing {

// Derived fixtures add their own records by calling useRules from their constructors. Records
// appended to the end of a list keep the numbers used here valid.
class EconomyFixture : public ::testing::Test {
protected:
    // Each value is the index of its entry in ruleset.facilities below. Inserting a facility in
    // the middle of either list alone would make colonies build the wrong one without any error.
    enum Facilities : std::int32_t {
        kFarm,          // 800 organics
        kMine,          // 800 minerals
        kSpaceport,
        kDepot,         // Supply Generation 0: unlimited
        kSupplyPost,    // Supply Generation 500
        kSolarPlant,    // 10 solar minerals per star
        kLab,           // 300 research, 100 intelligence
        kSoilLab,       // planet organics +10 percent
        kMineralsHub,   // system minerals +10 percent
        kResearchHub,   // system research +50 percent
        kThinkTank,     // planet research +20 percent
        kGrowthDome,    // Modify Reproduction - System 3
        kShed,          // no ability at all
        kWarehouse,     // stores 10,000 minerals and 4,000 organics
        kConverter,     // Resource Conversion 10
        kGenerator,     // generates 50 organics and 30 research points
        kRepairDock,    // Reduced Maintenance Cost - System 20
    };
    // Indexes into ruleset.racialTraits, in the same order as the list below.
    enum Traits : std::int32_t { kEmotionless, kNoSpaceports, kHoarder };
    // The freighter and barge cost (1,000, 0, 500); the lean freighter too,
    // and has "Modified Maintenance Cost" -50.
    enum Hulls : std::int32_t {
        // Seven hulls, which the resize in economyRuleset must match. Derived fixtures take the
        // next index, so a hull added here moves theirs.
        kShipHull, kBaseHull, kFighterHull, kNurseryHull, kFreighterHull, kLeanHull, kBargeHull,
    };
    // The miner mines 100 minerals and 50 organics a turn at full values;
    // the dock pod reduces maintenance by 20 in its system; the beacon
    // generates 7 intelligence points.
    enum Components : std::int32_t { kGrowthPod, kPlating, kMiningPod, kDockPod, kBeacon };

    static constexpr EmpireId kUs{0};
    static constexpr EmpireId kEnemy{1};
    static constexpr EmpireId kNeighbour{2};
    static constexpr SystemId kHome{0};
    static constexpr SystemId kAway{1};

    EconomyFixture() {
        // Rules must exist before a derived class initialises members that refer to them.
        useRules([](ruleset::Ruleset&) {});
        for (std::int32_t i = 0; i < 2; ++i) {
            System system;
            system.id = SystemId{i};
            state.galaxy.systems.edit().push_back(system);
        }
        for (std::int32_t i = 0; i < 3; ++i) {
            Empire empire;
            empire.id = EmpireId{i};
            // One entry for each empire, since setTreaty indexes this list without checking it.
            empire.relations.resize(3);
            state.empires.push_back(empire);
        }
        // Relations start at None, which is hostile.
        setTreaty(kUs, kNeighbour, Treaty::NonAggression);
        // Only our empire gets a recorded home. Tests of the missing home clear it again.
        state.empires[0].home_system = kHome;
    }

    // Returns a new data set at each call, so one test's adjustments cannot reach another's rules.
    static ruleset::Ruleset economyRuleset() {
        ruleset::Ruleset ruleset;
        ruleset.facilities = {
            facility("Farm", 1, 1, {}, {ability("Resource Generation - Organics", "800")}),
            facility("Mine", 2, 1, {}, {ability("Resource Generation - Minerals", "800")}),
            facility("Spaceport", 3, 1, {}, {ability("Spaceport", "1")}),
            facility("Depot", 4, 1, {}, {ability("Supply Generation", "0")}),
            facility("Supply Post", 5, 1, {}, {ability("Supply Generation", "500")}),
            facility("Solar Plant", 6, 1, {}, {ability("Solar Resource Generation - Minerals", "10")}),
            facility("Lab", 7, 1, {},
                     {ability("Point Generation - Research", "300"), ability("Point Generation - Intelligence", "100")}),
            facility("Soil Lab", 8, 1, {}, {ability("Resource Gen Modifier Planet - Organics", "10")}),
            facility("Minerals Hub", 9, 1, {}, {ability("Resource Gen Modifier System - Minerals", "10")}),
            facility("Research Hub", 10, 1, {}, {ability("System Point Generation Modifier - Research", "50")}),
            facility("Think Tank", 11, 1, {}, {ability("Planet Point Generation Modifier - Research", "20")}),
            facility("Growth Dome", 12, 1, {}, {ability("Modify Reproduction - System", "3")}),
            facility("Shed", 13, 1),
            facility("Warehouse", 14, 1, {},
                     {ability("Resource Storage - Mineral", "10000"), ability("Resource Storage - Organics", "4000")}),
            facility("Converter", 15, 1, {}, {ability("Resource Conversion", "10")}),
            facility("Generator", 16, 1, {},
                     {ability("Generate Points Organics", "50"), ability("Generate Points Research", "30")}),
            facility("Repair Dock", 17, 1, {}, {ability("Reduced Maintenance Cost - System", "20")}),
        };
        ruleset.racialTraits = {trait("Stoic", "Population Emotionless", {}),
                                trait("Self Reliant", "No Spaceports", {}),
                                trait("Hoarder", "Mineral Storage", {"50"})};
        // Adds default hulls, and the lines below fill in just the fields the economy rules are
        // tested on.
        ruleset.vehicleSizes.resize(7);
        ruleset.vehicleSizes[kShipHull].vehicleType = VehicleType::Ship;
        ruleset.vehicleSizes[kBaseHull].vehicleType = VehicleType::Base;
        ruleset.vehicleSizes[kFighterHull].vehicleType = VehicleType::Fighter;
        ruleset.vehicleSizes[kNurseryHull].vehicleType = VehicleType::Ship;
        ruleset.vehicleSizes[kNurseryHull].abilities = {ability("Modify Reproduction - System", "7")};
        // All three cost the same, so differences in their maintenance come from the hull type or
        // from the ability.
        for (std::int32_t const hull : {kFreighterHull, kLeanHull, kBargeHull}) {
            Hull& made = ruleset.vehicleSizes[static_cast<std::size_t>(hull)];
            made.costMinerals = 1000;
            made.costRadioactives = 500;
        }
        // The barge is the base among the three priced hulls.
        ruleset.vehicleSizes[kBargeHull].vehicleType = VehicleType::Base;
        ruleset.vehicleSizes[kLeanHull].abilities = {ability("Modified Maintenance Cost", "-50")};
        ruleset.components = {
            component("Growth Pod", 1, {}, {ability("Modify Reproduction - System", "9")}),
            component("Plating", 2),
            component("Miner", 3, {},
                      {ability("Remote Resource Generation - Minerals", "100"),
                       ability("Remote Resource Generation - Organics", "50")}),
            component("Dock Pod", 4, {}, {ability("Reduced Maintenance Cost - System", "20")}),
            component("Beacon", 5, {}, {ability("Generate Points Intelligence", "7")}),
        };
        // Set in one place for the whole list, so damage of 10 destroys any of these. Components
        // that a derived fixture appends later need their own value.
        for (Component& made : ruleset.components) made.structure = 10;
        return ruleset;
    }

    // Rules from the economy data set after `adjust`.
    void useRules(std::function<void(ruleset::Ruleset&)> const& adjust) {
        // Adjustments do not add up: a second call starts from the plain economy data and loses
        // the first call's settings. A test that needs both must set both in one call.
        ruleset::Ruleset ruleset = economyRuleset();
        adjust(ruleset);
        // Drops this fixture's hold on the previous rules. Whatever kept a plain pointer or
        // reference to them must be updated after this call.
        rules = makeRules(std::move(ruleset));
    }

    // Sets one direction only. The other empire's view of us keeps its own treaty unless it is set
    // by a second call.
    void setTreaty(EmpireId from, EmpireId toward, Treaty treaty) {
        state.empires[static_cast<std::size_t>(from.value)].relations[static_cast<std::size_t>(toward.value)].treaty =
            static_cast<std::uint8_t>(treaty);
    }

    Race& race(EmpireId empire) { return state.empires[static_cast<std::size_t>(empire.value)].race; }

    // Planets made with the default arguments share one sector. A vehicle placed at one of them is
    // therefore at all of them, which matters for blockades.
    ObjectId planet(SystemId system = kHome, Sector sector = Sector{3, 3}) {
        Object object;
        object.kind = kObjectPlanet;
        object.sector = sector;
        object.conditions = 1.0;  // Mild
        object.minerals = 100;
        object.organics = 100;
        object.radioactives = 100;
        return state.addObject(std::move(object), system);
    }

    // Passing kObjectDestroyedStar gives a destroyed star. The sector is left at its default,
    // since the solar rules look at the system.
    ObjectId star(SystemId system, std::uint8_t kind = kObjectStar) {
        Object object;
        object.kind = kind;
        return state.addObject(std::move(object), system);
    }

    // Goes through edit(), so the object can be changed in place. The id must come from planet()
    // or star(), as it is used as an index.
    Object& object(ObjectId id) { return state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)]; }

    // Puts the colony into the planet's slot and replaces one already there, which lets a test
    // found it again on the same planet. The returned reference is the colony in the state, not a
    // copy.
    Colony& colony(ObjectId where, EmpireId owner, std::vector<std::int32_t> facilities = {},
                   std::int64_t population = 1000) {
        Colony made;
        made.planet = where;
        made.owner = owner;
        made.anger = 35;  // Indifferent: 100 percent
        made.facilities = std::move(facilities);
        // A population of 0 leaves the list empty instead of adding a group of 0, so the colony
        // truly has no people.
        if (population != 0) made.population.push_back(PopulationGroup{owner, population});
        state.colonies[static_cast<std::size_t>(where.value)] = std::move(made);
        return *state.colonies[static_cast<std::size_t>(where.value)];
    }

    // Returns the number that vehicles and queue items use to name the design. Without entries the
    // design is a bare hull with no components.
    std::int32_t design(std::int32_t hull, std::vector<DesignEntry> entries = {}) {
        Design made;
        made.hull = hull;
        made.entries = std::move(entries);
        return state.addDesign(std::move(made));
    }

    // Takes the number returned by design(), not a hull index. The reference returned is the
    // vehicle in the state, so tests can set its status or damage afterwards.
    Vehicle& vehicle(EmpireId owner, std::int32_t designId, Location where) {
        Vehicle made;
        made.owner = owner;
        made.design = designId;
        made.location = where;
        return state.addVehicle(std::move(made));
    }

    // The planet's system and sector together, for putting a vehicle at a colony or comparing a
    // logged location.
    Location placeOf(ObjectId planetId) { return object(planetId).location(); }

    // Constant once made, so a setting can only be changed by replacing the whole object through
    // useRules.
    std::shared_ptr<Rules const> rules;
    GameState state;
};

}  // namespace vastrel::game::testing
