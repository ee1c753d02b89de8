#pragma once
// The hull behind a vehicle, found without trusting the indexes a state
// carries: a design or hull that does not exist gives none.

#include "game/model/game_state.h"
#include "game/queries/detail/design_lookup.h"
#include "game/rules/rules.h"

#include <cstdint>
#include <optional>

namespace vastrel::game::detail {

[[nodiscard]] inline Hull const* hullOf(Rules const& rules, Design const& design) noexcept {
    return rules.vehicleSize(static_cast<std::uint32_t>(design.hull));
}

// The vehicle type of the vehicle's design's hull; none when either is missing.
[[nodiscard]] inline std::optional<VehicleType> typeOfVehicle(Rules const& rules, GameState const& state,
                                                              Vehicle const& vehicle) noexcept {
    Design const* const design = designAt(state, vehicle.design);
    Hull const* const hull = design != nullptr ? hullOf(rules, *design) : nullptr;
    if (hull == nullptr) return std::nullopt;
    return hull->vehicleType;
}

}  // namespace vastrel::game::detail
