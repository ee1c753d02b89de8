/*
 * Filters a construction queue in place by looking up each vehicle item's design, then its hull.
 */
#include "game/commands/handlers/yard_items.h"

#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::game {
namespace {

bool needsYard(Rules const& rules, GameState const& state, QueueItem const& item) {
    if (item.kind != kQueueItemVehicle) return false;
    // Signed indexes are checked for below zero before the cast, which would turn -1 into a huge
    // unsigned number.
    if (item.design < 0 || static_cast<std::size_t>(item.design) >= state.designs.size()) return true;
    Design const& design = state.designs[static_cast<std::size_t>(item.design)];
    // A negative hull skips the lookup and, like an unknown one, counts as needing a yard.
    Hull const* const hull = design.hull < 0 ? nullptr : rules.vehicleSize(static_cast<std::uint32_t>(design.hull));
    return hull == nullptr || !isUnit(hull->vehicleType);
}

}  // namespace

void dropShipItems(Rules const& rules, GameState const& state, ConstructionQueue& queue) {
    std::erase_if(queue.items, [&](QueueItem const& item) { return needsYard(rules, state, item); });
}

}  // namespace vastrel::game
