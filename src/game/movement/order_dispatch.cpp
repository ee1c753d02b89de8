// The order dispatcher: what each kind of order becomes for a vehicle or
// fleet and for a colony, the colony's cloak around its orders, and the
// goal orders (Resupply, Repair, Explore) turned in place into the orders
// that carry them out.

#include "core/format.h"
#include "game/actions/order_kind.h"
#include "game/movement/movement_context.h"
#include "game/orders/order_expansion.h"
#include "game/rules/rules.h"
#include "game/turn/players.h"
#include "game/turn/turn_context.h"

#include <optional>
#include <utility>

namespace vastrel::game::movement {

// Every order a mover carries out passes through here. The mover's side, colony or vehicle,
// selects one of two switches on the order's kind, and these hand the order to a replaceable
// handler in the context's table, to a method of the context, or to a refusal. A goal order first
// gives way to its expansion in the order lists and is then dispatched again within the same call.
// The outcome code that comes back tells the caller whether the mover goes on to its next order in
// this step.
int carryOutOrders(MovementContext& context, Mover& mover, Order& order) {
    return context.carryOutOrder(mover, order);
}

namespace {

constexpr char const* kOnlyColonies = "Only colonies carry out that order.";
constexpr char const* kPlanetsCannot = "Planets cannot carry out that order.";
constexpr char const* kUnknownOrder = "Unknown order.";
constexpr char const* kNoWaypoint = "The waypoint is not set.";

// The handler's outcome, or a wait when a test has left it unset.
template <typename Handler, typename... Args>
int handOver(Handler const& handler, Args&&... args) {
    // Calling an empty std::function would throw, so the test comes first. goesOn is false for
    // kOutcomeWaits, so the mover does not pass on to a later order in this step.
    return handler ? handler(std::forward<Args>(args)...) : kOutcomeWaits;
}

// A handler whose order is finished whatever it did.
int finishWith(FinishingHandler const& handler, MovementContext& context, Mover& mover, Order const& order) {
    // A finishing handler returns nothing, so without this test an unset one could not be told
    // from one that ran, and the order would count as done.
    if (!handler) return kOutcomeWaits;
    handler(context, mover, order);
    return kOutcomeDone;
}

// Tells the player why and answers kOutcomeCleared, for which goesOn is false: no further order is
// tried in this step.
int refuse(MovementContext& context, Mover const& mover, Order const& order, char const* reason) {
    context.reportOrderProblem(mover, order, reason);
    return kOutcomeCleared;
}

// These must stay the kinds that vehicleOrder sends to expandOrder, which relies on this test to
// stop a goal from expanding into another goal. A new goal kind also needs its own text in
// nowhereToGo.
bool isGoalOrder(std::uint8_t kind) noexcept {
    return isOrderKind(kind, OrderKind::Resupply) || isOrderKind(kind, OrderKind::Repair) ||
           isOrderKind(kind, OrderKind::Explore);
}

int moveToWaypoint(MovementContext& context, Mover& mover, Order const& order) {
    Empire const* const empire = context.state.findEmpire(mover.empire);
    // Read as unsigned, so that -1 is no waypoint either.
    auto const slot = static_cast<std::uint32_t>(order.amount);
    // The tests run left to right: the slot is known to be in range before it indexes the
    // waypoints.
    if (empire == nullptr || slot >= kWaypointCount || empire->waypoints[slot].set == 0) {
        return refuse(context, mover, order, kNoWaypoint);
    }
    // The waypoint is read at each dispatch and the order is not rewritten, so a mover under way
    // follows a waypoint that has been set elsewhere since.
    return handOver(context.handlers.moveTo, context, mover, order, empire->waypoints[slot].location);
}

int vehicleOrder(MovementContext& context, Mover& mover, Order& order) {
    OrderHandlers const& handlers = context.handlers;
    // Kinds above AbandonPlanet are refused before the cast. A kind within the range but without a
    // case leaves the switch and meets the same refusal at the end.
    if (order.kind > orderKindValue(OrderKind::AbandonPlanet)) return refuse(context, mover, order, kUnknownOrder);
    switch (static_cast<OrderKind>(order.kind)) {
        case OrderKind::MoveTo:
            return handOver(handlers.moveTo, context, mover, order, order.location);
        case OrderKind::WarpThrough:
            return handOver(handlers.warpThrough, context, mover, order);
        case OrderKind::Attack:
            return handOver(handlers.attack, context, mover, order);
        case OrderKind::Resupply:
        case OrderKind::Repair:
        case OrderKind::Explore:
            return context.expandOrder(mover, order);
        case OrderKind::Colonize:
            return handOver(handlers.colonize, context, mover, order);
        case OrderKind::Sentry:
            return handOver(handlers.sentry, context, mover, order);
        case OrderKind::LoadCargo:
        case OrderKind::DropCargo:
        case OrderKind::LaunchUnits:
        case OrderKind::RecoverUnits:
            return handOver(handlers.cargoOrder, context, mover, order);
        case OrderKind::Cloak:
        case OrderKind::Decloak:
            return context.cloakOrder(mover, order);
        case OrderKind::SweepMines:
            return handOver(handlers.sweepMines, context, mover, order);
        case OrderKind::UseComponent:
            return finishWith(handlers.useComponent, context, mover, order);
        case OrderKind::StellarManipulation:
            return handOver(handlers.stellarManipulation, context, mover, order);
        case OrderKind::MoveToWaypoint:
            return moveToWaypoint(context, mover, order);
        case OrderKind::SelfDestruct:
            return handOver(handlers.selfDestruct, context, mover, order);
        case OrderKind::UseFacility:
        case OrderKind::ConvertResources:
        case OrderKind::AbandonPlanet:
            return refuse(context, mover, order, kOnlyColonies);
        case OrderKind::ScrapAnalyzeMothball:
        case OrderKind::DeconstructAnalyze:
        case OrderKind::Mothball:
        case OrderKind::Unmothball:
        case OrderKind::Retrofit:
        case OrderKind::FireOnAndDestroy:
            return handOver(handlers.vehicleActionOrder, context, mover, order);
        case OrderKind::Seek:
            return handOver(handlers.seek, context, mover, order);
        case OrderKind::JoinFleet:
            return handOver(handlers.joinFleetOrder, context, mover, order);
    }
    return refuse(context, mover, order, kUnknownOrder);
}

// The computer decides the colony's cloak: a computer empire's, or one whose
// ministers (all of them, or the cloaking minister for a colony under
// minister control) act for a human.
bool computerCloaks(Empire const& owner, Colony const& colony) noexcept {
    // For example, a human's colony with ministers_on at 0 and the cloaking area on is run by the
    // computer only if its own minister flag is set.
    return !owner.isHuman() || owner.ministers_on != 0 ||
           (owner.ministerAreaOn(Minister::ShipCloaking) && colony.minister != 0);
}

// A computer-run colony drops its cloak for the order; true when it is to
// be cloaked again afterwards. A script player may keep the cloak on.
bool dropColonyCloak(MovementContext& context, Mover const& mover) {
    Colony* colony = context.state.findColony(mover.colony);
    if (colony == nullptr) return false;
    Empire const* const owner = context.state.findEmpire(colony->owner);
    if (owner == nullptr || !computerCloaks(*owner, *colony)) return false;
    // A colony that is already uncloaked still answers true, so colonyOrder cloaks it after the
    // order if it can cloak.
    if (colony->cloaked == 0) return true;
    EmpireId const empire = colony->owner;
    if (context.turn.players != nullptr && context.turn.scriptPlays(empire)) {
        std::optional<bool> const answer =
            context.turn.players->decideDecloak(context.turn, empire, VehicleId::none(), mover.colony, false);
        // Only an explicit false keeps the cloak on, and colonyOrder then leaves the cloak alone.
        // No answer counts as consent to drop it.
        if (answer && !*answer) return false;
        // The player ran script code: look the colony up again.
        colony = context.state.findColony(mover.colony);
        if (colony == nullptr) return false;
    }
    // The flag is cleared before the refresh, so that the refresh works from the uncloaked state.
    colony->cloaked = 0;
    Object const* const object = context.state.findObject(mover.colony);
    context.turn.refreshAfterCloakChange(object != nullptr ? object->system : SystemId::none(), EmpireId::none());
    return true;
}

int colonyOrder(MovementContext& context, Mover& mover, Order& order) {
    OrderHandlers const& handlers = context.handlers;
    // This runs before the kind is looked at, so even an order that is then refused drops the
    // cloak and puts it back.
    bool const recloak = dropColonyCloak(context, mover);
    int outcome = kOutcomeCleared;
    bool abandoned = false;
    switch (order.kind) {
        case orderKindValue(OrderKind::LaunchUnits):
        case orderKindValue(OrderKind::RecoverUnits):
            outcome = handOver(handlers.cargoOrder, context, mover, order);
            break;
        case orderKindValue(OrderKind::UseFacility):
            // Movement gives it no effect: the order is only finished.
            outcome = kOutcomeDone;
            break;
        case orderKindValue(OrderKind::ConvertResources):
            outcome = finishWith(handlers.convertResources, context, mover, order);
            break;
        case orderKindValue(OrderKind::AbandonPlanet):
            // Set whatever the handler answers, so a colony told to abandon its planet is not
            // cloaked again here, even when the outcome is a wait.
            abandoned = true;
            outcome = handOver(handlers.abandonPlanet, context, mover, order);
            break;
        default:
            outcome = refuse(context, mover, order, kPlanetsCannot);
            break;
    }
    if (recloak && !abandoned) {
        // The handler may have changed or removed the colony, so it is looked up anew rather than
        // kept from before the order.
        Colony* const colony = context.state.findColony(mover.colony);
        if (colony != nullptr && colony->canCloak()) colony->cloaked = 1;
    }
    return outcome;
}

// Any kind other than Resupply and Repair gets the Explore text, which holds because only goal
// orders are expanded.
std::string nowhereToGo(std::uint8_t kind) {
    if (isOrderKind(kind, OrderKind::Resupply)) return "no reachable resupply depot";
    if (isOrderKind(kind, OrderKind::Repair)) return "no reachable repair facility";
    return "nothing left to explore";
}

// The first order must be the goal being replaced. With Explore, Sentry in the list and an
// expansion of MoveTo, WarpThrough, the list becomes MoveTo, WarpThrough, Sentry. A list with no
// orders gains none.
void putInFront(OrderList& orders, OrderList const& expansion) {
    if (orders.empty()) return;
    orders.erase(orders.begin());
    orders.insert(orders.begin(), expansion.begin(), expansion.end());
}

}  // namespace

int MovementContext::carryOutOrder(Mover& mover, Order& order) {
    return mover.isColony() ? colonyOrder(*this, mover, order) : vehicleOrder(*this, mover, order);
}

// Replaces a goal by concrete orders planned from where the mover stands now, then carries out the
// first of them at once. The order passed in must not be an element of a holder's list, since
// putInFront erases the first element there before the order is written.
int MovementContext::expandOrder(Mover& mover, Order& order) {
    OrderCursor cursor;
    cursor.owner = mover.empire;
    cursor.vehicles = mover.members;
    cursor.lead = mover.leader;
    cursor.location = state.moverLocation(mover.colony, mover.leader);
    for (VehicleId const id : mover.members) {
        Vehicle const* const member = state.findVehicle(id);
        // One living member with colonists is enough for the whole mover, so the search stops at
        // the first.
        if (member != nullptr && member->isAlive() && orders::carriesColonists(*member)) {
            cursor.carriesColonists = true;
            break;
        }
    }
    cursor.originCarriesColonists = cursor.carriesColonists;
    OrderList expansion;
    rules.expandOrder(state, cursor, order, expansion);
    // A goal handed back as it was (an owner the expansion does not know)
    // would be expanded again and again: it has nowhere to go either.
    if (expansion.empty() || isGoalOrder(expansion.front().kind)) {
        // The flag governs only the message. The goal is dropped either way, and goesOn is true
        // for that outcome, so the mover may try its next order in the same step.
        if (turn.explainFailedOrders) {
            std::optional<Location> const where = moverLocation(mover);
            turn.postMessage(mover.empire, 6, core::format("{}: {}", moverName(mover), nowhereToGo(order.kind)), "",
                             where, reportSubject(rules, state, mover.colony, mover.leader));
        }
        return kOutcomeDropped;
    }
    if (mover.isColony()) {
        if (Colony* const colony = state.findColony(mover.colony)) putInFront(colony->orders, expansion);
    } else {
        // Each holder has its own order list, so the expansion is put into every one of them to
        // keep the lists in step.
        for (VehicleId const id : mover.holders) {
            if (Vehicle* const holder = state.findVehicle(id)) putInFront(holder->orders, expansion);
        }
    }
    // The caller's order now matches the new front of the lists, so the outcome returned speaks of
    // that order and not of the goal.
    order = expansion.front();
    // The front is known not to be a goal here, so the switch does not lead back into expandOrder.
    return carryOutOrder(mover, order);
}

}  // namespace vastrel::game::movement
