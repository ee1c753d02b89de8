// Where a vehicle started its movement this turn, as its last step recorded
// it: whether it moved, whether it came through a warp point, and from which
// side it entered its sector.

#include "game/model/game_state.h"

namespace vastrel::game {
namespace {

// The start the vehicle's last step recorded, when that step belongs to
// this turn.
Location const* startThisTurn(GameState const& state, Vehicle const& vehicle) noexcept {
    if (vehicle.step_turn != state.turn || vehicle.previous_location.system.isNone()) return nullptr;
    return &vehicle.previous_location;
}

constexpr std::int32_t sign(std::int32_t value) noexcept { return value > 0 ? 1 : value < 0 ? -1 : 0; }

}  // namespace

bool GameState::movedThisTurn(Vehicle const& vehicle) const noexcept {
    Location const* const start = startThisTurn(*this, vehicle);
    return start != nullptr && !(*start == vehicle.location);
}

bool GameState::changedSystemThisTurn(Vehicle const& vehicle) const noexcept {
    Location const* const start = startThisTurn(*this, vehicle);
    return start != nullptr && start->system != vehicle.location.system;
}

std::pair<std::int32_t, std::int32_t> GameState::arrivalDirection(Vehicle const& vehicle) const noexcept {
    Location const* const start = startThisTurn(*this, vehicle);
    if (start == nullptr || start->system != vehicle.location.system || start->sector == vehicle.location.sector)
        return {0, 0};
    return {sign(std::int32_t{start->sector.x} - std::int32_t{vehicle.location.sector.x}),
            sign(std::int32_t{start->sector.y} - std::int32_t{vehicle.location.sector.y})};
}

}  // namespace vastrel::game
