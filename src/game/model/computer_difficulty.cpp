// The difficulty the game's computer players play at, read from the empires
// that are not human.

#include "game/model/game_state.h"

#include <algorithm>
#include <optional>

namespace vastrel::game {

namespace {

// Levels above the hardest the computer players know read as the hardest.
constexpr std::int32_t kHardest = 2;
constexpr std::int32_t kWhenNoneSet = 1;

}  // namespace

std::int32_t GameState::computerDifficulty() const noexcept {
    std::optional<std::int32_t> highest;
    for (Empire const& empire : empires) {
        if (empire.isHuman() || empire.ai_difficulty < 0) continue;
        std::int32_t const level = std::min(empire.ai_difficulty, kHardest);
        highest = std::max(highest.value_or(level), level);
    }
    return highest.value_or(kWhenNoneSet);
}

}  // namespace vastrel::game
