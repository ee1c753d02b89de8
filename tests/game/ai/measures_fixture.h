#pragma once
// The small economy of the computer-player tests with what the measures and
// the analysis read besides: more systems, warp points (one way unless both
// are made), a weapon, a shield and a boarding pod, and colony modules.

#include "ai_fixture.h"

namespace vastrel::game::testing {

class MeasuresFixture : public AiFixture {
protected:
    // Past the economy data set's own components.
    enum Extra : std::int32_t {
        kLaser = 5,     // 40 damage at range 1, 60 at 2, 20 at 3
        kShield,        // Shield Generation 30
        kBoarding,      // Boarding Attack 25
        kRockPod,       // Colonize Planet - Rock
        kIcePod,        // Colonize Planet - Ice
        kGasPod,        // needs a level of the tech area the empires lack
        kBay,           // Launch/Recover Fighters
        kYard,          // Space Yard
        kMineLayer,     // Lay Mines
        kSatelliteBay,  // Launch/Recover Satellites
        kSensor,        // Sensor Level
        kShipWarhead,   // a warhead that targets ships
        kPlanetWarhead, // a warhead that targets planets
        kHeavyGun,      // 50,000 damage at range 1
    };

    MeasuresFixture() {
        useRules([](ruleset::Ruleset& ruleset) { addExtras(ruleset); });
        for (Empire& empire : state.empires) empire.relations.resize(3);
    }

    static Component weapon(std::string name, WeaponType type, std::vector<std::int32_t> damage,
                            std::vector<std::string> targets = {}) {
        Component made = component(std::move(name), 50);
        made.weapon.type = type;
        made.weapon.damageAtRange = std::move(damage);
        made.weapon.targets = std::move(targets);
        return made;
    }

    static void addExtras(ruleset::Ruleset& ruleset) {
        ruleset.techAreas = {techArea("Gas Science")};
        TechRequirement gas;
        gas.area = 0;
        gas.level = 1;
        ruleset.components.push_back(weapon("Laser", WeaponType::DirectFire, {40, 60, 20}));
        ruleset.components.push_back(component("Shield", 20, {}, {ability("Shield Generation", "30")}));
        ruleset.components.push_back(component("Grapple", 21, {}, {ability("Boarding Attack", "25")}));
        ruleset.components.push_back(component("Rock Pod", 22, {}, {ability("Colonize Planet - Rock", "1")}));
        ruleset.components.push_back(component("Ice Pod", 23, {}, {ability("Colonize Planet - Ice", "1")}));
        ruleset.components.push_back(component("Gas Pod", 24, {gas}, {ability("Colonize Planet - Gas", "1")}));
        ruleset.components.push_back(component("Bay", 25, {}, {ability("Launch/Recover Fighters", "1")}));
        ruleset.components.push_back(component("Yard", 26, {}, {ability("Space Yard", "1")}));
        ruleset.components.push_back(component("Mine Rack", 27, {}, {ability("Lay Mines", "1")}));
        ruleset.components.push_back(component("Sat Bay", 28, {}, {ability("Launch/Recover Satellites", "1")}));
        ruleset.components.push_back(component("Eye", 29, {}, {ability("Sensor Level", "1")}));
        ruleset.components.push_back(weapon("Ship Warhead", WeaponType::Warhead, {100}, {"Ships"}));
        ruleset.components.push_back(weapon("Planet Warhead", WeaponType::Warhead, {100}, {"Ships", "planets"}));
        ruleset.components.push_back(weapon("Heavy Gun", WeaponType::DirectFire, {50'000}));
        for (Component& made : ruleset.components) {
            made.structure = 10;
            made.vehicleTypes = 0xFFFF;
        }
        ruleset.vehicleSizes.resize(12);
        ruleset.vehicleSizes[7].vehicleType = VehicleType::Satellite;
        ruleset.vehicleSizes[8].vehicleType = VehicleType::Mine;
        ruleset.vehicleSizes[9].vehicleType = VehicleType::Drone;
        ruleset.vehicleSizes[10].vehicleType = VehicleType::Troop;
        ruleset.vehicleSizes[11].vehicleType = VehicleType::WeaponPlatform;
    }
    static constexpr std::int32_t kSatelliteHull = 7;
    static constexpr std::int32_t kMineHull = 8;
    static constexpr std::int32_t kDroneHull = 9;

    // Systems 0 to n-1 (the fixture's two first).
    void systems(std::int32_t count) {
        for (auto i = static_cast<std::int32_t>(state.galaxy.systems.size()); i < count; ++i) {
            System system;
            system.id = SystemId{i};
            state.galaxy.systems.edit().push_back(system);
        }
    }

    // A warp point in `from` leading to `to` (to a point there that leads
    // nowhere itself).
    ObjectId warp(std::int32_t from, std::int32_t to, Sector sector = Sector{1, 1}) {
        Object end;
        end.kind = kObjectWarpPoint;
        end.sector = Sector{0, 0};
        ObjectId const far = state.addObject(std::move(end), SystemId{to});
        Object near;
        near.kind = kObjectWarpPoint;
        near.sector = sector;
        near.destination = far;
        return state.addObject(std::move(near), SystemId{from});
    }

    std::vector<DesignEntry> entries(std::vector<std::int32_t> components) {
        std::vector<DesignEntry> made;
        for (std::int32_t const id : components) made.push_back(DesignEntry{id, -1});
        return made;
    }

    void meet(EmpireId from, EmpireId toward, Treaty treaty) {
        Relation& relation = state.empires[static_cast<std::size_t>(from.value)]
                                 .relations[static_cast<std::size_t>(toward.value)];
        relation.contact = 1;
        relation.treaty = static_cast<std::uint8_t>(treaty);
    }

    void explore(EmpireId empire, std::int32_t system) {
        state.empires[static_cast<std::size_t>(empire.value)].knowledge.markExplored(
            SystemId{system}, state.galaxy.systems.size());
    }
};

}  // namespace vastrel::game::testing
