#pragma once
// Commands that edit construction queues and the empire's queue types.

#include "game/model/construction_queue.h"
#include "game/model/empire.h"
#include "game/model/queue_target.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::cmd {

// The most of one item built together. Completing an item creates every
// vehicle or facility it counts in one go, so a count from a file or a peer
// must not be able to ask for billions of them; the queue commands refuse
// more, and the planners never ask for more.
inline constexpr std::int32_t kMaxQueueItemCount = 10000;

// The most items QueueAdd lets a queue hold: each is kept in the saved game,
// and a peer could otherwise add them one command at a time without end.
inline constexpr std::size_t kMaxQueueItems = 255;

struct QueueAdd {
    QueueTarget target;
    QueueItem item;  // spent is the engine's: the handler starts it at zero
    std::int32_t position = -1;  // -1 or beyond the end: appended

    friend bool operator==(QueueAdd const&, QueueAdd const&) = default;
};

struct QueueRemove {
    QueueTarget target;
    std::uint32_t index = 0;

    friend bool operator==(QueueRemove const&, QueueRemove const&) = default;
};

struct QueueMove {
    QueueTarget target;
    std::uint32_t from_index = 0;
    std::uint32_t to_index = 0;

    friend bool operator==(QueueMove const&, QueueMove const&) = default;
};

// How many of an item are built together.
struct QueueSetCount {
    QueueTarget target;
    std::uint32_t index = 0;
    std::int32_t count = 1;

    friend bool operator==(QueueSetCount const&, QueueSetCount const&) = default;
};

struct QueueFlags {
    QueueTarget target;
    bool on_hold = false;
    bool repeat = false;
    bool emergency = false;
    std::int32_t auto_waypoint = -1;  // a waypoint slot 0 to 9; -1 none

    friend bool operator==(QueueFlags const&, QueueFlags const&) = default;
};

// Switches a queued facility to another of its family.
struct QueueReplaceFacility {
    QueueTarget target;
    std::uint32_t index = 0;
    std::uint32_t facility = 0;

    friend bool operator==(QueueReplaceFacility const&, QueueReplaceFacility const&) = default;
};

// What SetQueueTypes takes: at most kMaxQueueTypes types, each named in at
// most kMaxQueueTypeNameBytes bytes and holding at most kMaxQueueTypeItems
// items of 1 to kMaxInQueueTypeItem each. Every sender (the windows, script
// players and bots, network peers) keeps within them.
inline constexpr std::size_t kMaxQueueTypes = 255;
inline constexpr std::size_t kMaxQueueTypeItems = 255;
inline constexpr std::size_t kMaxQueueTypeNameBytes = 64;
inline constexpr std::int32_t kMaxInQueueTypeItem = 65535;

struct SetQueueTypes {
    std::vector<QueueType> queue_types;

    friend bool operator==(SetQueueTypes const&, SetQueueTypes const&) = default;
};

}  // namespace vastrel::game::cmd
