#pragma once
// Rules::canColonize in its two halves, for a caller that asks of many
// planets for one empire: what the planet itself must be, and what its
// surface must be. The surface half reads nothing of the planet but its
// surface text, so such a caller may keep its answer by that text.

#include "game/model/game_state.h"
#include "game/queries/design_stats.h"

#include <string_view>

namespace vastrel::game::ai {

// A planet, and breathable to the empire where the game settles only such.
[[nodiscard]] bool planetLetsIn(GameState const& state, Empire const& empire, Object const& planet);
// The game's home-type limit and a colony module among `modules` for the
// surface.
[[nodiscard]] bool surfaceSettleable(GameState const& state, Empire const& empire, std::string_view surface,
                                     DesignStats const& modules);

}  // namespace vastrel::game::ai
