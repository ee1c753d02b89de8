#pragma once
// Small questions every battle asks about vehicles and their fleets.

#include "game/names/model_names.h"

#include <cstdint>

namespace vastrel::game {
struct GameState;
struct Vehicle;
}  // namespace vastrel::game

namespace vastrel::game::combat {

// Ships, bases, fighters, satellites and drones fight in space; mines,
// troops and weapon platforms do not.
[[nodiscard]] constexpr bool fightsInSpace(VehicleType type) noexcept {
    return type == VehicleType::Ship || type == VehicleType::Base || type == VehicleType::Fighter ||
           type == VehicleType::Satellite || type == VehicleType::Drone;
}

// The experience of the vehicle's fleet when it has one, the fleet exists
// and belongs to the vehicle's owner; else 0.
[[nodiscard]] std::int32_t fleetExperience(GameState const& state, Vehicle const& vehicle) noexcept;

}  // namespace vastrel::game::combat
