// The Join Fleet order: the mover goes to a fleet of its own empire and its
// order holders join it there.

#include "game/movement/movement_context.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

namespace vastrel::game::movement {
namespace {

constexpr char const* kFleetGone = "The fleet is gone.";
constexpr char const* kCannotJoin = "It cannot join that fleet.";

}  // namespace

Fleet* MovementContext::joinTargetFleet(Order const& order, Mover const& mover) {
    if (order.amount < 0) return nullptr;
    Fleet* const fleet = state.fleet(FleetId{order.amount});
    if (fleet == nullptr || fleet->owner != mover.empire || fleet->members.empty()) return nullptr;
    return fleet;
}

int MovementContext::joinFleet(Order const& order, Mover& mover) {
    Fleet* const fleet = joinTargetFleet(order, mover);
    dropRoute(mover);
    bool joined = false;
    std::vector<VehicleId> const holders = mover.holders;
    for (VehicleId const id : holders) {
        Vehicle* const vehicle = state.findVehicle(id);
        if (fleet == nullptr || vehicle == nullptr || !vehicle->isAlive() || vehicle->fleet.isSome()) continue;
        if (!(vehicle->location == fleet->location)) continue;
        if (rules.canJoinFleet(state, *vehicle)) continue;
        fleet->add(*vehicle);
        joined = true;
    }
    if (joined) return kOutcomeOrdersChanged;
    reportOrderProblem(mover, order, kCannotJoin);
    return kOutcomeCleared;
}

int MovementContext::joinFleetOrder(Mover& mover, Order const& order) {
    Fleet const* const fleet = joinTargetFleet(order, mover);
    if (fleet == nullptr || mover.isColony() || mover.fleet.isSome()) {
        reportOrderProblem(mover, order, kFleetGone);
        return kOutcomeCleared;
    }
    Location const target = fleet->location;
    if (!(target == state.moverLocation(mover.colony, mover.leader))) {
        int const code = moveToward(mover, target);
        // As a Move To's: the moves were told to the vehicle places, and
        // what else could move vehicles on the way made them forget. Joining
        // moves none.
        places.keptThisDispatch();
        switch (code) {
            case kStepFighterAtWarpPoint:
            case kStepNoRoute:
            case kStepOrdersCleared:
                return stepOutcome(mover, order, code);
            case kStepMoved:
            case kStepArrived: {
                Fleet const* const still = joinTargetFleet(order, mover);
                if (still == nullptr || !(state.moverLocation(mover.colony, mover.leader) == still->location)) {
                    return kOutcomeMovedOn;
                }
                break;
            }
            default:
                return kOutcomeWaits;
        }
    }
    return joinFleet(order, mover);
}

}  // namespace vastrel::game::movement
