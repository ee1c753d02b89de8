#pragma once
// A new game: a setup becomes the first game state, at turn 0 and ready for
// the turn flow's first turn. The same rules, setup and extras (and rules
// mods answering the same way) always give the same state, draw for draw.

#include "core/result.h"
#include "game/galaxy/game_setup.h"
#include "game/model/game_state.h"

#include <string>

namespace vastrel::game {

class Rules;

// The new state, or the text of why the setup cannot make a game. Reads the
// rules, the setup and the extras only; runs on the caller's thread. The
// setup's game id is not part of the state: callers put it into the saved
// game's header.
[[nodiscard]] core::Result<GameState, std::string> newGame(Rules const& rules, GameSetup const& setup,
                                                           NewGameExtras const& extras = {});

// The refusals of newGame itself.
inline constexpr char const* kNoEmpiresRefusal = "A game needs at least one empire.";
inline constexpr char const* kEmptyMapRefusal = "The map has no systems.";
inline constexpr char const* kHookEmptiedQuadrantRefusal =
    "A mod's generate_galaxy hook left the quadrant without systems.";

}  // namespace vastrel::game
