// The Cloak and Decloak orders of a vehicle or fleet.

#include "game/actions/order_kind.h"
#include "game/movement/movement_context.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

namespace vastrel::game::movement {
namespace {

constexpr char const* kCannotCloak = "No working cloaking device, or no supplies.";

}  // namespace

// Any kind other than Cloak is handled as Decloak. One member changing is enough for a Cloak order
// to count as carried out; members that cannot cloak are passed over without a report.
int MovementContext::cloakOrder(Mover& mover, Order const& order) {
    if (isOrderKind(order.kind, OrderKind::Cloak)) {
        bool cloaked = false;
        for (VehicleId const id : mover.members) {
            Vehicle* const member = state.findVehicle(id);
            // Only members in normal status are taken, so a fleet whose members are all cloaked
            // already ends in the problem report.
            if (member == nullptr || !member->isAlive() || member->status != kVehicleNormal) continue;
            if (!rules.canCloak(state, *member)) continue;
            if (member->supply <= 0 && !rules.unlimitedSupply(state, *member)) continue;
            member->status = kVehicleCloaked;
            // The clamp comes after the status is written, so it works on the vehicle as cloaked.
            rules.clampMovement(state, *member);
            // A hidden yard builds nothing.
            member->queue.clear();
            cloaked = true;
        }
        if (cloaked) return kOutcomeCarriedOut;
    } else if (!mover.members.empty()) {
        bool changed = false;
        for (VehicleId const id : mover.members) {
            Vehicle* const member = state.findVehicle(id);
            if (member == nullptr || member->status != kVehicleCloaked) continue;
            member->status = kVehicleNormal;
            rules.clampMovement(state, *member);
            changed = true;
        }
        if (changed) {
            // Done once after the loop, when every member has its new status, and only if one of
            // them changed.
            turn.refreshAfterCloakChange(state.moverLocation(mover.colony, mover.leader).system, EmpireId::none());
        }
        // Nothing cloaked is nothing to complain about.
        return kOutcomeCarriedOut;
    }
    reportOrderProblem(mover, order, kCannotCloak);
    return kOutcomeCleared;
}

}  // namespace vastrel::game::movement
