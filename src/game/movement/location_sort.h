#pragma once
// The day's entered sectors sorted as LocationLess orders them, each once.
// A location becomes one number whose order is LocationLess's (system as
// unsigned, then x, then y) and which two locations share only when they are
// equal: whole numbers sort for a fraction of the comparisons' cost.

#include "game/model/ids.h"
#include "game/model/location.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vastrel::game::movement {

[[nodiscard]] constexpr std::uint64_t locationKey(Location const& location) noexcept {
    return std::uint64_t{static_cast<std::uint32_t>(location.system.value)} << 16 |
           std::uint64_t{location.sector.x} << 8 | std::uint64_t{location.sector.y};
}

[[nodiscard]] constexpr Location locationOfKey(std::uint64_t key) noexcept {
    Location location;
    location.system = SystemId{static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 16))};
    location.sector.x = static_cast<std::uint8_t>(key >> 8);
    location.sector.y = static_cast<std::uint8_t>(key);
    return location;
}

// std::sort with LocationLess, then std::unique. `keys` is working room,
// kept by the caller from day to day.
inline void sortDistinctLocations(std::vector<Location>& locations, std::vector<std::uint64_t>& keys) {
    keys.clear();
    keys.reserve(locations.size());
    for (Location const& location : locations) keys.push_back(locationKey(location));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    locations.resize(keys.size());
    for (std::size_t at = 0; at < keys.size(); ++at) locations[at] = locationOfKey(keys[at]);
}

}  // namespace vastrel::game::movement
