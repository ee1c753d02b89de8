#pragma once
// The turn-based branch of processTurn: a whole round played from every
// empire's orders.

#include "game/commands/records/empire_orders.h"
#include "game/model/game_state.h"
#include "game/turn/turn_options.h"
#include "game/turn/turn_result.h"

#include <span>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::detail {

// Changes `state` in place; the caller works on a copy (processTurn).
[[nodiscard]] TurnResult turnBasedTurn(Rules const& rules, GameState& state, std::span<EmpireOrders const> orders,
                                       TurnOptions const& options);

}  // namespace vastrel::game::detail
