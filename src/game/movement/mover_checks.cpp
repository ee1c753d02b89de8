// What the order handlers ask of a mover: where it stands, what is left of
// it, whether it may move now, and whether a battle waits where it stands.

#include "game/movement/movement_context.h"
#include "game/movement/movement_queries.h"
#include "game/movement/same_ids.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {

Location GameState::moverLocation(ObjectId colony, VehicleId leader) const {
    if (colony.isSome()) {
        Object const* const object = findObject(colony);
        return object != nullptr ? object->location() : Location{};
    }
    Vehicle const* const vehicle = findVehicle(leader);
    return vehicle != nullptr ? vehicle->location : Location{};
}

}  // namespace vastrel::game

namespace vastrel::game::movement {

void MovementContext::refreshMover(Mover& mover) {
    if (mover.isColony()) {
        Colony const* const colony = state.findColony(mover.colony);
        if (colony == nullptr || colony->owner != mover.empire) mover.gone = true;
        return;
    }
    // Most often the holders are the members: what is kept of one list is
    // then what is kept of the other.
    // When nothing is dropped, the holders equal to the members stay so.
    bool const sameLists = sameIds(mover.holders, mover.members);
    bool const dropped = keepOwnLiving(mover.members, mover);
    if (sameLists) {
        if (dropped) mover.holders = mover.members;
    } else {
        keepOwnLiving(mover.holders, mover);
    }
    if (mover.members.empty()) {
        mover.gone = true;
        return;
    }
    // The leader mostly leads the list: it is looked at first.
    if (!(mover.members.front() == mover.leader) &&
        std::find(mover.members.begin(), mover.members.end(), mover.leader) == mover.members.end()) {
        mover.leader = mover.members.front();
    }
}

int MovementContext::canMoveNow(Mover const& mover) {
    std::vector<Vehicle const*> living;
    if (!mover.isColony()) {
        living.reserve(mover.members.size());
        for (VehicleId const id : mover.members) {
            Vehicle const* const member = findVehicle(id);
            if (member != nullptr && member->isAlive()) living.push_back(member);
        }
    }
    bool const stuck = mover.isColony() || std::any_of(living.begin(), living.end(), [&](Vehicle const* member) {
                           return speedOf(*member) <= 0;
                       });
    if (!stuck) {
        for (Vehicle const* const member : living) {
            if (!member->queue.items.empty() && rules.hasSpaceYard(state, *member)) return kStepYardBuilding;
        }
        if (living.empty()) return kStepWait;
        std::int32_t least = std::numeric_limits<std::int32_t>::max();
        for (Vehicle const* const member : living) least = std::min(least, member->movement);
        return least >= 1 && least < std::numeric_limits<std::int32_t>::max() ? 0 : kStepWait;
    }
    for (Vehicle const* const member : living) {
        if (state.turn < member->immobile_until) return kStepWait;
    }
    if (mover.fleet.isSome() || mover.group) return kStepWait;
    return kStepCannotMove;
}

bool MovementContext::combatDue(Location location, Mover const& mover) const {
    return hooks.armed() && hooks.check(rules, state, location, combat::BattleCheck{mover.members});
}

bool MovementContext::hasImmobileMember(Mover const& mover) const {
    if (mover.isColony()) return true;
    return std::any_of(mover.members.begin(), mover.members.end(), [&](VehicleId id) {
        Vehicle const* const member = state.findVehicle(id);
        return member != nullptr && member->isAlive() && currentSpeed(rules, state, *member) <= 0;
    });
}

}  // namespace vastrel::game::movement
