#pragma once
// An empire's score: what it is made of and the sum the Scores window, the
// victory conditions and the computer players rank empires by. The rule
// queries that compute it are Rules members (game/rules/rules.h).

#include "game/numbers/saturating.h"

#include <cstdint>

namespace vastrel::game {

inline constexpr std::int64_t kScorePerFleetKiloton = 10;
inline constexpr std::int64_t kScorePerTechLevel = 200;
inline constexpr std::int64_t kScoreForCompleteResearch = 50'000;

struct ScoreParts {
    std::int64_t fleet = 0;       // hull sizes of the ships and bases in service
    std::int64_t production = 0;  // delivered resources and points of this turn
    std::int64_t tech_levels = 0;
    bool research_complete = false;

    // Saturating: a saved game may hold figures big enough to overflow.
    [[nodiscard]] constexpr std::int64_t score() const noexcept {
        std::int64_t total = saturatingMultiply(kScorePerFleetKiloton, fleet);
        total = saturatingAdd(total, production);
        total = saturatingAdd(total, saturatingMultiply(kScorePerTechLevel, tech_levels));
        return research_complete ? saturatingAdd(total, kScoreForCompleteResearch) : total;
    }

    friend bool operator==(ScoreParts const&, ScoreParts const&) = default;
};

}  // namespace vastrel::game
