#pragma once
// The figures of the score table as the viewing empire holds them. A
// player's copy of a hosted game carries no other empire's economy or tech
// levels, only the statistics it was told at the end of each turn; reading
// those records rather than working figures out from the copy makes a
// local, hotseat, network and play-by-e-mail game of one state show the
// same table.

#include "game/model/economy.h"
#include "game/model/ids.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game {
struct GameState;
class Rules;
}

namespace vastrel::client::classic {

// The viewer's own figures of this turn; another empire's newest recorded
// figures the viewer holds; none when it holds none.
[[nodiscard]] std::optional<game::EmpireStats> knownFigures(game::Rules const& rules, game::GameState const& state,
                                                            game::EmpireId viewer, game::EmpireId empire);

// The known figures of every empire of the state, in empire order.
[[nodiscard]] std::vector<std::optional<game::EmpireStats>> knownFiguresOfAll(game::Rules const& rules,
                                                                              game::GameState const& state,
                                                                              game::EmpireId viewer);

// Each empire's dense rank by its known score, in empire order. A rank is
// only known when the viewer holds the score of every living empire: a
// place among a few would read as a place among all. Destroyed empires
// count with the figures the viewer holds of them.
[[nodiscard]] std::vector<std::optional<std::int32_t>> knownRanks(
    game::GameState const& state, std::vector<std::optional<game::EmpireStats>> const& figures);

}  // namespace vastrel::client::classic
