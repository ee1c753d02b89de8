/*
 * Sets up a small computer-player game in memory and lets a test choose the answers a planner gets
 * about designs, vehicles and its empire. The constructor extends the economy rules, then installs
 * the seams. After that a test adds systems, warp links, planets and ships, and marks them known
 * with seeEverything once they exist. Design types and roles go into the seam tables as typed
 * makes each design, while strengths and the situation are set by the test itself. Last, context
 * builds what the planners work on, and ordersOf reads a vehicle's orders back from it.
 */
#pragma once
// What the tests of the transport, space yard and stellar manipulation
// planners share: the small economy with ship parts for each job, planets
// with a size and an atmosphere, systems joined by known warp links, and
// planner seams that answer design types, roles and strengths from tables.

#include "../economy/economy_fixture.h"
#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/planner_seams.h"

#include <map>
#include <string>

namespace vastrel::game::testing {

// Answers by table lookup and ignores the rules and state it is handed, so a test controls each
// answer. An id missing from its table is no error: it gives an empty type, role 0 or strength 0.
class TableSeams : public ai::PlannerSeams {
public:
    std::map<std::int32_t, std::string> types;  // by design
    std::map<std::int32_t, std::int32_t> roles;
    std::map<std::int32_t, std::int64_t> strengths;  // by vehicle id
    ai::EmpireSituation situation;

    // The same situation goes back whichever empire is asked about.
    ai::EmpireSituation analyseEmpire(Rules const&, GameState const&, EmpireId, ai::RaceAiData const&) override {
        return situation;
    }
    std::string designTypeOf(Rules const&, GameState const&, std::int32_t design) override {
        auto const found = types.find(design);
        return found != types.end() ? found->second : std::string{};
    }
    std::int32_t designRole(Rules const&, GameState const&, std::int32_t design) override {
        auto const found = roles.find(design);
        return found != roles.end() ? found->second : 0;
    }
    std::int64_t vehicleStrength(Rules const&, GameState const&, Vehicle const& vehicle) override {
        auto const found = strengths.find(vehicle.id.value);
        return found != strengths.end() ? found->second : 0;
    }
};

class VehicleOrdersFixture : public EconomyFixture {
protected:
    // After the economy's five components.
    enum Parts : std::int32_t {
        // These values are indices into the component list, so they must follow the order of the
        // push_back calls in the constructor: Cargo Bay lands at 5 behind the economy's 0 to 4,
        // and Small Cracker at 15. A part inserted in the middle of one list has to go to the same
        // place in the other.
        kCargoBay = 5,   // Cargo Storage 100
        kMedical,        // Medical Bay
        kYard,           // Space Yard
        kGun,            // a direct-fire weapon
        kSlowDrive,      // speed 2 with bridge, quarters and life support
        kFastDrive,      // speed 3
        kCracker,        // Destroy Planet Size 3
        kWarpOpener,     // Open Warp Point Distance 0
        kStarKiller,     // Destroy Star
        kPlanetShield,   // Stop Planet Destroyer
        kSmallCracker,   // Destroy Planet Size 1
    };
    // After the economy's seventeen facilities: one with a Space Yard.
    static constexpr std::int32_t kShipyard = 17;
    static constexpr std::int32_t kTransportRole = 16;
    static constexpr std::int32_t kYardShipRole = 15;

