// How many turns a queued project still needs: the queue is played forward
// on a scratch copy at the present pool and income, without the repeat
// option, the phase's cleaning of the queue or its cap.

#include "game/numbers/saturating.h"
#include "game/research/point_sharing.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {
namespace {

constexpr std::int32_t kLastForecastTurn = 1000;

struct ScratchProject {
    ResearchProject project;
    bool marked = false;
};

}  // namespace

std::int32_t Rules::researchEta(GameState const& state, Empire const& empire, std::int32_t position) const {
    std::vector<ResearchProject> const& queue = empire.research.queue;
    if (position < 0 || static_cast<std::size_t>(position) >= queue.size()) return -1;
    std::int64_t const pool = empire.research.points;
    std::int64_t const income = empire.economy.research;
    if (pool <= 0 && income <= 0) return -1;

    // Only the levels and the queue change; the costs read the scratch
    // empire's levels.
    Empire scratch;
    scratch.research.tech_levels = empire.research.tech_levels;
    std::vector<ScratchProject> projects;
    projects.reserve(queue.size());
    for (std::size_t i = 0; i < queue.size(); ++i) {
        projects.push_back(ScratchProject{queue[i], i == static_cast<std::size_t>(position)});
    }
    bool const evenly = empire.research.spend_evenly != 0;

    for (std::int32_t turn = 1; turn <= kLastForecastTurn; ++turn) {
        std::vector<ResearchProject> current;
        current.reserve(projects.size());
        for (ScratchProject const& entry : projects) current.push_back(entry.project);
        std::vector<std::int64_t> const remaining = remainingResearchCosts(state, scratch, current);
        std::int64_t const points = turn == 1 ? std::max<std::int64_t>(pool, 0) : income;
        std::vector<std::int64_t> const shares = distributePoints(points, remaining, evenly);

        std::vector<ScratchProject> stayed;
        for (std::size_t i = 0; i < projects.size(); ++i) {
            ScratchProject entry = projects[i];
            if (shares[i] < remaining[i]) {
                entry.project.progress = saturatingAdd(entry.project.progress, shares[i]);
                stayed.push_back(entry);
                continue;
            }
            if (entry.marked) return turn;
            // An area past the table has no level to raise.
            auto const area = static_cast<std::uint32_t>(entry.project.area);
            if (area < techAreas.size()) {
                std::vector<std::int32_t>& levels = scratch.research.tech_levels;
                if (levels.size() <= area) levels.resize(static_cast<std::size_t>(area) + 1, 0);
                if (levels[area] < std::numeric_limits<std::int32_t>::max()) ++levels[area];
            }
        }
        projects = std::move(stayed);
        if (income <= 0) return -1;
    }
    return -1;
}

}  // namespace vastrel::game
