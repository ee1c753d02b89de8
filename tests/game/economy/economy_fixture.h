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

class EconomyFixture : public ::testing::Test {
protected:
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
    };
    enum Traits : std::int32_t { kEmotionless, kNoSpaceports };
    enum Hulls : std::int32_t { kShipHull, kBaseHull, kFighterHull, kNurseryHull };
    enum Components : std::int32_t { kGrowthPod, kPlating };

    static constexpr EmpireId kUs{0};
    static constexpr EmpireId kEnemy{1};
    static constexpr EmpireId kNeighbour{2};
    static constexpr SystemId kHome{0};
    static constexpr SystemId kAway{1};

    EconomyFixture() {
        useRules([](ruleset::Ruleset&) {});
        for (std::int32_t i = 0; i < 2; ++i) {
            System system;
            system.id = SystemId{i};
            state.galaxy.systems.push_back(system);
        }
        for (std::int32_t i = 0; i < 3; ++i) {
            Empire empire;
            empire.id = EmpireId{i};
            empire.relations.resize(3);
            state.empires.push_back(empire);
        }
        // Relations start at None, which is hostile.
        setTreaty(kUs, kNeighbour, Treaty::NonAggression);
        state.empires[0].home_system = kHome;
    }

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
        };
        ruleset.racialTraits = {trait("Stoic", "Population Emotionless", {}),
                                trait("Self Reliant", "No Spaceports", {})};
        ruleset.vehicleSizes.resize(4);
        ruleset.vehicleSizes[kShipHull].vehicleType = VehicleType::Ship;
        ruleset.vehicleSizes[kBaseHull].vehicleType = VehicleType::Base;
        ruleset.vehicleSizes[kFighterHull].vehicleType = VehicleType::Fighter;
        ruleset.vehicleSizes[kNurseryHull].vehicleType = VehicleType::Ship;
        ruleset.vehicleSizes[kNurseryHull].abilities = {ability("Modify Reproduction - System", "7")};
        ruleset.components = {component("Growth Pod", 1, {}, {ability("Modify Reproduction - System", "9")}),
                              component("Plating", 2)};
        ruleset.components[kGrowthPod].structure = 10;
        ruleset.components[kPlating].structure = 10;
        return ruleset;
    }

    // Rules from the economy data set after `adjust`.
    void useRules(std::function<void(ruleset::Ruleset&)> const& adjust) {
        ruleset::Ruleset ruleset = economyRuleset();
        adjust(ruleset);
        rules = makeRules(std::move(ruleset));
    }

    void setTreaty(EmpireId from, EmpireId toward, Treaty treaty) {
        state.empires[static_cast<std::size_t>(from.value)].relations[static_cast<std::size_t>(toward.value)].treaty =
            static_cast<std::uint8_t>(treaty);
    }

    Race& race(EmpireId empire) { return state.empires[static_cast<std::size_t>(empire.value)].race; }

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

    ObjectId star(SystemId system, std::uint8_t kind = kObjectStar) {
        Object object;
        object.kind = kind;
        return state.addObject(std::move(object), system);
    }

    Object& object(ObjectId id) { return state.galaxy.objects[static_cast<std::size_t>(id.value)]; }

    Colony& colony(ObjectId where, EmpireId owner, std::vector<std::int32_t> facilities = {},
                   std::int64_t population = 1000) {
        Colony made;
        made.planet = where;
        made.owner = owner;
        made.anger = 35;  // Indifferent: 100 percent
        made.facilities = std::move(facilities);
        if (population != 0) made.population.push_back(PopulationGroup{owner, population});
        state.colonies[static_cast<std::size_t>(where.value)] = std::move(made);
        return *state.colonies[static_cast<std::size_t>(where.value)];
    }

    std::int32_t design(std::int32_t hull, std::vector<DesignEntry> entries = {}) {
        Design made;
        made.hull = hull;
        made.entries = std::move(entries);
        return state.addDesign(std::move(made));
    }

    Vehicle& vehicle(EmpireId owner, std::int32_t designId, Location where) {
        Vehicle made;
        made.owner = owner;
        made.design = designId;
        made.location = where;
        return state.addVehicle(std::move(made));
    }

    Location placeOf(ObjectId planetId) { return object(planetId).location(); }

    std::shared_ptr<Rules const> rules;
    GameState state;
};

}  // namespace vastrel::game::testing
