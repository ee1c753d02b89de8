// The construction questions a game state answers alone: whose queue a
// target names and the computer players' construction bonus.

#include "game/model/game_state.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vastrel::game {

std::int64_t GameState::computerConstructionPercent(EmpireId empire) const noexcept {
    Empire const* const found = findEmpire(empire);
    if (found == nullptr || found->isHuman()) return 100;
    constexpr std::array<std::int64_t, 4> kByBonus = {100, 150, 200, 300};
    return kByBonus[static_cast<std::size_t>(std::clamp(options.ai_bonus, 0, 3))];
}

ConstructionQueue const* GameState::queueOf(QueueTarget const& target) const noexcept {
    if (target.isColony()) {
        Colony const* const colony = findColony(target.planet);
        return colony != nullptr ? &colony->queue : nullptr;
    }
    Vehicle const* const vehicle = findVehicle(target.vehicle);
    return vehicle != nullptr ? &vehicle->queue : nullptr;
}

ConstructionQueue* GameState::queueOf(QueueTarget const& target) noexcept {
    return const_cast<ConstructionQueue*>(std::as_const(*this).queueOf(target));
}

}  // namespace vastrel::game
