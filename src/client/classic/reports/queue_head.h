#pragma once
// What the report panels say of a builder's construction queue: whether a
// vehicle can build, the item at the head and how long it still takes. The
// time is the queue forecast's own (sdk::forecastQueueItems), never worked
// out again here.

#include "game/model/construction_queue.h"
#include "game/model/game_state.h"
#include "game/model/resources.h"
#include "game/model/vehicle.h"

#include <string>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The design's or facility's name, "Upg. " before an upgrade's; "Unknown
// design", "Unknown facility" and a bare "Upg." for ids that name nothing;
// empty for an unknown kind.
[[nodiscard]] std::string queueItemName(game::Rules const& rules, game::GameState const& state,
                                        game::QueueItem const& item);
// Not cloaked, and a working space yard.
[[nodiscard]] bool vehicleCanBuild(game::Rules const& rules, game::GameState const& state,
                                   game::Vehicle const& vehicle);
// "None" for an empty queue; else the first item's name, "{} x {}" with its
// count from two up.
[[nodiscard]] std::string queueHeadName(game::Rules const& rules, game::GameState const& state,
                                        game::ConstructionQueue const& queue);
// Empty for an empty queue, "On Hold", "Never", else "{}.{} years" of the
// turns until the first item is done at `rate` (ten turns a year, at least
// one turn).
[[nodiscard]] std::string queueTimeRemaining(game::Rules const& rules, game::GameState const& state,
                                             game::ConstructionQueue const& queue, game::Resources const& rate);

}  // namespace vastrel::client::classic
