/*
 * Sets up the smallest world in which repair, supply and training can be watched one at a time.
 * One rule set is built on first use and shared by every test, while each test gets its own state
 * with two systems, two stars and two empires. A test makes a design from a hull and a list of
 * parts, adds vehicles of it by the index it got back, groups them into fleets or founds colonies,
 * then runs phases through the context and reads the state or an empire's log. The enums are plain
 * indices into the rule set's lists, so the order of each enum and of its list must change
 * together.
 */
#pragma once
// A small data set and galaxy for the repair, supply and training phases:
// hulls of each kind that keeps supply, components that repair, cloak, store
// supply, train and collect sunlight, two systems (one with two stars, one
// with none) and two empires that have explored the first system.

#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::upkeeptest {

using testing::ability;

// The values index vehicleSizes in upkeepRules(): kDroneHull is 3 and so picks the fourth hull,
// "Drone". A hull put in the middle of one list must go to the same place in the other.
enum HullKind : std::int32_t { kShipHull, kBaseHull, kFighterHull, kDroneHull, kSatelliteHull };

// Each value is the part's place in set.components below, where kPrototype, as 8, must meet the
// ninth entry. Nothing checks this, so a shifted entry would quietly give the tests another part.
enum Part : std::int32_t {
    kArmor,
    kEngine,
    kBattery,        // Emergency Resupply
    kRepairBay,      // Component Repair 3
    kYard,           // Space Yard
    kCloak,          // Cloak Level 3, uses 7 supply
    kReactor,        // Quantum Reactor
    kStore,          // Supply Storage 1000
    kPrototype,      // armour that needs tech area 0 at level 5
    kShipTrainer,    // Ship Training 10, cap 30
    kSystemTrainer,  // Ship Training - System 10, cap 30
    kFleetTrainer,   // Fleet Training 1, cap 30
    kFleetSystemTrainer,  // Fleet Training - System 1, cap 30
    kEliteTrainer,   // Ship Training 100, cap 80
    kSolarPanel,     // Solar Supply Generation 5
};

// Ship Training - System 10 cap 30; Space Yard; Supply Generation.
enum Building : std::int32_t { kAcademy, kShipyard, kDepot };

// Each part gets the same structure of 10, so damage means the same whichever part takes it.
// Supply use defaults to 0; of the parts below only the cloak passes a figure, 7.
inline Component part(std::string name, std::string group, std::vector<Ability> abilities, std::int32_t supply = 0) {
    Component made;
    made.name = std::move(name);
    made.generalGroup = std::move(group);
    made.structure = 10;
    made.supplyUsed = supply;
    made.abilities = std::move(abilities);
    return made;
}

// An empty speed leaves the hull with no abilities at all, so the base and the satellite get
// neither movement nor a master computer.
inline game::Hull hull(std::string name, VehicleType type, std::string speed) {
    game::Hull made;
    made.name = std::move(name);
    made.vehicleType = type;
    made.enginesPerMove = 1;
    made.tonnage = 100;
    if (!speed.empty()) made.abilities = {ability("Standard Ship Movement", speed), ability("Master Computer", "1")};
    return made;
}

// The static pointer is set once, on the first call, and holds the rules until the program ends,
// so the reference handed out stays good for every fixture.
inline Rules const& upkeepRules() {
    static std::shared_ptr<Rules const> const rules = [] {
        ruleset::Ruleset set;
        set.techAreas = {testing::techArea("Armour")};
        set.vehicleSizes = {hull("Ship", VehicleType::Ship, "4"), hull("Base", VehicleType::Base, ""),
                            hull("Fighter", VehicleType::Fighter, "3"), hull("Drone", VehicleType::Drone, "6"),
                            hull("Satellite", VehicleType::Satellite, "")};
        // part() takes no requirements, so this one is made ahead and given its need: area 0, the
        // only tech area, at level 5.
        Component prototype = part("Prototype Armor", "Armor", {});
        prototype.requirements = {TechRequirement{0, 5}};
        set.components = {
            part("Armor", "Armor", {}),
            part("Engine", "Engines", {ability("Movement Bonus", "1")}),
            part("Battery", "Special", {ability("Emergency Resupply", "30")}),
            part("Repair Bay", "Repair", {ability("Component Repair", "3")}),
            part("Yard", "Construction", {ability("Space Yard", "1", "100")}),
            part("Cloak", "Cloaks", {ability("Cloak Level", "EM Active", "3")}, 7),
            part("Reactor", "Special", {ability("Quantum Reactor", "1")}),
            part("Store", "Supply", {ability("Supply Storage", "1000")}),
            prototype,
            part("Trainer", "Training", {ability("Ship Training", "10", "30")}),
            part("System Trainer", "Training", {ability("Ship Training - System", "10", "30")}),
            part("Fleet Trainer", "Training", {ability("Fleet Training", "1", "30")}),
            part("Fleet System Trainer", "Training", {ability("Fleet Training - System", "1", "30")}),
            part("Elite Trainer", "Training", {ability("Ship Training", "100", "80")}),
            part("Solar Panel", "Supply", {ability("Solar Supply Generation", "5")}),
        };
        // In the order of Building, since colonies name their facilities by index.
        set.facilities = {testing::facility("Academy", 1, 1, {}, {ability("Ship Training - System", "10", "30")}),
                          testing::facility("Shipyard", 2, 1, {}, {ability("Space Yard", "1", "100")}),
                          testing::facility("Depot", 3, 1, {}, {ability("Supply Generation", "1")})};
        return testing::makeRules(std::move(set));
    }();
    return *rules;
}

