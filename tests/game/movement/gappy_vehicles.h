#pragma once
// Vehicle lists with the gaps in their ids that a long game's removals
// leave, for the tests of the movement's look-ups by id.

#include "game/model/game_state.h"
#include "game/numbers/random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::testing {

// Up to `most` vehicles in rising id order, a third of them after a gap;
// gives the id after the last.
inline std::int32_t fillWithGaps(std::vector<Vehicle>& vehicles, RandomState& random, std::uint64_t most) {
    vehicles.clear();
    auto next = static_cast<std::int32_t>(random.below(30));
    for (std::uint64_t i = 0, count = 1 + random.below(most); i < count; ++i) {
        Vehicle vehicle;
        vehicle.id = VehicleId{next};
        vehicles.push_back(vehicle);
        next += 1 + static_cast<std::int32_t>(random.below(3) == 0 ? random.below(25) : 0);
    }
    return next;
}

// A sixth of the vehicles removed and a few added at the end, as a turn's
// losses and new ships change the list.
inline void removeAndAdd(std::vector<Vehicle>& vehicles, RandomState& random, std::int32_t& next) {
    std::erase_if(vehicles, [&](Vehicle const&) { return random.below(6) == 0; });
    for (std::uint64_t added = random.below(10); added > 0; --added) {
        Vehicle vehicle;
        vehicle.id = VehicleId{next++};
        vehicles.push_back(vehicle);
    }
}

// One record gone from the middle and a new one added at the end, in the
// list's own room: its length and records stay where they were, while every
// record after the gone one stands one place nearer the front.
template <typename Record>
void replaceOne(std::vector<Record>& records, RandomState& random, std::int32_t& next) {
    if (records.empty()) return;
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(random.below(records.size())));
    Record record;
    record.id = decltype(record.id){next++};
    records.push_back(record);
}

}  // namespace vastrel::game::testing
