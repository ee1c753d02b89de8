// QueueFlags: a queue's switches (on hold, repeat, emergency building) and
// the waypoint its new vehicles head for.

#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/handlers/queue_access.h"

#include <string>

namespace vastrel::game::detail {
namespace {

constexpr std::int32_t kNoWaypoint = -1;
constexpr std::int32_t kLastWaypoint = 9;

}  // namespace

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::QueueFlags const& command) {
    ConstructionQueue* const queue = ownQueue(state, empire, command.target);
    if (queue == nullptr) return CommandResult::refused(std::string{kNoSuchQueue});
    if (command.auto_waypoint < kNoWaypoint || command.auto_waypoint > kLastWaypoint) {
        return CommandResult::refused("Invalid waypoint");
    }
    bool const inEmergency = queue->emergency != 0;
    // A yard worn out by emergency building must recover before it can be
    // driven that hard again.
    if (!inEmergency && command.emergency && queue->slow_turns > 0) {
        return CommandResult::refused("The yard is recovering from emergency construction");
    }

    queue->on_hold = command.on_hold ? 1 : 0;
    queue->repeat = command.repeat ? 1 : 0;
    if (inEmergency && !command.emergency) {
        // It recovers for as long as it was driven.
        queue->emergency = 0;
        queue->slow_turns = queue->emergency_turns;
    } else if (!inEmergency && command.emergency) {
        queue->emergency = 1;
        queue->emergency_turns = 0;
    }
    queue->auto_waypoint = command.auto_waypoint;
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
