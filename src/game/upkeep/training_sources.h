#pragma once
// What a vehicle brings to training: the entries of the four training kinds
// among its abilities.

#include "game/abilities/ability.h"
#include "game/model/game_state.h"

#include <vector>

namespace vastrel::game {

class Rules;

// The entries of the ship and fleet training kinds (by sector and by system)
// of Rules::vehicleAbilities, in its order and with its values: the bests the
// training phase reads from them are the whole list's, and most components
// hold none, so the whole list is not copied for each vehicle.
[[nodiscard]] std::vector<ParsedAbility> trainingAbilities(Rules const& rules, GameState const& state,
                                                           Vehicle const& vehicle);
// The same, written into a list the caller keeps (cleared first), so that a
// phase asking vehicle after vehicle reuses one list's room.
void trainingAbilitiesInto(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                           std::vector<ParsedAbility>& found);

}  // namespace vastrel::game
