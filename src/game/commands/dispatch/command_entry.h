#pragma once
// Where commands enter the engine from outside it. A command's fields are
// whatever its sender wrote, and some of them mean something only when the
// engine itself set them: the minister mark of a diplomatic message skips the
// checks of a human's message, and a new password check locks an empire.
//
// Every receiver of commands from outside the engine calls admitCommand (or
// admitOrders) with the command's source before it applies, stores or
// forwards them: the client's windows and input scripts, the network host and
// client, play-by-e-mail orders files and drafts, the script computer players
// and rules mods, the external-bot host and the training environment. Only
// the engine's built-in computer players and ministers hand their commands to
// applyCommand directly.

#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/commands/records/empire_orders.h"

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>

namespace vastrel::game {

class Rules;

enum class CommandSource : std::uint8_t {
    Player,   // a human player: windows, network, orders files and drafts
    Script,   // Python inside the engine: script computer players, mods
    Bot,      // an external bot or the training environment
    Planner,  // the engine's built-in computer players and ministers
};

// Makes the command fit to apply for a command of that source: clears the
// minister mark unless the source is the engine's own planner, refuses a
// new password check from anyone but the empire's human player, and a new
// e-mail address from scripts and bots. A refused command is left as it was.
[[nodiscard]] CommandResult admitCommand(cmd::Command& command, CommandSource source);

// admitCommand for each command of the orders; the first refusal refuses the
// whole orders, as "{}: {}" of the command's name and the refusal text, and
// leaves them as they were.
[[nodiscard]] CommandResult admitOrders(EmpireOrders& orders, CommandSource source);

// The entry of one command from outside: a copy of it is admitted from the
// source and, when admitted, applied. What the engine's turn entries call
// for the orders, live commands and script players they are handed.
[[nodiscard]] CommandResult applyFromOutside(Rules const& rules, GameState& state, EmpireId empire,
                                             cmd::Command const& command, CommandSource source);

}  // namespace vastrel::game
