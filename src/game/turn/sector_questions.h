#pragma once
// The "Attack Sector" questions a turn-based game keeps open in its player
// turn: a move that stopped before a sector with enemies waits there until
// its player answers, gives the group new orders or loses it. The live flow
// and a session that applies its player's commands itself keep them alike.

#include "game/commands/records/command.h"
#include "game/model/game_state.h"

namespace vastrel::game {

// Drops the open questions that the command answers or makes moot: an
// EnterSector answers its own, also when it was refused; SetOrders and
// OrderTagged commands that were accepted end the questions of the vehicles
// they gave new orders.
void updateSectorQuestions(GameState& state, cmd::Command const& command, bool accepted);

}  // namespace vastrel::game
