/*
 * Carries out one move request immediately against the game state. The request is turned into a
 * selection on a movement context, and the actors then run one by one: either whatever the request
 * names, in slot order, or the tagged group through a single leading vehicle. Launch counts are
 * taken from the state before the first actor runs and written back after the last, so the
 * launches of one live move count for the next. Entries left pending on the context become the
 * questions returned to the caller.
 */
#include "game/movement/live_move.h"

#include "game/movement/actor_step.h"
#include "game/movement/launch_counts.h"
#include "game/movement/movement_context.h"
#include "game/movement/movement_queries.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <set>

namespace vastrel::game::movement {
namespace {

bool listed(auto const& ids, auto id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The tagged vehicles travel here as the group: moveGroup hands runActor only the leader, so the
// rest are known through context.live alone.
LiveSelection selectionOf(MoveRequest const& request) {
    LiveSelection selection;
    selection.empire = request.empire;
    selection.notices = request.fromHuman;
    selection.group = request.tagged;
    selection.ask = request.turnStart;
    selection.decision = request.permittedEntry;
    return selection;
}

// Every fleet once, lone vehicles and colonies, in slot order.
void moveSelected(MovementContext& context, MoveRequest const& request) {
    GameState& state = context.state;
    // True only when all three lists are empty; a request naming just a colony moves no vehicles.
    bool const everything = request.vehicles.empty() && request.fleets.empty() && request.colonies.empty();
    context.slotOrder.refresh(state);
    context.takeVehicleList(context.slotOrder);
    // Moves change the state, not the table taken before them.
    std::vector<SlotEntry> const table = context.slotOrder.table();
    // A fleet turns up in the table once for each listed member, so its id is kept after the first
    // run.
    std::set<FleetId> moved;
    for (SlotEntry const& entry : table) {
        if (entry.vehicle.isNone()) {
            Colony const* const colony = state.findColony(entry.object);
            if (colony == nullptr || colony->owner != request.empire || colony->orders.empty() ||
                !objectInSystem(state.galaxy, entry.object)) {
                continue;
            }
            if (everything || listed(request.colonies, entry.object)) {
                runActor(context, ActorRef::ofColony(entry.object));
            }
            continue;
        }
        Vehicle const* const vehicle = state.findVehicle(entry.vehicle);
        // Looked up afresh for each entry, since an earlier actor's move may have destroyed it or
        // used up its orders. A member without orders is passed over before its fleet is marked,
        // leaving the fleet to a later member.
        if (vehicle == nullptr || !vehicle->isAlive() || vehicle->owner != request.empire || vehicle->orders.empty()) {
            continue;
        }
        if (Fleet const* const fleet = vehicle->fleet.isSome() ? state.fleet(vehicle->fleet) : nullptr) {
            if (moved.contains(fleet->id)) continue;
            // Naming one member is enough to move the whole fleet.
            bool const named = everything || listed(request.fleets, fleet->id) ||
                               std::any_of(fleet->members.begin(), fleet->members.end(),
                                           [&](VehicleId id) { return listed(request.vehicles, id); });
            if (!named) continue;
            moved.insert(fleet->id);
        } else if (!everything && !listed(request.vehicles, entry.vehicle)) {
            continue;
        }
        runActor(context, ActorRef::ofVehicle(entry.vehicle));
    }
}

// The group moves as one, led by its first living vehicle of the empire.
void moveGroup(MovementContext& context, MoveRequest const& request) {
    // Stops after one run. When no tagged vehicle qualifies, nothing moves.
    for (VehicleId const id : request.tagged) {
        Vehicle const* const vehicle = context.state.findVehicle(id);
        if (vehicle != nullptr && vehicle->isAlive() && vehicle->owner == request.empire) {
            runActor(context, ActorRef::ofVehicle(id));
            return;
        }
    }
}

// A Seek order lasts only for the live move that carries it out.
void dropSeekOrders(GameState& state, EmpireId empire) {
    // Covers every vehicle of the empire, including those the request did not move.
    for (Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner != empire) continue;
        if (std::erase_if(vehicle.orders, [](Order const& order) { return order.kind == kOrderSeek; }) == 0) continue;
        std::size_t const left = vehicle.orders.size();
        // Keeps the position inside the shortened list: with 5 orders, position 4 and two Seek
        // orders erased, 4 % 3 gives 1. An emptied list is handled apart, as a remainder by 0 is
        // undefined.
        vehicle.repeat_position = left == 0 ? 0 : static_cast<std::uint16_t>(vehicle.repeat_position % left);
    }
}

}  // namespace

std::vector<EntryQuestion> moveEmpireVehicles(TurnContext& turn, MoveRequest const& request,
                                              CombatHooks const& hooks) {
    MovementContext context(turn, hooks);
    context.live = selectionOf(request);
    context.day = 0;
    context.launches = launchCountsOf(context.state);
    // Set whatever the game's option says, overriding the value launchCountsOf derived from it.
    context.launches.turnBased = true;
    // Tagged vehicles take precedence: the request's other lists are then not looked at.
    if (request.tagged.empty()) {
        moveSelected(context, request);
    } else {
        moveGroup(context, request);
    }
    dropSeekOrders(context.state, request.empire);
    storeLaunchCounts(context.launches, context.state);
    std::vector<EntryQuestion> questions;
    questions.reserve(context.pendingEntries.size());
    for (cmd::EnterSector const& entry : context.pendingEntries) {
        questions.push_back(EntryQuestion{entry.vehicle, entry.fleet, entry.where, entry.tagged});
    }
    return questions;
}

std::vector<EntryQuestion> moveEmpireVehicles(TurnContext& turn, MoveRequest const& request) {
    CombatHooks const hooks = defaultCombatHooks();
    return moveEmpireVehicles(turn, request, hooks);
}

}  // namespace vastrel::game::movement
