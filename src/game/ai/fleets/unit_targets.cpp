// The empire's units of one type and the targets its drones are sent
// against.

#include "game/ai/fleets/unit_targets.h"

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/fleets/fleet_orders.h"
#include "game/ai/situation/measures.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

namespace vastrel::game::ai {
namespace {

// Supplies the figures and target lists for planning the empire's units. Counting walks living
// vehicles and colonies and separates units in cargo from those in space, while the percentage
// helper tells how far an amount exceeds a given share. The two order builders turn sighted
// enemies into attack orders, keeping only owners the empire is at war with and targets the state
// still holds; they return the lists and submit nothing.
constexpr std::uint32_t kNoVehicle = 0xFFFFFFFFU;

}  // namespace

std::int64_t excessOverPercent(std::int64_t total, std::int64_t amount, std::int64_t percent) {
    if (total <= 0) return 0;
    Extended const hundred = Extended::fromInteger(100);
    Extended const whole = Extended::fromInteger(total);
    Extended const share = Extended::fromInteger(amount) / whole * hundred;
    Extended const kept = Extended::fromInteger(percent);
    if (share <= kept) return 0;
    // With a total of 10, an amount of 5 and 25 percent, the share is 50, the excess 25, and 0.25
    // times 10 is 2.5, returned as 2.
    return Extended::truncate((share - kept) / hundred * whole);
}

UnitCounts AiContext::unitCounts(VehicleType type) const {
    UnitCounts counts;
    auto const add = [&](std::span<UnitStack const> stacks, bool carried) {
        for (UnitStack const& stack : stacks) {
            if (!isStackOfType(*rules, state, stack, type)) continue;
            counts.all = saturatingAdd(counts.all, std::int64_t{stack.count});
            if (carried) counts.carried = saturatingAdd(counts.carried, std::int64_t{stack.count});
        }
    };
    for (Vehicle const& vehicle : ourVehicles()) {
        if (!vehicle.isAlive()) continue;
        // A unit in space adds to all only, cargo to both counts: 5 in space, 3 aboard ships and 2
        // on colonies give all 10 and carried 5.
        if (isUnit(rules->vehicleType(state, vehicle))) add(unitStacks(vehicle), false);
        add(vehicle.cargo.units, true);
    }
    for (Colony const& colony : ourColonies()) add(colony.cargo.units, true);
    return counts;
}

OrderList AiContext::vehicleAttackOrders() const {
    OrderList orders;
    for (Presence const& presence : situation.hostilePresences) {
        // Skipped before the cast below, which would turn this marker into the id -1.
        if (presence.vehicle == kNoVehicle) continue;
        Vehicle const* const target = state.findVehicle(VehicleId{static_cast<std::int32_t>(presence.vehicle)});
        if (target == nullptr || !atWarWith(target->owner) || isUnit(rules->vehicleType(state, *target))) continue;
        Order order = attackOrder();
        order.location = target->location;
        order.vehicle = target->id.value;
        orders.push_back(order);
    }
    return orders;
}

OrderList AiContext::planetAttackOrders() const {
    OrderList orders;
    for (ForeignColony const& colony : foreignColoniesInCreationOrder(situation.foreignColonies)) {
        if (!atWarWith(EmpireId{static_cast<std::int32_t>(colony.owner)})) continue;
        Object const* const planet = state.findObject(ObjectId{static_cast<std::int32_t>(colony.planet)});
        if (planet == nullptr) continue;
        Order order = attackOrder();
        order.location = planet->location();
        // A planet target is named by object, where vehicleAttackOrders fills in vehicle.
        order.object = planet->id.value;
        orders.push_back(order);
    }
    return orders;
}

}  // namespace vastrel::game::ai
