#pragma once
// Finds the members of every fleet, one after another, for the tidying of
// fleets. Once vehicles are removed, most ids stand at one and the same
// distance from their place in the list, which the id's own place misses:
// the distance of the last member found is tried first. Where that misses,
// the record is sought outward from the guessed place: ids ascend, so
// which side holds it is known from the guess, and mates of a fleet mostly
// stand near one another. Ids are distinct, so a record with the id is the
// one findVehicle gives. A lookup that misses often (a tidy after a day
// of losses, whose gaps shift every later id) makes itself a table of each
// id's place, after which every look costs one read.

#include "game/model/game_state.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game {

class MemberLookup {
public:
    // The list is not changed while a lookup is in use: its start and
    // length are taken once.
    explicit MemberLookup(GameState const& state) noexcept
        : first_(state.vehicles.data()), count_(static_cast<std::uint64_t>(state.vehicles.size())) {}
    ~MemberLookup() {
        if (table().owner == this) table().owner = nullptr;
    }
    MemberLookup(MemberLookup const&) = delete;
    MemberLookup& operator=(MemberLookup const&) = delete;

    [[nodiscard]] Vehicle const* find(VehicleId id) {
        // One unsigned comparison: a place below 0 wraps past the length.
        auto const place = static_cast<std::uint64_t>(std::int64_t{id.value} - shift_);
        if (place < count_) {
            Vehicle const& guess = first_[place];
            if (guess.id == id) return &guess;
        }
        if (!places_.empty()) return fromTable(id);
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
    // An entry of another id's may hold anything: the record it names is
    // the one only where it holds the id. One unsigned comparison, as in
    // find.
    [[nodiscard]] Vehicle const* fromTable(VehicleId id) noexcept {
        std::int64_t const key = id.value;
        auto const at = static_cast<std::uint64_t>(key - first_[0].id.value);
        if (at >= places_.size()) return nullptr;
        std::uint32_t const place = places_[at];
        if (place >= count_ || first_[place].id != id) return nullptr;
        shift_ = key - place;
        return first_ + place;
    }

    // Apart, so that the guess above stays small enough to be inlined.
    [[gnu::noinline]] Vehicle const* search(VehicleId id) {
        auto const count = static_cast<std::int64_t>(count_);
        if (count == 0) return nullptr;
        std::int64_t const key = id.value;
        if (++misses_ == kMissesBeforeTable) {
            makeTable();
            if (!places_.empty()) return fromTable(id);
        }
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

    // Past this many misses the table costs less than the searches still to
    // come: filling it is a write for each record, a search a few dozen
    // steps.
    static constexpr std::uint32_t kMissesBeforeTable = 4;
    // Ids spread wider than this many to a record are left to the search,
    // whose cost does not grow with the gaps.
    static constexpr std::uint64_t kMostIdsPerRecord = 16;
    static constexpr std::uint64_t kMostRecords = 0xFFFFFFFFU;

    // The table is the thread's, kept from one lookup to the next so that
    // only the records' own entries are written: a lookup that finds it
    // taken by another still alive keeps to the search.
    struct Table {
        std::vector<std::uint32_t> places;
        MemberLookup const* owner = nullptr;
    };
    static Table& table() {
        static thread_local Table kept;
        return kept;
    }

    void makeTable() {
        std::int64_t const base = first_[0].id.value;
        std::int64_t const span = first_[count_ - 1].id.value - base + 1;
        if (span <= 0 || static_cast<std::uint64_t>(span) > kMostIdsPerRecord * count_ || count_ > kMostRecords) return;
        Table& kept = table();
        if (kept.owner != nullptr) return;
        kept.owner = this;
        if (kept.places.size() < static_cast<std::size_t>(span)) kept.places.resize(static_cast<std::size_t>(span));
        for (std::uint64_t place = 0; place < count_; ++place)
            kept.places[static_cast<std::size_t>(first_[place].id.value - base)] = static_cast<std::uint32_t>(place);
        places_ = std::span<std::uint32_t const>(kept.places.data(), static_cast<std::size_t>(span));
    }

    Vehicle const* first_;
    std::uint64_t count_;
    std::int64_t shift_ = 0;
    std::uint32_t misses_ = 0;
    // By id less the first record's id: the thread's table while this
    // lookup holds it.
    std::span<std::uint32_t const> places_;
};

}  // namespace vastrel::game