    VehicleOrdersFixture() {
        useRules([](ruleset::Ruleset& ruleset) {
            // One such drive also brings bridge, quarters and life support, so a test design needs
            // no further parts for them.
            auto crewed = [](std::string name, std::string speed) {
                return component(std::move(name), 20, {},
                                 {ability("Standard Ship Movement", speed), ability("Ship Bridge", "1"),
                                  ability("Ship Crew Quarters", "1"), ability("Ship Life Support", "1")});
            };
            ruleset.components.push_back(component("Cargo Bay", 10, {}, {ability("Cargo Storage", "100")}));
            ruleset.components.push_back(component("Medical Bay", 11, {}, {ability("Medical Bay", "1")}));
            ruleset.components.push_back(component("Yard", 12, {}, {ability("Space Yard", "1")}));
            Component gun = component("Gun", 13);
            gun.weapon.type = WeaponType::DirectFire;
            gun.weapon.damageAtRange = {10};
            ruleset.components.push_back(gun);
            ruleset.components.push_back(crewed("Slow Drive", "2"));
            ruleset.components.push_back(crewed("Fast Drive", "3"));
            ruleset.components.push_back(component("Cracker", 14, {}, {ability("Destroy Planet Size", "3")}));
            ruleset.components.push_back(component("Opener", 15, {}, {ability("Open Warp Point Distance", "0")}));
            ruleset.components.push_back(component("Star Killer", 16, {}, {ability("Destroy Star", "1")}));
            ruleset.components.push_back(component("Planet Shield", 17, {}, {ability("Stop Planet Destroyer", "1")}));
            ruleset.components.push_back(component("Small Cracker", 18, {}, {ability("Destroy Planet Size", "1")}));
            // Runs after the last push_back and over the whole list, so the economy's own
            // components get structure 10 as well.
            for (Component& made : ruleset.components) made.structure = 10;
            ruleset.facilities.push_back(facility("Shipyard", 18, 1, {}, {ability("Space Yard", "1")}));
            ruleset.vehicleSizes[kShipHull].enginesPerMove = 1;
            PlanetSize medium;
            medium.name = "Medium";
            medium.physicalType = "Planet";
            medium.maxPopulation = 2000;
            medium.maxPopulationDomed = 2000;
            PlanetSize field = medium;
            field.name = "Belt";
            field.physicalType = "Asteroids";
            // Replaces the economy's sizes instead of adding to them: index 0 is the belt, index 1
            // the medium planet.
            ruleset.planetSizes = {field, medium};
        });
        us().kind = kEmpireComputer;
        for (Empire& empire : state.empires) {
            // Set on each empire's relations toward all the others, so contact holds in both
            // directions.
            for (Relation& relation : empire.relations) relation.contact = 1;
        }
        installed.emplace(seams);
    }

    Empire& us() { return state.empires[0]; }

    SystemId addSystem(std::int32_t x = 0, std::int32_t y = 0) {
        System system;
        // The id is the list size before the push, so it equals the system's index: the third
        // system gets id 2.
        system.id = SystemId{static_cast<std::int32_t>(state.galaxy.systems.size())};
        system.x = x;
        system.y = y;
        state.galaxy.systems.edit().push_back(system);
        return system.id;
    }

    // Warp points both ways on the edges, known to us.
    void link(SystemId a, SystemId b) {
        Object near;
        near.kind = kObjectWarpPoint;
        near.sector = Sector{12, 6};
        ObjectId const nearId = state.addObject(near, a);
        Object far;
        far.kind = kObjectWarpPoint;
        far.sector = Sector{0, 6};
        ObjectId const farId = state.addObject(far, b);
        // The two ends name each other, so the destinations can be set only after both objects
        // have their ids.
        object(nearId).destination = farId;
        object(farId).destination = nearId;
    }

    // The lists are sized to the systems and objects present at the call. Anything added later has
    // no entry, so call this after the map is complete.
    void seeEverything() {
        us().knowledge.systems_explored.assign(state.galaxy.systems.size(), 1);
        us().knowledge.objects_known.assign(state.galaxy.objects.size(), 1);
    }

    ObjectId world(SystemId system, Sector sector, std::string atmosphere = "Oxygen") {
        ObjectId const id = planet(system, sector);
        // Must match the name of a planet size set up in the constructor.
        object(id).size = "Medium";
        object(id).atmosphere = std::move(atmosphere);
        return id;
    }

    // A design whose type and role the seams answer.
    std::int32_t typed(std::vector<std::int32_t> parts, std::string type, std::int32_t role = kTransportRole) {
        std::vector<DesignEntry> entries;
        for (std::int32_t const part : parts) entries.push_back(DesignEntry{part, -1});
        std::int32_t const id = design(kShipHull, std::move(entries));
        state.designs.edit()[static_cast<std::size_t>(id)].owner = kUs;
        // The tables are keyed by the id that design returned, which is also its index in the
        // state's design list.
        seams.types[id] = std::move(type);
        seams.roles[id] = role;
        return id;
    }

    Vehicle& ship(std::int32_t designId, Location where, EmpireId owner = kUs) {
        Vehicle& made = vehicle(owner, designId, where);
        made.supply = 1000;
        made.movement = 5;
        return made;
    }

    ai::AiContext context() {
        ai::AiContext made;
        ai::setUpContext(made, *rules, state, kUs, false, 7, std::nullopt);
        return made;
    }

    // Reads the context's state, not the fixture's. The vehicle must exist there, as the lookup is
    // not checked for null.
    static OrderList ordersOf(ai::AiContext const& c, VehicleId id) { return c.state.findVehicle(id)->orders; }

    TableSeams seams;
    // Declared after seams so that it is destroyed first and the tables outlive their
    // installation. It is optional because the constructor fills it as its last step.
    std::optional<ai::ScopedPlannerSeams> installed;
};

}  // namespace vastrel::game::testing
