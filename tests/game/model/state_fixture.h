#pragma once
// A small game state for the primitives' tests: two systems, one empire per
// requested name, and helpers that add vehicles and fleets through the
// primitives themselves.

#include "game/model/game_state.h"

#include <string>
#include <vector>

namespace vastrel::game::testing {

inline Location at(std::int32_t system, std::uint8_t x = 6, std::uint8_t y = 6) {
    return Location{SystemId{system}, Sector{x, y}};
}

struct StateFixture {
    GameState state;

    explicit StateFixture(std::size_t empireCount = 2) {
        for (std::int32_t i = 0; i < 2; ++i) {
            System system;
            system.id = SystemId{i};
            system.name = "System " + std::to_string(i);
            state.galaxy.systems.edit().push_back(system);
        }
        for (std::size_t i = 0; i < empireCount; ++i) {
            Empire empire;
            empire.id = EmpireId{static_cast<std::int32_t>(i)};
            empire.relations.resize(empireCount);
            state.empires.push_back(empire);
        }
    }

    VehicleId vehicle(Location where, std::int32_t owner = 0, std::int32_t count = 1) {
        Vehicle vehicle;
        vehicle.owner = EmpireId{owner};
        vehicle.location = where;
        vehicle.count = count;
        return state.addVehicle(std::move(vehicle)).id;
    }

    Vehicle& get(VehicleId id) { return *state.findVehicle(id); }

    // A fleet at the first member's place, every member joined in order.
    FleetId fleet(std::vector<VehicleId> const& members, std::int32_t owner = 0) {
        Fleet fleet;
        fleet.owner = EmpireId{owner};
        if (!members.empty()) {
            fleet.location = get(members.front()).location;
        }
        FleetId const id = state.addFleet(std::move(fleet)).id;
        for (VehicleId const member : members) {
            state.fleet(id)->add(get(member));
        }
        return id;
    }
};

}  // namespace vastrel::game::testing
