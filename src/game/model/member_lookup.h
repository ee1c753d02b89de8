#pragma once
// Finds the members of every fleet, one after another, for the tidying of
// fleets. Once vehicles are removed, most ids stand at one and the same
// distance from their place in the list, which the id's own place misses:
// the distance of the last member found is tried first. Where that misses,
// the record is sought outward from the guessed place: ids ascend, so
// which side holds it is known from the guess, and mates of a fleet mostly
// stand near one another. Ids are distinct, so a record with the id is the
// one findVehicle gives.

#include "game/model/game_state.h"

#include <algorithm>
#include <cstdint>

namespace vastrel::game {

class MemberLookup {
public:
    // The list is not changed while a lookup is in use: its start and
    // length are taken once.
    explicit MemberLookup(GameState const& state) noexcept
        : first_(state.vehicles.data()), count_(static_cast<std::uint64_t>(state.vehicles.size())) {}

    [[nodiscard]] Vehicle const* find(VehicleId id) noexcept {
        // One unsigned comparison: a place below 0 wraps past the length.
        auto const place = static_cast<std::uint64_t>(std::int64_t{id.value} - shift_);
        if (place < count_) {
            Vehicle const& guess = first_[place];
            if (guess.id == id) return &guess;
        }
        return search(id);
    }

    // The record after `previous`, one of the list's, where it holds the
    // id; null where it does not. Where a fleet's members stand one after
    // another, each is found so with no place worked out.
    [[nodiscard]] Vehicle const* next(VehicleId id, Vehicle const* previous) const noexcept {
        Vehicle const* const after = previous + 1;
        return after != first_ + count_ && after->id == id ? after : nullptr;
    }

private:
    // Apart, so that the guess above stays small enough to be inlined.
    [[gnu::noinline]] Vehicle const* search(VehicleId id) noexcept {
        auto const count = static_cast<std::int64_t>(count_);
        if (count == 0) return nullptr;
        std::int64_t const key = id.value;
        std::int64_t const at = std::clamp<std::int64_t>(key - shift_, 0, count - 1);
        // The record, if listed, stands in [low, high): widened in steps
        // that double until an id on the far side of the key is met.
        std::int64_t low = 0;
        std::int64_t high = count;
        if (first_[at].id.value < key) {
            low = at + 1;
            for (std::int64_t step = 1;; step *= 2) {
                std::int64_t const probe = at + step;
                if (probe >= count) break;
                if (first_[probe].id.value >= key) {
                    high = probe + 1;
                    break;
                }
                low = probe + 1;
            }
        } else {
            high = at + 1;
            for (std::int64_t step = 1;; step *= 2) {
                std::int64_t const probe = at - step;
                if (probe < 0) break;
                if (first_[probe].id.value <= key) {
                    low = probe;
                    break;
                }
                high = probe;
            }
        }
        Vehicle const* const found = std::lower_bound(
            first_ + low, first_ + high, key,
            [](Vehicle const& vehicle, std::int64_t value) { return vehicle.id.value < value; });
        if (found == first_ + high || found->id != id) return nullptr;
        shift_ = key - (found - first_);
        return found;
    }

    Vehicle const* first_;
    std::uint64_t count_;
    std::int64_t shift_ = 0;
};

}  // namespace vastrel::game
