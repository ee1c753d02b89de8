/*
 * Finds the cheapest route from a start to whichever goal costs least, as two nested Dijkstra
 * searches. The outer one runs over the start, goals, warp point sectors and jump arrivals; the
 * inner one runs over the 169 sectors of one system and prices the walks between them. Both use
 * one integer cost that compares steps first, then damaging sectors entered, then diagonals. Once
 * a goal is settled, its chain of predecessors is turned into single steps, and the inner search
 * runs again where a walk may bend. The lambdas share the node table, open list and goal map by
 * reference, so they work only within one call.
 */
#pragma once
// A plain route planner for the tests, the slow way with no shortcut: every
// node settled gets a full heap search of its system, the open list is a
// heap of (cost, rank, node) and nodes are numbered as first reached.
// Destructive centres are left out (the galaxies it is used on have none).
// The planner proper must give the same routes.

#include "game/model/game_state.h"
#include "game/movement/route_planning.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <queue>
#include <tuple>
#include <vector>

namespace vastrel::game::routetest {

inline std::optional<movement::Route> plainPlan(GameState const& state, EmpireId empireId, Location start,
                                                std::vector<Location> const& goals, std::uint16_t flags) {
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    // One step outweighs all the smaller parts of a cost. A damaging sector adds 1'000'000 and a
    // move 10 or 14, so a detour of equal length avoids a storm, but a longer one is never taken
    // for that. Three steps with one diagonal and one storm cost 3'000'001'000'034.
    constexpr std::int64_t kUnit = 1'000'000'000'000;
    Galaxy const& galaxy = state.galaxy;
    auto valid = [&](Location const& l) {
        return l.system.value >= 0 && static_cast<std::size_t>(l.system.value) < galaxy.systems.size() &&
               l.sector.x <= 12 && l.sector.y <= 12;
    };
    // Invalid goals are not refused here: they stay in the map, so the other goals keep their
    // indexes, and are skipped when edges are made.
    if (goals.empty() || !valid(start)) return std::nullopt;
    auto key = [](Location const& l) { return std::tuple{static_cast<std::uint32_t>(l.system.value), l.sector.x, l.sector.y}; };
    auto less = [&](Location const& a, Location const& b) { return key(a) < key(b); };
    std::map<Location, std::int64_t, decltype(less)> goalIndex(less);
    // emplace leaves an existing key alone, so a goal listed twice keeps its first index.
    for (std::size_t i = 0; i < goals.size(); ++i) goalIndex.emplace(goals[i], static_cast<std::int64_t>(i));
    Empire const* const empire = state.findEmpire(empireId);
    std::vector<Location> tagged;
    // The list stays empty when the empire does not avoid minefields, which switches off each
    // later test for tagged sectors at once.
    if (empire != nullptr && empire->avoid_tagged_minefields != 0) tagged = empire->tagged_minefields;
    auto isTagged = [&](Location const& l) { return std::find(tagged.begin(), tagged.end(), l) != tagged.end(); };
    auto avoided = [&](SystemId s) {
        return empire != nullptr && empire->avoid_restricted_systems != 0 &&
               std::find(empire->systems_to_avoid.begin(), empire->systems_to_avoid.end(), s) !=
                   empire->systems_to_avoid.end();
    };
    auto goalSystem = [&](SystemId s) {
        return std::any_of(goals.begin(), goals.end(), [&](Location const& g) { return valid(g) && g.system == s; });
    };
    // With no empire everything counts as known. The start's system is known even if unexplored,
    // as otherwise no route could leave it.
    auto mayKnow = [&](SystemId s) {
        return empire == nullptr || state.options.omnipresent || s == start.system || empire->knowledge.hasExplored(s);
    };
    auto damaging = [&](Location const& l) {
        // Damage in a system the empire may not know is left out of the cost, so the route does
        // not give away what it has not seen.
        if (!mayKnow(l.system)) return false;
        for (ObjectId const id : galaxy.systems[static_cast<std::size_t>(l.system.value)].objects) {
            Object const* const o = state.findObject(id);
            if (o == nullptr || !(o->sector == l.sector)) continue;
            std::int64_t largest = 0;
            for (Ability const& a : o->abilities) {
                if (a.name == "Sector - Damage") largest = std::max(largest, a.value1Number());
            }
            if (largest > 0) return true;
        }
        return false;
    };
    // The start is exempt, so a mover standing on a tagged sector can leave it and walk back over
    // it.
    auto taggedCell = [&](Location const& l) { return !(l == start) && isTagged(l); };
    auto straight = [&](SystemId s) {
        for (std::uint8_t x = 0; x <= 12; ++x) {
            for (std::uint8_t y = 0; y <= 12; ++y) {
                Location const l{s, Sector{x, y}};
                if (damaging(l) || taggedCell(l)) return false;
            }
        }
        return true;
    };
    // A full heap search of the system from `from`: cost and predecessor per cell.
    auto search = [&](SystemId s, Sector from) {
        std::array<std::int64_t, 169> cost;
        std::array<std::int32_t, 169> previous;
        cost.fill(kNone);
        // -1 marks a cell with no predecessor: the origin, or a cell not reached.
        previous.fill(-1);
        using Entry = std::pair<std::int64_t, std::int32_t>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        // Cells are numbered row by row: sector (4,6) is 6 * 13 + 4 = 82, and 82 % 13 and 82 / 13
        // give 4 and 6 back.
        std::int32_t const a = from.y * 13 + from.x;
        cost[static_cast<std::size_t>(a)] = 0;
        open.emplace(0, a);
        while (!open.empty()) {
            auto const [c, cell] = open.top();
            open.pop();
            // A cell is pushed again when its cost falls, so older entries with a higher cost are
            // dropped here.
            if (c != cost[static_cast<std::size_t>(cell)]) continue;
            Location const here{s, Sector{static_cast<std::uint8_t>(cell % 13), static_cast<std::uint8_t>(cell / 13)}};
            // A tagged cell has its cost by now but is not spread from, so a walk may end on it
            // and not cross it.
            if (cell != a && taggedCell(here)) continue;
            for (std::int32_t dy = -1; dy <= 1; ++dy) {
                for (std::int32_t dx = -1; dx <= 1; ++dx) {
                    std::int32_t const nx = cell % 13 + dx;
                    std::int32_t const ny = cell / 13 + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx > 12 || ny > 12) continue;
                    Location const there{s, Sector{static_cast<std::uint8_t>(nx), static_cast<std::uint8_t>(ny)}};
                    std::int64_t const next =
                        c + kUnit + (dx != 0 && dy != 0 ? 14 : 10) + (damaging(there) ? 1'000'000 : 0);
                    auto const n = static_cast<std::size_t>(ny * 13 + nx);
                    // Strictly greater: among equal costs the first predecessor stays. As the heap
                    // pops by (cost, cell), that is the one with the lower cost, then the lower
                    // cell number, and it settles which path is laid.
                    if (cost[n] > next) {
                        cost[n] = next;
                        previous[n] = cell;
                        open.emplace(next, static_cast<std::int32_t>(n));
                    }
                }
            }
        }
        return std::pair{cost, previous};
    };
    auto inSystem = [&](SystemId s, Sector a, Sector b) -> std::int64_t {
        if (a == b) return 0;
        if (straight(s)) {
            std::int64_t const dx = std::abs(b.x - a.x);
            std::int64_t const dy = std::abs(b.y - a.y);
            // From (0,0) to (3,1): 3 steps, 1 diagonal and 2 straight, so 3 * kUnit + 14 + 20, as
            // the full search would find with nothing in the way.
            return std::max(dx, dy) * kUnit + std::min(dx, dy) * 14 + std::abs(dx - dy) * 10;
        }
        // Gives kNone when tagged sectors cut the target off; relax drops such an edge before
        // adding to it, which would overflow.
        return search(s, a).first[static_cast<std::size_t>(b.y * 13 + b.x)];
    };

