#pragma once
// Three empires (0 looks, 1 and 2 help or hide), two systems of two planets
// each (planet 0 at 3,3 and planet 1 at 9,9 in system 0; planets 2 and 3 in
// system 1), one design of each kind, and the sight data set.

#include "sight_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vastrel::game::testing {

class VisibilityFixture : public ::testing::Test {
protected:
    enum Designs : std::int32_t {
        kScout,         // a ship without sensors
        kEmShip,        // EM Active 2
        kPsychicShip,   // Psychic 4
        kCloaker,       // Cloak Level EM Active and Passive 3
        kPsychicCloaker,  // Cloak Level Psychic 3 only
        kShroudShip,    // casts 6 over its sector
        kBase,          // a base with a Psychic sensor
        kFighter,       // a unit with a cloak
        kMinefield,     // a unit that is no sensor source, with a cloak
        kSatellite,     // a unit with an EM sensor and a Psychic cloak
    };
    static constexpr SystemId kHere{0};
    static constexpr SystemId kThere{1};
    static constexpr Location kAtPlanet{SystemId{0}, Sector{3, 3}};
    static constexpr Location kElsewhere{SystemId{0}, Sector{1, 1}};

    VisibilityFixture() : rules(sight::makeSightRules()) {
        for (std::int32_t i = 0; i < 2; ++i) {
            System system;
            system.id = SystemId{i};
            system.name = i == 0 ? "Here" : "There";
            state.galaxy.systems.edit().push_back(system);
        }
        for (std::int32_t i = 0; i < 3; ++i) {
            Empire empire;
            empire.id = EmpireId{i};
            empire.relations.resize(3);
            state.empires.push_back(empire);
        }
        addObject(kObjectPlanet, kHere, Sector{3, 3});
        addObject(kObjectPlanet, kHere, Sector{9, 9});
        addObject(kObjectPlanet, kThere, Sector{3, 3});
        addObject(kObjectPlanet, kThere, Sector{9, 9});
        using namespace sight;
        addDesign(kShipHull, {kArmour});
        addDesign(kShipHull, {kEmSensor});
        addDesign(kShipHull, {kPsychicSensor});
        addDesign(kShipHull, {kCloak});
        addDesign(kShipHull, {kPsychicCloak});
        addDesign(kShipHull, {kShroud});
        addDesign(kBaseHull, {kPsychicSensor});
        addDesign(kFighterHull, {kCloak});
        addDesign(kMineHull, {kCloak});
        addDesign(kSatelliteHull, {kEmSensor, kPsychicCloak});
    }

    ObjectId addObject(std::uint8_t kind, SystemId system, Sector sector) {
        Object object;
        object.kind = kind;
        object.sector = sector;
        return state.addObject(std::move(object), system);
    }

    void addDesign(std::int32_t hull, std::vector<std::int32_t> components) {
        Design design;
        design.hull = hull;
        for (std::int32_t const component : components) design.entries.push_back(DesignEntry{component, -1});
        state.addDesign(std::move(design));
    }

    VehicleId addVehicle(std::int32_t owner, std::int32_t design, Location where = kElsewhere,
                         std::uint8_t status = kVehicleNormal) {
        Vehicle vehicle;
        vehicle.owner = EmpireId{owner};
        vehicle.design = design;
        vehicle.location = where;
        vehicle.status = status;
        return state.addVehicle(std::move(vehicle)).id;
    }

    Vehicle& vehicle(VehicleId id) { return *state.findVehicle(id); }

    Colony& colonise(std::int32_t object, std::int32_t owner, std::vector<std::int32_t> facilities = {}) {
        Colony colony;
        colony.planet = ObjectId{object};
        colony.owner = EmpireId{owner};
        colony.facilities = std::move(facilities);
        Colony& placed = state.colonies[static_cast<std::size_t>(object)].emplace(std::move(colony));
        rules->updateColonyDetection(placed);
        return placed;
    }

    void explore(std::int32_t empire, SystemId system = kHere) { state.markSystemSeen(EmpireId{empire}, system); }

    void partnership(std::int32_t from, std::int32_t toward) {
        state.empires[static_cast<std::size_t>(from)].relations[static_cast<std::size_t>(toward)].treaty =
            static_cast<std::uint8_t>(Treaty::Partnership);
    }

    EmpireKnowledge const& knowledge(std::int32_t empire) const {
        return state.empires[static_cast<std::size_t>(empire)].knowledge;
    }

    [[nodiscard]] bool detects(std::int32_t empire, VehicleId id) const {
        return rules->detectsVehicle(state, EmpireId{empire}, id);
    }

    std::shared_ptr<Rules const> rules;
    GameState state;
};

}  // namespace vastrel::game::testing
