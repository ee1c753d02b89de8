/*
 * Works in two passes: it gathers the minister's free colony ships with their jump tables, then
 * walks the targets in the order the context lists them and takes one ship out of the gathered
 * list for each target it can serve. It stops when ships or targets run out. A ship therefore gets
 * at most one target per call, and a target is claimed only once orderVehicle has answered true.
 */
#include "game/ai/colonies/colonisation_orders.h"

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/designs/design_types.h"
#include "game/actions/order_kind.h"

#include <cstddef>
#include <vector>

namespace vastrel::game::ai {
namespace {

struct Coloniser {
    VehicleId id;
    std::int32_t design = -1;
    // Borrowed from the context, not owned: the table must stay in place while later ships ask for
    // theirs.
    std::vector<std::uint32_t> const* jumps = nullptr;  // from the ship's system
};

// Nothing to do, or done: the planet of the last Colonize order holds one
// of our colonies now, so the ship is free for another.
bool isFree(AiContext const& context, Vehicle const& vehicle) {
    if (vehicle.orders.empty()) return true;
    Order const& last = vehicle.orders.back();
    // Only the last order counts: a list that ends in another kind keeps the ship busy, even with
    // a Colonize order earlier in it.
    if (!isOrderKind(last.kind, OrderKind::Colonize)) return false;
    Colony const* const colony = context.state.findColony(ObjectId{last.object});
    return colony != nullptr && colony->owner == context.empire;
}

Order colonizeOrder(Object const& planet) {
    Order order = plainOrder(orderKindValue(OrderKind::Colonize));
    order.location = planet.location();
    order.object = planet.id.value;
    return order;
}

}  // namespace

void orderColonizers(AiContext& context) {
    if (!context.ministerOn(MinisterArea::Colonization)) return;
    GameState const& state = context.state;
    std::vector<Coloniser> colonisers;
    for (VehicleId const id : context.ministerVehicles(MinisterArea::Colonization)) {
        Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || !vehicle->fleet.isNone() || context.orderedVehicles.contains(id) ||
            vehicle->status == kVehicleMothballed)
            continue;
        if (context.designInfo(vehicle->design).role != static_cast<std::int32_t>(DesignRole::Colony) ||
            !isFree(context, *vehicle))
            continue;
        colonisers.push_back(Coloniser{id, vehicle->design, &context.jumpDistances(vehicle->location.system)});
    }
    for (ColonyTarget const& target : context.colonyTargets()) {
        if (colonisers.empty()) return;
        if (!target.isSettlement() || context.claimedTargets.contains(target.planet)) continue;
        if (context.neutral && static_cast<std::int64_t>(target.system) != context.situation.homeSystem) continue;
        Object const* const planet = state.findObject(ObjectId{static_cast<std::int32_t>(target.planet)});
        if (planet == nullptr) continue;
        auto nearest = colonisers.end();
        std::uint32_t fewest = kUnreachable;
        for (auto candidate = colonisers.begin(); candidate != colonisers.end(); ++candidate) {
            std::vector<std::uint32_t> const& jumps = *candidate->jumps;
            // A system beyond the end of the table counts as unreachable. As `fewest` starts at
            // kUnreachable and a candidate must beat it, such a ship is never chosen. Ties keep
            // the earlier ship: of three able ships at 3, 2 and 2 jumps, the second goes.
            std::uint32_t const away = target.system < jumps.size() ? jumps[target.system] : kUnreachable;
            if (away >= fewest || !context.designInfo(candidate->design).stats.canColonize(planet->surface)) continue;
            nearest = candidate;
            fewest = away;
        }
        if (nearest == colonisers.end()) continue;
        VehicleId const chosen = nearest->id;
        // The id is copied before this because erasing invalidates the iterator. The ship leaves
        // the list even if the order is then refused, so it is not tried for a later target in
        // this call.
        colonisers.erase(nearest);
        if (context.orderVehicle(chosen, {colonizeOrder(*planet)}, false)) context.claimedTargets.insert(target.planet);
    }
}

}  // namespace vastrel::game::ai
