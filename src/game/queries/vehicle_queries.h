#pragma once
// Vehicle questions that need no data set. The rest are members of Rules.

#include "game/names/model_names.h"
#include "game/model/vehicle.h"

#include <cstdint>

namespace vastrel::game {

// Fighters and every type after them travel as groups of units.
[[nodiscard]] constexpr bool isUnit(VehicleType type) noexcept {
    return static_cast<std::uint8_t>(type) >= static_cast<std::uint8_t>(VehicleType::Fighter);
}

// Ships and bases, as against the unit types.
[[nodiscard]] constexpr bool isShipOrBase(VehicleType type) noexcept {
    return type == VehicleType::Ship || type == VehicleType::Base;
}

// The damage list added up (held to 32 bits).
[[nodiscard]] std::int32_t totalDamage(Vehicle const& vehicle) noexcept;

}  // namespace vastrel::game
