// The data set's limit on the number of systems and the automatic system
// counts of the quadrant sizes that follow from it.

#include "game/galaxy/galaxy_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

constexpr std::int64_t kDefaultMaxSystems = 100;
constexpr std::int64_t kMostSystems = 255;

}  // namespace

std::int32_t Rules::maxSystems() const {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(settings.integer("Maximum Number Of Systems", kDefaultMaxSystems), 1, kMostSystems));
}

SystemCountRange Rules::systemCountRange(std::int32_t quadrantSize) const {
    std::int32_t const b = maxSystems() / 5;
    switch (quadrantSize) {
        case 0:
            return {b, 2 * b - 1};
        case 2:
            return {4 * b, 5 * b - 1};
        default:
            return {2 * b, 4 * b - 1};
    }
}

SystemCountRange Rules::systemsForSize(std::int32_t quadrantSize) const { return systemCountRange(quadrantSize); }

}  // namespace vastrel::game
