/*
 * Answers whether a design is still waiting in an empire's construction queues, those of its
 * colonies and of its vehicles alike, and keeps a design's tallies.
 */
#include "game/model/game_state.h"

namespace vastrel::game {
namespace {

bool queues(ConstructionQueue const& queue, std::int32_t design) noexcept {
    for (QueueItem const& item : queue.items) {
        if (item.kind == kQueueItemVehicle && item.design == design) return true;
    }
    return false;
}

}  // namespace

// The retrofitted tally is left alone, so a design with retrofits is still no prototype after a
// reset.
void Design::resetCounts() noexcept {
    built = 0;
    lost = 0;
    scrapped = 0;
    enemy_tonnage_destroyed = 0;
}

bool Design::isPrototype() const noexcept { return built == 0 && retrofitted == 0; }

bool GameState::designQueued(EmpireId empire, std::int32_t design) const {
    for (std::optional<Colony> const& colony : colonies) {
        if (colony && colony->owner == empire && queues(colony->queue, design)) return true;
    }
    for (Vehicle const& vehicle : vehicles) {
        if (vehicle.owner == empire && vehicle.count > 0 && queues(vehicle.queue, design)) return true;
    }
    return false;
}

}  // namespace vastrel::game
