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
            std::int64_t const offset = std::int64_t{id.value} - vehicles.front().id.value;
            if (offset >= 0 && offset < static_cast<std::int64_t>(vehicles.size())) {
                Vehicle& guess = vehicles[static_cast<std::size_t>(offset)];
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
