#pragma once
// The kinds of cargo that load, drop, launch and recover orders move.

#include "game/names/model_names.h"

#include <cstdint>
#include <string_view>

namespace vastrel::game {

// Numbered from 1; 0 means "none" in an order.
inline constexpr std::uint8_t kCargoPopulation = 1;
inline constexpr std::uint8_t kCargoTroops = 2;
inline constexpr std::uint8_t kCargoFighters = 3;
inline constexpr std::uint8_t kCargoMines = 4;
inline constexpr std::uint8_t kCargoSatellites = 5;
inline constexpr std::uint8_t kCargoDrones = 6;
inline constexpr std::uint8_t kCargoWeaponPlatforms = 7;

// "Population" ... "Weapon Platforms"; empty for 0 and anything above 7.
[[nodiscard]] std::string_view cargoKindName(std::uint8_t kind) noexcept;

// The cargo kind a vehicle of that type travels as; 0 for ships, bases and
// anything out of range.
[[nodiscard]] std::uint8_t cargoKindOfVehicleType(VehicleType type) noexcept;

// The code by which load and drop orders name a kind of unit; 0 for
// population and any other value.
[[nodiscard]] std::uint16_t unitCargoCode(std::uint8_t kind) noexcept;

}  // namespace vastrel::game
