#pragma once
// The empires of a new game, one per setup entry in setup order: race,
// names, colour, racial-point check, starting technology, relations,
// knowledge lists, strategies, type lists, settings and ministers. Building
// them draws no random number. Homeworlds, planets, designs and ships come
// after all empires exist.

#include "core/result.h"
#include "game/galaxy/game_setup.h"
#include "game/galaxy/home_request.h"
#include "game/model/empire.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

class Rules;
struct GameState;

// A default empire's design types stop growing from the data set's list at
// this many; a setup's own list is kept whole, however long.
inline constexpr std::size_t kMaxStartingDesignTypes = 250;

// The empire of the setup entry at `position` among `empireCount`, with its
// knowledge sized to the state's galaxy as it stands and its technology from
// the state's options. A human empire of its own design that spends more
// racial points than the game allows is refused with
// "{} spends {} racial points; the limit is {}.".
[[nodiscard]] core::Result<Empire, std::string> makeStartingEmpire(Rules const& rules, GameState const& state,
                                                                   EmpireSetup const& setup,
                                                                   std::uint32_t position,
                                                                   std::size_t empireCount);

// Appends one empire per setup entry, in order, kept apart from one another
// (keepEmpiresApart), and gives their home requests. The first refusal is
// returned and the state's empires are left as they were.
[[nodiscard]] core::Result<std::vector<HomeRequest>, std::string> addStartingEmpires(Rules const& rules,
                                                                                     GameState& state,
                                                                                     GameSetup const& setup);

}  // namespace vastrel::game
