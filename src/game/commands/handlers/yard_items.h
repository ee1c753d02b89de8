#pragma once
// What a colony's construction queue keeps once the colony has lost its space
// yard (Scrap of the yard facility): ships and bases need a yard, units and
// facilities do not.

#include "game/model/construction_queue.h"
#include "game/model/game_state.h"

namespace vastrel::game {

class Rules;

// Removes every vehicle item whose design's hull makes a ship or a base, and
// every vehicle item whose design or hull the game does not know (nothing
// could ever build it); facility and upgrade items and unit items stay, in
// their order.
void dropShipItems(Rules const& rules, GameState const& state, ConstructionQueue& queue);

}  // namespace vastrel::game
