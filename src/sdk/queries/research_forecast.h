#pragma once
// What raising one tech area to a level costs the perspective's empire and
// how long it takes when all its research goes there: level by level, each
// level played through the engine's own research forecast on a trial
// empire, with the totals.

#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk {

struct ResearchLevelForecast {
    std::int32_t level = 0;
    std::int64_t cost = 0;
    std::int32_t turns = 0;  // for this level alone; -1 never

    friend bool operator==(ResearchLevelForecast const&, ResearchLevelForecast const&) = default;
};

// How far ahead of an empire's level a forecast may look: each level is a
// simulation of up to 1,000 turns, and the target comes from scripts and bots.
inline constexpr std::int32_t kMaxForecastLevels = 1000;

// One forecast per level from the empire's next level of the area up to the
// target (cut to the area's maximum), lowest first; empty for an area that
// names none. Every level is simulated, so callers that take the target from
// outside bound it (kMaxForecastLevels).
[[nodiscard]] std::vector<ResearchLevelForecast> forecastResearchLevels(game::Rules const& rules,
                                                                        game::GameState const& state,
                                                                        game::Empire const& empire,
                                                                        std::uint32_t area, std::int32_t target);

}  // namespace vastrel::sdk
