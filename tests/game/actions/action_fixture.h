/*
 * Prepares one small world that the action tests share: rules built in code, wrapped in a constant
 * shared Rules object, and a GameState filled by the fixture's constructor. The enums are
 * positions in the vectors that actionRuleset fills, so a new entry has to go to the same place on
 * both sides. A test calls design first, hands the returned index to vehicle, and reaches the
 * vehicle again through its id. Colonies, stored resources and logs come back as references into
 * that same state, so a test can set them up before an action and read the effect afterwards.
 */
#pragma once
// A small data set made in code, with costs chosen so that each refund,
// payment and limit of the vehicle actions can be worked out by hand, and a
// game state on it: one system with a planet and a warp point, two empires
// with resources to spend.

#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vastrel::game::actiontest {

// The values are positions in techAreas, and so also in an empire's tech_levels: {2, 1, 1} means
// Armor 2, Weapons 1, Hulls 1.
enum Area : std::uint32_t { kArmorArea = 0, kWeaponArea = 1, kHullArea = 2 };

// A design stores this number as its hull, and it is looked up in vehicleSizes by position.
// kOtherShipHull costs the same as kShipHull but has no tech requirement.
enum HullIndex : std::int32_t {
    kShipHull = 0,  // costs 100 minerals, 20 organics
    kBaseHull,
    kFighterHull,
    kSatelliteHull,
    kMineHull,
    kTroopHull,
    kDroneHull,
    kPlatformHull,
    kOtherShipHull,
};

// Positions in the components list of actionRuleset. Inserting a part in the middle of one list
// alone would shift the parts behind it, and designs would quietly get other components.
enum ComponentIndex : std::int32_t {
    kArmor = 0,     // 10 minerals, needs Armor 3
    kHeavyArmor,    // 40 minerals, needs Armor 4
    kLaser,         // direct fire, 20 minerals and 10 radioactives, needs Weapons 2
    kWarhead,       // 10 minerals
    kYard,          // a space yard, 50 minerals
    kColonyPod,     // colonises rock planets, 30 minerals
    kCharge,        // self-destruct, 5 minerals
    kReclaimer,     // Resource Reclamation 50, 5 minerals
    kGun,           // direct fire, 5 minerals
    kStorage,       // 500 supply, 1 mineral
    kReactor,       // quantum reactor, 1 mineral
    kPebble,        // 1 mineral
};

// A colony's facilities list holds these numbers, which follow the order of the three rows in
// actionRuleset.
enum FacilityIndex : std::int32_t { kYardFacility = 0, kDepot, kConverter };

// Ability values are text, so a number is passed as a string such as "500". The second field stays
// empty and the last is fixed at "0".
inline Ability ability(std::string name, std::string value1 = "0") {
    return Ability{std::move(name), {}, std::move(value1), "0"};
}

// With a tonnage of 1000 against 10 for a part, the short component lists of the tests stay far
// below the hull's size.
inline Hull hull(VehicleType type, std::int64_t minerals, std::int64_t organics = 0) {
    Hull made;
    made.name = "Hull";
    made.vehicleType = type;
    made.tonnage = 1000;
    made.costMinerals = minerals;
    made.costOrganics = organics;
    made.enginesPerMove = 1;
    made.usesEngines = true;
    return made;
}

// The structure of 20 matters to the damage tests: a component with 20 points of damage is
// wrecked, and a retrofit marks an addition as unbuilt with the same 20.
inline Component part(std::string name, std::int64_t minerals, std::vector<Ability> abilities = {},
                      std::vector<TechRequirement> requirements = {}, std::int64_t radioactives = 0) {
    Component made;
    made.name = std::move(name);
    made.costMinerals = minerals;
    made.costRadioactives = radioactives;
    made.tonnage = 10;
    made.structure = 20;
    made.vehicleTypes = 0xFF;
    made.abilities = std::move(abilities);
    made.requirements = std::move(requirements);
    return made;
}

// Goes through part, so a weapon gets the same tonnage and structure as other components. Note
// that radioactives come before requirements here, while part takes them the other way round.
inline Component weapon(std::string name, WeaponType type, std::int64_t minerals, std::int64_t radioactives = 0,
                        std::vector<TechRequirement> requirements = {}) {
    Component made = part(std::move(name), minerals, {}, std::move(requirements), radioactives);
    made.weapon.type = type;
    made.weapon.damageAtRange = {10, 10};
    return made;
}

