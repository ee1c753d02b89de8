#pragma once
// What the tests of the mine, satellite and drone planner and of the
// resupply, repair, scrap and retrofit steps share: the fleet fixture's
// rules with satellite and mine hulls, a yard and an atmosphere-changing
// facility, a drive that uses supply and one without controls, hulls and
// parts that go together without problems; units of each kind whose design
// types the seams answer; and damage by entry.

#include "fleet_fixture.h"

#include <string>
#include <vector>

namespace vastrel::game::testing {

class UnitPlannersFixture : public FleetFixture {
protected:
    static constexpr std::int32_t kSatelliteHull = 9;
    static constexpr std::int32_t kMineHull = 10;
    // After the economy's facilities and the vehicle-order rules' shipyard.
    static constexpr std::int32_t kYardDock = VehicleOrdersFixture::kShipyard + 1;  // Space Yard
    static constexpr std::int32_t kTerraformer = kYardDock + 1;  // Planet - Change Atmosphere
    // After the vehicle-order components.
    static constexpr std::int32_t kFuelDrive = 16;     // speed 2, crewed, 5 supply a move
    static constexpr std::int32_t kBareDrive = 17;     // speed 3, nobody at the controls
    static constexpr std::int32_t kUnitRole = 17;
    static constexpr std::int32_t kOtherRole = 16;

    UnitPlannersFixture() {
        ruleset::Ruleset more = *rules;
        more.vehicleSizes.resize(kMineHull + 1);
        more.vehicleSizes[kSatelliteHull].vehicleType = VehicleType::Satellite;
        more.vehicleSizes[kMineHull].vehicleType = VehicleType::Mine;
        more.vehicleSizes[kShipHull].usesEngines = true;
        more.facilities.push_back(facility("Yard Dock", 18, 1, {}, {ability("Space Yard", "1")}));
        more.facilities.push_back(facility("Terraformer", 19, 1, {}, {ability("Planet - Change Atmosphere", "1")}));
        Component fuel = component("Fuel Drive", 30, {},
                                   {ability("Standard Ship Movement", "2"), ability("Ship Bridge", "1"),
                                    ability("Ship Crew Quarters", "1"), ability("Ship Life Support", "1")});
        fuel.supplyUsed = 5;
        more.components.push_back(fuel);
        more.components.push_back(component("Bare Drive", 31, {}, {ability("Standard Ship Movement", "3")}));
        for (Component& made : more.components) {
            made.structure = 10;
            made.vehicleTypes = 0xFF;
        }
        rules = makeRules(std::move(more));
        satellite = unitDesign(kSatelliteHull, "Satellite");
        recon = unitDesign(kSatelliteHull, "Recon Satellite");
        mine = unitDesign(kMineHull, "Mine");
        antiShip = unitDesign(kDroneHull, "Anti-Ship Drone");
        antiPlanet = unitDesign(kDroneHull, "Anti-Planet Drone");
    }

    std::int32_t unitDesign(std::int32_t hull, std::string type) {
        std::int32_t const id = design(hull);
        state.designs.edit()[static_cast<std::size_t>(id)].owner = kUs;
        seams.types[id] = std::move(type);
        seams.roles[id] = kUnitRole;
        return id;
    }

    // A group of units in space.
    Vehicle& units(std::int32_t designId, std::int32_t count, Location where, EmpireId owner = kUs) {
        Vehicle& made = vehicle(owner, designId, where);
        made.count = count;
        return made;
    }

    // Entries at these positions are destroyed.
    static void breakEntries(Vehicle& vehicle, std::size_t entries, std::vector<std::size_t> const& broken) {
        vehicle.component_damage.assign(entries, 0);
        for (std::size_t const entry : broken) vehicle.component_damage[entry] = 10;
    }

    std::int32_t satellite = 0;
    std::int32_t recon = 0;
    std::int32_t mine = 0;
    std::int32_t antiShip = 0;
    std::int32_t antiPlanet = 0;
};

}  // namespace vastrel::game::testing
