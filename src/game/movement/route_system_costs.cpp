// The costs and sector paths inside one system as a route plan sees them:
// open grids in closed form, barred grids by a layered sector search kept per
// from cell, destructive centres by their centre paths.

#include "game/movement/route_plan_parts.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace vastrel::game::movement::routing {

namespace {

// Each cell's x and y, without a division.
struct CellPlaces {
    std::array<std::int8_t, kGridCells> x{};
    std::array<std::int8_t, kGridCells> y{};
};
constexpr CellPlaces kCellPlaces = [] {
    CellPlaces made;
    for (std::int32_t cell = 0; cell < kGridCells; ++cell) {
        made.x[static_cast<std::size_t>(cell)] = static_cast<std::int8_t>(cell % kGridSide);
        made.y[static_cast<std::size_t>(cell)] = static_cast<std::int8_t>(cell / kGridSide);
    }
    return made;
}();

// The cost of a path from a to b on an open grid: the fewest steps, then the
// fewest diagonals.
inline std::int64_t straightCost(std::int32_t a, std::int32_t b) noexcept {
    std::int64_t const dx =
        std::abs(kCellPlaces.x[static_cast<std::size_t>(a)] - kCellPlaces.x[static_cast<std::size_t>(b)]);
    std::int64_t const dy =
        std::abs(kCellPlaces.y[static_cast<std::size_t>(a)] - kCellPlaces.y[static_cast<std::size_t>(b)]);
    std::int64_t const low = std::min(dx, dy);
    std::int64_t const high = std::max(dx, dy);
    return high * kRouteStepCost + low * kRouteDiagonalCost + (high - low) * kRouteStraightCost;
}

Location locationOf(SystemId system, std::int32_t cell) { return Location{system, sectorOf(cell)}; }

// Each cell's neighbours in the order dy = -1, 0, +1, then dx = -1, 0, +1,
// with the tie-break of the step.
struct Neighbours {
    std::array<std::int32_t, 8> cell{};
    std::array<std::int64_t, 8> cost{};
    std::int32_t count = 0;
};

std::array<Neighbours, kGridCells> const& neighbourTable() {
    static std::array<Neighbours, kGridCells> const table = [] {
        std::array<Neighbours, kGridCells> made{};
        for (std::int32_t cell = 0; cell < kGridCells; ++cell) {
            std::int32_t const x = cell % kGridSide;
            std::int32_t const y = cell / kGridSide;
            Neighbours& list = made[static_cast<std::size_t>(cell)];
            for (std::int32_t dy = -1; dy <= 1; ++dy) {
                for (std::int32_t dx = -1; dx <= 1; ++dx) {
                    std::int32_t const nx = x + dx;
                    std::int32_t const ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= kGridSide || ny >= kGridSide) continue;
                    auto const i = static_cast<std::size_t>(list.count++);
                    list.cell[i] = ny * kGridSide + nx;
                    list.cost[i] = kRouteStepCost + (dx != 0 && dy != 0 ? kRouteDiagonalCost : kRouteStraightCost);
                }
            }
        }
        return made;
    }();
    return table;
}

// Most runs are worked out without it, so it is found or made only when one
// is not.
SystemTerrain& terrainOf(SystemFacts& known) {
    if (known.terrain == nullptr) known.terrain = &known.pool->terrainOf(known);
    return *known.terrain;
}

CentreField const& field(SystemFacts& known, std::int32_t to) {
    auto& fields = terrainOf(known).fields;
    auto found = fields.find(to);
    if (found == fields.end()) found = fields.emplace(to, centreAvoidingField(to, known.radius)).first;
    return found->second;
}

std::vector<std::int32_t> const& centre(SystemFacts& known, std::int32_t from, std::int32_t to) {
    auto const key = std::pair{from, to};
    auto& paths = terrainOf(known).centrePaths;
    auto found = paths.find(key);
    if (found == paths.end()) found = paths.emplace(key, centrePath(field(known, to), from, to)).first;
    return found->second;
}

GridSearch const* heldGrid(SystemFacts const& known, std::int32_t from) {
    if (known.terrain == nullptr) return nullptr;
    auto const& grids = known.terrain->grids;
    return grids.empty() ? nullptr : grids[static_cast<std::size_t>(from)].get();
}

