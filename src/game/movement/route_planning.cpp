// The plain way of a route plan: every node whose cost is below the goal's
// settled in (cost, rank, node) order, nodes numbered as first reached. Plans
// of one goal through a cache take the goal's search instead where it gives
// the same route.

#include "game/movement/route_planning.h"

#include "game/movement/route_plan_parts.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <utility>

namespace vastrel::game::movement {

namespace {

using routing::kNoPath;
using routing::kOpenBuckets;
using routing::Node;
using routing::OpenEntry;
using routing::PlanJump;
using routing::SystemFacts;
using routing::UsableWarpPoint;
using routing::validLocation;

// What a bucket of the open list holds room for on its first entry.
constexpr std::size_t kBucketRoom = 32;

// What a plan of its own makes room for at once, per system of the galaxy.
constexpr std::size_t kPlacesPerSystem = 8;

__extension__ typedef unsigned __int128 WideKey;

[[nodiscard]] inline WideKey wideKey(OpenEntry const& entry) noexcept {
    return (static_cast<WideKey>(static_cast<std::uint64_t>(entry.first)) << 64) | entry.second;
}

class Planner {
public:
    Planner(RoutePlanCache::Shared& shared, Location start, std::span<Location const> goals, std::uint16_t flags)
        : shared_(shared), galaxy_(shared.galaxy), start_(start), goals_(goals),
          nodes_(shared.nodes), costs_(shared.nodeCosts), open_(shared.open), plan_(shared.nextPlan()) {
        nodes_.clear();
        costs_.clear();
        for (auto& bucket : open_) bucket.clear();
        rules_.warpAllowed = (flags & 0xffu) == 1;
        rules_.sweeper = (flags >> 8) == 1;
        rules_.startSystem = start.system;
        rules_.avoid = &shared.avoid;
        for (std::size_t i = 0; i < goals.size(); ++i) {
            goalIndex_.emplace(goals[i], static_cast<std::int64_t>(i));
            if (validLocation(galaxy_, goals[i])) rules_.goalSystems.push_back(goals[i].system);
        }
        auto& goalSystems = rules_.goalSystems;
        std::sort(goalSystems.begin(), goalSystems.end());
        goalSystems.erase(std::unique(goalSystems.begin(), goalSystems.end()), goalSystems.end());
        // Seen from inside, the start system is known and its start sector
        // is no tagged minefield; otherwise it is as every plan sees it.
        if (shared_.mayKnow(start_.system) && !shared_.isTagged(start_)) {
            startFacts_ = &shared_.factsOf(start_.system);
        } else {
            ownStartFacts_ = std::make_unique<SystemFacts>();
            shared_.makeFacts(*ownStartFacts_, start_.system, true, &start_);
            startFacts_ = ownStartFacts_.get();
        }
    }

    std::optional<Route> run() {
        nodeOf(start_);
        costs_[0] = 0;
        push(0);
        auto const goalCount = static_cast<std::int64_t>(goals_.size());
        for (; waiting_ > 0; ++step_) {
            std::vector<OpenEntry>& bucket = open_[step_ % kOpenBuckets];
            if (bucket.empty()) continue;
            waiting_ -= bucket.size();
            // An entry whose node was lowered since is passed over. What the
            // bucket's entries relax lands in later buckets, so no node of
            // this one is lowered while it is taken: those entries can go
            // before the sort rather than after it.
            std::erase_if(bucket, [this](OpenEntry const& entry) {
                return entry.first != costs_[static_cast<std::size_t>(entry.second & 0xffffffffu)];
            });
            // Sorted, a bucket's entries come in the order of one heap over
            // the whole open list. No cost is below zero, so the pair's order
            // is that of one unsigned 128-bit number, compared without a
            // branch.
            std::sort(bucket.begin(), bucket.end(), [](OpenEntry const& a, OpenEntry const& b) {
                return wideKey(a) < wideKey(b);
            });
            for (auto const& [cost, order] : bucket) {
                auto const index = static_cast<std::int32_t>(order & 0xffffffffu);
                Node const& node = nodes_[static_cast<std::size_t>(index)];
                if (node.rank < goalCount) return build(index, node.rank);
                nodes_[static_cast<std::size_t>(index)].settled = true;
                expand(index);
            }
            bucket.clear();
        }
        return std::nullopt;
    }

private:
    void push(std::int32_t index) {
        Node const& node = nodes_[static_cast<std::size_t>(index)];
        std::int64_t const cost = costs_[static_cast<std::size_t>(index)];
        std::vector<OpenEntry>& bucket = open_[routing::stepOf(cost) % kOpenBuckets];
        // A bucket in use takes a few dozen entries: room for them at once
        // spares a new cache's buckets their first growing.
        if (bucket.capacity() == 0) bucket.reserve(kBucketRoom);
        bucket.emplace_back(
            cost, (static_cast<std::uint64_t>(node.rank) << 32) | static_cast<std::uint32_t>(index));
        ++waiting_;
    }