// The ids equal the places in state.empires, which log() relies on when it indexes by value.
inline constexpr EmpireId kOurs{0};
inline constexpr EmpireId kTheirs{1};
inline constexpr SystemId kSunny{0};  // two stars, explored by both empires
inline constexpr SystemId kDark{1};   // no star, explored by nobody

inline Location at(std::uint8_t x, std::uint8_t y, SystemId system = kSunny) {
    return Location{system, Sector{x, y}};
}

struct UpkeepFixture : ::testing::Test {
    Rules const& rules = upkeepRules();
    GameState state;
    // Declared after rules and state because members are initialised in that order and the context
    // is built from both. It works on this very state, so a change a test makes later is what the
    // next phase sees.
    TurnContext context{rules, state};

    UpkeepFixture() {
        state.turn = 12;
        for (SystemId const id : {kSunny, kDark}) {
            System system;
            system.id = id;
            system.name = id == kSunny ? "Sunny" : "Dark";
            state.galaxy.systems.edit().push_back(system);
        }
        // Both stars, one whole and one destroyed, go to kSunny, which leaves kDark without any
        // source of sunlight.
        for (std::uint8_t const kind : {kObjectStar, kObjectDestroyedStar}) {
            Object star;
            star.kind = kind;
            state.addObject(star, kSunny);
        }
        for (std::int32_t e = 0; e < 2; ++e) {
            Empire empire;
            empire.id = EmpireId{e};
            empire.name = e == 0 ? "Ours" : "Theirs";
            // One entry for each empire, itself included, as relations are indexed by empire id.
            empire.relations.resize(2);
            // Level 0 in the single area, five short of what the prototype armour asks.
            empire.research.tech_levels = {0};
            state.empires.push_back(empire);
            // Comes after the systems and the empire are in the state, since marking ignores ids
            // that the state lacks.
            state.markSystemSeen(empire.id, kSunny);
        }
    }

    // Returns the index that add() takes. A part listed twice gives two entries, each with its own
    // damage.
    std::int32_t design(HullKind hullIndex, std::vector<std::int32_t> parts, EmpireId owner = kOurs) {
        Design made;
        made.owner = owner;
        made.name = "Design " + std::to_string(state.designs.size());
        made.hull = hullIndex;
        for (std::int32_t const component : parts) made.entries.push_back(DesignEntry{component, -1});
        return state.addDesign(std::move(made));
    }

    // The reference points to the state's own record. Keep the id and ask get() again once more
    // vehicles have been added, as a growing list may move its elements.
    Vehicle& add(std::int32_t designIndex, Location where, EmpireId owner = kOurs) {
        Vehicle vehicle;
        vehicle.owner = owner;
        vehicle.design = designIndex;
        vehicle.location = where;
        vehicle.name = "Vessel " + std::to_string(state.next_vehicle_id);
        // One damage figure for each design entry, all undamaged: a design of three parts gives
        // {0, 0, 0}.
        vehicle.component_damage.assign(state.designs[static_cast<std::size_t>(designIndex)].entries.size(), 0);
        return state.addVehicle(std::move(vehicle));
    }

    // The id must be in the state, since the result of the search is dereferenced unchecked.
    Vehicle& get(VehicleId id) { return *state.findVehicle(id); }

    // Needs at least one member, as the first one decides the owner. The members are expected to
    // share that owner and stand at the given place; neither is checked.
    FleetId fleet(std::vector<VehicleId> const& members, Location where) {
        Fleet made;
        made.owner = get(members.front()).owner;
        made.name = "Fleet";
        made.location = where;
        FleetId const id = state.addFleet(made).id;
        for (VehicleId const member : members) state.fleet(id)->add(get(member));
        return id;
    }

    Colony& colonise(Location where, std::vector<std::int32_t> facilities, EmpireId owner = kOurs) {
        Object planet;
        planet.kind = kObjectPlanet;
        planet.sector = where.sector;
        // The planet comes first because its object id is also the slot of its colony in
        // state.colonies. The write below makes no slot of its own and relies on the list reaching
        // that id.
        ObjectId const id = state.addObject(planet, where.system);
        Colony colony;
        colony.planet = id;
        colony.owner = owner;
        colony.facilities = std::move(facilities);
        state.colonies[static_cast<std::size_t>(id.value)] = std::move(colony);
        return *state.colonies[static_cast<std::size_t>(id.value)];
    }

    std::vector<LogEntry> const& log(EmpireId empire = kOurs) {
        return state.empires[static_cast<std::size_t>(empire.value)].turn_log;
    }
};

}  // namespace vastrel::game::upkeeptest
