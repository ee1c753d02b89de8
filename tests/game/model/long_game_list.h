#pragma once
// Vehicles in id order as a long game leaves them: the early ids mostly
// gone, the late ones mostly there (the look-ups by id guess places in it).

#include "game/model/game_state.h"
#include "game/numbers/random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::testing {

inline std::vector<Vehicle> longGameList(RandomState& random, std::int32_t start) {
    std::vector<Vehicle> vehicles;
    std::int32_t next = start;
    std::size_t const sparse = random.below(300);
    std::size_t const dense = random.below(300);
    for (std::size_t i = 0; i < sparse + dense; ++i) {
        Vehicle vehicle;
        vehicle.id = VehicleId{next};
        vehicles.push_back(vehicle);
        next += 1 + static_cast<std::int32_t>(i < sparse ? random.below(12) : (random.below(6) == 0 ? 1 : 0));
    }
    return vehicles;
}

}  // namespace vastrel::game::testing
