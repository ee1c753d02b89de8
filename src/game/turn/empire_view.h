#pragma once
// What leaves a game for one player: a copy of the state reduced to what that
// empire may know. Network clients, play-by-e-mail turn files, the local
// player and script players all receive their empire's view. The viewer -1
// (or any id that names no empire) gets the view of an outsider: the galaxy
// and the empires' public faces, and no colony, vehicle or fleet.

#include "game/model/game_state.h"

#include <cstdint>

namespace vastrel::game {

class Rules;

// The source state is never changed.
[[nodiscard]] GameState empireView(Rules const& rules, GameState const& state, std::int32_t viewer);

}  // namespace vastrel::game
