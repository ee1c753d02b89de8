#pragma once
// The vehicles behind an empire's list of seen vehicle ids. The list and the
// state's vehicles both ascend by id, so one walk along the vehicles finds
// them all, where a search for each id would go over the vehicles again and
// again: planners that look at everything an empire sees ask for hundreds.

#include "game/model/game_state.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game::ai {

// GameState::findVehicle of each id, in the list's order, with the ids that
// name no vehicle left out. An id below the one before it is searched for
// on its own, so any list gives that answer.
[[nodiscard]] std::vector<Vehicle const*> seenVehicles(GameState const& state, std::span<std::int32_t const> ids);

}  // namespace vastrel::game::ai
