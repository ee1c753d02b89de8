#pragma once
// The one door through which a player command changes a game. The turn flow,
// the live turn-based flow, sessions on their own copy of the state, computer
// players and scripts all apply commands here. Commands from outside the
// engine must have passed admitCommand (game/commands/dispatch/command_entry.h) first.

#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/commands/records/empire_orders.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <vector>

namespace vastrel::game {

class Rules;

// Checks the giving empire and hands the command to its alternative's
// handler. Never throws for bad input, and changes nothing when it refuses.
// It does not look at whose turn it is or at whether the empire has ended
// its turn: that is the caller's business.
[[nodiscard]] CommandResult applyCommand(Rules const& rules, GameState& state, EmpireId empire,
                                         cmd::Command const& command);

// Applies every command of the orders, first to last, for the orders'
// empire; each refusal is appended as "{}: {}" of the command's name and the
// refusal text, and the commands after it are still applied. The orders'
// turn is not looked at.
void applyEmpireOrders(Rules const& rules, GameState& state, EmpireOrders const& orders,
                       std::vector<Refusal>& refusals);

// The planets the commands name as colonies, each once, in the order first
// named: what the simultaneous turn looks at to know whose colony orders the
// empires' commands touched.
[[nodiscard]] std::vector<ObjectId> commandPlanets(std::vector<cmd::Command> const& commands);

// Whether the command, applied, writes nothing the empires' scores are
// worked out from: the order and fleet commands write orders and fleets, and
// the message commands messages and their counters (what a message does
// happens when it is delivered). Every other command may write them.
[[nodiscard]] bool leavesScoreInputs(cmd::Command const& command) noexcept;

}  // namespace vastrel::game
