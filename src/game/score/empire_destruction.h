#pragma once
// The end of an empire that holds no populated planet and no ship or base:
// it falls, its colonies and vehicles go, the empires that knew it are told,
// and the last ordinary empire standing hears that the game goes on.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <string>

namespace vastrel::game {

struct TurnContext;

// "The {} has been destroyed." with the empire's title; "an unknown empire"
// for an id that names none.
[[nodiscard]] std::string empireDestroyedText(GameState const& state, EmpireId empire);

// Destroys a living empire that is eliminated (Rules::isEliminated): a
// computer or neutral one at once, a human one only when forced. Nothing
// otherwise.
void destroyEmpire(TurnContext& context, EmpireId empire, bool force);

}  // namespace vastrel::game
