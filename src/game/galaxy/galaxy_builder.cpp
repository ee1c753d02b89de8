// The builder's bearing table.

#include "game/galaxy/galaxy_builder.h"

#include "game/numbers/geometry.h"

#include <cstddef>

namespace vastrel::game {

std::int32_t GalaxyBuilder::bearing(std::uint32_t from, std::uint32_t to) {
    std::size_t const count = galaxy.systems.size();
    if (bearings_.size() != count * count) bearings_.assign(count * count, -1);
    std::int32_t& entry = bearings_[std::size_t{from} * count + to];
    // The bearing from j to i is worked out on its own, never taken as the
    // reverse of i to j: rounding may make the two differ by more than 180.
    if (entry < 0) entry = game::bearing(positionOf(galaxy.systems[from]), positionOf(galaxy.systems[to]));
    return entry;
}

}  // namespace vastrel::game
