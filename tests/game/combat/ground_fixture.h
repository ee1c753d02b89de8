/*
 * Builds the small game that the ground combat tests start from: rules with two extra parts, a few
 * designs, three empires, two planets in one sector and a loaded carrier. The members are set up
 * in the order they are declared, so the rules and the state must stand before the designs, and
 * the designs exist before the constructor loads the carrier with them. Tests then alter the state
 * through the helpers at the end.
 */
#pragma once
// Three empires (0 and 2 hostile to 1 by default), one planet with a colony
// of empire 1 and 105 people, troop designs and a carrier of empire 0 in the
// planet's sector.

#include "combat_fixture.h"

#include "game/combat/ground_combat.h"
#include "game/combat/troop_landing.h"

#include <fmt/format.h>

namespace vastrel::game::combattest {

// The order must match the list of extra parts given to combatRules, since designs name their
// parts by these indexes.
enum GroundPartIndex : std::int32_t {
    kSharp = kFirstExtra,  // 11, Combat To Hit Offense Plus 100
    kWard,                 // 12, Combat To Hit Defense Plus 100
};

struct GroundTest : ::testing::Test {
    // Holds the rules alive for the reference below, so it has to be declared first.
    std::shared_ptr<Rules const> rulesHeld =
        combatRules({}, {part("Sharp", 11, {testing::ability("Combat To Hit Offense Plus", "100")}),
                         part("Ward", 12, {testing::ability("Combat To Hit Defense Plus", "100")})});
    Rules const& rules = *rulesHeld;
    GameState state;

    std::int32_t addDesign(std::int32_t hullIndex, std::vector<DesignEntry> list) {
        return state.addDesign(design(hullIndex, std::move(list)));
    }

    // Structure 20 (gun and plate), attack 40 (the gun's best damage).
    std::int32_t trooper = addDesign(kTroop, entries({kGun, kPlate}));
    // A troop design without a weapon: hit points 10, attack 0.
    std::int32_t porter = addDesign(kTroop, entries({kPlate}));
    std::int32_t fighter = addDesign(kFighter, entries({kGun}));
    ObjectId planet;
    ObjectId emptyPlanet;
    VehicleId carrier;

    GroundTest() {
        for (std::int32_t id = 0; id < 3; ++id) {
            Empire empire;
            empire.id = EmpireId{id};
            empire.name = fmt::format("Empire {}", id);
            // One slot for each empire, its own included, so that setTreaty can index by empire
            // id.
            empire.relations.resize(3);
            state.empires.push_back(empire);
        }
        System system;
        system.id = SystemId{0};
        system.name = "Tarsis";
        state.galaxy.systems.edit().push_back(system);
        Object world;
        world.kind = kObjectPlanet;
        world.name = "Tarsis II";
        world.sector = Sector{3, 4};
        planet = state.addObject(world, SystemId{0});
        // The same object is added again under another name, so both planets share kind and
        // sector; this one gets no colony.
        world.name = "Tarsis III";
        emptyPlanet = state.addObject(world, SystemId{0});
        Colony colony;
        colony.planet = planet;
        colony.owner = EmpireId{1};
        // At one militia unit per 20 people, 105 people give 5 units, and the last 5 people give
        // none.
        colony.population = {PopulationGroup{EmpireId{1}, 105}};
        // Colonies are found by the planet's id, so the planet has to be added before this.
        state.colonies[static_cast<std::size_t>(planet.value)] = colony;
        carrier = addCarrier(EmpireId{0}, {UnitStack{fighter, 2}, UnitStack{trooper, 6}, UnitStack{porter, 1}});
    }

    VehicleId addCarrier(EmpireId owner, UnitStacks cargo) {
        Vehicle vehicle;
        vehicle.name = "Carrier";
        vehicle.owner = owner;
        // Each carrier gets a ship design of its own, so the number of designs grows with every
        // call.
        vehicle.design = addDesign(kShip, entries({kPlate}));
        vehicle.location = Location{SystemId{0}, Sector{3, 4}};
        vehicle.cargo.units = std::move(cargo);
        return state.addVehicle(std::move(vehicle)).id;
    }
    Colony& colony() { return *state.findColony(planet); }
    Vehicle& vehicle(VehicleId id) { return *state.findVehicle(id); }
    // Sets one direction only: how `from` regards `to`. The other empire's entry is left as it
    // was.
    void setTreaty(std::int32_t from, std::int32_t to, Treaty treaty) {
        state.empires[static_cast<std::size_t>(from)].relations[static_cast<std::size_t>(to)].treaty =
            static_cast<std::uint8_t>(treaty);
    }
};

}  // namespace vastrel::game::combattest
