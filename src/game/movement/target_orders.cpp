// The orders that lead a mover to something and act on it there: Warp
// Through a chosen warp point, Attack a target or the place where it stands,
// and Seek a target for the rest of the turn. The battles themselves are
// started by the day loop and the actor run where the movers stand.

#include "core/format.h"
#include "game/actions/order_kind.h"
#include "game/movement/movement_context.h"
#include "game/movement/movement_queries.h"
#include "game/movement/movement_rules.h"
#include "game/rules/rules.h"
#include "game/turn/players.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace vastrel::game::movement {
namespace {

constexpr char const* kFighters = "Fighters cannot use warp points.";
constexpr char const* kNeutrals = "Neutral empires cannot use warp points.";
constexpr char const* kNoWarpPoint = "The warp point no longer exists.";
constexpr char const* kLeadsNowhere = "The warp point leads nowhere.";
// One below the value leastMovement returns for a mover with no living member, so the range checks
// turn such a mover away together with one that has no movement.
constexpr std::int32_t kMostMovement = std::numeric_limits<std::int32_t>::max() - 1;

// The system number serves as an index into the galaxy's list, hence the check at both ends. The
// order's place may be unset, and callers use this to tell.
bool validPlace(GameState const& state, Location const& place) noexcept {
    return place.system.value >= 0 && static_cast<std::size_t>(place.system.value) < state.galaxy.systems.size() &&
           place.sector.x <= kSectorMax && place.sector.y <= kSectorMax;
}

// Null stands for a negative id, an object in no system, a missing object and one of another kind.
// That lets attackTarget use it as a plain test for a warp point.
Object const* warpPointOf(GameState const& state, std::int32_t id) {
    if (id < 0 || !objectInSystem(state.galaxy, ObjectId{id})) return nullptr;
    Object const* const object = state.findObject(ObjectId{id});
    return object != nullptr && object->kind == kObjectWarpPoint ? object : nullptr;
}

// Where the order's target stands now: the vehicle's place, else the
// object's; none when the order names neither.
std::optional<Location> targetPlace(GameState const& state, Order const& order) {
    // A named vehicle outranks a named object: if it is gone the answer is none, without falling
    // back to the object.
    if (order.vehicle >= 0) {
        Vehicle const* const target = state.findVehicle(VehicleId{order.vehicle});
        if (target == nullptr) return std::nullopt;
        return target->location;
    }
    if (order.object >= 0) {
        Object const* const target = state.findObject(ObjectId{order.object});
        if (target == nullptr) return std::nullopt;
        return target->location();
    }
    return std::nullopt;
}

bool namesTarget(Order const& order) noexcept { return order.vehicle >= 0 || order.object >= 0; }

// The computer decides the vehicle's cloak: a computer empire's, or one whose
// ministers act for a human on it.
bool computerCloaks(GameState const& state, Vehicle const& vehicle) noexcept {
    Empire const* const owner = state.findEmpire(vehicle.owner);
    if (owner == nullptr) return false;
    // For a human empire ministers_on is enough by itself; otherwise both the ShipCloaking area
    // and the vehicle's own minister flag are needed.
    return !owner->isHuman() || owner->ministers_on != 0 ||
           (owner->ministerAreaOn(Minister::ShipCloaking) && vehicle.minister != 0);
}

}  // namespace

// Every reason to refuse is checked before the first step, so a refused order costs no movement. A
// single living fighter holds back the whole mover.
int MovementContext::warpThrough(Mover& mover, Order const& order) {
    for (VehicleId const id : mover.members) {
        Vehicle const* const member = state.findVehicle(id);
        if (member != nullptr && member->isAlive() && typeOf(*member) == VehicleType::Fighter) {
            reportOrderProblem(mover, order, kFighters);
            return kOutcomeCleared;
        }
    }
    Empire const* const empire = state.findEmpire(mover.empire);
    if (empire != nullptr && empire->isNeutral()) {
        reportOrderProblem(mover, order, kNeutrals);
        return kOutcomeCleared;
    }
    Object const* const point = warpPointOf(state, order.object);
    if (point == nullptr) {
        reportOrderProblem(mover, order, kNoWarpPoint);
        return kOutcomeCleared;
    }
    if (point->destination.isNone() || !objectInSystem(state.galaxy, point->destination)) {
        reportOrderProblem(mover, order, kLeadsNowhere);
        return kOutcomeCleared;
    }
    ObjectId const pointId{order.object};
    int code = moveToward(mover, point->location());
    // The warp happens only in a dispatch that finds the mover already at the point. Any other
    // code, a step that has just arrived included, goes through stepOutcome.
    if (code != kStepThere) return stepOutcome(mover, order, code);
    code = warpMover(mover, pointId);
    if (code == kStepMoved) return kOutcomeArrived;
    if (code == kStepOrdersCleared) return clearOrdersOnEncounter(mover, order, true);
    return stepOutcome(mover, order, code);
}

