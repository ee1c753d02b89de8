#pragma once
// The records of ids looked up one after another while nothing is added to
// or removed from the state's list: its start, length and first id are read
// once, not at every id (the run's look-up may not be assumed to leave them
// alone). Where an id's own place misses, the run's look-up answers. Ids
// are distinct, so a record with the id is the one findVehicle gives.

#include "game/model/game_state.h"
#include "game/movement/movement_context.h"

#include <cstdint>

namespace vastrel::game::movement {

class ListedVehicles {
public:
    explicit ListedVehicles(MovementContext const& context) noexcept
        : context_(context),
          first_(context.state.vehicles.data()),
          count_(context.state.vehicles.size()),
          firstId_(context.state.vehicles.empty() ? 0 : first_->id.value) {}

    [[nodiscard]] [[gnu::always_inline]] Vehicle* find(VehicleId id) const {
        // A place below 0 wraps past the length.
        auto const place = static_cast<std::uint64_t>(std::int64_t{id.value} - firstId_);
        if (place < count_ && first_[place].id == id) [[likely]] return first_ + place;
        return miss(context_, id);
    }

    // find for an id listed after the one at `previous` (one of the list's
    // records, or null): a fleet's members mostly stand one after another,
    // and the record after the last is looked at first, with no place
    // worked out.
    [[nodiscard]] [[gnu::always_inline]] Vehicle* findAfter(VehicleId id, Vehicle* previous) const {
        if (previous != nullptr && previous + 1 != first_ + count_ && previous[1].id == id) [[likely]] {
            return previous + 1;
        }
        return find(id);
    }

private:
    // Apart, and given what it needs by value: the look-up's own fields then
    // never leave the caller's registers.
    [[gnu::noinline]] static Vehicle* miss(MovementContext const& context, VehicleId id) {
        return context.findVehicle(id);
    }

    MovementContext const& context_;
    Vehicle* first_;
    std::uint64_t count_;
    std::int64_t firstId_;
};

}  // namespace vastrel::game::movement
