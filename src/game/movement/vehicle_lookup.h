#pragma once
// GameState::findVehicle for a movement run's many look-ups: its own first
// guess, then, from the first miss on (the gaps of a long game make it miss
// for most), a table of places made for the list as it then stood, and only
// where that misses too, findVehicle itself. Every answer is findVehicle's.

#include "game/model/game_state.h"
#include "game/model/id_places.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::movement {

class VehicleLookup {
public:
    [[nodiscard]] [[gnu::always_inline]] Vehicle* find(GameState& state, VehicleId id) {
        std::vector<Vehicle>& vehicles = state.vehicles;
        if (!vehicles.empty()) {
            Vehicle* const first = vehicles.data();
            // The guess's distance in bytes against the list's length in
            // bytes: no division to count the records. A negative distance
            // wraps far past any length (ids are 32 bits, records small).
            std::int64_t const distance = std::int64_t{id.value} - first->id.value;
            auto const length = reinterpret_cast<std::uintptr_t>(first + vehicles.size()) -
                                reinterpret_cast<std::uintptr_t>(first);
            if (static_cast<std::uint64_t>(distance) * sizeof(Vehicle) < length) {
                Vehicle& guess = first[distance];
                if (guess.id == id) return &guess;
            }
        }
        return search(state, id);
    }
    // After removals: the table is made again at the next miss.
    void forget() noexcept { tabled_ = false; }

private:
    [[gnu::noinline]] Vehicle* search(GameState& state, VehicleId id) {
        if (!tabled_) {
            places_.take(state.vehicles);
            tabled_ = true;
        }
        if (Vehicle* const found = places_.find(state.vehicles, id)) return found;
        return state.findVehicle(id);
    }

    IdPlaces<Vehicle> places_;
    bool tabled_ = false;
};

}  // namespace vastrel::game::movement
