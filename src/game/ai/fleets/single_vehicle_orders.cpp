// Combat vehicles outside fleets: sent against threats and to attack while
// the empire has no fleet with members, and to the rally point when idle.

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/fleets/fleet_orders.h"
#include "game/ai/planning/planner_seams.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

// Ours, alive, in no fleet and not mothballed.
Vehicle const* freeVehicle(AiContext const& context, VehicleId id) {
    Vehicle const* const vehicle = context.state.findVehicle(id);
    if (vehicle == nullptr || vehicle->owner != context.empire || vehicle->count <= 0 || !vehicle->fleet.isNone() ||
        vehicle->status == kVehicleMothballed)
        return nullptr;
    return vehicle;
}

bool anyFleetWithMembers(AiContext const& context) {
    // A fleet left with no members does not count, so single ships still act beside it.
    return std::any_of(context.state.fleets.begin(), context.state.fleets.end(),
                       [&](Fleet const& fleet) { return fleet.owner == context.empire && !fleet.members.empty(); });
}

// Orders none yet, or only a Seek, which the new order may follow.
bool mayTakeMore(Vehicle const& vehicle) {
    return vehicle.orders.empty() || vehicle.orders.front().kind == kOrderSeek;
}

// Shared path of planDefense and planAttack. ordersFor is called with the vehicle's location and
// strength and returns the orders; an empty list leaves the vehicle alone. Orders are appended,
// not replaced, because mayTakeMore admits a vehicle whose first order is a Seek.
template <typename Orders>
void sendFree(AiContext& context, MinisterArea area, CombatUse use, Orders&& ordersFor) {
    for (VehicleId const id : context.ministerVehicles(area)) {
        Vehicle const* const vehicle = freeVehicle(context, id);
        if (vehicle == nullptr || !mayTakeMore(*vehicle) || !context.isCombatVehicle(*vehicle, use)) continue;
        std::int64_t const strength = plannerSeams().vehicleStrength(*context.rules, context.state, *vehicle);
        OrderList orders = ordersFor(vehicle->location, strength);
        if (!orders.empty()) context.appendVehicleOrders(id, std::move(orders));
    }
}

}  // namespace

// Judges by the design's type name, matched exactly, and for carriers by the cargo: a Carrier
// without a fighter aboard, or a Drone Carrier without a drone, is no combat vehicle for any use.
bool AiContext::isCombatVehicle(Vehicle const& vehicle, CombatUse use) {
    std::string const& type = designInfo(vehicle.design).typeName;
    auto const carries = [&](VehicleType units) {
        return firstUnitsOfType(*rules, state, vehicle.cargo.units, units) != nullptr;
    };
    if (type == "Attack Ship" || type == "Attack Base") return true;
    // Defense Ships serve Defense and Patrol, while the Kamikaze Attack Ships below serve Attack
    // and Defense.
    if (type == "Defense Ship") return use != CombatUse::Attack;
    if (type == "Kamikaze Attack Ship") return use != CombatUse::Patrol;
    if (type == "Carrier") return carries(VehicleType::Fighter);
    if (type == "Drone Carrier") return carries(VehicleType::Drone);
    return false;
}

void AiContext::planDefense() {
    // One fleet of ours with members stops this pass for single ships.
    if (!ministerOn(MinisterArea::Defense) || anyFleetWithMembers(*this)) return;
    if (aiState != static_cast<std::uint8_t>(AiState::DefendShortTerm) &&
        aiState != static_cast<std::uint8_t>(AiState::DefendLongTerm))
        return;
    sendFree(*this, MinisterArea::Defense, CombatUse::Defense, [this](Location const& from, std::int64_t strength) {
        return threatResponseOrders(from, strength, false);
    });
}

void AiContext::planAttack() {
    // The foreign colonies are tested up front, so no strengths are worked out when there is
    // nothing to attack.
    if (!ministerOn(MinisterArea::Attack) || anyFleetWithMembers(*this) || situation.foreignColonies.empty()) return;
    sendFree(*this, MinisterArea::Attack, CombatUse::Attack,
             [this](Location const& from, std::int64_t strength) { return attackOrders(from, strength); });
}

void AiContext::planPatrol() {
    if (!ministerOn(MinisterArea::Patrol)) return;
    for (VehicleId const id : ministerVehicles(MinisterArea::Patrol)) {
        Vehicle const* const vehicle = freeVehicle(*this, id);
        // Stricter than mayTakeMore: even a lone Seek keeps the ship out, since the rally trip is
        // for ships with nothing to do. Fleets do not stop this pass, unlike the other two.
        if (vehicle == nullptr || !vehicle->orders.empty() || !isCombatVehicle(*vehicle, CombatUse::Patrol)) continue;
        std::optional<Location> const rally = defenseRallyPoint();
        // The rally point is asked for without naming a vehicle, so one missing answer ends the
        // pass.
        if (!rally) return;
        if (vehicle->location == *rally) {
            // Already there: the ship is marked as handled without receiving an order.
            orderedVehicles.insert(id);
        } else {
            orderVehicle(id, {seekOrder(*rally)}, false);
        }
    }
}

}  // namespace vastrel::game::ai
