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
    [[nodiscard]] std::int32_t speed(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
        return entry(rules, state, vehicle).speed;
    }
    // Rules::vehicleType of the vehicle.
    [[nodiscard]] VehicleType type(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
        return entry(rules, state, vehicle).type;
    }
    // Both at once.
    [[nodiscard]] std::pair<VehicleType, std::int32_t> typeAndSpeed(Rules const& rules, GameState const& state,
                                                                    Vehicle const& vehicle) {
        Entry const& found = entry(rules, state, vehicle);
        return {found.type, found.speed};
    }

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

        // Nothing the speed depends on differs: the single fields first,
        // then the lists.
        [[nodiscard]] bool holdsFor(GameState const& state, Vehicle const& vehicle) const {
            return design == vehicle.design && status == vehicle.status && supplied == (vehicle.supply > 0) &&
                   owner == vehicle.owner && immobileUntil == vehicle.immobile_until && turn == state.turn &&
                   damage == vehicle.component_damage && stacks == vehicle.stacks;
        }
    };

    // Asked for every vehicle every day, and most often still holding: inline,
    // so that the common case costs no call of its own.
    [[gnu::always_inline]] Entry const& entry(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
        Entry const* const held = entries_.find(vehicle.id);
        if (held != nullptr && held->holdsFor(state, vehicle)) [[likely]] return *held;
        return remade(rules, state, vehicle);
    }
    Entry const& remade(Rules const& rules, GameState const& state, Vehicle const& vehicle);

    VehicleMap<Entry> entries_;
};

}  // namespace vastrel::game::movement
