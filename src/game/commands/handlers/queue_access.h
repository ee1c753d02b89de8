#pragma once
// How the queue commands find the construction queue a command names, and
// the refusals they share.

#include "game/commands/records/queue_commands.h"
#include "game/model/construction_queue.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/queue_target.h"

#include <cstdint>
#include <string_view>

namespace vastrel::game::detail {

inline constexpr std::string_view kNoSuchQueue = "No such queue";
inline constexpr std::string_view kNoSuchItem = "No such item";

using cmd::kMaxQueueItemCount;

// The queue of the empire's colony on the target's planet or, when the
// target names a vehicle, of the empire's vehicle; null when the empire owns
// no such builder.
[[nodiscard]] ConstructionQueue* ownQueue(GameState& state, EmpireId empire, QueueTarget const& target) noexcept;

}  // namespace vastrel::game::detail