// Every step costs a whole unit and the tie-breaks of a path stay far
// below one, so the cells are settled one step count at a time: the
// cells first reached from one layer form the next, and their costs are
// final once the layer is done. A heap over (cost, cell) takes a layer's
// cells in that order and keeps the first that gives a neighbour its
// lowest cost, so at equal cost the predecessor with the lower (cost,
// cell) wins here, whatever the order the layer is walked in.
GridSearch const& grid(SystemFacts& known, std::int32_t from) {
    if (GridSearch const* const held = heldGrid(known, from)) return *held;
    auto& grids = terrainOf(known).grids;
    if (grids.empty()) grids.resize(kGridCells);
    auto& made = grids[static_cast<std::size_t>(from)];
    made = std::make_unique<GridSearch>();
    GridSearch& search = *made;
    search.cost.fill(kNoPath);
    search.previous.fill(-1);
    search.cost[static_cast<std::size_t>(from)] = 0;
    auto const& table = neighbourTable();
    std::array<std::int32_t, kGridCells> first{};
    std::array<std::int32_t, kGridCells> second{};
    std::int32_t* layer = first.data();
    std::int32_t* next = second.data();
    std::size_t layerSize = 1;
    layer[0] = from;
    while (layerSize > 0) {
        std::size_t nextSize = 0;
        for (std::size_t i = 0; i < layerSize; ++i) {
            std::int32_t const cell = layer[i];
            // A tagged minefield may end a path but no path crosses it.
            if (cell != from && known.taggedCells[static_cast<std::size_t>(cell)]) continue;
            std::int64_t const c = search.cost[static_cast<std::size_t>(cell)];
            Neighbours const& around = table[static_cast<std::size_t>(cell)];
            for (std::int32_t k = 0; k < around.count; ++k) {
                auto const n = static_cast<std::size_t>(around.cell[static_cast<std::size_t>(k)]);
                std::int64_t const cost = c + around.cost[static_cast<std::size_t>(k)] +
                                          (known.damaging[n] ? kRouteDamageCost : 0);
                std::int64_t& held = search.cost[n];
                if (cost < held) {
                    if (held == kNoPath) next[nextSize++] = static_cast<std::int32_t>(n);
                    held = cost;
                    search.previous[n] = cell;
                } else if (cost == held) {
                    std::int32_t const other = search.previous[n];
                    std::int64_t const otherCost = search.cost[static_cast<std::size_t>(other)];
                    if (c < otherCost || (c == otherCost && cell < other)) search.previous[n] = cell;
                }
            }
        }
        std::swap(layer, next);
        layerSize = nextSize;
    }
    return search;
}

// Nothing that turns a path aside lies on any of the cheapest open-grid
// paths from a to b (a cell is on one exactly when the costs through it
// add up): then one of them is the cheapest path, and its cost is the
// open-grid cost with b's damage.
std::optional<std::int64_t> clearCost(SystemFacts const& known, std::int32_t a, std::int32_t b) {
    std::int64_t const direct = straightCost(a, b);
    // A cell off the box of a and b lies on none: reaching it and coming
    // back takes a step more, or a diagonal where a straight step served.
    auto const ax = kCellPlaces.x[static_cast<std::size_t>(a)];
    auto const ay = kCellPlaces.y[static_cast<std::size_t>(a)];
    auto const bx = kCellPlaces.x[static_cast<std::size_t>(b)];
    auto const by = kCellPlaces.y[static_cast<std::size_t>(b)];
    auto const lowX = std::min(ax, bx);
    auto const highX = std::max(ax, bx);
    auto const lowY = std::min(ay, by);
    auto const highY = std::max(ay, by);
    for (std::int32_t const cell : known.obstacles()) {
        auto const x = kCellPlaces.x[static_cast<std::size_t>(cell)];
        auto const y = kCellPlaces.y[static_cast<std::size_t>(cell)];
        if (x < lowX || x > highX || y < lowY || y > highY || cell == a || cell == b) continue;
        if (straightCost(a, cell) + straightCost(cell, b) == direct) return std::nullopt;
    }
    return direct + (known.damaging[static_cast<std::size_t>(b)] ? kRouteDamageCost : 0);
}

// Where a leg's two cells stand, which axis it mostly moves along, and how
// many steps an open grid needs for it.
struct Leg {
    std::int32_t ax, ay, bx, by;
    bool xMajor;
    std::int32_t steps;
};

