#pragma once
// The working state of one galaxy generation: made when generateGalaxy
// starts and gone when it returns. Each step of the generation reads and
// extends it in turn; the later steps (warp links, system contents, warp
// points) keep their bookkeeping here too.

#include "game/galaxy/galaxy_generation.h"
#include "game/model/galaxy.h"
#include "game/model/location.h"
#include "game/numbers/random.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {

class Rules;

struct GalaxyBuilder {
    GalaxyBuilder(Rules const& rules, GalaxySettings const& settings, Random& random) noexcept
        : rules(rules), settings(settings), random(random) {}
    // The builder keeps the settings by reference for the whole run: a
    // temporary would be gone before the first draw.
    GalaxyBuilder(Rules const&, GalaxySettings&&, Random&) = delete;

    Rules const& rules;
    GalaxySettings const& settings;
    Random& random;  // every draw of the run comes from here
    Galaxy galaxy;
    std::vector<std::string> warnings;

    // Per system, the systems it is linked to, in the order the links were
    // made (which is the order of its warp points).
    std::vector<std::vector<std::uint32_t>> links;
    // (system, linked system) -> the warp point in the first that leads to
    // the second.
    std::map<std::pair<std::uint32_t, std::uint32_t>, ObjectId> warpPointsByPair;
    // System type names (byte for byte) already warned about relaxed sector
    // type constraints.
    std::set<std::string> relaxedTypes;
    bool noWarpSectorTypeWarned = false;
    // The system being filled: sectors its entries took, and the numbers
    // given to its planets and asteroid fields so far.
    std::vector<Sector> usedSectors;
    std::int32_t planetCounter = 0;
    std::int32_t asteroidCounter = 0;

    // The number of systems placed so far.
    [[nodiscard]] std::uint32_t systemCount() const noexcept {
        return static_cast<std::uint32_t>(galaxy.systems.size());
    }

    // Whole degrees from system `from` toward system `to` (geometry's
    // bearing). Each ordered pair is worked out once, on first need, and
    // kept: each costs an arctangent in Extended. The table is made for the
    // systems placed when it is first asked; both ids must be below that.
    [[nodiscard]] std::int32_t bearing(std::uint32_t from, std::uint32_t to);

private:
    std::vector<std::int32_t> bearings_;  // systemCount squared, -1 until worked out
};

}  // namespace vastrel::game
