// Plans toward one goal that share the goal's search. A cache keeps, per
// goal, a search backwards from the goal over the galaxy graph (the union of
// every plan's edges): the cost from each place to the goal, or a lower bound
// where the search has not got yet. A plan then searches forward by cost plus
// that bound, which leads it straight along the cheapest routes, and takes
// the route the plain way gives: the plain way keeps, for each node, the
// first settled of the predecessors that give it its lowest cost, which is
// the one of lowest cost; where two such predecessors cost the same, its
// order of nodes decides, and the plan leaves the answer to the plain way.

#include "game/movement/route_plan_parts.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace vastrel::game::movement::routing {

namespace {

// One bucket of the search backwards. Each entry's relaxations land in later
// buckets, so the entries of one bucket settle in any order.
void advance(RoutePlanCache::Shared& shared, GoalSearch& search) {
    GalaxyGraph& graph = shared.graph;
    std::int32_t& head = search.heads[search.step % kOpenBuckets];
    std::int32_t next = head;
    head = -1;
    ++search.step;
    while (next >= 0) {
        GoalSearch::Entry const entry = search.entries[static_cast<std::size_t>(next)];
        next = entry.next;
        --search.waiting;
        std::int32_t const place = entry.place;
        auto const p = static_cast<std::size_t>(place);
        std::int64_t const reached = entry.cost;
        PlaceCosts& places = search.places;
        if (places.settled(p) || reached != places.cost(p)) continue;
        places.settle(p);
        ++search.settledCount;
        Location const here = shared.places[p];
        SystemGraph& part = shared.openSystem(here.system);
        search.cover(shared.places.size());
        auto const offer = [&](std::int32_t from, std::int64_t offered) {
            auto const f = static_cast<std::size_t>(from);
            if (places.settled(f) || offered >= places.cost(f)) return;
            places.setCost(f, offered);
            search.push(offered, from);
        };
        SystemFacts& known = shared.factsOf(here.system);
        if (place == search.goalPlace) {
            // Every place of the goal's system has its run to the goal.
            for (std::uint32_t i = 0; i < part.placeCount; ++i) {
                std::int32_t const from = graph.places[part.firstPlace + i];
                if (from == place) continue;
                Location const& at = shared.places[static_cast<std::size_t>(from)];
                std::int64_t const run = inSystemCost(known, at.sector, here.sector);
                if (run != kNoPath) offer(from, reached + run);
            }
        }
        if (p >= graph.localIndex.size() || graph.localIndex[p] < 0) continue;
        auto const column = static_cast<std::size_t>(graph.localIndex[p]);
        auto const system = static_cast<std::size_t>(here.system.value);
        if (column < 64) search.settledRows[system] |= std::uint64_t{1} << column;
        if (graph.warpCell[p] != 0) {
            std::size_t const count = part.placeCount;
            std::int32_t const* const rows = graph.places.data() + part.firstPlace;
            std::int64_t* const runs = graph.runCosts.data() + part.firstRun + column * count;
            // The run from an unsettled place of the system into this one.
            auto const visit = [&](std::size_t row) __attribute__((always_inline)) {
                auto const f = static_cast<std::size_t>(rows[row]);
                std::int64_t& run = runs[row];
                if (run == kRunNotYet) {
                    // Worked out only where it could lower the place's cost.
                    Location const& at = shared.places[f];
                    if (!known.destructive && reached + cheapestBound(known, at.sector, here.sector) >= places.cost(f)) {
                        return;
                    }
                    run = inSystemCost(known, at.sector, here.sector);
                }
                if (run == kNoPath) return;
                std::int64_t const offered = reached + run;
                if (offered >= places.cost(f)) return;
                places.setCost(f, offered);
                search.push(offered, rows[row]);
            };
            if (count <= 64) {
                // The unsettled places in list order; this one is settled now.
                std::uint64_t const all = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
                for (std::uint64_t open = all & ~search.settledRows[system]; open != 0; open &= open - 1) {
                    visit(static_cast<std::size_t>(std::countr_zero(open)));
                }
            } else {
                for (std::size_t row = 0; row < count; ++row) {
                    auto const f = static_cast<std::size_t>(rows[row]);
                    if (places.settled(f) || f == p) continue;
                    visit(row);
                }
            }
        }
        std::uint32_t const* const starts = graph.jumpStarts.data() + part.firstJumpStart;
        for (std::uint32_t j = starts[column]; j < starts[column + 1]; ++j) {
            SystemGraph::JumpInto const& jump = graph.jumpsInto[j];
            offer(jump.from, reached + jump.cost);
        }
    }
}

GoalSearch& goalSearchFor(RoutePlanCache::Shared& shared, Location const& goal) {
    ++shared.goalSearchUses;
    std::vector<Location>& goals = shared.goalSearchGoals;
    if (auto const found = std::find(goals.begin(), goals.end(), goal); found != goals.end()) {
        GoalSearch& search = *shared.goalSearches[static_cast<std::size_t>(found - goals.begin())];
        search.lastUse = shared.goalSearchUses;
        return search;
    }
    std::unique_ptr<GoalSearch>* slot = nullptr;
    if (shared.goalSearches.size() < kKeptGoalSearches * shared.planners) {
        slot = &shared.goalSearches.emplace_back();
        goals.push_back(goal);
    } else {
        slot = &*std::min_element(shared.goalSearches.begin(), shared.goalSearches.end(),
                                  [](auto const& a, auto const& b) { return a->lastUse < b->lastUse; });
        goals[static_cast<std::size_t>(slot - shared.goalSearches.data())] = goal;
    }
    *slot = std::make_unique<GoalSearch>();
    GoalSearch& search = **slot;
    search.goal = goal;
    search.goalPlace = shared.placeOf(goal);
    search.cover(shared.places.size());
    // A search settles a good part of the graph's places, each reached a
    // few times: room for that spares the list its growing.
    if (!shared.graph.indexed) shared.indexGraph();
    search.makeRoom(std::max(2 * shared.places.size(), shared.graph.places.capacity()));
    search.heads.fill(-1);
    search.settledRows.assign(shared.galaxy.systems.size(), 0);
    search.places.setCost(static_cast<std::size_t>(search.goalPlace), 0);
    search.push(0, search.goalPlace);
    search.lastUse = shared.goalSearchUses;
    return search;
}

// std::greater on the open list's (estimate, node) pairs, written out: the
// heap compares at every push and pop, and the pair's own comparison goes
// through a three-way one.
struct Later {
    [[gnu::always_inline]] bool operator()(std::pair<std::int64_t, std::int32_t> const& a,
                                           std::pair<std::int64_t, std::int32_t> const& b) const noexcept {
        return b.first < a.first || (!(a.first < b.first) && b.second < a.second);
    }
};

class GoalPlanner {
public:
    GoalPlanner(RoutePlanCache::Shared& shared, GoalSearch& search, Location start, std::uint16_t flags,
                std::size_t share)
        : shared_(shared), search_(search), start_(start), nodes_(shared.goalNodes), open_(shared.goalOpen),
          plan_(shared.nextPlan()), share_(share) {
        // The nodes' list keeps what earlier plans left past the count: a
        // node is written whole as it is made.
        open_.clear();
        rules_.warpAllowed = (flags & 0xffu) == 1;
        rules_.sweeper = (flags >> 8) == 1;
        rules_.startSystem = start.system;
        rules_.goalSystems = {search.goal.system};
        rules_.avoid = &shared.avoid;
    }

