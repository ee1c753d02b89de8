#pragma once
// The one entry through which sessions and hosts process a turn from every
// empire's orders. A simultaneous game runs the whole turn at once; a
// turn-based game plays each empire's player turn with its orders through the
// live flow. The state changes only when the turn completes: a battle
// question or an error leaves the caller's state as it was.

#include "game/commands/records/empire_orders.h"
#include "game/model/game_state.h"
#include "game/turn/turn_options.h"
#include "game/turn/turn_result.h"

#include <span>

namespace vastrel::game {

class Rules;

// A game that is over stays unchanged and gives an empty result. At most one
// EmpireOrders per empire is expected; of several for the same empire and
// turn the later one counts.
[[nodiscard]] TurnResult processTurn(Rules const& rules, GameState& state, std::span<EmpireOrders const> orders,
                                     TurnOptions const& options);

}  // namespace vastrel::game
