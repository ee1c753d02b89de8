#include "game/model/colony.h"

#include "game/numbers/saturating.h"

#include <algorithm>

namespace vastrel::game {

std::int64_t Colony::totalPopulation() const noexcept {
    std::int64_t total = 0;
    for (PopulationGroup const& group : population) total = saturatingAdd(total, group.amount);
    return total;
}

void Colony::addDestroyedFacility(std::int32_t facility, std::int32_t count) {
    auto found = std::lower_bound(
        destroyed_facilities.begin(), destroyed_facilities.end(), facility,
        [](DestroyedFacility const& entry, std::int32_t key) { return entry.facility < key; });
    if (found == destroyed_facilities.end() || found->facility != facility) {
        found = destroyed_facilities.insert(found, DestroyedFacility{facility, 0});
    }
    // Held to the 32-bit range: a tally must not wrap into a negative count.
    found->count = clampTo32(std::int64_t{found->count} + count);
}

bool Colony::canCloak() const noexcept {
    return std::any_of(cloak_levels.begin(), cloak_levels.end(), [](std::int32_t level) { return level > 1; });
}

}  // namespace vastrel::game