// Returns a fresh set on each call, so a test can change its own copy without affecting another
// test.
inline ruleset::Ruleset actionRuleset() {
    ruleset::Ruleset set;
    for (char const* name : {"Armor", "Weapons", "Hulls"}) {
        TechArea area;
        area.name = name;
        area.levelCost = 100;
        set.techAreas.push_back(area);
    }
    // These nine entries must stay in the order of HullIndex, since nothing but the position ties
    // them together.
    set.vehicleSizes = {hull(VehicleType::Ship, 100, 20), hull(VehicleType::Base, 200),
                        hull(VehicleType::Fighter, 0),    hull(VehicleType::Satellite, 0),
                        hull(VehicleType::Mine, 0),       hull(VehicleType::Troop, 0),
                        hull(VehicleType::Drone, 0),      hull(VehicleType::WeaponPlatform, 0),
                        hull(VehicleType::Ship, 100, 20)};
    // The hull itself needs Hulls 2, so analysing a ship can teach Hulls as well as what its
    // components need.
    set.vehicleSizes[kShipHull].requirements = {TechRequirement{kHullArea, 2}};
    set.components = {
        part("Armor", 10, {}, {TechRequirement{kArmorArea, 3}}),
        part("Heavy Armor", 40, {}, {TechRequirement{kArmorArea, 4}}),
        weapon("Laser", WeaponType::DirectFire, 20, 10, {TechRequirement{kWeaponArea, 2}}),
        weapon("Warhead", WeaponType::Warhead, 10),
        part("Yard", 50, {ability("Space Yard", "1")}),
        part("Colony Pod", 30, {ability("Colonize Planet - Rock", "1")}),
        part("Charge", 5, {ability("Self-Destruct", "1")}),
        part("Reclaimer", 5, {ability("Resource Reclamation", "50")}),
        weapon("Gun", WeaponType::DirectFire, 5),
        part("Storage", 1, {ability("Supply Storage", "500")}),
        part("Reactor", 1, {ability("Quantum Reactor", "1")}),
        part("Pebble", 1),
    };
    // Each row gives a facility name, the ability kind and its value, and becomes a facility with
    // that single ability.
    for (auto const& [name, kind, value] : std::initializer_list<std::tuple<char const*, char const*, char const*>>{
             {"Yard Facility", "Space Yard", "1"},
             {"Depot", "Supply Generation", "1"},
             {"Converter", "Resource Conversion", "10"}}) {
        Facility facility;
        facility.name = name;
        facility.abilities = {ability(kind, value)};
        set.facilities.push_back(facility);
    }
    set.formations.resize(2);
    return set;
}

// The set is taken by value and moved into the Rules object, so a caller may pass an altered
// actionRuleset(). The path is empty because the data comes from code.
inline std::shared_ptr<Rules const> actionRules(ruleset::Ruleset set = actionRuleset()) {
    return std::make_shared<Rules const>(std::move(set), std::filesystem::path{});
}

inline Location sector(std::uint8_t x, std::uint8_t y, std::int32_t system = 0) {
    return Location{SystemId{system}, Sector{x, y}};
}

// Where the planet of the fixture lies.
inline Location const kPlanetSector = sector(3, 3);

// A plain struct and not a test class, so that a test looping over cases can create a new one for
// each case, as the reactivation test does.
struct ActionFixture {
    std::shared_ptr<Rules const> rules = actionRules();
    GameState state;
    ObjectId planet;
    ObjectId warpPoint;

    ActionFixture() {
        System system;
        system.id = SystemId{0};
        system.name = "Sol";
        state.galaxy.systems.edit().push_back(system);
        // Empire ids equal their positions in the vector, which stored and log rely on. Starting
        // at 1000 of each resource leaves room to see both a refund (1033) and a payment.
        for (std::int32_t i = 0; i < 2; ++i) {
            Empire empire;
            empire.id = EmpireId{i};
            empire.relations.resize(2);
            empire.stored = Resources{1000, 1000, 1000};
            empire.strategies.edit().resize(2);
            state.empires.push_back(empire);
        }
        // The ids that addObject returns are kept, because colony needs the planet's id later.
        Object world;
        world.name = "Terra";
        world.kind = kObjectPlanet;
        world.sector = kPlanetSector.sector;
        planet = state.addObject(world, SystemId{0});
        Object warp;
        warp.name = "Gate";
        warp.kind = kObjectWarpPoint;
        warp.sector = Sector{0, 0};
        warpPoint = state.addObject(warp, SystemId{0});
    }

    Rules const& r() const { return *rules; }

    // Without a name the design is called after the number of designs so far, so the first is
    // "Design 0". The result is its index, which vehicle expects.
    std::int32_t design(std::int32_t hullIndex, std::initializer_list<std::int32_t> components, std::int32_t owner = 0,
                        std::string name = "") {
        Design made;
        made.owner = EmpireId{owner};
        made.name = name.empty() ? "Design " + std::to_string(state.designs.size()) : std::move(name);
        made.hull = hullIndex;
        for (std::int32_t const component : components) made.entries.push_back(DesignEntry{component, -1});
        return state.addDesign(std::move(made));
    }

    // The name uses next_vehicle_id before the vehicle is added, so the first one is "Vessel 0",
    // as the log texts expect. The vehicle's owner is set apart from the design's owner.
    VehicleId vehicle(std::int32_t designIndex, Location where = kPlanetSector, std::int32_t owner = 0,
                      std::int32_t count = 1) {
        Vehicle made;
        made.owner = EmpireId{owner};
        made.design = designIndex;
        made.name = "Vessel " + std::to_string(state.next_vehicle_id);
        made.location = where;
        made.count = count;
        return state.addVehicle(std::move(made)).id;
    }

    // The id must belong to a vehicle that still exists, because the pointer is dereferenced
    // unchecked. Tests of removal call findVehicle and compare with null instead.
    Vehicle& get(VehicleId id) { return *state.findVehicle(id); }

    // A colony of the empire on the fixture's planet.
    Colony& colony(std::initializer_list<std::int32_t> facilities, std::int32_t owner = 0) {
        Colony made;
        made.planet = planet;
        made.owner = EmpireId{owner};
        made.facilities = facilities;
        // The planet's id is the index into colonies, so a second call replaces the earlier
        // colony, along with its owner and facilities.
        state.colonies[static_cast<std::size_t>(planet.value)] = made;
        return *state.findColony(planet);
    }

    // A space yard of empire 0 on the planet.
    void yard() { colony({kYardFacility}); }

    // A reference, so a test can also assign to it, for example to leave the empire with nothing.
    Resources& stored(std::int32_t empire = 0) { return state.empires[static_cast<std::size_t>(empire)].stored; }
    SharedList<LogEntry>& log(std::int32_t empire = 0) {
        return state.empires[static_cast<std::size_t>(empire)].turn_log;
    }
};

}  // namespace vastrel::game::actiontest
