// The next free planet numeral of a system, the bearings of its warp points
// and the conditions factor of a new planet.

#include "game/galaxy/space_objects.h"
#include "game/model/galaxy.h"
#include "game/numbers/geometry.h"
#include "game/numbers/roman_numeral.h"

#include <algorithm>
#include <array>

namespace vastrel::game {
namespace {

constexpr int kGrid = 13;
constexpr std::int32_t kHighestNumeral = 30;

// The number a planet name's last word gives when it is one of I to XXX.
std::int32_t numeralOf(std::string const& name) {
    std::size_t const blank = name.rfind(' ');
    if (blank == std::string::npos) return 0;
    std::string const word = name.substr(blank + 1);
    if (word.empty() || word.find_first_not_of("IVX") != std::string::npos) return 0;
    for (std::int32_t k = 1; k <= kHighestNumeral; ++k) {
        if (romanNumeral(k) == word) return k;
    }
    return 0;
}

}  // namespace

std::int32_t Galaxy::nextPlanetNumber(SystemId system) const {
    auto const index = static_cast<std::uint32_t>(system.value);
    if (index >= systems.size()) return 1;
    std::array<std::array<Object const*, kGrid>, kGrid> grid{};
    for (ObjectId const id : systems[index].objects) {
        auto const at = static_cast<std::uint32_t>(id.value);
        if (at >= objects.size() || objects[at].kind != kObjectPlanet) continue;
        Object const& planet = objects[at];
        if (planet.sector.x >= kGrid || planet.sector.y >= kGrid) continue;
        Object const*& cell = grid[planet.sector.y][planet.sector.x];
        if (cell == nullptr) cell = &planet;
    }
    std::int32_t highest = 0;
    for (auto const& row : grid) {
        for (Object const* const planet : row) {
            if (planet != nullptr) highest = std::max(highest, numeralOf(planet->name));
        }
    }
    return highest + 1;
}

std::vector<PlacedWarpPoint> Galaxy::warpPointBearings(SystemId system) const {
    std::vector<PlacedWarpPoint> placed;
    auto const index = static_cast<std::uint32_t>(system.value);
    if (index >= systems.size()) return placed;
    System const& here = systems[index];
    for (ObjectId const id : warpPointsIn(system)) {
        Object const& point = objects[static_cast<std::uint32_t>(id.value)];
        std::int32_t toward = 0;
        auto const far = static_cast<std::uint32_t>(point.destination.value);
        if (far < objects.size()) {
            auto const farSystem = static_cast<std::uint32_t>(objects[far].system.value);
            if (farSystem < systems.size()) {
                System const& there = systems[farSystem];
                toward = bearing(Position{here.x, here.y}, Position{there.x, there.y});
            }
        }
        placed.push_back(PlacedWarpPoint{point.sector, toward});
    }
    return placed;
}

double randomConditions(bool asteroidField, Random& random) {
    // The nearest doubles of 0.5, 0.6 ... 1.5; halving is exact.
    static constexpr std::array<double, 11> kConditions{0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5};
    double const factor = kConditions[static_cast<std::size_t>(random.below(kConditions.size()))];
    return asteroidField ? factor / 2 : factor;
}

}  // namespace vastrel::game