    std::optional<std::optional<std::vector<RouteLeg>>> run() {
        std::int32_t const startPlace = shared_.placeOf(start_);
        searchBackFar(startPlace);
        std::int32_t const first = newNode(shared_.nodeSlots[static_cast<std::size_t>(startPlace)],
                                           GoalNode{.place = startPlace,
                                                    .cost = 0,
                                                    .estimate = 0,
                                                    .previous = -1,
                                                    .previousCost = kNoPath,
                                                    .warpPoint = ObjectId{},
                                                    .tie = false,
                                                    .closed = false});
        push(first);
        std::int64_t goalCost = kNoPath;
        std::int32_t goalNode = -1;
        // Every node of estimate up to the goal's cost is expanded, so every
        // predecessor that gives a node of a cheapest route its cost is seen.
        while (!open_.empty()) {
            std::pop_heap(open_.begin(), open_.end(), Later{});
            auto const [estimate, index] = open_.back();
            open_.pop_back();
            if (estimate > goalCost) break;
            GoalNode& node = nodes_[static_cast<std::size_t>(index)];
            if (node.closed || estimate != node.estimate) continue;
            node.closed = true;
            if (node.place == search_.goalPlace) {
                goalCost = node.cost;
                goalNode = index;
                continue;
            }
            if (!expand(index)) return std::nullopt;
        }
        if (goalNode < 0) return std::optional<std::vector<RouteLeg>>{};
        auto legs = build(goalNode);
        if (!legs) return std::nullopt;
        return legs;
    }

private:
    // The search backwards goes on until the start's cheapest way to the
    // goal is known (every place of a cheapest route then has its exact cost
    // to the goal), or until it has settled the plan's share of places: the
    // plan's search forward then meets it, led by the bound every unsettled
    // place has.
    void searchBackFar(std::int32_t startPlace) {
        for (;;) {
            if (search_.exhausted() || search_.settledCount >= share_) return;
            std::int64_t best = kNoPath;
            Location const here = shared_.places[static_cast<std::size_t>(startPlace)];
            SystemFacts& known = shared_.factsOf(here.system);
            if (here.system == search_.goal.system) {
                std::int64_t const run = inSystemCost(known, here.sector, search_.goal.sector);
                if (run != kNoPath) best = run;
            }
            EdgeRange const range = shared_.edgesOf(startPlace, known);
            for (std::uint32_t e = range.first; e < range.first + range.count; ++e) {
                PlanEdge& edge = shared_.edges[e];
                auto const target = static_cast<std::size_t>(edge.target);
                if (target >= search_.places.covered() || !search_.places.settled(target)) continue;
                std::int64_t const cost = edge.jump < 0 ? shared_.runCost(edge, known, startPlace) : edge.cost;
                if (cost != kNoPath) best = std::min(best, cost + search_.places.cost(target));
            }
            if (best <= search_.settledBelow()) return;
            advance(shared_, search_);
        }
    }

