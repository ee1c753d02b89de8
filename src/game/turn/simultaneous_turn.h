#pragma once
// The turn of a simultaneous game: every empire's orders at once, the
// computer players' planning, 30 days of movement with battles, each empire's
// end of turn, and the turn's closing steps. Its order of steps is part of
// the game's behaviour: each reads what the earlier ones left, and identical
// inputs must give identical states on every computer.

#include "game/commands/records/empire_orders.h"
#include "game/model/game_state.h"
#include "game/turn/turn_context.h"
#include "game/turn/turn_options.h"
#include "game/turn/turn_result.h"

#include <span>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::detail {

// Changes `state` in place; the caller works on a copy (processTurn).
[[nodiscard]] TurnResult simultaneousTurn(Rules const& rules, GameState& state, std::span<EmpireOrders const> orders,
                                          TurnOptions const& options, TurnContext::Battles* battles);

// Of the orders, the ones each empire gives for the state's turn (the later of
// two for one empire), by empire id; orders for another turn are refused.
[[nodiscard]] std::vector<EmpireOrders const*> sortOrders(GameState const& state,
                                                          std::span<EmpireOrders const> orders,
                                                          std::vector<Refusal>& refusals);

}  // namespace vastrel::game::detail
