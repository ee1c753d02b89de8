// How many turns a queued project still needs: the queue is played forward
// on a scratch copy at the present pool and income, without the repeat
// option, the phase's cleaning of the queue or its cap. One forecast gives
// every position's answer, so a whole queue costs no more than its last
// entry.

#include "game/numbers/saturating.h"
#include "game/research/point_sharing.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {
namespace {

constexpr std::int32_t kLastForecastTurn = 1000;

// Plays the queue forward and calls `done(position, turn)` as each entry of
// the queue as it stands now reaches its next level, until `done` answers
// true (enough is known), every entry is done, or 1,000 turns pass.
template <typename Done>
void forecastResearch(Rules const& rules, GameState const& state, Empire const& empire, Done&& done) {
    std::vector<ResearchProject> const& queue = empire.research.queue;
    std::int64_t const pool = empire.research.points;
    std::int64_t const income = empire.economy.research;
    if (queue.empty() || (pool <= 0 && income <= 0)) return;

    // Only the levels and the queue change; the costs read the scratch
    // empire's levels.
    Empire scratch;
    scratch.research.tech_levels = empire.research.tech_levels;
    std::vector<ResearchProject> projects = queue;
    std::vector<std::size_t> positions(queue.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    bool const evenly = empire.research.spend_evenly != 0;

    for (std::int32_t turn = 1; turn <= kLastForecastTurn && !projects.empty(); ++turn) {
        std::vector<std::int64_t> const remaining = rules.remainingResearchCosts(state, scratch, projects);
        std::int64_t const points = turn == 1 ? std::max<std::int64_t>(pool, 0) : income;
        std::vector<std::int64_t> const shares = distributePoints(points, remaining, evenly);

        std::size_t kept = 0;
        for (std::size_t i = 0; i < projects.size(); ++i) {
            if (shares[i] < remaining[i]) {
                projects[kept] = projects[i];
                projects[kept].progress = saturatingAdd(projects[kept].progress, shares[i]);
                positions[kept] = positions[i];
                ++kept;
                continue;
            }
            if (done(positions[i], turn)) return;
            // An area past the table has no level to raise.
            auto const area = static_cast<std::uint32_t>(projects[i].area);
            if (area < rules.techAreas.size()) {
                std::vector<std::int32_t>& levels = scratch.research.tech_levels;
                if (levels.size() <= area) levels.resize(static_cast<std::size_t>(area) + 1, 0);
                if (levels[area] < std::numeric_limits<std::int32_t>::max()) ++levels[area];
            }
        }
        projects.resize(kept);
        positions.resize(kept);
        if (income <= 0) return;
    }
}

}  // namespace

std::int32_t Rules::researchEta(GameState const& state, Empire const& empire, std::int32_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= empire.research.queue.size()) return -1;
    std::int32_t eta = -1;
    forecastResearch(*this, state, empire, [&](std::size_t done, std::int32_t turn) {
        if (done != static_cast<std::size_t>(position)) return false;
        eta = turn;
        return true;
    });
    return eta;
}

std::vector<std::int32_t> Rules::researchEtas(GameState const& state, Empire const& empire) const {
    std::vector<std::int32_t> etas(empire.research.queue.size(), -1);
    forecastResearch(*this, state, empire, [&](std::size_t done, std::int32_t turn) {
        etas[done] = turn;
        return false;
    });
    return etas;
}

}  // namespace vastrel::game