    // The goal search's bound for a place an edge leads to: its cost to the
    // goal where settled, else what every unsettled place costs at least;
    // kNoPath where no way leads to the goal.
    std::int64_t bound(std::int32_t place) const {
        auto const p = static_cast<std::size_t>(place);
        if (p < search_.places.covered() && search_.places.settled(p)) return search_.places.cost(p);
        return search_.exhausted() ? kNoPath : search_.settledBelow();
    }

    // newNode, push and relax run for every edge a plan's search forward
    // relaxes, and their calls cost as much as their work: they are inline.
    // The node is written once, whole: made blank and then filled, each of
    // its fields would be stored twice.
    [[gnu::always_inline]] std::int32_t newNode(std::uint64_t& slot, GoalNode const& made) {
        auto const node = static_cast<std::int32_t>(nodeCount_);
        slot = (static_cast<std::uint64_t>(plan_) << 32) | static_cast<std::uint32_t>(node);
        if (nodeCount_ == nodes_.size()) growNodes();
        nodes_[nodeCount_++] = made;
        return node;
    }

    // Room for more nodes, kept apart from the many that fit.
    [[gnu::noinline]] void growNodes() { nodes_.resize(std::max<std::size_t>(64, 2 * nodes_.size())); }

    [[gnu::always_inline]] void push(std::int32_t index) {
        open_.emplace_back(nodes_[static_cast<std::size_t>(index)].estimate, index);
        std::push_heap(open_.begin(), open_.end(), Later{});
    }

    // False when the plan must take the plain way.
    [[gnu::always_inline]] bool relax(std::int32_t from, std::int32_t place, std::int64_t edge, ObjectId warpPoint) {
        std::int64_t const toGoal = bound(place);
        if (toGoal == kNoPath) return true;
        std::int64_t const reached = nodes_[static_cast<std::size_t>(from)].cost;
        std::int64_t const cost = reached + edge;
        std::uint64_t& slot = shared_.nodeSlots[static_cast<std::size_t>(place)];
        if ((slot >> 32) != plan_) {
            std::int32_t const target = newNode(slot, GoalNode{.place = place,
                                                               .cost = cost,
                                                               .estimate = cost + toGoal,
                                                               .previous = from,
                                                               .previousCost = reached,
                                                               .warpPoint = warpPoint,
                                                               .tie = false,
                                                               .closed = false});
            push(target);
            return true;
        }
        auto const target = static_cast<std::int32_t>(slot & 0xffffffffu);
        GoalNode& node = nodes_[static_cast<std::size_t>(target)];
        if (cost < node.cost) {
            // A closed node's cost is final while the bounds hold.
            if (node.closed) return false;
            node.cost = cost;
            node.estimate = cost + toGoal;
            node.previous = from;
            node.previousCost = reached;
            node.warpPoint = warpPoint;
            node.tie = false;
            push(target);
        } else if (cost == node.cost && node.previous != from) {
            if (reached < node.previousCost) {
                node.previous = from;
                node.previousCost = reached;
                node.warpPoint = warpPoint;
                node.tie = false;
            } else if (reached == node.previousCost) {
                node.tie = true;
            }
        }
        return true;
    }

    // Whether the run the edge leads along, no cheaper than its bound, may
    // change its target's node.
    bool mayLower(std::int32_t from, PlanEdge const& edge) const {
        if (bound(edge.target) == kNoPath) return false;
        std::uint64_t const slot = shared_.nodeSlots[static_cast<std::size_t>(edge.target)];
        if ((slot >> 32) != plan_) return true;
        GoalNode const& target = nodes_[static_cast<std::size_t>(slot & 0xffffffffu)];
        return nodes_[static_cast<std::size_t>(from)].cost + edge.bound <= target.cost;
    }