// Dead and missing members do not count, so a mover with nobody alive gives false for any type.
bool MovementContext::livingMemberNot(Mover const& mover, VehicleType type) {
    for (VehicleId const id : mover.members) {
        Vehicle const* const member = state.findVehicle(id);
        if (member != nullptr && member->isAlive() && typeOf(*member) != type) return true;
    }
    return false;
}

// The slowest living member sets the figure. With none alive it is the largest 32-bit value, which
// callers must rule out with kMostMovement.
std::int32_t MovementContext::leastMovement(Mover const& mover) const {
    std::int32_t least = std::numeric_limits<std::int32_t>::max();
    for (VehicleId const id : mover.members) {
        Vehicle const* const member = state.findVehicle(id);
        if (member != nullptr && member->isAlive()) least = std::min(least, member->movement);
    }
    return least;
}

// Supply is charged for a full move even where movement was already 0 and stays there.
void MovementContext::spendAttackMove(Vehicle& vehicle) {
    vehicle.movement = std::max(0, vehicle.movement - 1);
    moveSupply.spendMove(rules, state, vehicle);
}

void MovementContext::reportAttackEnd(Mover const& mover, std::string const& title, std::string const& text) {
    if (!turn.explainFailedOrders) return;
    turn.postMessage(mover.empire, 5, title, text, moverLocation(mover),
                     reportSubject(rules, state, mover.colony, mover.leader));
}

int MovementContext::attackInPlace(Mover& mover, Order const& order) {
    Location const place = order.location;
    // A valid place is travelled to first; without one the attack is made where the mover stands.
    if (validPlace(state, place)) {
        int const code = moveToward(mover, place);
        // Having just arrived is not yet an attack: that takes a dispatch in which moveToward
        // answers kStepThere.
        if (code == kStepArrived) return kOutcomeMovedOn;
        if (code != kStepThere) return stepOutcome(mover, order, code);
    }
    bool ready = !mover.isColony() && !mover.members.empty();
    if (ready) {
        std::int32_t const least = leastMovement(mover);
        // A least of 0 means some member cannot pay for the attack.
        ready = least >= 1 && least <= kMostMovement;
    }
    for (VehicleId const id : mover.members) {
        if (!ready) break;
        Vehicle const* const member = state.findVehicle(id);
        // Movement left over is not enough: one living member with a speed below 1 stops the
        // attack for all.
        if (member != nullptr && member->isAlive() && speedOf(*member) < 1) ready = false;
    }
    if (!ready) {
        reportAttackEnd(mover, core::format("{}: no movement left to attack", moverName(mover)),
                        "The Attack order was removed.");
        return kOutcomeDone;
    }
    bool decloaked = false;
    for (VehicleId const id : mover.members) {
        Vehicle* member = state.findVehicle(id);
        if (member == nullptr || !member->isAlive()) continue;
        // A cloaked vehicle whose cloak the computer does not decide stays cloaked, yet still pays
        // for the attack below.
        if (member->status == kVehicleCloaked && computerCloaks(state, *member)) {
            EmpireId const owner = member->owner;
            bool keep = false;
            if (turn.players != nullptr && turn.scriptPlays(owner)) {
                std::optional<bool> const answer = turn.players->decideDecloak(turn, owner, id, ObjectId::none(), true);
                // Only an explicit no keeps the cloak. Without an answer, or without a script
                // player, the vehicle decloaks.
                keep = answer && !*answer;
                // The player ran script code: look the vehicle up again.
                member = state.findVehicle(id);
                if (member == nullptr || !member->isAlive()) continue;
            }
            if (!keep) {
                member->status = kVehicleNormal;
                // The clamp follows the status change so that it reads the speed of the uncloaked
                // vehicle. The id then goes on the recloak list.
                rules.clampMovement(state, *member);
                recloak.push_back(id);
                decloaked = true;
            }
        }
        spendAttackMove(*member);
    }
    // Contacts are checked once, after the whole mover has decloaked, so that all its uncloaked
    // members are seen together.
    if (decloaked) turn.checkContacts(state.moverLocation(mover.colony, mover.leader).system, EmpireId::none());
    // No battle is fought here; the flag only asks for the check.
    combatCheck = true;
    return kOutcomeCarriedOut;
}

