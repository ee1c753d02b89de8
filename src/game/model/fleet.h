#pragma once
// A fleet: vehicles that move and fight together. It has no orders of its
// own; it follows those of one present member (GameState::fleetOrderHolder).

#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct Vehicle;

struct Fleet {
    FleetId id;  // from the state's next fleet id
    EmpireId owner;
    std::string name;
    std::vector<VehicleId> members;  // in the order they joined
    VehicleId chosen_leader;         // only a listed member stays chosen
    Location location;               // members elsewhere are not present
    std::int32_t formation = 0;
    std::int32_t strategy = 0;  // index into the owner's strategies
    std::int32_t experience = 0;
    std::int32_t experience_tenths = 0;
    std::uint8_t minister = 0;

    // The vehicle joins: listed last, its fleet set, and its own orders
    // dropped, since from now on it follows the fleet's.
    void add(Vehicle& vehicle);

    friend bool operator==(Fleet const&, Fleet const&) = default;
};

}  // namespace vastrel::game
