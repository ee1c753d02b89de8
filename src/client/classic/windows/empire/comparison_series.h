#pragma once
// What the Comparisons window plots: each empire's statistics as the
// viewer holds them, the value axis's step and top, which points of a
// series are joined and which stand alone as dots, and the ticked list.

#include "game/model/economy.h"
#include "game/model/ids.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game {
struct GameState;
}

namespace vastrel::client::classic {

// The viewer's record of the empire's figures in turn order; where the
// viewer records no other empire, the empire's own history while its score
// is visible now. Empty for no viewer or no empire.
[[nodiscard]] std::vector<game::EmpireStats> knownStatistics(game::GameState const& state, game::EmpireId viewer,
                                                             game::EmpireId empire);
// The empires, in the state's order, of which the viewer holds figures.
[[nodiscard]] std::vector<game::EmpireId> empiresWithStatistics(game::GameState const& state,
                                                                game::EmpireId viewer);

struct StatisticPoint {
    std::uint32_t turn = 0;
    std::int64_t value = 0;
};

// A round step of 1, 2 or 5 times a power of ten giving about five lines up
// to the largest value, and the top: that value rounded up to a step, at
// least one step.
struct ValueScale {
    std::int64_t step = 1;
    std::int64_t top = 1;
};
[[nodiscard]] ValueScale valueScale(std::int64_t largest) noexcept;

// Per point: joined to the next (the next is at most a turn later), and
// drawn as a dot (alone, or the last).
struct SeriesMarks {
    std::vector<bool> joinedToNext;
    std::vector<bool> dot;
};
[[nodiscard]] SeriesMarks seriesMarks(std::span<StatisticPoint const> points);

// Ticking appends, so the last ticked line is drawn over the others;
// unticking removes every occurrence.
void setTicked(std::vector<game::EmpireId>& ticked, game::EmpireId empire, bool on);

}  // namespace vastrel::client::classic
