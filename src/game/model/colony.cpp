#include "game/model/colony.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {

void Colony::addDestroyedFacility(std::int32_t facility, std::int32_t count) {
    auto found = std::lower_bound(
        destroyed_facilities.begin(), destroyed_facilities.end(), facility,
        [](DestroyedFacility const& entry, std::int32_t key) { return entry.facility < key; });
    if (found == destroyed_facilities.end() || found->facility != facility) {
        found = destroyed_facilities.insert(found, DestroyedFacility{facility, 0});
    }
    // Held to the 32-bit range: a tally must not wrap into a negative count.
    std::int64_t const sum = std::int64_t{found->count} + count;
    found->count = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace vastrel::game
