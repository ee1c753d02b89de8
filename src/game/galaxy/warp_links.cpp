// Warp links between the systems of a new galaxy.

#include "game/galaxy/warp_links.h"

#include "game/galaxy/galaxy_builder.h"
#include "game/numbers/geometry.h"
#include "ruleset/tables/quadrant_type.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace vastrel::game {
namespace {

// Systems farther apart than this never look at each other for a link.
constexpr std::int32_t kFarthestCandidate = 68;

using Links = std::vector<std::vector<std::uint32_t>>;

// Every pair's distance, worked out once.
class DistanceTable {
public:
    explicit DistanceTable(Galaxy const& galaxy) : count_(galaxy.systems.size()), table_(count_ * count_) {
        for (std::size_t i = 0; i < count_; ++i) {
            for (std::size_t j = 0; j < count_; ++j) {
                table_[i * count_ + j] = distance(positionOf(galaxy.systems[i]), positionOf(galaxy.systems[j]));
            }
        }
    }

    [[nodiscard]] std::int32_t operator()(std::uint32_t i, std::uint32_t j) const noexcept {
        return table_[std::size_t{i} * count_ + j];
    }

private:
    std::size_t count_;
    std::vector<std::int32_t> table_;
};

// How many candidates a system looks at.
std::int64_t linkTarget(std::int32_t maxWarpPoints, bool allConnected) noexcept {
    if (allConnected) return maxWarpPoints;
    return maxWarpPoints >= 4 ? maxWarpPoints / 2 : 1;
}

// The systems nearest to i, distance by distance up to 68, until at least
// `target` are found; every system at the last distance looked at is taken.
std::vector<std::uint32_t> candidatesFor(std::uint32_t i, std::uint32_t count, DistanceTable const& distances,
                                         std::int64_t target) {
    std::vector<std::uint32_t> near;
    for (std::uint32_t j = 0; j < count; ++j) {
        std::int32_t const d = distances(i, j);
        if (j != i && d >= 1 && d <= kFarthestCandidate) near.push_back(j);
    }
    std::stable_sort(near.begin(), near.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return distances(i, a) < distances(i, b); });
    // A target of 0 or less still looks at the first distance, 1.
    if (target <= 0) {
        std::erase_if(near, [&](std::uint32_t j) { return distances(i, j) != 1; });
        return near;
    }
    std::size_t taken = 0;
    while (taken < near.size()) {
        std::int32_t const d = distances(i, near[taken]);
        while (taken < near.size() && distances(i, near[taken]) == d) ++taken;
        if (static_cast<std::int64_t>(taken) >= target) break;
    }
    near.resize(taken);
    return near;
}

bool linked(Links const& links, std::uint32_t a, std::uint32_t b) {
    return std::find(links[a].begin(), links[a].end(), b) != links[a].end();
}

// No link already leaving `from` lies closer than the minimum angle to the
// direction toward `to`.
bool directionKeepsApart(GalaxyBuilder& builder, std::uint32_t from, std::uint32_t to, std::int32_t minAngle) {
    std::int32_t const toward = builder.bearing(from, to);
    return std::none_of(builder.links[from].begin(), builder.links[from].end(), [&](std::uint32_t other) {
        return angleDifference(builder.bearing(from, other), toward) < minAngle;
    });
}

void link(Links& links, std::uint32_t a, std::uint32_t b) {
    links[a].push_back(b);
    links[b].push_back(a);
}

void linkNearest(GalaxyBuilder& builder, QuadrantType const& quadrant, DistanceTable const& distances) {
    std::uint32_t const count = builder.systemCount();
    std::int64_t const target =
        linkTarget(quadrant.maxWarpPointsPerSystem, builder.settings.allWarpPointsConnected);
    Links& links = builder.links;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (links[i].size() >= kMaxLinksPerSystem) continue;
        for (std::uint32_t const j : candidatesFor(i, count, distances, target)) {
            if (links[i].size() >= kMaxLinksPerSystem) break;
            if (linked(links, i, j) || links[j].size() >= kMaxLinksPerSystem) continue;
            if (!directionKeepsApart(builder, i, j, quadrant.minAngleBetweenWarpPoints)) continue;
            if (!directionKeepsApart(builder, j, i, quadrant.minAngleBetweenWarpPoints)) continue;
            link(links, i, j);
        }
    }
}

// The reached system with room for a link nearest to u; of equal distances
// the highest id.
std::optional<std::uint32_t> nearestReachedWithRoom(Links const& links, std::vector<bool> const& reached,
                                                    DistanceTable const& distances, std::uint32_t u) {
    std::optional<std::uint32_t> best;
    for (std::uint32_t v = 0; v < links.size(); ++v) {
        if (!reached[v] || links[v].size() >= kMaxLinksPerSystem) continue;
        if (!best || distances(u, v) <= distances(u, *best)) best = v;
    }
    return best;
}

// Joins every group of systems to the one a drawn start system lies in,
// ignoring the link target and the minimum angle.
void connectAll(GalaxyBuilder& builder, DistanceTable const& distances) {
    std::uint32_t const count = builder.systemCount();
    Links& links = builder.links;
    std::vector<bool> reached(count, false);
    markReachable(reached, links, static_cast<std::uint32_t>(builder.random.below(count)));
    while (std::find(reached.begin(), reached.end(), false) != reached.end()) {
        for (std::uint32_t u = 0; u < count; ++u) {
            if (reached[u]) continue;
            if (links[u].size() >= kMaxLinksPerSystem) {
                reached[u] = true;
                continue;
            }
            if (std::optional<std::uint32_t> const target = nearestReachedWithRoom(links, reached, distances, u)) {
                link(links, u, *target);
                markReachable(reached, links, u);
            } else {
                reached[u] = true;
                builder.warnings.emplace_back("A system could not be connected to the rest of the quadrant.");
            }
        }
    }
}

}  // namespace

void markReachable(std::vector<bool>& reached, std::vector<std::vector<std::uint32_t>> const& links,
                   std::uint32_t start) {
    if (start >= reached.size()) return;
    reached[start] = true;
    std::vector<std::uint32_t> stack{start};
    while (!stack.empty()) {
        std::uint32_t const here = stack.back();
        stack.pop_back();
        for (std::uint32_t const next : links[here]) {
            if (reached[next]) continue;
            reached[next] = true;
            stack.push_back(next);
        }
    }
}

void linkSystems(GalaxyBuilder& builder, QuadrantType const& quadrant) {
    std::uint32_t const count = builder.systemCount();
    builder.links.assign(count, {});
    DistanceTable const distances(builder.galaxy);
    linkNearest(builder, quadrant, distances);
    if (builder.settings.allWarpPointsConnected && count >= 2) connectAll(builder, distances);
}

}  // namespace vastrel::game