// Both run for every in-system cost worked out, and are written into it.
[[gnu::always_inline]] inline Leg legBetween(std::int32_t a, std::int32_t b) {
    Leg leg{kCellPlaces.x[static_cast<std::size_t>(a)], kCellPlaces.y[static_cast<std::size_t>(a)],
            kCellPlaces.x[static_cast<std::size_t>(b)], kCellPlaces.y[static_cast<std::size_t>(b)], false, 0};
    leg.xMajor = std::abs(leg.bx - leg.ax) >= std::abs(leg.by - leg.ay);
    leg.steps = std::max(std::abs(leg.bx - leg.ax), std::abs(leg.by - leg.ay));
    return leg;
}

// straightCost of the leg's cells: its steps, of which as many diagonal as
// the other axis moves.
std::int64_t openGridCost(Leg const& leg) noexcept {
    std::int64_t const low = leg.xMajor ? std::abs(leg.by - leg.ay) : std::abs(leg.bx - leg.ax);
    std::int64_t const high = leg.steps;
    return high * kRouteStepCost + low * kRouteDiagonalCost + (high - low) * kRouteStraightCost;
}

// Whether one of the cheapest open-grid paths from a to b meets nothing that
// turns a path aside before b: then no path costs less, and that one costs
// the open-grid cost with b's damage. Those paths move along the major axis
// every step and toward b on the other at exactly as many steps as it needs,
// so the cells they may stand on after each step are one line's bits. Bits
// that stray past b's line, or fall too far behind to reach it, never come
// to b, so they need no clearing.
[[gnu::always_inline]] inline bool openPathLeft(SystemFacts const& known, Leg const& leg) {
    auto const [ax, ay, bx, by, xMajor, legSteps] = leg;
    // Some compilers still refuse a structured binding named in a lambda:
    // the walk reads a plain copy.
    std::int32_t const steps = legSteps;
    std::int32_t const majorFrom = xMajor ? ax : ay;
    std::ptrdiff_t const majorStep = (xMajor ? bx > ax : by > ay) ? 1 : -1;
    std::int32_t const minorFrom = xMajor ? ay : ax;
    std::int32_t const minorTo = xMajor ? by : bx;
    // By the major coordinate, the bits of the minor one.
    std::uint16_t const* line = (xMajor ? known.obstacleColumns : known.obstacleRows).data() + majorFrom;
    // `spread` adds the cells one step toward b on the minor axis.
    auto const walk = [&](auto spread) {
        std::uint32_t reached = 1u << minorFrom;
        for (std::int32_t i = 1; i < steps; ++i) {
            line += majorStep;
            reached = spread(reached) & ~std::uint32_t{*line};
            if (reached == 0) return false;
        }
        return ((spread(reached) >> minorTo) & 1u) != 0;
    };
    if (minorTo > minorFrom) return walk([](std::uint32_t r) { return r | (r << 1); });
    if (minorTo < minorFrom) return walk([](std::uint32_t r) { return r | (r >> 1); });
    return walk([](std::uint32_t r) { return r; });
}

