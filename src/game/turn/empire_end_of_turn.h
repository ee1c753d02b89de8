#pragma once
// One empire's end of turn: its computer player or ministers plan its
// economy, its turn statistics are recorded, and the ten phases of the
// economy and of its forces run in their fixed order, each between the rules
// mods' empire_end_of_turn hooks; then the mods get each of its colonies and
// its turn log is trimmed to the turn being ended.

#include "game/model/game_state.h"
#include "game/model/ids.h"

namespace vastrel::game {

class Rules;
struct TurnContext;

// Does nothing for an invalid or dead empire, and in a complete game.
void empireEndOfTurn(TurnContext& context, EmpireId empire, bool planEconomy);

// The empire's ships, bases, fighters and drones remember where they stand
// as their previous location.
void rememberVehiclePositions(Rules const& rules, GameState& state, EmpireId empire);

}  // namespace vastrel::game
