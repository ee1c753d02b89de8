#pragma once
// The designs an empire's race would have its computer player create now,
// made for a player who has none of his own yet: a new game's sample battle
// fights with them. They go into a state of the caller's, never the game's.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace vastrel::game {
class Rules;
struct Design;
}  // namespace vastrel::game

namespace vastrel::game::ai {

// Goes over the race's design templates in order, makes each one's design
// for the empire as the computer player would (named as it names them) and
// creates in `state`, through the command door, those `keep` accepts, until
// `most` are made. The ids of the created designs, in order; none when the
// empire is unknown or no template gives a design it keeps.
std::vector<std::int32_t> createTemplateDesigns(Rules const& rules, GameState& state, EmpireId empire,
                                                std::function<bool(Design const&)> const& keep, std::size_t most);

}  // namespace vastrel::game::ai