// The cheapest path that takes no more steps than the open grid needs:
// the major axis moves one cell every step and the other by at most one,
// no tagged minefield before b. Nothing when every such path is barred.
// Every such path takes the same steps, so only the tie-breaks below a step
// are added up, in 32 bits; a barred cell holds kFar or more, which no path
// of real cells comes near, so no test of it is needed on the way.
[[gnu::noinline]] std::optional<std::int64_t> fewestStepsCost(SystemFacts const& known, std::int32_t a,
                                                               Leg const& leg) {
    constexpr std::int32_t kFar = 1 << 29;
    constexpr auto kStraight = static_cast<std::int32_t>(kRouteStraightCost);
    constexpr auto kDiagonal = static_cast<std::int32_t>(kRouteDiagonalCost);
    constexpr auto kDamage = static_cast<std::int32_t>(kRouteDamageCost);
    // Twelve steps of the dearest kind from kFar stay far below overflow.
    static_assert(kFar + kGridSide * (kDamage + kDiagonal) < std::numeric_limits<std::int32_t>::max());
    static_assert(kGridSide * (kDamage + kDiagonal) < kFar);
    auto const [ax, ay, bx, by, xMajor, steps] = leg;
    // Cells along the major axis are `majorStride` apart, along the
    // minor one `minorStride`.
    std::int32_t const majorStride = xMajor ? (bx > ax ? 1 : -1) : (by > ay ? kGridSide : -kGridSide);
    std::int32_t const minorStride = xMajor ? kGridSide : 1;
    std::int32_t const minorFrom = xMajor ? ay : ax;
    std::int32_t const minorTo = xMajor ? by : bx;
    // Indexed by minor coordinate + 1, with a barred border on each side.
    std::array<std::int32_t, kGridSide + 2> first;
    std::array<std::int32_t, kGridSide + 2> second;
    first.fill(kFar);
    second.fill(kFar);
    std::int32_t* cost = first.data() + 1;
    std::int32_t* next = second.data() + 1;
    cost[minorFrom] = 0;
    std::int32_t lowBefore = minorFrom;  // what `next` holds from two steps back
    std::int32_t highBefore = minorFrom - 1;
    std::int32_t lowNow = minorFrom;
    std::int32_t highNow = minorFrom;
    std::int32_t lineStart = a - minorFrom * minorStride;  // the minor coordinate 0 of the current line
    for (std::int32_t i = 1; i <= steps; ++i) {
        lineStart += majorStride;
        for (std::int32_t m = lowBefore; m <= highBefore; ++m) next[m] = kFar;
        std::int32_t const low = std::max(std::max(0, minorFrom - i), minorTo - (steps - i));
        std::int32_t const high = std::min(std::min(kGridSide - 1, minorFrom + i), minorTo + (steps - i));
        bool const last = i == steps;
        for (std::int32_t m = low; m <= high; ++m) {
            auto const cell = static_cast<std::size_t>(lineStart + m * minorStride);
            std::int32_t const best = std::min(cost[m] + kStraight, std::min(cost[m - 1], cost[m + 1]) + kDiagonal);
            std::int32_t const reached = best + (known.damaging[cell] ? kDamage : 0);
            next[m] = !last && known.taggedCells[cell] ? kFar : reached;
        }
        lowBefore = lowNow;
        highBefore = highNow;
        lowNow = low;
        highNow = high;
        std::swap(cost, next);
    }
    std::int32_t const found = cost[minorTo];
    if (found >= kFar) return std::nullopt;
    return static_cast<std::int64_t>(steps) * kRouteStepCost + found;
}

// What the sector search from a gives for b, worked out the cheap way
// where the shortest paths are not barred.
std::int64_t workOutCost(SystemFacts& known, std::int32_t a, std::int32_t b) {
    if (GridSearch const* const held = heldGrid(known, a)) return held->cost[static_cast<std::size_t>(b)];
    Leg const leg = legBetween(a, b);
    if (openPathLeft(known, leg)) {
        return openGridCost(leg) + (known.damaging[static_cast<std::size_t>(b)] ? kRouteDamageCost : 0);
    }
    if (auto const fewest = fewestStepsCost(known, a, leg)) return *fewest;
    return grid(known, a).cost[static_cast<std::size_t>(b)];
}

// The same, kept by the terrain for every plan that sees the ground.
std::int64_t pathCost(SystemFacts& known, std::int32_t a, std::int32_t b) {
    if (!known.pool->shared()) return workOutCost(known, a, b);
    auto& runs = terrainOf(known).runs;
    if (runs.empty()) runs.resize(kGridCells);
    auto& row = runs[static_cast<std::size_t>(a)];
    if (!row) {
        row = std::make_unique<std::array<std::int64_t, kGridCells>>();
        row->fill(kNotYet);
    }
    std::int64_t& held = (*row)[static_cast<std::size_t>(b)];
    if (held == kNotYet) held = workOutCost(known, a, b);
    return held;
}

// The cells after a up to b of the path appendOpen lays where nothing lies
// on any cheapest path. Every neighbour that keeps to one qualifies then, and
// of a cell off both of a's lines those are the straight and the diagonal
// step toward a: the diagonal step costs more, so the cell it comes from
// costs less, and it is the one taken. Walked back from b: diagonal steps
// until a's line, then straight ones.
void appendClear(std::vector<Location>& steps, SystemId system, std::int32_t a, std::int32_t b) {
    std::int32_t const ax = kCellPlaces.x[static_cast<std::size_t>(a)];
    std::int32_t const ay = kCellPlaces.y[static_cast<std::size_t>(a)];
    std::int32_t x = kCellPlaces.x[static_cast<std::size_t>(b)];
    std::int32_t y = kCellPlaces.y[static_cast<std::size_t>(b)];
    // At most twelve steps cross the grid.
    std::array<std::int32_t, kGridSide> backwards{};
    std::size_t count = 0;
    while (x != ax || y != ay) {
        backwards[count++] = y * kGridSide + x;
        x -= (x > ax) - (x < ax);
        y -= (y > ay) - (y < ay);
    }
    while (count > 0) steps.push_back(locationOf(system, backwards[--count]));
}

