#pragma once
// A construction queue with its forecast: what each item costs, what is
// left to pay, the turns it needs at the builder's rate and when it is done
// if the queue is built from its head. The view's colonies and vehicles
// and the queue forecast query give it.

#include "game/model/construction_queue.h"
#include "game/model/game_state.h"
#include "game/model/queue_target.h"
#include "game/model/resources.h"
#include "script/value.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk {

struct QueueItemForecast {
    game::Resources cost;
    game::Resources remaining;
    std::int32_t turns = 0;    // at the builder's rate; -1 never
    std::int32_t done_in = 0;  // from now, building from the head; -1 never

    friend bool operator==(QueueItemForecast const&, QueueItemForecast const&) = default;
};

// One forecast per item, in queue order. An item that can never be done
// stops every item behind it (done in -1), as does a queue on hold; a fully
// paid item still takes a turn. The running sum saturates and is held to
// 32 bits.
[[nodiscard]] std::vector<QueueItemForecast> forecastQueueItems(game::Rules const& rules, game::GameState const& state,
                                                                game::ConstructionQueue const& queue,
                                                                game::Resources const& rate);

// {"on_hold", "repeat", "emergency", "emergency_turns", "slow_turns",
// "auto_waypoint", "rate", "items"}, each item with its forecast, at the
// rate the holder builds for `empire`. The queue need not be the holder's
// own.
[[nodiscard]] script::Value encodeConstructionQueue(game::Rules const& rules, game::GameState const& state,
                                                    game::EmpireId empire, game::QueueTarget const& holder,
                                                    game::ConstructionQueue const& queue);

}  // namespace vastrel::sdk
