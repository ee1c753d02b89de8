#pragma once
// The random computer and neutral empires the setup screens and the quick
// start add to a new game: how many the data set allows at each level, and
// adding them one at a time, each with a race preset no other empire plays,
// a random race within the game's racial points and a name no other empire
// has. The draws come from a generator of their own seeded from the game's
// seed, so the same setup always gets the same empires.

#include "game/galaxy/game_setup.h"

#include <cstdint>
#include <optional>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// Mixed into the game's seed for the generator of the random empires.
inline constexpr std::uint64_t kRandomEmpiresSeedMix = 0x6a09e667f3bcc909ULL;

struct EmpireCountRange {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;

    friend bool operator==(EmpireCountRange const&, EmpireCountRange const&) = default;
};

// The data set's "Minimum {Computer|Neutral} Player {Low|Medium|High}
// Setting" and its "Maximum" twin (1-2, 3-5 and 6-9 when absent), the level
// held to 0..2; the minimum at least 0 and the maximum at least the minimum.
[[nodiscard]] EmpireCountRange randomEmpireLimits(game::Rules const& rules, bool neutral, std::int32_t level);

// Appends the random computer empires (when computer is on), then the
// neutral ones (when neutral is on): a count drawn within each kind's limits,
// the computer count held to the cap when one is given, and fewer when the
// game reaches 20 empires or the kind's presets run out. Each is marked in
// the options' per-empire flags as drawn at random.
void addRandomEmpires(game::Rules const& rules, game::GameSetup& setup, bool computer, std::int32_t computerLevel,
                      bool neutral, std::int32_t neutralLevel, std::optional<std::int32_t> computerCap = std::nullopt);

}  // namespace vastrel::client::classic
