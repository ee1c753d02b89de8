#pragma once
// Rules::resupplyAt over a sector's planets the caller already holds, as
// GameState::planetsAt lists them: a vehicle's step end looks at those
// planets for plague cures too, and need not list them twice.

#include "game/model/ids.h"

#include <span>

namespace vastrel::game {

struct GameState;
class Rules;

// Whether a colony of the empire or of an ally among the planets generates
// supply.
[[nodiscard]] bool resuppliesFrom(Rules const& rules, GameState const& state, EmpireId empire,
                                  std::span<ObjectId const> planets);

}  // namespace vastrel::game