    // The node of the place (its number in the cache, -1 for none), or -1
    // when the search has not reached it.
    std::int32_t nodeAtPlace(std::int32_t place) const {
        if (place < 0) return -1;
        std::uint64_t const slot = shared_.nodeSlots[static_cast<std::size_t>(place)];
        return (slot >> 32) == plan_ ? static_cast<std::int32_t>(slot & 0xffffffffu) : -1;
    }

    std::int32_t nodeOf(Location const& at) { return nodeOfPlace(shared_.placeOf(at)); }

    std::int32_t nodeOfPlace(std::int32_t place) {
        std::uint64_t& slot = shared_.nodeSlots[static_cast<std::size_t>(place)];
        if ((slot >> 32) == plan_) return static_cast<std::int32_t>(slot & 0xffffffffu);
        return newNode(place, slot);
    }

    std::int32_t newNode(std::int32_t place, std::uint64_t& slot) {
        auto const node = static_cast<std::int32_t>(nodes_.size());
        slot = (static_cast<std::uint64_t>(plan_) << 32) | static_cast<std::uint32_t>(node);
        Location const at = shared_.places[static_cast<std::size_t>(place)];
        std::int64_t rank = static_cast<std::int64_t>(goals_.size());
        if (rules_.isGoalSystem(at.system)) {
            if (auto const goal = goalIndex_.find(at); goal != goalIndex_.end()) rank = goal->second;
        }
        nodes_.push_back(Node{at, rank, -1, ObjectId{}, false, place});
        costs_.push_back(kNoPath);
        return node;
    }

    // `held` is the node of `to` when known, `place` its place when known.
    void relax(std::int32_t from, Location const& to, std::int64_t edge, ObjectId warpPoint, std::int32_t held = -1,
               std::int32_t place = -1) {
        if (edge == kNoPath) return;
        std::int32_t const target = held >= 0 ? held : place >= 0 ? nodeOfPlace(place) : nodeOf(to);
        std::int64_t const cost = costs_[static_cast<std::size_t>(from)] + edge;
        std::int64_t& lowest = costs_[static_cast<std::size_t>(target)];
        if (cost < lowest) {
            lowest = cost;
            Node& node = nodes_[static_cast<std::size_t>(target)];
            node.previous = from;
            node.warpPoint = warpPoint;
            push(target);
        }
    }

    SystemFacts& facts(SystemId system) {
        return system == start_.system ? *startFacts_ : shared_.factsOf(system);
    }

    void relaxGoals(std::int32_t index, Location const& here, SystemFacts& known) {
        SystemId const system = here.system;
        if (!rules_.isGoalSystem(system)) return;
        for (auto goal = goalIndex_.lower_bound(Location{system, Sector{0, 0}});
             goal != goalIndex_.end() && goal->first.system == system; ++goal) {
            if (!validLocation(galaxy_, goal->first)) continue;
            relax(index, goal->first, routing::inSystemCost(known, here.sector, goal->first.sector), ObjectId{});
        }
    }

    // The edges as they come: for each warp point in order, the run to its
    // sector or, from its own sector, the jump. A cache's listed edges are
    // not asked for: the plain way plans toward lists of goals, and one goal
    // where its search gives no answer, a few times per cache, and meets
    // most places once, where listing them costs more than it spares.
    void expand(std::int32_t index) {
        Location const here = nodes_[static_cast<std::size_t>(index)].at;
        SystemId const system = here.system;
        SystemFacts& known = facts(system);
        relaxGoals(index, here, known);
        std::int64_t const reached = costs_[static_cast<std::size_t>(index)];
        // An unknown system lists no warp points.
        for (std::size_t w = 0; w < known.warpPointCount; ++w) {
            UsableWarpPoint const& point = known.warpPointList[w];
            if (!(here.sector == point.sector)) {
                Location const to{system, point.sector};
                // Only an edge that lowers a node's cost changes anything: a
                // settled node is never lowered, nor one already reached no
                // dearer than the cheapest path from here could bring it.
                // Outside a destructive centre the bound alone tells both: a
                // settled node costs no more than this one, and the bound
                // between two sectors is a step at least.
                std::int32_t& place = known.warpPlaces[w];
                if (place < 0) place = shared_.placeAt(to);
                std::int32_t const held = nodeAtPlace(place);
                if (held >= 0) {
                    auto const h = static_cast<std::size_t>(held);
                    if (known.destructive ? nodes_[h].settled
                                          : reached + routing::cheapestBound(known, here.sector, to.sector) >=
                                                costs_[h]) {
                        continue;
                    }
                }
                relax(index, to, routing::inSystemCost(known, here.sector, point.sector), ObjectId{}, held, place);
                continue;
            }
            if (!point.arrivalValid) continue;
            if (!rules_.mayTake(PlanJump{point.id, point.arrival.system, point.taggedEnd})) continue;
            Location const& arrival = point.arrival;
            std::int64_t const damage =
                facts(arrival.system).damaging[static_cast<std::size_t>(cellOf(arrival.sector))] ? kRouteDamageCost
                                                                                                 : 0;
            relax(index, arrival, kRouteStepCost + damage, point.id);
        }
    }

