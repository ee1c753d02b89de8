#pragma once
// The current speed and type of each vehicle, kept for one movement run.
// Working out a speed means gathering the abilities of the whole design, and
// the day loop asks for every vehicle's speed every day. An entry remembers
// everything the speed depends on that a movement run can change (design,
// status, owner, supply running out, damage, unit stacks, immobility) and is
// worked out again when any of it differs, so no caller has to say when a
// speed may have changed.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/movement/vehicle_tables.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::movement {

class SpeedCache {
public:
    // currentSpeed of the vehicle.
    [[nodiscard]] std::int32_t speed(Rules const& rules, GameState const& state, Vehicle const& vehicle);
    // Rules::vehicleType of the vehicle.
    [[nodiscard]] VehicleType type(Rules const& rules, GameState const& state, Vehicle const& vehicle);
    // Both at once.
    [[nodiscard]] std::pair<VehicleType, std::int32_t> typeAndSpeed(Rules const& rules, GameState const& state,
                                                                    Vehicle const& vehicle);

private:
    struct Entry {
        std::int32_t design = -1;
        std::uint8_t status = 0;
        bool supplied = false;
        EmpireId owner;
        std::int32_t immobileUntil = 0;
        std::int32_t turn = 0;
        std::vector<std::int32_t> damage;
        std::vector<UnitStack> stacks;
        VehicleType type = VehicleType::Ship;
        std::int32_t speed = 0;
    };

    Entry const& entry(Rules const& rules, GameState const& state, Vehicle const& vehicle);

    VehicleMap<Entry> entries_;
};

}  // namespace vastrel::game::movement
