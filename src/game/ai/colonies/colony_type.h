#pragma once
// The colony type a new colony of an empire starts with, as the built-in
// computer player picks it: the economy's shortages first, then the race's
// colony-type table for its current AI state. It reads the state and
// changes nothing; founding colonies asks it for every empire.

#include "game/ai/data/race_ai_data.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// "Tiny" 0 to "Huge" 4 by the data set's name matching; -1 for any other
// name.
[[nodiscard]] std::int32_t sizeRank(std::string_view name) noexcept;
// The rank of the planet's size: its stellar size's, 5 (above "Huge") for a
// constructed planet, the size name's own when the data set lacks the size.
[[nodiscard]] std::int32_t planetSizeRank(Rules const& rules, Object const& planet) noexcept;

// With the race's own computer-player data.
[[nodiscard]] std::string chooseColonyType(Rules const& rules, GameState const& state, EmpireId empire,
                                           ObjectId planet);
// With the data given; "Mining Colony" when the empire or the planet is
// missing or no rule answers.
[[nodiscard]] std::string chooseColonyType(Rules const& rules, GameState const& state, EmpireId empire,
                                           ObjectId planet, RaceAiData const& aiData);

}  // namespace vastrel::game::ai
