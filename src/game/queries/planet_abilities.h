#pragma once
// Rules::planetAbilities written into a list the caller keeps, so a phase
// that asks for colony after colony reuses one list's room.

#include "game/abilities/ability.h"

#include <vector>

namespace vastrel::game {

struct Colony;
struct GameState;
class Rules;

// Clears `into` and fills it with what Rules::planetAbilities returns.
void planetAbilitiesInto(Rules const& rules, GameState const& state, Colony const& colony,
                         std::vector<ParsedAbility>& into);

}  // namespace vastrel::game
