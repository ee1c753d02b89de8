#include "game/movement/cargo_choice.h"

namespace vastrel::game {

AbilityType launchAbilityOf(VehicleType type) noexcept {
    switch (type) {
        case VehicleType::Fighter: return AbilityType::LaunchRecoverFighters;
        case VehicleType::Satellite: return AbilityType::LaunchRecoverSatellites;
        case VehicleType::Mine: return AbilityType::LayMines;
        case VehicleType::Drone: return AbilityType::LaunchDrones;
        default: return AbilityType::Unknown;
    }
}

}  // namespace vastrel::game

namespace vastrel::game::movement {

UnitChoice orderUnitChoice(Order const& order) noexcept {
    auto byType = [](VehicleType type) { return UnitChoice{-1, type, true}; };
    switch (order.cargo) {
        case 0: return UnitChoice{order.design, VehicleType::Ship, false};
        case 2: return byType(VehicleType::Troop);
        case 3: return byType(VehicleType::Fighter);
        case 4: return byType(VehicleType::Mine);
        case 5: return byType(VehicleType::Satellite);
        case 6: return byType(VehicleType::Drone);
        case 7: return byType(VehicleType::WeaponPlatform);
        default: return UnitChoice{};
    }
}

}  // namespace vastrel::game::movement
