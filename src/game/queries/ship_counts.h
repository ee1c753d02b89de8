#pragma once
// Whether an empire has reached a number of ships and bases, found without
// counting the rest of its fleet once the number is reached.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>

namespace vastrel::game {

class Rules;

// Rules::shipAndBaseCount(state, empire) >= count.
[[nodiscard]] bool hasShipsAndBases(Rules const& rules, GameState const& state, EmpireId empire,
                                    std::int32_t count) noexcept;

}  // namespace vastrel::game
