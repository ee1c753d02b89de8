#pragma once
// The real game a simulation is made from: Red (the player) at home in Sol
// with a colonised homeworld and a bare moon, Blue whose warship Red has
// seen and whose troops it has not, and Green; Red's own warship, base,
// fighters, troops and mine. Red has two strategies, Blue three.

#include "../battle/results_fixture.h"

#include "game/simulator/simulator_setup.h"

#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::simtest {

using namespace battletest;
using combat::SimulatorFleet;
using combat::SimulatorItem;
using combat::SimulatorPeople;
using combat::SimulatorSetup;
using combat::SimulatorSide;

struct SimulatorTest : ResultsTest {
    ObjectId terra;  // Red's homeworld, with a colony
    ObjectId luna;   // no colony
    ObjectId faraway;  // a planet of another system
    std::int32_t redShip = -1;
    std::int32_t redHauler = -1;  // one hold of 50
    std::int32_t redBase = -1;
    std::int32_t redFighter = -1;
    std::int32_t redFighterII = -1;
    std::int32_t redTroop = -1;
    std::int32_t redMine = -1;
    std::int32_t blueShip = -1;   // seen by Red
    std::int32_t blueTroop = -1;  // never seen by Red
    std::int32_t blueSecret = -1;  // a warship Red never saw

    SimulatorTest() {
        System far;
        far.id = SystemId{1};
        far.name = "Far";
        state.galaxy.systems.edit().push_back(std::move(far));
        for (Empire& empire : state.empires) {
            empire.kind = kEmpireComputer;
            empire.knowledge.systems_explored.assign(2, 1);
        }
        red().kind = kEmpireHuman;
        red().home_system = SystemId{0};
        red().strategies = {Strategy{"Red First", {}}, Strategy{"Red Second", {}}};
        blue().strategies = {Strategy{"Blue A", {}}, Strategy{"Blue B", {}}, Strategy{"Blue C", {}}};

        terra = planet("Terra", SystemId{0});
        luna = planet("Luna", SystemId{0});
        faraway = planet("Faraway", SystemId{1});
        Colony home;
        home.planet = terra;
        home.owner = kRed;
        home.homeworld = 1;
        home.population = {PopulationGroup{kRed, 500}};
        home.queue.emergency_turns = 4;
        home.queue.slow_turns = 2;
        state.colonies[static_cast<std::size_t>(terra.value)] = home;

        redShip = named(addDesign(kShip, {kPlate, kEngine, kAimedGun}, kRed), "Lancer", 1);
        redHauler = named(addDesign(kShip, {kEngine, kHold}, kRed), "Hauler", 0);
        redBase = named(addDesign(kBase, {kPlate, kAimedGun}, kRed), "Bastion", 0);
        redFighter = named(addDesign(kSmallFighter, {kAimedGun}, kRed), "Wasp", 0);
        redFighterII = named(addDesign(kSmallFighter, {kPlate, kAimedGun}, kRed), "Hornet", 0);
        redTroop = named(addDesign(kTroop, {kPlate}, kRed), "Trooper", 0);
        redMine = named(addDesign(kMine, {kBlast}, kRed), "Mine", 0);
        blueShip = named(addDesign(kShip, {kPlate, kEngine, kLauncher}, kBlue), "Raider", 2);
        blueTroop = named(addDesign(kTroop, {kPlate}, kBlue), "Legion", 0);
        blueSecret = named(addDesign(kShip, {kPlate}, kBlue), "Shadow", 0);
        red().knowledge.markDesignSeen(blueShip, 3);
    }

    Empire& red() { return state.empires[0]; }
    Empire& blue() { return state.empires[1]; }

    ObjectId planet(std::string name, SystemId system) {
        Object made;
        made.kind = kObjectPlanet;
        made.name = std::move(name);
        made.sector = Sector{3, 4};
        return state.addObject(std::move(made), system);
    }

    std::int32_t named(std::int32_t design, std::string name, std::int32_t strategy) {
        state.designs.edit()[static_cast<std::size_t>(design)].name = std::move(name);
        state.designs.edit()[static_cast<std::size_t>(design)].strategy = strategy;
        return design;
    }

    static SimulatorItem ships(std::int32_t design, std::int32_t side, std::int32_t count = 1) {
        SimulatorItem item;
        item.design = design;
        item.side = side;
        item.count = count;
        return item;
    }

    static SimulatorItem samplePlanet(ObjectId object, std::int32_t side) {
        SimulatorItem item;
        item.kind = combat::kSimulatorPlanet;
        item.object = object;
        item.side = side;
        return item;
    }

    // Red against a computer-played second side, one warship each.
    SimulatorSetup duel() const {
        SimulatorSetup setup;
        setup.empire = kRed;
        setup.sides = {SimulatorSide{"", false}, SimulatorSide{"", true}};
        setup.items = {ships(redShip, 0), ships(blueShip, 1)};
        return setup;
    }
};

}  // namespace vastrel::game::simtest
