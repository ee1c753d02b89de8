/*
 * Looks up a colony, vehicle or design for a command and answers null unless the acting empire
 * owns it, so callers need only one test.
 */
#include "game/commands/handlers/own_holders.h"

#include <cstddef>
#include <utility>

namespace vastrel::game::detail {

Colony* ownColonyOn(GameState& state, EmpireId empire, ObjectId planet) noexcept {
    Colony* const colony = state.findColony(planet);
    return colony != nullptr && colony->owner == empire ? colony : nullptr;
}

Vehicle* ownLivingVehicle(GameState& state, EmpireId empire, VehicleId id) noexcept {
    Vehicle* const vehicle = state.findVehicle(id);
    return vehicle != nullptr && vehicle->owner == empire && vehicle->isAlive() ? vehicle : nullptr;
}

Design const* ownDesignAt(GameState const& state, EmpireId empire, std::uint32_t index) noexcept {
    // The bound is tested before indexing, since the index comes straight from a command.
    if (index >= state.designs.size()) return nullptr;
    Design const& design = state.designs[static_cast<std::size_t>(index)];
    return design.owner == empire ? &design : nullptr;
}

Design* ownDesignAt(GameState& state, EmpireId empire, std::uint32_t index) noexcept {
    // as_const selects the const overload; without it this would call itself. Checking first also
    // means that a refused index never reaches edit().
    if (ownDesignAt(std::as_const(state), empire, index) == nullptr) return nullptr;
    return &state.designs.edit()[static_cast<std::size_t>(index)];
}

}  // namespace vastrel::game::detail
