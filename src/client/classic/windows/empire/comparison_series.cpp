/*
 * Turns the statistics an empire holds into what a line graph needs. knownStatistics gathers one
 * empire's figures in turn order, and empiresWithStatistics calls it for each empire in the state
 * to see which have any. valueScale and seriesMarks work on plain numbers and points, so they need
 * no game state. Nothing is kept between calls; the ticked list that setTicked edits belongs to
 * the caller.
 */
#include "client/classic/windows/empire/comparison_series.h"

#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace vastrel::client::classic {

std::vector<game::EmpireStats> knownStatistics(game::GameState const& state, game::EmpireId viewer,
                                               game::EmpireId empire) {
    game::Empire const* const holder = state.findEmpire(viewer);
    game::Empire const* const subject = state.findEmpire(empire);
    if (holder == nullptr || subject == nullptr) return {};
    std::vector<game::EmpireStats> series;
    // One recorded entry about any empire is enough to rule out the fallback below: an empire
    // missing from the record then gives an empty series, even if its score is visible.
    if (!holder->others_statistics.empty()) {
        for (game::OtherEmpireStats const& each : holder->others_statistics) {
            if (each.empire == empire) series.push_back(each.stats);
        }
    } else if (!holder->statistics.empty() && state.showsScoreOf(viewer, empire)) {
        series.assign(subject->statistics.begin(), subject->statistics.end());
    }
    std::stable_sort(series.begin(), series.end(),
                     [](game::EmpireStats const& a, game::EmpireStats const& b) { return a.turn < b.turn; });
    return series;
}

std::vector<game::EmpireId> empiresWithStatistics(game::GameState const& state, game::EmpireId viewer) {
    std::vector<game::EmpireId> ids;
    for (game::Empire const& empire : state.empires) {
        if (!knownStatistics(state, viewer, empire.id).empty()) ids.push_back(empire.id);
    }
    return ids;
}

ValueScale valueScale(std::int64_t largest) noexcept {
    std::int64_t const vmax = std::max<std::int64_t>(largest, 0);
    // A fifth of the largest value, rounded up without adding to vmax, which could overflow. For
    // 137, t is 28 and v becomes 10; 28 is above 20 but within 50, so the step is 50 and the top
    // 150.
    std::int64_t const t = vmax / 5 + (vmax % 5 != 0 ? 1 : 0);
    std::int64_t const floor = std::max<std::int64_t>(t, 1);
    std::int64_t v = 1;
    while (v <= floor / 10) v *= 10;
    std::int64_t step = 0;
    if (t <= v) {
        step = v;
    } else if (t <= 2 * v) {
        step = 2 * v;
    } else if (t <= 5 * v) {
        step = 5 * v;
    } else {
        step = game::saturatingMultiply(v, 10);
    }
    std::int64_t top = vmax / step * step;
    if (top < vmax) top = game::saturatingAdd(top, step);
    return {step, std::max(top, step)};
}

SeriesMarks seriesMarks(std::span<StatisticPoint const> points) {
    SeriesMarks marks;
    std::size_t const n = points.size();
    marks.joinedToNext.assign(n, false);
    marks.dot.assign(n, false);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Turns 3, 4 and 6 give joined, not joined, not joined: a line from 3 to 4, and a dot at 6
        // only.
        marks.joinedToNext[i] = points[i + 1].turn <= points[i].turn + 1U;
    }
    for (std::size_t i = 0; i < n; ++i) {
        bool const fromPrevious = i > 0 && marks.joinedToNext[i - 1];
        marks.dot[i] = i + 1 == n || (!fromPrevious && !marks.joinedToNext[i]);
    }
    return marks;
}

void setTicked(std::vector<game::EmpireId>& ticked, game::EmpireId empire, bool on) {
    std::erase(ticked, empire);
    if (on) ticked.push_back(empire);
}

}  // namespace vastrel::client::classic
