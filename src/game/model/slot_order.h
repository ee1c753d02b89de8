#pragma once
// The tie-break wherever one vehicle must be picked from several: the lowest
// slot wins, then the lowest id, both compared as unsigned numbers, so that
// every computer and every copy of a game picks the same one.

#include "game/model/vehicle.h"

#include <cstdint>
#include <tuple>

namespace vastrel::game {

[[nodiscard]] inline bool lowerSlotThenId(Vehicle const& a, Vehicle const& b) noexcept {
    return std::tuple{static_cast<std::uint32_t>(a.slot), static_cast<std::uint32_t>(a.id.value)} <
           std::tuple{static_cast<std::uint32_t>(b.slot), static_cast<std::uint32_t>(b.id.value)};
}

}  // namespace vastrel::game
