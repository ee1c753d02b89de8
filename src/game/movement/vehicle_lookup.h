#pragma once
// GameState::findVehicle for a movement run's many look-ups: its own first
// guess, then, from the first miss on (the gaps of a long game make it miss
// for most), a table of every id's place in the list as it then stood, read
// inline, and only where that misses too, findVehicle itself. Every answer
// is findVehicle's: a place the table gives is checked against the list as
// it stands. So the table is kept while the list keeps its length and room,
// as it does through most days of a run, and made again at the first miss
// after the list changed, whoever changed it.

#include "game/model/game_state.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::movement {

class VehicleLookup {
public:
    [[nodiscard]] [[gnu::always_inline]] Vehicle* find(GameState& state, VehicleId id) {
        std::vector<Vehicle>& vehicles = state.vehicles;
        Vehicle* const first = vehicles.data();
        if (tabled_) {
            if (Vehicle* const found = fromTable(vehicles, id)) return found;
        } else if (!vehicles.empty()) {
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
private:
    // A place no record has.
    static constexpr std::uint32_t kNoPlace = ~std::uint32_t{0};
    // At most this many ids a record, and this many besides: beyond, no
    // table is made and every miss asks findVehicle.
    static constexpr std::int64_t kMostIdsPerRecord = 64;
    static constexpr std::int64_t kMostIdsBesides = 1 << 16;

    // One unsigned comparison: an id below the first wraps past the table.
    // The place is checked against the list as it stands now.
    [[gnu::always_inline]] Vehicle* fromTable(std::vector<Vehicle>& vehicles, VehicleId id) const {
        auto const offset = static_cast<std::uint64_t>(std::int64_t{id.value} - first_);
        if (offset >= places_.size()) return nullptr;
        std::uint32_t const place = places_[static_cast<std::size_t>(offset)];
        return place < vehicles.size() && vehicles[place].id == id ? &vehicles[place] : nullptr;
    }

    [[gnu::noinline]] Vehicle* search(GameState& state, VehicleId id) {
        std::vector<Vehicle> const& vehicles = state.vehicles;
        if (!tabled_ || vehicles.size() != takenCount_ || vehicles.data() != takenRecords_) {
            take(vehicles);
            if (Vehicle* const found = fromTable(state.vehicles, id)) return found;
        }
        return state.findVehicle(id);
    }

    // The place of every id of the list, which stands in id order; ids out
    // of that order are left to findVehicle.
    void take(std::vector<Vehicle> const& vehicles) {
        tabled_ = true;
        takenCount_ = vehicles.size();
        takenRecords_ = vehicles.data();
        places_.clear();
        first_ = 0;
        if (vehicles.empty()) return;
        std::int64_t const first = vehicles.front().id.value;
        std::int64_t const span = std::int64_t{vehicles.back().id.value} - first + 1;
        auto const count = static_cast<std::int64_t>(vehicles.size());
        if (span <= 0 || span > kMostIdsPerRecord * count + kMostIdsBesides) return;
        first_ = first;
        places_.assign(static_cast<std::size_t>(span), kNoPlace);
        for (std::size_t place = 0; place < vehicles.size(); ++place) {
            auto const offset = static_cast<std::uint64_t>(std::int64_t{vehicles[place].id.value} - first);
            if (offset < places_.size()) places_[static_cast<std::size_t>(offset)] = static_cast<std::uint32_t>(place);
        }
    }

    std::vector<std::uint32_t> places_;  // by id less the first, its place in the list
    std::int64_t first_ = 0;
    bool tabled_ = false;
    // The list's length and records as the table was taken.
    std::size_t takenCount_ = 0;
    Vehicle const* takenRecords_ = nullptr;
};

}  // namespace vastrel::game::movement
