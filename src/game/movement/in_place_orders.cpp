// The orders that act where the mover stands without moving it: Sentry,
// Sweep Mines, Use Component and Self-Destruct.

#include "core/format.h"
#include "game/actions/vehicle_action.h"
#include "game/actions/vehicle_losses.h"
#include "game/movement/chosen_member.h"
#include "game/movement/movement_context.h"
#include "game/movement/movement_rules.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <span>
#include <vector>

namespace vastrel::game::movement {
namespace {

constexpr std::int32_t kSentryMessageKind = 5;

// A member that keeps supply runs short (Rules::lowOnSupply).
bool suppliesLow(MovementContext& context, Mover const& mover) {
    // The first member running short answers for the whole mover. Ids without a vehicle are passed
    // over, so an empty list gives false.
    for (VehicleId const id : mover.members) {
        Vehicle const* const member = context.state.findVehicle(id);
        if (member != nullptr && context.rules.lowOnSupply(context.state, *member)) return true;
    }
    return false;
}

// A hostile vehicle or colony anywhere in the system that the empire
// detects; what stays hidden does not end the watch.
bool enemySighted(MovementContext const& context, EmpireId empire, SystemId system) {
    GameState const& state = context.state;
    for (Vehicle const& vehicle : state.vehicles) {
        // The cheap tests come first: detection is asked only about living, hostile vehicles in
        // this very system.
        if (!vehicle.isAlive() || vehicle.location.system != system || !state.hostile(empire, vehicle.owner)) continue;
        if (context.rules.detectsVehicle(state, empire, vehicle.id)) return true;
    }
    System const* const found = state.findSystem(system);
    if (found == nullptr) return false;
    // Colonies are reached through the system's objects, and detection is asked of the object, not
    // of the colony on it.
    for (ObjectId const object : found->objects) {
        Colony const* const colony = state.findColony(object);
        if (colony == nullptr || !state.hostile(empire, colony->owner)) continue;
        if (context.rules.detectsPlanet(state, empire, object)) return true;
    }
    return false;
}

}  // namespace

// Waits until there is a reason to stop, and a sighting outranks low supplies: with both, only
// "enemy sighted" is reported. A mover without a location cannot sight anything but can still run
// short.
int MovementContext::sentry(Mover const& mover) {
    std::optional<Location> const where = moverLocation(mover);
    char const* reason = nullptr;
    if (where && enemySighted(*this, mover.empire, where->system)) {
        reason = "enemy sighted";
    } else if (suppliesLow(*this, mover)) {
        reason = "supplies low";
    }
    if (reason == nullptr) return kOutcomeWaits;
    // Only the message depends on this option; the watch ends either way.
    if (turn.explainFailedOrders) {
        turn.postMessage(mover.empire, kSentryMessageKind, core::format("{}: {}", moverName(mover), reason),
                         "Sentry duty ended.", where, reportSubject(rules, state, mover.colony, mover.leader));
    }
    return kOutcomeDone;
}

int MovementContext::sweepMines(Mover& mover) {
    if (std::optional<Location> const where = moverLocation(mover)) {
        // A copy, so that the decloaking and the minefields work on the same ids even if the
        // mover's own list changes meanwhile.
        std::vector<VehicleId> const members = mover.members;
        // Contacts are checked only when a cloak was really dropped, and before the minefields
        // run, while the uncovered vehicles still stand there.
        if (rules.sweepersDecloak(state, *where, members)) {
            turn.checkContacts(where->system, EmpireId::none());
        }
        turn.runMinefields(*where, std::span<VehicleId const>(members), state.random_state);
    }
    // The minefields may have cost members, so the mover is brought up to date before the
    // survivors are charged and `gone` is read.
    refreshMover(mover);
    // Sweeping takes the effort of a move, mines or no mines.
    for (VehicleId const id : mover.members) {
        Vehicle* const member = state.findVehicle(id);
        if (member == nullptr || !member->isAlive()) continue;
        // Movement stops at 0: 3 becomes 2 and 0 stays 0, yet the supply of a move is spent in
        // both cases.
        member->movement = std::max(0, member->movement - 1);
        moveSupply.spendMove(rules, state, *member);
    }
    return mover.gone ? kOutcomeGone : kOutcomeCarriedOut;
}

void MovementContext::useComponent(VehicleId actor, FleetId fleet, Order const& order) {
    VehicleId user = actor;
    if (fleet.isSome()) {
        // A fleet id that finds no fleet leaves the actor as the user; a fleet without a usable
        // member ends the order here.
        if (Fleet const* const found = state.fleet(fleet)) {
            user = lowestSlotMember(state, *found);
            if (user.isNone()) return;
        }
    }
    std::int32_t const points = rules.useComponent(state, user, order.amount);
    if (points < 1) return;
    Vehicle* const vehicle = state.findVehicle(user);
    // The look-up follows the use, so a vehicle gone by then gets no points. Nor does an immobile
    // one: with immobile_until 12, turn 11 gives nothing and turn 12 does.
    if (vehicle == nullptr || state.turn < vehicle->immobile_until) return;
    if (live) {
        // Added in 64 bits and then clamped: 2147483647 plus 5 stays 2147483647 and does not wrap
        // to a negative movement.
        vehicle->movement = clampTo32(saturatingAdd(std::int64_t{vehicle->movement}, std::int64_t{points}));
        return;
    }
    // The extra points come as extra steps on the days the accumulator
    // allows, still one step a day at most.
    addPoints(accumulators[user], points);
    markMayStep(user);
}

int MovementContext::selfDestruct(Mover& mover) {
    VehicleId chosen = mover.actor;
    // One vehicle is lost, not the fleet: a fleet outside a group gives up its lowest slot member,
    // while a group, or a fleet that yields no member, falls back on the actor.
    if (!mover.group && mover.fleet.isSome()) {
        if (Fleet const* const fleet = state.fleet(mover.fleet)) {
            if (VehicleId const member = lowestSlotMember(state, *fleet); member.isSome()) chosen = member;
        }
    }
    Vehicle* const vehicle = state.findVehicle(chosen);
    // A refusal counts as done, so it has no effect on the mover.
    if (vehicle == nullptr || !vehicle->isAlive() || !rules.canSelfDestruct(state, *vehicle)) return kOutcomeDone;
    reportVehicleLoss(rules, state, *vehicle, VehicleAction::SelfDestruct, -1);
    refreshMover(mover);
    return mover.gone ? kOutcomeGone : kOutcomeCarriedOut;
}

}  // namespace vastrel::game::movement
