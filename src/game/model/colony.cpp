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

void Colony::removeDestroyedFacilities() {
    for (DestroyedFacility& entry : destroyed_facilities) {
        std::int32_t removed = 0;
        while (removed < entry.count) {
            auto const found = std::find(facilities.begin(), facilities.end(), entry.facility);
            if (found == facilities.end()) break;
            facilities.erase(found);
            ++removed;
        }
        // Lowered by what went: a later tally adds to what is left, and must
        // not take the already removed facilities a second time.
        entry.count -= removed;
    }
    std::erase_if(destroyed_facilities, [&](DestroyedFacility const& entry) {
        return entry.count <= 0 || std::find(facilities.begin(), facilities.end(), entry.facility) == facilities.end();
    });
}

bool Colony::canCloak() const noexcept {
    return std::any_of(cloak_levels.begin(), cloak_levels.end(), [](std::int32_t level) { return level > 1; });
}

}  // namespace vastrel::game
