#pragma once
// Whether two lists of vehicle ids are alike, as the lists' own == tells,
// for the comparisons every step makes of a mover's holders and members.

#include "game/model/ids.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace vastrel::game::movement {

// An id is its one number, so the lists are alike exactly when their bytes
// are: one comparison of the bytes rather than one of each pair of ids.
[[nodiscard]] inline bool sameIds(std::vector<VehicleId> const& a, std::vector<VehicleId> const& b) noexcept {
    static_assert(sizeof(VehicleId) == sizeof(std::int32_t) && std::is_trivially_copyable_v<VehicleId>);
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(VehicleId)) == 0);
}

}  // namespace vastrel::game::movement
