#pragma once
// The emergency and slow turns of a construction queue, moved on once per
// construction step: an emergency lasts `maxTurns` steps after its first,
// then the queue builds slowly for as many steps as the emergency used.

#include "game/model/construction_queue.h"

#include <cstdint>

namespace vastrel::game::construction {

constexpr void advanceQueueCounters(ConstructionQueue& queue, std::int32_t maxTurns) noexcept {
    if (queue.emergency == 1) {
        if (queue.emergency_turns < maxTurns) {
            ++queue.emergency_turns;
        } else {
            queue.emergency = 0;
            queue.slow_turns = queue.emergency_turns;
        }
    } else if (queue.emergency == 0 && queue.slow_turns > 0) {
        --queue.slow_turns;
    }
}

}  // namespace vastrel::game::construction