    struct Node {
        Location at;
        std::int64_t cost = kNone;
        std::int32_t previous = -1;
        bool jump = false;
    };
    std::vector<Node> nodes{Node{start, 0, -1, false}};
    auto nodeOf = [&](Location const& l) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].at == l) return static_cast<std::int32_t>(i);
        }
        // This may move the table's storage, so callers hold indexes, not references, across a
        // call.
        nodes.push_back(Node{l});
        return static_cast<std::int32_t>(nodes.size() - 1);
    };
    // At equal cost the lower goal index is popped first, and any goal before a place that is
    // none, whose rank is goals.size().
    auto rank = [&](Location const& l) {
        auto const g = goalIndex.find(l);
        return g != goalIndex.end() ? g->second : static_cast<std::int64_t>(goals.size());
    };
    using Entry = std::tuple<std::int64_t, std::int64_t, std::int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    open.emplace(0, rank(start), 0);
    auto relax = [&](std::int32_t from, Location const& to, std::int64_t edge, bool jump) {
        if (edge == kNone) return;
        std::int32_t const n = nodeOf(to);
        std::int64_t const cost = nodes[static_cast<std::size_t>(from)].cost + edge;
        if (cost < nodes[static_cast<std::size_t>(n)].cost) {
            nodes[static_cast<std::size_t>(n)] = Node{to, cost, from, jump};
            open.emplace(cost, rank(to), n);
        }
    };
    // The bytes are compared for exactly 1: 0x0101 may jump and sweeps, while a low byte of 3
    // forbids jumps.
    bool const warp = (flags & 0xff) == 1;
    bool const sweeper = (flags >> 8) == 1;
    while (!open.empty()) {
        auto const [cost, r, index] = open.top();
        open.pop();
        if (cost != nodes[static_cast<std::size_t>(index)].cost) continue;
        // A copy, since the relaxing below can grow the node table.
        Location const here = nodes[static_cast<std::size_t>(index)].at;
        // The first goal popped is the cheapest. A start that is itself a goal ends here with no
        // steps and length 0.
        if (auto const g = goalIndex.find(here); g != goalIndex.end()) {
            std::vector<std::int32_t> chain;
            for (std::int32_t n = index; n != -1; n = nodes[static_cast<std::size_t>(n)].previous) chain.push_back(n);
            std::reverse(chain.begin(), chain.end());
            movement::Route route;
            for (std::size_t i = 1; i < chain.size(); ++i) {
                Node const& p = nodes[static_cast<std::size_t>(chain[i - 1])];
                Node const& c = nodes[static_cast<std::size_t>(chain[i])];
                if (c.jump) {
                    route.steps.push_back(c.at);
                } else if (straight(c.at.system)) {
                    Sector at = p.at.sector;
                    // Both axes move until one is level, so diagonals come first: (0,0) to (3,1)
                    // goes by (1,1) and (2,1).
                    while (!(at == c.at.sector)) {
                        at.x = static_cast<std::uint8_t>(at.x + (c.at.sector.x > at.x) - (c.at.sector.x < at.x));
                        at.y = static_cast<std::uint8_t>(at.y + (c.at.sector.y > at.y) - (c.at.sector.y < at.y));
                        route.steps.push_back(Location{c.at.system, at});
                    }
                } else {
                    // The same search that priced this walk, from the same sector, so the steps
                    // laid match the cost.
                    auto const previous = search(c.at.system, p.at.sector).second;
                    std::vector<Location> back;
                    std::int32_t const a = p.at.sector.y * 13 + p.at.sector.x;
                    for (std::int32_t cell = c.at.sector.y * 13 + c.at.sector.x; cell != a;
                         cell = previous[static_cast<std::size_t>(cell)]) {
                        back.push_back(Location{c.at.system, Sector{static_cast<std::uint8_t>(cell % 13),
                                                                     static_cast<std::uint8_t>(cell / 13)}});
                    }
                    // The cells were gathered from the far end back, without the origin, so they
                    // go in reversed.
                    route.steps.insert(route.steps.end(), back.rbegin(), back.rend());
                }
            }
            route.length = static_cast<std::int64_t>(route.steps.size());
            route.goalIndex = g->second;
            return route;
        }
        SystemId const s = here.system;
        // Done before the knowledge test below, so a route may end in an unexplored system but not
        // pass through it.
        for (auto const& [goal, i] : goalIndex) {
            if (goal.system == s && valid(goal)) relax(index, goal, inSystem(s, here.sector, goal.sector), false);
        }
        if (!mayKnow(s)) continue;
        std::int32_t counted = 0;
        for (ObjectId const id : galaxy.systems[static_cast<std::size_t>(s.value)].objects) {
            Object const* const point = state.findObject(id);
            if (point == nullptr || point->kind != kObjectWarpPoint) continue;
            // Warp points are counted before the tests below, so one that is unlisted or unknown
            // still uses up one of the ten places.
            if (counted++ == 10) break;
            auto listed = [&](ObjectId o) {
                Object const* const found = state.findObject(o);
                if (found == nullptr || found->system.value < 0 ||
                    static_cast<std::size_t>(found->system.value) >= galaxy.systems.size()) {
                    return false;
                }
                auto const& list = galaxy.systems[static_cast<std::size_t>(found->system.value)].objects;
                return std::find(list.begin(), list.end(), o) != list.end();
            };
            if (!listed(id) || !listed(point->destination)) continue;
            if (empire != nullptr && !state.knowsWarpLink(empire->id, id)) continue;
            Location const at{s, point->sector};
            if (!valid(at)) continue;
            // Walking to a warp point and jumping are separate edges: the jump is tried when the
            // point's own sector is settled.
            if (!(here.sector == point->sector)) {
                relax(index, at, inSystem(s, here.sector, point->sector), false);
                continue;
            }
            if (!warp) continue;
            Location const arrival = state.findObject(point->destination)->location();
            if (!valid(arrival)) continue;
            if (!(arrival.system == start.system) && !goalSystem(arrival.system) && avoided(arrival.system)) continue;
            // This asks isTagged, not taggedCell, so the start gets no exemption: a non-sweeper on
            // a tagged warp point may walk off it but not jump. Sweeping lifts this test alone;
            // walks still stop at tagged sectors.
            if (!tagged.empty() && !sweeper && (isTagged(here) || isTagged(arrival))) continue;
            // A jump counts as one step with no 10 or 14 added, plus the damage of the sector it
            // arrives in.
            relax(index, arrival, kUnit + (damaging(arrival) ? 1'000'000 : 0), true);
        }
    }
    return std::nullopt;
}

}  // namespace vastrel::game::routetest
