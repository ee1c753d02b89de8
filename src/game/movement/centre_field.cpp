/*
 * Spreads costs outward from a target sector with a Dijkstra search, then walks them downhill. The
 * field from centreAvoidingField is read by bestNeighbour for a single step, and centrePath
 * repeats that step until it stands on its goal. The field given to centrePath must have been
 * built for the same goal, because the low point of the costs is the cell the search began from.
 */
#include "game/movement/centre_field.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>

namespace vastrel::game::movement {

namespace {

// The whole number nearest to the distance of (x, y) from the centre sector.
std::int32_t roundedCentreDistance(std::int32_t x, std::int32_t y) noexcept {
    // Works on the squared distance in whole numbers: k becomes the floor of the root, and k * k +
    // k is the last square that still rounds down. With the centre at (6, 6), the corner (0, 0)
    // gives 72, k = 8 and 72 <= 72, so 8.
    std::int32_t const h = (x - kSectorCentre) * (x - kSectorCentre) + (y - kSectorCentre) * (y - kSectorCentre);
    std::int32_t k = 0;
    while ((k + 1) * (k + 1) <= h) {
        ++k;
    }
    return h <= k * k + k ? k : k + 1;
}

std::int32_t signOf(std::int32_t v) noexcept { return (v > 0) - (v < 0); }

}  // namespace

CentreField centreAvoidingField(std::int32_t target, std::int64_t radius) {
    CentreField cost;
    cost.fill(-1);
    // A target off the grid leaves every cell at -1, so bestNeighbour finds nothing in the field.
    if (target < 0 || target >= kGridCells) {
        return cost;
    }
    using Entry = std::pair<std::int32_t, std::int32_t>;  // (cost, cell)
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<std::size_t>(target)] = 1;
    open.emplace(1, target);
    while (!open.empty()) {
        auto const [c, cell] = open.top();
        open.pop();
        // Skips entries outdated by a cheaper cost found later, and cells too dear to spread from.
        // A cell inside the radius costs over 1000, so it holds a cost but passes none on.
        if (c > 500 || c != cost[static_cast<std::size_t>(cell)]) {
            continue;
        }
        std::int32_t const x = cell % kGridSide;
        std::int32_t const y = cell / kGridSide;
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                std::int32_t const nx = x + dx;
                std::int32_t const ny = y + dy;
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= kGridSide || ny >= kGridSide) {
                    continue;
                }
                std::int64_t const ring = std::max(std::abs(nx - kSectorCentre), std::abs(ny - kSectorCentre));
                std::int32_t const base = radius > 0 && ring <= radius ? 1001 : 1;
                // The step is always positive, which the search relies on: entering a corner costs
                // 1 + 30 - 8 = 23, entering the centre 31, before any surcharge for the radius.
                std::int32_t const next = c + base + 30 - roundedCentreDistance(nx, ny);
                auto& held = cost[static_cast<std::size_t>(ny * kGridSide + nx)];
                if (held == -1 || held > next) {
                    held = next;
                    open.emplace(next, ny * kGridSide + nx);
                }
            }
        }
    }
    return cost;
}

std::optional<std::int32_t> bestNeighbour(CentreField const& field, std::int32_t cell) {
    if (cell < 0 || cell >= kGridCells) {
        return std::nullopt;
    }
    std::int32_t const x = cell % kGridSide;
    std::int32_t const y = cell / kGridSide;
    std::optional<std::int32_t> best;
    // The cell itself takes part, so an answer equal to the cell means that no neighbour is
    // cheaper.
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            std::int32_t const nx = x + dx;
            std::int32_t const ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= kGridSide || ny >= kGridSide) {
                continue;
            }
            std::int32_t const n = ny * kGridSide + nx;
            std::int32_t const c = field[static_cast<std::size_t>(n)];
            if (c < 0) {
                continue;
            }
            // Cells come in ascending number, so a tie keeps the earlier one.
            if (!best || c < field[static_cast<std::size_t>(*best)]) {
                best = n;
            }
        }
    }
    return best;
}

std::vector<std::int32_t> centrePath(CentreField const& fieldOfB, std::int32_t a, std::int32_t b) {
    std::vector<std::int32_t> path;
    std::int32_t current = a;
    // The limit also ends a walk in which field steps and straight steps undo each other.
    while (current != b && path.size() < kCentrePathLimit) {
        std::optional<std::int32_t> next = bestNeighbour(fieldOfB, current);
        if (!next || *next == current) {
            std::int32_t const x = current % kGridSide;
            std::int32_t const y = current / kGridSide;
            // Each coordinate moves by at most one towards b, without regard to the radius: from
            // (2, 3) to (9, 3) the next cell is (3, 3).
            next = (y + signOf(b / kGridSide - y)) * kGridSide + x + signOf(b % kGridSide - x);
        }
        current = *next;
        path.push_back(current);
    }
    return path;
}

}  // namespace vastrel::game::movement