// Where one of the cheapest open-grid paths from a to b is open, the path
// the sector search from a gives, without the search. A cell of such a path
// then costs its open-grid cost from a, and it is entered from a neighbour
// that keeps to a cheapest path and is itself reached that cheaply: a, or a
// cell that turns nothing aside with an open path from a. Any other
// neighbour costs more. Of several, the predecessor is the one of lowest
// (cost, cell): the search's own tie-break. Where nothing lies on any
// cheapest path (`clear`), every such neighbour qualifies, and appendClear
// lays the path. False, and nothing appended, when every cheapest path is
// barred.
bool appendOpen(SystemFacts const& known, std::vector<Location>& steps, SystemId system, std::int32_t a,
                std::int32_t b) {
    bool const clear = clearCost(known, a, b).has_value();
    if (clear) {
        appendClear(steps, system, a, b);
        return true;
    }
    if (!openPathLeft(known, legBetween(a, b))) return false;
    auto const reachedOpenly = [&](std::int32_t cell) {
        auto const c = static_cast<std::size_t>(cell);
        return cell == a || (!known.damaging[c] && !known.taggedCells[c] && openPathLeft(known, legBetween(a, cell)));
    };
    auto const& table = neighbourTable();
    // At most twelve steps cross the grid.
    std::array<std::int32_t, kGridSide> backwards{};
    std::size_t count = 0;
    for (std::int32_t cell = b; cell != a;) {
        backwards[count++] = cell;
        std::int64_t const here = straightCost(a, cell);
        Neighbours const& around = table[static_cast<std::size_t>(cell)];
        std::int32_t best = -1;
        std::int64_t bestCost = 0;
        for (std::int32_t k = 0; k < around.count; ++k) {
            std::int32_t const near = around.cell[static_cast<std::size_t>(k)];
            std::int64_t const cost = straightCost(a, near);
            if (cost + around.cost[static_cast<std::size_t>(k)] != here) continue;
            if (best >= 0 && (cost > bestCost || (cost == bestCost && near > best))) continue;
            if (!reachedOpenly(near)) continue;
            best = near;
            bestCost = cost;
        }
        cell = best;
    }
    while (count > 0) steps.push_back(locationOf(system, backwards[--count]));
    return true;
}

}  // namespace

std::int64_t inSystemCost(SystemFacts& known, Sector a, Sector b) {
    if (a == b) return 0;
    std::int32_t const from = cellOf(a);
    std::int32_t const to = cellOf(b);
    if (known.destructive) return kRouteStepCost * static_cast<std::int64_t>(centre(known, from, to).size());
    if (known.obstacles().empty() && !known.tagged) return straightCost(from, to);
    std::int8_t const i = known.warpAt[static_cast<std::size_t>(from)];
    std::int8_t const j = known.warpAt[static_cast<std::size_t>(to)];
    if (i < 0 || j < 0) return pathCost(known, from, to);
    std::int64_t& held = known.warpCost(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    if (held == kNotYet) held = pathCost(known, from, to);
    return held;
}

void appendInSystem(SystemFacts& known, std::vector<Location>& steps, SystemId system, Sector from, Sector to) {
    if (from == to) return;
    if (known.destructive) {
        for (std::int32_t const cell : centre(known, cellOf(from), cellOf(to))) {
            steps.push_back(locationOf(system, cell));
        }
        return;
    }
    if (known.obstacles().empty() && !known.tagged) {
        Sector at = from;
        while (!(at == to)) {
            at.x = static_cast<std::uint8_t>(at.x + (to.x > at.x) - (to.x < at.x));
            at.y = static_cast<std::uint8_t>(at.y + (to.y > at.y) - (to.y < at.y));
            steps.push_back(Location{system, at});
        }
        return;
    }
    if (appendOpen(known, steps, system, cellOf(from), cellOf(to))) return;
    GridSearch const& search = grid(known, cellOf(from));
    // A path enters each cell at most once.
    std::array<std::int32_t, kGridCells> backwards{};
    std::size_t count = 0;
    for (std::int32_t cell = cellOf(to); cell != cellOf(from) && cell >= 0;
         cell = search.previous[static_cast<std::size_t>(cell)]) {
        backwards[count++] = cell;
    }
    while (count > 0) steps.push_back(locationOf(system, backwards[--count]));
}

}  // namespace vastrel::game::movement::routing
