/*
 * Turns the rules and the empire's research state into the rows and projects the Research window
 * draws. areaRows and researchPlan read the game state without changing it. The queue functions
 * work on a copy and hand it back, so the queue in the game stays as it was until the caller sends
 * a command.
 */
#include "client/classic/windows/empire/research_rows.h"

#include "core/format.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/research/point_sharing.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {

std::vector<AreaRow> areaRows(game::Rules const& rules, game::GameState const& state, game::Empire const& empire) {
    std::vector<std::uint32_t> const now = rules.researchableAreas(state, empire);
    std::vector<std::uint8_t> const& allowed = state.options.tech_areas_allowed;
    std::vector<AreaRow> rows;
    for (std::size_t i = 0; i < rules.techAreas.size(); ++i) {
        auto const area = static_cast<std::uint32_t>(i);
        // The binary search relies on researchableAreas giving its indices in ascending order; an
        // unsorted list would make areas drop out of the table.
        if (std::binary_search(now.begin(), now.end(), area)) {
            rows.push_back({area, false});
            continue;
        }
        // An area beyond the end of the options list counts as allowed.
        bool const forbidden = i < allowed.size() && allowed[i] == 0;
        std::int32_t const maximum = rules.techAreas[i].maximumLevel;
        // An area whose maximum is 0 is not listed as finished, although level 0 would already
        // reach it.
        if (!forbidden && maximum >= 1 && empire.research.level(i) >= maximum) rows.push_back({area, true});
    }
    return rows;
}

std::vector<PlannedProject> researchPlan(game::Rules const& rules, game::GameState const& state,
                                         game::Empire const& empire) {
    std::vector<game::ResearchItem> const& queue = empire.research.queue;
    std::vector<PlannedProject> plan;
    std::vector<std::int64_t> remaining;
    for (game::ResearchItem const& entry : queue) {
        PlannedProject project;
        project.area = static_cast<std::uint32_t>(entry.area);
        project.level = empire.research.level(project.area) + 1;
        project.cost = rules.gameTechLevelCost(state, project.area, project.level);
        // Progress beyond the cost leaves 0 rather than a negative remainder.
        project.remaining = std::max<std::int64_t>(project.cost - entry.progress, 0);
        if (project.cost >= 1) {
            // Multiplied before dividing, as integer division would otherwise give 0 until the
            // end: 50 of 200 points is 5000 / 200 = 25. A project with no cost skips this and
            // stays at 0 percent.
            project.percent = static_cast<std::int32_t>(std::clamp<std::int64_t>(entry.progress * 100 / project.cost, 0, 100));
        }
        remaining.push_back(project.remaining);
        plan.push_back(project);
    }
    // The remainders stand in plan order, so share i belongs to project i. A project without a
    // share keeps 0 points a turn.
    std::vector<std::int64_t> const shares =
        game::distributePoints(rules.researchPointsAvailable(empire), remaining, empire.research.spend_evenly != 0);
    for (std::size_t i = 0; i < plan.size() && i < shares.size(); ++i) plan[i].perTurn = shares[i];
    return plan;
}

bool queued(std::vector<game::ResearchItem> const& queue, std::uint32_t area) noexcept {
    return std::any_of(queue.begin(), queue.end(),
                       [&](game::ResearchItem const& entry) { return entry.area == static_cast<std::int32_t>(area); });
}

std::optional<std::vector<game::ResearchItem>> queueWithArea(std::vector<game::ResearchItem> const& queue,
                                                             std::uint32_t area) {
    if (queued(queue, area) || queue.size() >= kMaxResearchProjects) return std::nullopt;
    std::vector<game::ResearchItem> longer = queue;
    longer.push_back({static_cast<std::int32_t>(area), 0});
    return longer;
}

std::optional<std::vector<game::ResearchItem>> queueWithoutArea(std::vector<game::ResearchItem> const& queue,
                                                                std::uint32_t area) {
    auto const found = std::find_if(queue.begin(), queue.end(), [&](game::ResearchItem const& entry) {
        return entry.area == static_cast<std::int32_t>(area);
    });
    if (found == queue.end()) return std::nullopt;
    std::vector<game::ResearchItem> shorter = queue;
    // The iterator belongs to the original queue, so its offset is used to find the same entry in
    // the copy.
    shorter.erase(shorter.begin() + (found - queue.begin()));
    return shorter;
}

std::string currentProjectsLine(std::size_t count) {
    return core::format("{} Current Project{}", count, count == 1 ? "" : "s");
}

}  // namespace vastrel::client::classic
