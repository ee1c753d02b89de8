// Moving toward a destination: the Move To order, one step along the route
// the run keeps for the mover (a sector inside a system, steered around
// danger, or a jump through the warp point the route names), planning that
// route again when the mover left it, and the orders cleared when the mover
// met another empire.

#include "core/format.h"
#include "game/actions/order_kind.h"
#include "game/movement/movement_context.h"
#include "game/movement/movement_queries.h"
#include "game/movement/route_planning.h"
#include "game/movement/safe_step.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>

namespace vastrel::game::movement {
namespace {

// A Move To that steps this often in a row without arriving is finished.
constexpr std::int32_t kMostStepsOfOneOrder = 50;

// The refusal texts go to the player as the reason of a failed order. stepOutcome picks one by
// step code, and the order is cleared whichever one it picks.
constexpr char const* kNoRoute = "No known route to the destination.";
constexpr char const* kCannotMove = "It cannot move.";
constexpr char const* kYardBuilding = "Its space yard is building; it cannot move.";
constexpr char const* kHazard = "Movement stopped by a hazard.";
constexpr char const* kBlocked = "The way is blocked.";
constexpr char const* kFighters = "Fighters cannot use warp points.";

// Route step results.
constexpr int kRouteMoved = 0;
// Stale means that the warp point the route needs was not found from here, or that no steps are
// left. It is the one result moveToward answers with a second try.
constexpr int kRouteStale = 1;
constexpr int kRouteBlocked = 2;
constexpr int kRouteBeforeEnemies = 3;
constexpr int kRouteFighter = 4;

// moveToward asks this before anything else, so a bad destination ends as kStepNoRoute and never
// reaches the planner. With 100 systems, ids 0 to 99 pass and 100 is refused.
bool validDestination(GameState const& state, Location const& destination) noexcept {
    // Sectors read as signed bytes: anything above 12 is off the grid too.
    return destination.system.value >= 0 &&
           static_cast<std::size_t>(destination.system.value) < state.galaxy.systems.size() &&
           destination.sector.x <= kSectorMax && destination.sector.y <= kSectorMax;
}

// The warp point in the mover's sector whose far end is the route's next
// Location.
ObjectId warpPointTo(GameState const& state, Location const& from, Location const& to) {
    System const* const system = state.findSystem(from.system);
    if (system == nullptr) return ObjectId::none();
    for (ObjectId const id : system->objects) {
        Object const* const point = state.findObject(id);
        if (point == nullptr || point->kind != kObjectWarpPoint || !(point->sector == from.sector)) continue;
        // A point that leads nowhere, or whose far end stands in no system, is passed over before
        // the far location is compared.
        if (point->destination.isNone() || !objectInSystem(state.galaxy, point->destination)) continue;
        Object const* const far = state.findObject(point->destination);
        // The whole Location must match, sector included: a point into the right system but
        // another sector does not serve this route. The first match in the system's object order
        // wins.
        if (far != nullptr && far->location() == to) return id;
    }
    return ObjectId::none();
}

}  // namespace

int MovementContext::moveTo(Mover& mover, Order const& order, Location destination) {
    VehicleId const who = mover.actor.isSome() ? mover.actor : mover.leader;
    // The step count belongs to one order of one vehicle. Another actor or a changed order starts
    // it again from 0.
    if (!orderKey || orderKey->first != who || !(orderKey->second == order)) {
        orderKey.emplace(who, order);
        orderCount = 0;
    }
    int const code = moveToward(mover, destination);
    // Its moves were told to the vehicle places, and what else could move
    // vehicles on the way made them forget.
    places.keptThisDispatch();
    switch (code) {
        case kStepMoved: {
            // The count is tested before it is raised: steps 1 to 50 find 0 to 49 and move on,
            // while step 51 finds 50 and is reported as arrived, which ends an order that would
            // otherwise run forever.
            bool const fresh = orderCount < kMostStepsOfOneOrder;
            ++orderCount;
            return fresh ? kOutcomeMovedOn : kOutcomeArrived;
        }
        case kStepArrived:
            return kOutcomeArrived;
        case kStepOrdersCleared:
            // moveToward returns this code before it compares the location with the destination,
            // so arrival is worked out here.
            return clearOrdersOnEncounter(mover, order, state.moverLocation(mover.colony, mover.leader) == destination);
        default:
            return stepOutcome(mover, order, code);
    }
}

// Takes at most one step. Refusals come first and leave the route cache untouched; then the kept
// or newly planned route is tried, and the mover is looked at again afterwards.
int MovementContext::moveToward(Mover& mover, Location destination) {
    // Reset so that the test after the step sees what this step did and not an earlier one.
    mover.ordersCleared = false;
    if (!validDestination(state, destination)) return kStepNoRoute;
    if (state.moverLocation(mover.colony, mover.leader) == destination) return kStepThere;
    if (int const refused = canMoveNow(mover); refused != 0) return refused;
    RouteCacheEntry* entry = cachedRoute(mover, destination);
    if (entry == nullptr) return kStepNoRoute;
    int taken = takeRouteStep(mover, *entry);
    // A stale result may have erased the entry, so the pointer is fetched again before the second
    // try. A second stale result counts as no route, which keeps this from looping.
    if (taken == kRouteStale) {
        entry = cachedRoute(mover, destination);
        if (entry == nullptr) return kStepNoRoute;
        taken = takeRouteStep(mover, *entry);
    }
    switch (taken) {
        case kRouteStale:
            return kStepNoRoute;
        case kRouteBlocked:
            return kStepBlocked;
        case kRouteBeforeEnemies:
            return kStepBeforeEnemies;
        case kRouteFighter:
            return kStepFighterAtWarpPoint;
        default:
            break;
    }
    // The step may have cost the mover vehicles, so it is refreshed before it is read. Being gone
    // outranks cleared orders, and cleared orders outrank arrival.
    refreshMover(mover);
    if (mover.gone) return kStepGone;
    if (mover.ordersCleared) return kStepOrdersCleared;
    return state.moverLocation(mover.colony, mover.leader) == destination ? kStepArrived : kStepMoved;
}

// Turns a step code into an order outcome. Arriving counts as moving on here, whereas moveTo ends
// its order on arrival and handles that code itself.
int MovementContext::stepOutcome(Mover& mover, Order const& order, int code) {
    // The order is cleared even when nothing is told: reportOrderProblem stays silent unless
    // failed orders are to be explained.
    auto cancel = [&](char const* reason) {
        reportOrderProblem(mover, order, reason);
        return kOutcomeCleared;
    };
    switch (code) {
        case kStepMoved:
        case kStepArrived:
            return kOutcomeMovedOn;
        case kStepWait:
        case kStepBeforeEnemies:
            return kOutcomeWaits;
        case kStepNoRoute:
            return cancel(kNoRoute);
        case kStepCannotMove:
            return cancel(kCannotMove);
        case kStepYardBuilding:
            // Told whatever the explain option says: the player would not
            // guess it.
            reportOrderFailure(mover, order, kYardBuilding);
            return kOutcomeCleared;
        case kStepGone:
            return cancel(kHazard);
        case kStepBlocked:
            return cancel(kBlocked);
        case kStepOrdersCleared:
            return clearOrdersOnEncounter(mover, order, false);
        case kStepFighterAtWarpPoint:
            return cancel(kFighters);
        default:
            return kOutcomeDone;
    }
}

// Gives the mover's kept route, or plans a new one. The pointer leads into the routes table and is
// lost once that mover's entry is erased.
RouteCacheEntry* MovementContext::cachedRoute(Mover const& mover, Location destination) {
    Location const start = state.moverLocation(mover.colony, mover.leader);
    Empire const* const empire = state.findEmpire(mover.empire);
    // Neutral empires plan without warp points; an empire that is not found is planned for with
    // them.
    std::uint8_t const warpPoints = empire != nullptr && empire->isNeutral() ? 0 : 1;
    std::uint8_t mineSweeper = 0;
    if (!mover.isColony() && !mover.members.empty()) {
        if (Vehicle const* const leader = state.findVehicle(mover.leader)) {
            mineSweeper = state.isMineSweeper(state.fleetRepresentative(*leader)) ? 1 : 0;
        }
    }
    MoverKey const key = routeKey(mover);
    RouteCacheEntry& entry = routes[key];
    // A kept route holds only while the mover stands where its last step left it. A mover
    // displaced by anything else fails the position test and is planned for again, as is one whose
    // flags changed.
    if (entry.destination == destination && entry.position == start && entry.warpPoints == warpPoints &&
        entry.mineSweeper == mineSweeper && entry.hasStepsLeft()) {
        return &entry;
    }
    ++routePlans;
    // Warp points take the low byte and mine sweeping the next one: both set gives 1 + 256 = 257.
    auto const flags = static_cast<std::uint16_t>(warpPoints | (mineSweeper << 8));
    std::optional<Route> route = planFor(mover.empire, start, destination, flags);
    if (!route || route->steps.empty()) {
        // The lookup above created the entry if there was none, so a failed plan removes it again.
        routes.erase(key);
        return nullptr;
    }
    entry.destination = destination;
    entry.position = start;
    entry.warpPoints = warpPoints;
    entry.mineSweeper = mineSweeper;
    entry.route = std::move(route->steps);
    entry.next = 0;
    return &entry;
}

// Every change to the entry is made before advanceMover is called, and the entry is not read after
// it.
int MovementContext::takeRouteStep(Mover& mover, RouteCacheEntry& entry) {
    if (!entry.hasStepsLeft()) return kRouteStale;
    Location const here = state.moverLocation(mover.colony, mover.leader);
    Location const next = entry.route[static_cast<std::size_t>(entry.next)];
    if (next.system == here.system) {
        // Aim at the last Location of the route's run through this system:
        // the safe step may steer around danger on the way there.
        auto last = static_cast<std::size_t>(entry.next);
        while (last + 1 < entry.route.size() && entry.route[last + 1].system == here.system) ++last;
        // With steps at sectors (3,4), (4,4) and (5,5) here and the fourth in another system, the
        // aim is (5,5), though the route's next step is (3,4).
        std::optional<Sector> const step =
            safeStepToward(rules, state, mover.empire, here, entry.route[last].sector, state.random_state,
                           safeStepPlaces());
        if (!step) return kRouteBlocked;
        Location const into{here.system, *step};
        // Tested before the entry changes, so a mover held back by enemies keeps its route and can
        // try the same step again.
        if (!mayEnterSector(mover, into)) return kRouteBeforeEnemies;
        if (*step == next.sector) {
            ++entry.next;
            entry.position = into;
        } else {
            // Off the route: the next step plans again from where it stands.
            entry.route.clear();
            entry.next = 0;
        }
        advanceMover(mover, into, ObjectId::none());
        return kRouteMoved;
    }
    ObjectId const point = warpPointTo(state, here, next);
    if (point.isNone()) {
        // This destroys the entry the parameter refers to; nothing may use it from here on.
        routes.erase(routeKey(mover));
        return kRouteStale;
    }
    // One living fighter holds back the whole group. The route has not advanced yet, so the jump
    // is still its next step.
    for (VehicleId const id : mover.members) {
        Vehicle const* const member = state.findVehicle(id);
        if (member != nullptr && member->isAlive() && typeOf(*member) == VehicleType::Fighter) return kRouteFighter;
    }
    ++entry.next;
    entry.position = next;
    advanceMover(mover, next, point);
    return kRouteMoved;
}

// Empties the orders of members and holders alike, as the two lists may differ, and of the colony
// if the mover is one.
int MovementContext::clearOrdersOnEncounter(Mover& mover, Order const& order, bool arrived) {
    if (turn.explainFailedOrders) {
        turn.postMessage(mover.empire, 6, core::format("{}: orders cleared", moverName(mover)),
                         "Another empire is in the system; the orders were cleared (empire options).",
                         moverLocation(mover), reportSubject(rules, state, mover.colony, mover.leader));
    }
    dropRoute(mover);
    auto clear = [&](std::vector<VehicleId> const& ids) {
        for (VehicleId const id : ids) {
            if (Vehicle* const vehicle = state.findVehicle(id)) {
                vehicle->orders.clear();
                vehicle->repeat_orders = 0;
                vehicle->repeat_position = 0;
            }
        }
    };
    clear(mover.members);
    clear(mover.holders);
    if (mover.isColony()) {
        if (Colony* const colony = state.findColony(mover.colony)) {
            colony->orders.clear();
            colony->repeat_orders = 0;
            colony->repeat_position = 0;
        }
    }
    if (!live) return kOutcomeOrdersChanged;
    bool const moving =
        isOrderKind(order.kind, OrderKind::MoveTo) || isOrderKind(order.kind, OrderKind::MoveToWaypoint);
    // In a live move, an unfinished journey is kept in pending although the lists are now empty,
    // and the outcome says it moved on. Other orders, and a journey that has arrived, end here.
    if (moving && !arrived) {
        pending = order;
        return kOutcomeMovedOn;
    }
    return kOutcomeOrdersChanged;
}

}  // namespace vastrel::game::movement
