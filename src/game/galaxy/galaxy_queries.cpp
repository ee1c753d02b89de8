// Jump distances through the warp links, the planets on a system's sector
// grid and the free sectors of a system.

#include "game/galaxy/galaxy_queries.h"

#include <algorithm>
#include <cstdlib>

namespace vastrel::game {
namespace {

// A negative id turns into a very large unsigned number, so the single comparison rejects it along
// with ids past the end.
System const* systemAt(Galaxy const& galaxy, SystemId id) noexcept {
    auto const index = static_cast<std::uint32_t>(id.value);
    return index < galaxy.systems.size() ? &galaxy.systems[index] : nullptr;
}

Object const* objectAt(Galaxy const& galaxy, ObjectId id) noexcept {
    auto const index = static_cast<std::uint32_t>(id.value);
    return index < galaxy.objects.size() ? &galaxy.objects[index] : nullptr;
}

bool onGrid(Sector sector) noexcept { return sector.x <= kSectorMax && sector.y <= kSectorMax; }

// Only for sectors that passed onGrid: (12, 12) gives 12 * 13 + 12 = 168, the last of the 169
// cells, and anything further could index outside the array.
std::size_t cellOf(Sector sector) noexcept {
    return static_cast<std::size_t>(sector.y) * kSectorGridSize + sector.x;
}

// The 48 sectors of the grid's edge, six from the middle either way.
bool onEdge(int x, int y) noexcept {
    return std::max(std::abs(x - kSectorCentre), std::abs(y - kSectorCentre)) == kSectorMax - kSectorCentre;
}

}  // namespace

// A breadth-first search: systems are handled in order of distance, so the first jump count
// written for a system is its smallest. Systems that cannot be reached, or all of them for an
// unknown start, stay at -1.
std::vector<std::int32_t> Galaxy::jumpDistances(SystemId system) const {
    std::vector<std::int32_t> jumps(systems.size(), -1);
    auto const start = static_cast<std::uint32_t>(system.value);
    if (start >= systems.size()) return jumps;
    jumps[start] = 0;
    std::vector<std::uint32_t> queue{start};
    // Goes by index because the loop body appends to the queue, which may reallocate it and
    // invalidate iterators.
    for (std::size_t front = 0; front < queue.size(); ++front) {
        std::uint32_t const here = queue[front];
        std::int32_t const next = jumps[here] + 1;
        forEachLinkedSystem(SystemId{static_cast<std::int32_t>(here)}, [&](SystemId far) {
            auto const there = static_cast<std::uint32_t>(far.value);
            // The -1 doubles as the mark for not yet visited, which also ends the search on loops
            // of links. With links 0-1, 1-2 and 0-2, system 2 gets 1 from system 0 and is left
            // alone when system 1 is handled.
            if (there >= jumps.size() || jumps[there] != -1) return;
            jumps[there] = next;
            queue.push_back(there);
        });
    }
    return jumps;
}

PlanetGrid planetGrid(Galaxy const& galaxy, SystemId system) {
    PlanetGrid grid;
    System const* const where = systemAt(galaxy, system);
    if (where == nullptr) return grid;
    for (ObjectId const id : where->objects) {
        Object const* const planet = objectAt(galaxy, id);
        if (planet == nullptr || planet->kind != kObjectPlanet || !onGrid(planet->sector)) continue;
        std::optional<ObjectId>& cell = grid.cells[cellOf(planet->sector)];
        // A later planet in the same sector does not replace the first one in the object list.
        if (!cell) cell = id;
    }
    return grid;
}

std::vector<Sector> freeSectors(Galaxy const& galaxy, SystemId system, bool outerRingOnly) {
    std::vector<Sector> free;
    System const* const where = systemAt(galaxy, system);
    if (where == nullptr) return free;
    std::array<bool, kSectorGridSize * kSectorGridSize> taken{};
    for (ObjectId const id : where->objects) {
        Object const* const object = objectAt(galaxy, id);
        // The grid test guards the array write as well: an object outside the grid has no cell to
        // mark.
        if (object != nullptr && onGrid(object->sector)) taken[cellOf(object->sector)] = true;
    }
    for (int y = 0; y <= kSectorMax; ++y) {
        for (int x = 0; x <= kSectorMax; ++x) {
            if (outerRingOnly && !onEdge(x, y)) continue;
            Sector const sector{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
            if (!taken[cellOf(sector)]) free.push_back(sector);
        }
    }
    return free;
}

}  // namespace vastrel::game
