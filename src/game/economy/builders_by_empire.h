#pragma once
// Every empire's builders in the order its treasury pays them, from one walk
// over the state, for callers that go through all empires over a state
// whose colonies and vehicles stay as they are.

#include "game/model/game_state.h"
#include "game/rules/construction.h"

#include <vector>

namespace vastrel::game {

class Rules;

// By empire index: the list Rules::empireBuilders gives for the empire whose
// id is that index.
[[nodiscard]] std::vector<std::vector<Builder>> buildersOfEmpires(Rules const& rules, GameState const& state);

}  // namespace vastrel::game
