/*
 * Turns an empire's queued intelligence projects into the numbers and lists the window needs. One
 * function gathers sorted group names, another pairs each queue entry with its cost, remaining
 * points, percent and share of a turn's points, and two more build a changed copy of the queue.
 * Nothing here alters the empire or the queue passed in: an edit comes back as a new list, or as
 * nullopt when it cannot apply.
 */
#include "client/classic/windows/empire/intel_rows.h"

#include "game/model/empire.h"
#include "game/numbers/saturating.h"
#include "game/research/point_sharing.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::client::classic {

std::vector<std::string> intelGroups(game::Rules const& rules, std::span<std::uint32_t const> projects) {
    std::vector<std::string> groups;
    for (std::uint32_t const index : projects) {
        if (game::IntelProject const* project = rules.intelProject(index)) groups.push_back(project->group);
    }
    std::sort(groups.begin(), groups.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    return groups;
}

std::vector<PlannedIntel> intelPlan(game::Rules const& rules, game::Empire const& empire) {
    std::vector<PlannedIntel> plan;
    std::vector<std::int64_t> remaining;
    for (game::IntelProjectOrder const& entry : empire.intelligence.queue) {
        PlannedIntel planned;
        game::IntelProject const* project =
            entry.project < 0 ? nullptr : rules.intelProject(static_cast<std::uint32_t>(entry.project));
        planned.cost = project != nullptr ? project->cost : 0;
        // As the intelligence phase reckons it, so a progress from a file
        // far out of range cannot overflow.
        planned.remaining = std::max<std::int64_t>(game::saturatingSubtract(planned.cost, entry.progress), 0);
        if (planned.cost > 0) {
            std::int64_t const progress = std::clamp<std::int64_t>(entry.progress, 0, planned.cost);
            constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max() / 100;
            // Multiplying first keeps the precision: 1250 of 3000 gives 125000 / 3000 = 41. Above
            // kLargest that product would overflow, so the cost is divided instead; it is at least
            // as large as the clamped progress there, so cost / 100 cannot be zero.
            std::int64_t const percent =
                progress <= kLargest ? progress * 100 / planned.cost : progress / (planned.cost / 100);
            planned.percent = static_cast<std::int32_t>(std::min<std::int64_t>(percent, 100));
        }
        remaining.push_back(planned.remaining);
        plan.push_back(planned);
    }
    std::vector<std::int64_t> const shares =
        game::distributePoints(empire.intelligence.points, remaining, empire.intelligence.spend_evenly != 0);
    // remaining got one value per plan row in the same order, so share i belongs to row i.
    for (std::size_t i = 0; i < plan.size() && i < shares.size(); ++i) plan[i].perTurn = shares[i];
    return plan;
}

std::optional<std::vector<game::IntelProjectOrder>> intelQueueWith(std::vector<game::IntelProjectOrder> const& queue,
                                                                   game::IntelProjectOrder const& entry) {
    if (queue.size() >= kMostIntelProjects) return std::nullopt;
    std::vector<game::IntelProjectOrder> longer = queue;
    longer.push_back(entry);
    return longer;
}

std::optional<std::vector<game::IntelProjectOrder>> intelQueueWithout(std::vector<game::IntelProjectOrder> const& queue,
                                                                      std::size_t index,
                                                                      game::IntelProjectOrder const& expected) {
    if (index >= queue.size()) return std::nullopt;
    game::IntelProjectOrder const& there = queue[index];
    // The caller may act on a click made some frames ago, so the slot must still hold the same
    // project and empire before it is erased.
    if (there.project != expected.project || there.target_empire != expected.target_empire) return std::nullopt;
    std::vector<game::IntelProjectOrder> shorter = queue;
    shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(index));
    return shorter;
}

}  // namespace vastrel::client::classic
