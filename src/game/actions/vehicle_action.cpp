/*
 * Translates between actions and the order kinds that stand for them, and supplies the Scrap
 * window's wording and vehicle filter. The two switches mirror each other, so a new action needs a
 * case in both, or its order could not be turned back into the action.
 */
#include "game/actions/vehicle_action.h"

#include <array>

namespace vastrel::game {

OrderKind vehicleActionOrderKind(VehicleAction action) noexcept {
    switch (action) {
    case VehicleAction::Scrap: return OrderKind::ScrapAnalyzeMothball;
    case VehicleAction::Analyze: return OrderKind::DeconstructAnalyze;
    case VehicleAction::Mothball: return OrderKind::Mothball;
    case VehicleAction::Unmothball: return OrderKind::Unmothball;
    case VehicleAction::Retrofit: return OrderKind::Retrofit;
    case VehicleAction::SelfDestruct: return OrderKind::SelfDestruct;
    case VehicleAction::FireOn: return OrderKind::FireOnAndDestroy;
    }
    // Reached when a raw byte outside the enumerators, such as 7, was cast to the type.
    return OrderKind::ScrapAnalyzeMothball;
}

std::optional<VehicleAction> orderVehicleAction(std::uint8_t kind) noexcept {
    // The enum is stored in a uint8_t, so casting any byte is well defined; unmatched kinds fall
    // to the default.
    switch (static_cast<OrderKind>(kind)) {
    case OrderKind::ScrapAnalyzeMothball: return VehicleAction::Scrap;
    case OrderKind::DeconstructAnalyze: return VehicleAction::Analyze;
    case OrderKind::Mothball: return VehicleAction::Mothball;
    case OrderKind::Unmothball: return VehicleAction::Unmothball;
    case OrderKind::Retrofit: return VehicleAction::Retrofit;
    case OrderKind::SelfDestruct: return VehicleAction::SelfDestruct;
    case OrderKind::FireOnAndDestroy: return VehicleAction::FireOn;
    default: return std::nullopt;
    }
}

std::string_view analysisGainText(std::size_t gains) noexcept {
    static constexpr std::array<std::string_view, 5> kWords{"None", "Minor", "Moderate", "Sizable", "Major"};
    // The index is held at the last word: 3 gains give "Sizable", 4 give "Major", and 9 are cut to
    // index 4, also "Major".
    return kWords[gains < kWords.size() ? gains : kWords.size() - 1];
}

bool isScrapWindowVehicle(Vehicle const& vehicle, EmpireId empire) noexcept {
    return vehicle.isAlive() && vehicle.owner == empire && vehicle.fleet.isNone() &&
           vehicle.status != kVehicleCloaked;
}

}  // namespace vastrel::game
