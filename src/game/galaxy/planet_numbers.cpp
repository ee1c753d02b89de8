// The next free planet numeral of a system and the bearings of its warp
// points.

#include "game/galaxy/galaxy_queries.h"
#include "game/model/galaxy.h"
#include "game/numbers/geometry.h"
#include "game/numbers/roman_numeral.h"

#include <algorithm>
#include <optional>

namespace vastrel::game {
namespace {

// Also the limit of what is recognised: a name ending in XXXI counts as having no numeral.
constexpr std::int32_t kHighestNumeral = 30;

// The number a planet name's last word gives when it is one of I to XXX.
std::int32_t numeralOf(std::string const& name) {
    // Only a word after a blank counts: "Sol IV" gives 4, but "IV" alone gives 0, as does a name
    // ending in a blank.
    std::size_t const blank = name.rfind(' ');
    if (blank == std::string::npos) return 0;
    std::string const word = name.substr(blank + 1);
    if (word.empty() || word.find_first_not_of("IVX") != std::string::npos) return 0;
    // Comparing with generated numerals instead of adding up letters rejects malformed ones such
    // as "VX".
    for (std::int32_t k = 1; k <= kHighestNumeral; ++k) {
        if (romanNumeral(k) == word) return k;
    }
    return 0;
}

}  // namespace

std::int32_t Galaxy::nextPlanetNumber(SystemId system) const {
    std::int32_t highest = 0;
    for (std::optional<ObjectId> const& planet : planetGrid(*this, system).cells) {
        if (planet) highest = std::max(highest, numeralOf(objects[static_cast<std::uint32_t>(planet->value)].name));
    }
    return highest + 1;
}

std::vector<PlacedWarpPoint> Galaxy::warpPointBearings(SystemId system) const {
    std::vector<PlacedWarpPoint> placed;
    // A negative id becomes a very large unsigned number, so the one comparison below covers both
    // ends.
    auto const index = static_cast<std::uint32_t>(system.value);
    if (index >= systems.size()) return placed;
    System const& here = systems[index];
    for (ObjectId const id : warpPointsIn(system)) {
        Object const& point = objects[static_cast<std::uint32_t>(id.value)];
        // Stays 0 when the destination or its system is out of range; the warp point is still
        // returned.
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

}  // namespace vastrel::game
