#pragma once
// The name a new fleet gets when its player gives none.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <string>

namespace vastrel::game {

// The first of the names after the empire's fleet counter that none of the
// empire's fleets has: "Alpha Fleet" to "Kappa Fleet" for the first ten, then
// two and three of those words. Other empires' fleets do not count.
[[nodiscard]] std::string fleetName(GameState const& state, EmpireId empire);

}  // namespace vastrel::game
