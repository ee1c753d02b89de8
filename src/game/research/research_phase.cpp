// The research phase of an empire's end of turn: the pool of points the
// last income brought is spent on the research queue, and each project
// whose share covers its next level completes it.

#include "game/numbers/saturating.h"
#include "game/research/point_sharing.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {
namespace {

constexpr std::size_t kMostResearchProjects = 12;

bool queued(std::vector<ResearchProject> const& queue, std::int32_t area) {
    return std::any_of(queue.begin(), queue.end(), [&](ResearchProject const& p) { return p.area == area; });
}

// Keeps, in order, the first project of each existing area still below its
// maximum, at most twelve of them.
std::vector<ResearchProject> cleanQueue(Rules const& rules, Empire const& empire) {
    std::vector<ResearchProject> kept;
    for (ResearchProject const& project : empire.research.queue) {
        TechArea const* const tech = rules.techArea(static_cast<std::uint32_t>(project.area));
        if (tech == nullptr || empire.research.level(static_cast<std::uint32_t>(project.area)) >= tech->maximumLevel ||
            queued(kept, project.area)) {
            continue;
        }
        kept.push_back(project);
    }
    if (kept.size() > kMostResearchProjects) kept.resize(kMostResearchProjects);
    return kept;
}

}  // namespace

void TurnContext::researchPhase(EmpireId empireId) {
    Empire* empire = state->findEmpire(empireId);
    if (empire == nullptr || !empire->isAlive()) return;

    // The points leave the pool whatever becomes of them.
    std::int64_t const pool = std::max<std::int64_t>(empire->research.points, 0);
    empire->research.points = 0;
    std::vector<ResearchProject> queue = cleanQueue(*rules, *empire);
    empire->research.queue = queue;
    if (queue.empty()) return;

    std::vector<std::int64_t> const remaining = rules->remainingResearchCosts(*state, *empire, queue);
    std::vector<std::int64_t> const shares = distributePoints(pool, remaining, empire->research.spend_evenly != 0);
    std::vector<ResearchProject> stayed;
    std::vector<std::uint32_t> completed;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // What a share gives beyond the remaining cost is lost: at most one
        // level per area and turn.
        if (shares[i] < remaining[i]) {
            queue[i].progress = saturatingAdd(queue[i].progress, shares[i]);
            stayed.push_back(queue[i]);
        } else {
            completed.push_back(static_cast<std::uint32_t>(queue[i].area));
        }
    }
    empire->research.queue = stayed;

    // Each level may run a rules hook, which may change the empires: look
    // the empire up again after every one.
    for (std::uint32_t const area : completed) {
        empire = state->findEmpire(empireId);
        if (empire == nullptr) return;
        TechArea const& tech = rules->techAreas[area];
        std::int32_t const level = empire->research.level(area);
        std::int32_t const target =
            std::min(tech.maximumLevel, level < std::numeric_limits<std::int32_t>::max() ? level + 1 : level);
        // An area closed since it was queued gains nothing; its points are
        // spent all the same.
        if (level < target && rules->isAreaOpen(*state, *empire, area)) {
            applyTechLevel(empireId, area, target, "research");
        }
    }
    empire = state->findEmpire(empireId);
    if (empire == nullptr) return;
    if (empire->research.repeat != 0) {
        std::vector<ResearchProject>& again = empire->research.queue;
        for (std::uint32_t const area : completed) {
            auto const index = static_cast<std::int32_t>(area);
            if (empire->research.level(area) < rules->techAreas[area].maximumLevel &&
                again.size() < kMostResearchProjects && !queued(again, index)) {
                again.push_back(ResearchProject{index, 0});
            }
        }
    }
    if (!completed.empty() && empire->research.queue.empty()) {
        postMessage(empireId, static_cast<std::int32_t>(LogCategory::Research), "All Projects Completed",
                    "The research queue is empty.", std::nullopt, "NewTechArea");
    }
}

}  // namespace vastrel::game
