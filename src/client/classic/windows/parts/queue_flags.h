#pragma once
// A construction queue's four switches as one QueueFlags command. The
// command sets all four at once, so a window that changes one of them
// sends the other three as the queue has them; the Set Construction Queue
// window and the waypoint picker of the ship windows both build it here.

#include "client/classic/windows/parts/queue_texts.h"
#include "game/commands/records/queue_commands.h"
#include "game/model/construction_queue.h"

#include <cstdint>

namespace vastrel::client::classic {

enum class QueueSwitch : std::uint8_t { Emergency, Repeat, OnHold };

// The queue's switches as they stand.
[[nodiscard]] game::cmd::QueueFlags currentFlags(QueueRef const& ref, game::ConstructionQueue const& queue) noexcept;
// The same with one switch turned over.
[[nodiscard]] game::cmd::QueueFlags flippedFlags(QueueRef const& ref, game::ConstructionQueue const& queue,
                                                 QueueSwitch which) noexcept;
// The same with the Move To waypoint (0 to 9) set, or cleared with -1.
[[nodiscard]] game::cmd::QueueFlags moveToFlags(QueueRef const& ref, game::ConstructionQueue const& queue,
                                                std::int32_t waypoint) noexcept;

}  // namespace vastrel::client::classic
