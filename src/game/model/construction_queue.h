#pragma once
// The construction queue of a colony or of a vehicle with a space yard.

#include "game/model/resources.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {

inline constexpr std::uint8_t kQueueItemVehicle = 0;
inline constexpr std::uint8_t kQueueItemFacility = 1;
inline constexpr std::uint8_t kQueueItemUpgrade = 2;

struct QueueItem {
    std::uint8_t kind = kQueueItemVehicle;
    std::int32_t design = -1;    // -1 when not a vehicle
    std::int32_t facility = -1;  // -1 when not a facility
    std::int32_t count = 1;
    Resources spent;             // paid into the item so far

    friend bool operator==(QueueItem const&, QueueItem const&) = default;
};

struct ConstructionQueue {
    std::vector<QueueItem> items;  // built from the first
    std::uint8_t on_hold = 0;
    std::uint8_t repeat = 0;
    std::uint8_t emergency = 0;
    std::int32_t emergency_turns = 0;
    std::int32_t slow_turns = 0;
    std::int32_t auto_waypoint = -1;  // 0 to 9; -1 none

    // For a builder that is scrapped, captured, given away or moves: the
    // work stops, while the emergency switch and its turn counts stay with
    // the builder.
    void clear() noexcept {
        items.clear();
        on_hold = 0;
        repeat = 0;
        auto_waypoint = -1;
    }

    friend bool operator==(ConstructionQueue const&, ConstructionQueue const&) = default;
};

}  // namespace vastrel::game