    Route build(std::int32_t goal, std::int64_t index) {
        std::vector<std::int32_t> chain;
        for (std::int32_t n = goal; n != -1; n = nodes_[static_cast<std::size_t>(n)].previous) chain.push_back(n);
        std::reverse(chain.begin(), chain.end());
        Route route;
        std::size_t room = 0;
        for (std::size_t i = 1; i < chain.size(); ++i) {
            Node const& previous = nodes_[static_cast<std::size_t>(chain[i - 1])];
            Node const& current = nodes_[static_cast<std::size_t>(chain[i])];
            room += current.warpPoint.isSome() ? 1 : routing::fewestSteps(previous.at.sector, current.at.sector);
        }
        route.steps.reserve(room);
        for (std::size_t i = 1; i < chain.size(); ++i) {
            Node const& previous = nodes_[static_cast<std::size_t>(chain[i - 1])];
            Node const& current = nodes_[static_cast<std::size_t>(chain[i])];
            if (current.warpPoint.isSome()) {
                route.steps.push_back(current.at);
            } else {
                routing::appendInSystem(facts(current.at.system), route.steps, current.at.system, previous.at.sector,
                                        current.at.sector);
            }
        }
        route.length = static_cast<std::int64_t>(route.steps.size());
        route.goalIndex = index;
        return route;
    }

    RoutePlanCache::Shared& shared_;
    Galaxy const& galaxy_;
    Location start_;
    std::span<Location const> goals_;
    routing::JumpRules rules_;
    std::map<Location, std::int64_t, LocationLess> goalIndex_;
    SystemFacts* startFacts_ = nullptr;
    std::unique_ptr<SystemFacts> ownStartFacts_;
    std::vector<Node>& nodes_;
    std::vector<std::int64_t>& costs_;  // by node
    std::array<std::vector<OpenEntry>, kOpenBuckets>& open_;
    std::size_t waiting_ = 0;  // entries in the open list
    std::uint64_t step_ = 0;   // the bucket taken now
    std::uint32_t plan_;  // this plan's number in the cache, from 1
};

}  // namespace

std::optional<Route> planRoute(GameState const& state, EmpireId empire, Location start,
                               std::span<Location const> goals, std::uint16_t flags) {
    if (goals.empty() || !validLocation(state.galaxy, start)) return std::nullopt;
    RoutePlanCache cache(state, empire);
    // A plan of its own across a galaxy reaches some eight places a system
    // (its warp points' sectors): room for them at once spares the lists of
    // places and nodes their growing, which copies them each time.
    RoutePlanCache::Shared& shared = cache.shared();
    std::size_t const room = kPlacesPerSystem * state.galaxy.systems.size() + goals.size() + 1;
    shared.places.reserve(room);
    shared.nodeSlots.reserve(room);
    shared.edgeRanges.reserve(room);
    shared.nodes.reserve(room);
    shared.nodeCosts.reserve(room);
    return Planner(shared, start, goals, flags).run();
}

std::optional<Route> planRoute(RoutePlanCache& cache, Location start, std::span<Location const> goals,
                               std::uint16_t flags) {
    if (goals.empty() || !validLocation(cache.shared().galaxy, start)) return std::nullopt;
    if (goals.size() == 1) {
        if (auto planned = routing::planByGoalSearch(cache.shared(), start, goals[0], flags)) return *planned;
    }
    return routing::planPlainly(cache.shared(), start, goals, flags);
}

namespace routing {

std::optional<Route> planPlainly(RoutePlanCache::Shared& shared, Location start, std::span<Location const> goals,
                                 std::uint16_t flags) {
    return Planner(shared, start, goals, flags).run();
}

}  // namespace routing

}  // namespace vastrel::game::movement
