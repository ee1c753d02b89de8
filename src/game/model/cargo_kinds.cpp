/*
 * Translates cargo kinds into display names and order codes, and vehicle types into cargo kinds.
 * The functions are plain lookups without shared state, and values they do not cover give an empty
 * name or 0.
 */
#include "game/model/cargo_kinds.h"

#include <array>

namespace vastrel::game {

std::string_view cargoKindName(std::uint8_t kind) noexcept {
    // Indexed by cargo kind, so the order must match the kCargo constants; the empty first entry
    // stands for kind 0.
    static constexpr std::array<std::string_view, 8> names = {
        "", "Population", "Troops", "Fighters", "Mines", "Satellites", "Drones", "Weapon Platforms",
    };
    return kind < names.size() ? names[kind] : std::string_view{};
}

std::uint8_t cargoKindOfVehicleType(VehicleType type) noexcept {
    switch (type) {
    case VehicleType::Fighter: return kCargoFighters;
    case VehicleType::Satellite: return kCargoSatellites;
    case VehicleType::Mine: return kCargoMines;
    case VehicleType::Troop: return kCargoTroops;
    case VehicleType::Drone: return kCargoDrones;
    case VehicleType::WeaponPlatform: return kCargoWeaponPlatforms;
    case VehicleType::Ship:
    case VehicleType::Base: break;
    }
    return 0;
}

std::uint16_t unitCargoCode(std::uint8_t kind) noexcept {
    switch (kind) {
    // These codes do not run in the order of the kinds, so they cannot be computed by an offset.
    case kCargoTroops: return 261;
    case kCargoFighters: return 258;
    case kCargoMines: return 260;
    case kCargoSatellites: return 259;
    case kCargoDrones: return 262;
    case kCargoWeaponPlatforms: return 263;
    default: return 0;
    }
}

}  // namespace vastrel::game
