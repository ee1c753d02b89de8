/*
 * Builds whole switch commands from a queue that is only read: a full copy of its present switches
 * is taken first, then one field of the copy is changed, so the other three return to the game as
 * they were.
 */
#include "client/classic/windows/parts/queue_flags.h"

namespace vastrel::client::classic {

game::cmd::QueueFlags currentFlags(QueueRef const& ref, game::ConstructionQueue const& queue) noexcept {
    // Filled by position, so the order must match the record's fields; any number but 0 counts as
    // on.
    return game::cmd::QueueFlags{ref, queue.on_hold != 0, queue.repeat != 0, queue.emergency != 0,
                                 queue.auto_waypoint};
}

game::cmd::QueueFlags flippedFlags(QueueRef const& ref, game::ConstructionQueue const& queue,
                                   QueueSwitch which) noexcept {
    game::cmd::QueueFlags flags = currentFlags(ref, queue);
    switch (which) {
    case QueueSwitch::Emergency: flags.emergency = !flags.emergency; break;
    case QueueSwitch::Repeat: flags.repeat = !flags.repeat; break;
    case QueueSwitch::OnHold: flags.on_hold = !flags.on_hold; break;
    }
    return flags;
}

game::cmd::QueueFlags moveToFlags(QueueRef const& ref, game::ConstructionQueue const& queue,
                                  std::int32_t waypoint) noexcept {
    game::cmd::QueueFlags flags = currentFlags(ref, queue);
    flags.auto_waypoint = waypoint;
    return flags;
}

}  // namespace vastrel::client::classic