    // The same edges in the same order as the plain way's expansion.
    bool expand(std::int32_t index) {
        std::int32_t const place = nodes_[static_cast<std::size_t>(index)].place;
        Location const here = shared_.places[static_cast<std::size_t>(place)];
        SystemFacts& known = shared_.factsOf(here.system);
        if (here.system == search_.goal.system) {
            std::int64_t const run = inSystemCost(known, here.sector, search_.goal.sector);
            if (run != kNoPath && !relax(index, search_.goalPlace, run, ObjectId{})) return false;
        }
        EdgeRange const range = shared_.edgesOf(place, known);
        for (std::uint32_t e = range.first; e < range.first + range.count; ++e) {
            PlanEdge& edge = shared_.edges[e];
            std::int64_t cost = edge.cost;
            ObjectId warpPoint;
            if (edge.jump < 0) {
                // A run not worked out yet is left so where it cannot lower
                // its target, nor tie with it: the relaxation would keep the
                // target as it is.
                if (edge.cost == kNotYet && !mayLower(index, edge)) continue;
                cost = shared_.runCost(edge, known, place);
                if (cost == kNoPath) continue;
            } else {
                PlanJump const& jump = shared_.jumps[static_cast<std::size_t>(edge.jump)];
                if (!rules_.mayTake(jump)) continue;
                warpPoint = jump.warpPoint;
            }
            if (!relax(index, edge.target, cost, warpPoint)) return false;
        }
        return true;
    }

    // The chain of nodes back from the goal is walked twice, to count it and
    // to lay its legs, rather than listed: no list grown for every plan.
    std::optional<std::vector<RouteLeg>> build(std::int32_t goalNode) {
        std::size_t length = 0;
        for (std::int32_t n = goalNode; n != -1; n = nodes_[static_cast<std::size_t>(n)].previous) {
            if (nodes_[static_cast<std::size_t>(n)].tie) return std::nullopt;
            ++length;
        }
        std::vector<RouteLeg> legs(length - 1);
        std::int32_t n = goalNode;
        for (std::size_t i = 0; i + 1 < length; ++i) {
            GoalNode const& node = nodes_[static_cast<std::size_t>(n)];
            legs[legs.size() - 1 - i] =
                RouteLeg{shared_.places[static_cast<std::size_t>(node.place)], node.warpPoint.isSome()};
            n = node.previous;
        }
        return legs;
    }

    RoutePlanCache::Shared& shared_;
    GoalSearch& search_;
    Location start_;
    JumpRules rules_;
    std::vector<GoalNode>& nodes_;  // the plan's nodes are its first nodeCount_
    std::size_t nodeCount_ = 0;
    std::vector<std::pair<std::int64_t, std::int32_t>>& open_;  // a min-heap of (estimate, node)
    std::uint32_t plan_;
    std::size_t share_;  // the places the search backwards settles at most
};

}  // namespace

std::optional<std::optional<std::vector<RouteLeg>>> planLegsByGoalSearch(RoutePlanCache::Shared& shared,
                                                                         Location start, Location goal,
                                                                         std::uint16_t flags, std::size_t share) {
    if (!validLocation(shared.galaxy, goal) || start == goal) return std::nullopt;
    if (!shared.mayKnow(start.system) || shared.isTagged(start)) return std::nullopt;
    GoalSearch& search = goalSearchFor(shared, goal);
    return GoalPlanner(shared, search, start, flags, share).run();
}

void layLeg(RoutePlanCache::Shared& shared, std::vector<Location>& steps, Location const& from, RouteLeg const& leg) {
    if (leg.jump) {
        steps.push_back(leg.to);
    } else {
        appendInSystem(shared.factsOf(leg.to.system), steps, leg.to.system, from.sector, leg.to.sector);
    }
}

std::optional<std::optional<Route>> planByGoalSearch(RoutePlanCache::Shared& shared, Location start, Location goal,
                                                     std::uint16_t flags) {
    auto planned = planLegsByGoalSearch(shared, start, goal, flags, kCacheGoalSearchShare);
    if (!planned) return std::nullopt;
    if (!*planned) return std::optional<Route>{};
    std::vector<RouteLeg> const& legs = **planned;
    Route route;
    std::size_t room = 0;
    Location from = start;
    for (RouteLeg const& leg : legs) {
        room += leg.jump ? 1 : fewestSteps(from.sector, leg.to.sector);
        from = leg.to;
    }
    route.steps.reserve(room);
    from = start;
    for (RouteLeg const& leg : legs) {
        layLeg(shared, route.steps, from, leg);
        from = leg.to;
    }
    route.length = static_cast<std::int64_t>(route.steps.size());
    route.goalIndex = 0;
    return std::optional<Route>{std::move(route)};
}

}  // namespace vastrel::game::movement::routing
