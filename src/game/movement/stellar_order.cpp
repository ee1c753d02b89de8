// The Stellar Manipulation order: go where it is carried out, then let every
// capable member try it in turn.

#include "game/movement/movement_context.h"
#include "game/movement/mover.h"
#include "game/rules/rules.h"
#include "game/stellar/manipulation.h"
#include "game/turn/turn_context.h"

namespace vastrel::game::movement {
namespace {

constexpr std::int32_t kConstructPlanet = static_cast<std::int32_t>(ManipulationKind::ConstructPlanet);

}  // namespace

int MovementContext::stellarManipulationOrder(Mover& mover, Order const& order) {
    Vehicle const* const leader = state.findVehicle(mover.leader);
    if (leader == nullptr) return kOutcomeGone;
    std::optional<Location> const place = manipulationLocation(state, order, leader->location);
    if (!place) {
        reportOrderFailure(mover, order, "The target no longer exists.");
        return kOutcomeCleared;
    }
    // Zero means the mover already stands at the place. Any other code ends this dispatch through
    // stepOutcome, before a member has tried anything.
    if (int const code = moveToward(mover, *place); code != 0) return stepOutcome(mover, order, code);

    bool found = false;
    bool anyDone = false;
    int result = kOutcomeDone;
    // The loop walks a copy of the ids, so a change to mover.members during an attempt cannot
    // upset the iteration.
    std::vector<VehicleId> const members = mover.members;
    for (VehicleId const id : members) {
        // Earlier attempts may have destroyed members: look each one up again.
        Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || vehicle->count <= 0 || vehicle->owner != mover.empire) continue;
        if (rules.allComponentsDestroyed(state, *vehicle)) continue;
        std::vector<ParsedAbility> const abilities = rules.vehicleAbilities(state, *vehicle);
        if (!hasManipulationAbility(abilities)) continue;
        found = true;
        // ConstructPlanet needs no movement; the other kinds need at least 1 point left.
        if (order.amount == kConstructPlanet || vehicle->movement > 0) {
            // Each member acts in a list of its own, so a refusal concerns that member alone and
            // the next still gets its try.
            VehicleId const acting[] = {id};
            ManipulationOutcome const outcome = turn.manipulate(acting, order);
            if (outcome.refusal.empty()) {
                anyDone = true;
                // The last capable member decides the result: a success followed by a refusal ends
                // as kOutcomeCleared, the reverse as kOutcomeCarriedOut. anyDone remembers a
                // success either way.
                result = kOutcomeCarriedOut;
            } else {
                reportManipulationFailure(mover, order, id, outcome.refusal);
                result = kOutcomeCleared;
            }
        } else if (state.options.simultaneous) {
            result = kOutcomeWaits;
        } else {
            reportManipulationFailure(mover, order, id, "It has no movement left for stellar manipulation.");
            result = kOutcomeCleared;
        }
    }
    // The galaxy has changed: every planned route is planned again.
    if (anyDone) forgetRoutes();
    // Must come before mover.gone is read below, since the attempts may have cost the mover its
    // members.
    refreshMover(mover);
    if (!found) {
        reportManipulationFailure(mover, order, mover.leader, "It does not have the component that manipulation needs.");
        return kOutcomeCleared;
    }
    // A cleared order stays cleared even when the mover is gone.
    return mover.gone && result != kOutcomeCleared ? kOutcomeGone : result;
}

}  // namespace vastrel::game::movement