int MovementContext::attackTarget(Mover& mover, Order const& order) {
    if (attackTargetGone(state, mover.empire, order)) {
        reportAttackEnd(mover, core::format("{}: target gone", moverName(mover)), "");
        return kOutcomeDone;
    }
    // A warp point as target means going through it, under all the rules of warpThrough.
    if (warpPointOf(state, order.object) != nullptr) return warpThrough(mover, order);
    std::optional<Location> const place = targetPlace(state, order);
    if (!place) return kOutcomeDone;
    // The flag covers this one approach and is cleared before any return, so no later move is
    // taken for an attack move.
    attackMove = true;
    int const code = moveToward(mover, *place);
    attackMove = false;
    if (code == kStepArrived) return kOutcomeMovedOn;
    // Unlike in attackInPlace, a mover lost on the way makes the order wait and does not go
    // through stepOutcome.
    if (code == kStepGone) return kOutcomeWaits;
    if (code != kStepThere) return stepOutcome(mover, order, code);
    if (mover.members.empty()) return kOutcomeWaits;
    // The strike needs one living drone whose own first order is an Attack on a target that still
    // exists and stands at this same place. Without one the mover just waits beside its target.
    bool droneStrikes = false;
    for (VehicleId const id : mover.members) {
        Vehicle const* const member = state.findVehicle(id);
        if (member == nullptr || !member->isAlive() || typeOf(*member) != VehicleType::Drone) continue;
        // front() on an empty list would be undefined, so this check must come first.
        if (member->orders.empty()) continue;
        Order const& own = member->orders.front();
        if (!isOrderKind(own.kind, OrderKind::Attack) || attackTargetGone(state, member->owner, own)) continue;
        std::optional<Location> const ownPlace = targetPlace(state, own);
        if (ownPlace && *ownPlace == *place) droneStrikes = true;
    }
    if (!droneStrikes) return kOutcomeWaits;
    std::int32_t const least = leastMovement(mover);
    if (least < 1 || least > kMostMovement || hasImmobileMember(mover)) return kOutcomeWaits;
    bool decloaked = false;
    for (VehicleId const id : mover.members) {
        Vehicle* const member = state.findVehicle(id);
        if (member == nullptr || !member->isAlive()) continue;
        // Only drones drop their cloak here, and they are not put on the recloak list.
        if (member->status == kVehicleCloaked && typeOf(*member) == VehicleType::Drone) {
            member->status = kVehicleNormal;
            rules.clampMovement(state, *member);
            decloaked = true;
        }
        // Every living member pays, not just the drones.
        spendAttackMove(*member);
    }
    if (decloaked) turn.checkContacts(place->system, EmpireId::none());
    if (live) combatCheck = true;
    return kOutcomeStays;
}

int MovementContext::attack(Mover& mover, Order const& order) {
    bool const placeValid = validPlace(state, order.location);
    bool inPlace = false;
    if (live) {
        // In live play one living member that is no drone is enough to attack in place, even when
        // the order names a target. Otherwise that happens only for an order with neither a target
        // nor a valid place.
        inPlace = livingMemberNot(mover, VehicleType::Drone) || (!namesTarget(order) && !placeValid);
    } else {
        inPlace = !namesTarget(order) && !placeValid;
    }
    return inPlace ? attackInPlace(mover, order) : attackTarget(mover, order);
}

int MovementContext::seek(Mover& mover, Order const& order) {
    Location place = order.location;
    // A named target takes the place of the order's own location and is looked up on each
    // dispatch, so the mover follows one that moves.
    if (namesTarget(order)) {
        if (attackTargetGone(state, mover.empire, order)) return kOutcomeDone;
        std::optional<Location> const found = targetPlace(state, order);
        if (!found) return kOutcomeDone;
        place = *found;
    }
    attackMove = true;
    int const code = moveToward(mover, place);
    attackMove = false;
    // As a Move To's: the moves were told to the vehicle places, and what
    // else could move vehicles on the way made them forget. Nothing below
    // moves any.
    places.keptThisDispatch();
    // The same step ends differently by mode: standing at the place finishes the order in live
    // play, but otherwise leaves it waiting there.
    switch (code) {
        case kStepThere:
            return live ? kOutcomeDone : kOutcomeWaits;
        case kStepArrived:
            return live ? kOutcomeArrived : kOutcomeMovedOn;
        case kStepGone:
            return kOutcomeWaits;
        default:
            return stepOutcome(mover, order, code);
    }
}

}  // namespace vastrel::game::movement
