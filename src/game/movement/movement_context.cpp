/*
 * Keeps what the movement phase shares between its steps: which vehicles may act, the orders and
 * routes of the movers, the list of steps taken, and the reports to the players. A mover's order
 * is settled by an outcome number, which decides whether its route survives along with the order.
 * Steps are recorded with addStep, and startSectorBattle reads those records on both sides of the
 * combat hook to tell which movers a minefield stopped, so clearSteps must not run before the
 * battle of a sector is done. Reports go either to a live notice or to the turn's messages,
 * depending on who is moving live.
 */
#include "game/movement/movement_context.h"

#include "core/format.h"
#include "game/movement/listed_vehicles.h"
#include "game/movement/movement_rules.h"
#include "game/movement/same_ids.h"
#include "game/names/subject_keys.h"
#include "game/queries/rule_subjects.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace vastrel::game::movement {

// Both the rules and the state pointer of the turn context are dereferenced here, so they must be
// set before this is built.
MovementContext::MovementContext(TurnContext& turnContext, CombatHooks const& combatHooks)
    : turn(turnContext), rules(*turnContext.rules), state(*turnContext.state), hooks(combatHooks) {}

// With rules hooks present the kept places are not relied on: they are forgotten, and the caller
// gets null in their place.
VehiclePlaces* MovementContext::safeStepPlaces() {
    if (turn.rulesHooks != nullptr) {
        places.forget();
        return nullptr;
    }
    return &places;
}

// Lets a vehicle act in a pass that goes by slot rank. It does nothing outside such a pass, or
// once every rank is let through.
void MovementContext::markMayStep(VehicleId id) {
    if (!passingRanks || passEveryRank) return;
    // One that is not found does not act.
    Vehicle const* const vehicle = findVehicle(id);
    if (vehicle == nullptr) return;
    auto const place = static_cast<std::size_t>(vehicle - state.vehicles.data());
    std::vector<std::uint32_t> const& ranks = slotOrder.ranks();
    std::vector<VehicleId> const& bySlot = slotOrder.vehicles();
    // The order may be older than the vehicle list, so the rank is believed only if it leads back
    // to the same id. A vehicle at index 7 with rank 3 is marked at 3 only when bySlot[3] holds
    // its id.
    if (place < ranks.size() && ranks[place] < bySlot.size() && bySlot[ranks[place]] == id) {
        mayStepRanks[ranks[place]] = 1;
    } else {
        // A vehicle without a usable rank cannot be marked alone. Letting all ranks through costs
        // time but misses nobody.
        passEveryRank = true;
    }
}

// The three forms build on each other: this one makes a fresh slot order, the next finds the
// vehicles that hold orders, and the last builds the lists.
void MovementContext::takeVehicleList() {
    SlotOrderCache order;
    order.refresh(state);
    takeVehicleList(order);
}

void MovementContext::takeVehicleList(SlotOrderCache const& order) {
    holdingOrders.clear();
    for (std::size_t at = 0; at < state.vehicles.size(); ++at) {
        if (!state.vehicles[at].orders.empty()) holdingOrders.push_back(at);
    }
    takeVehicleList(order, holdingOrders);
}

// Rebuilds the companion lists: for each owner, its vehicles with orders, in slot order. It also
// notes the vehicle that stands furthest along in the vehicle list.
void MovementContext::takeVehicleList(SlotOrderCache const& order, std::vector<std::size_t> const& holding) {
    // The lists keep their room from day to day. An owner left with none
    // keeps an empty list, which offers no companion, as no list does.
    for (auto& [owner, listed] : companionCandidates) listed.clear();
    std::vector<Vehicle> const& vehicles = state.vehicles;
    companionsFurthestId = VehicleId::none();
    std::vector<std::size_t> const& places = order.places();
    std::vector<std::uint32_t> const& ranks = order.ranks();
    // Few vehicles hold orders: they are marked by their place in slot
    // order, which is then read in turn. Where the order does not list a
    // vehicle with orders at its mark (it was not refreshed from this
    // state), every listed id is looked up.
    std::vector<VehicleId> const& bySlot = order.vehicles();
    // Marks need one rank for each vehicle; if the sizes differ, the loop below goes through every
    // id instead.
    bool marked = ranks.size() == vehicles.size();
    if (marked) {
        holdsOrders.resize(bySlot.size());
        // The array keeps its contents between calls, so old marks have to be wiped.
        std::fill(holdsOrders.begin(), holdsOrders.end(), std::uint8_t{0});
        for (std::size_t const at : holding) {
            // An index past the ranks gets the largest number, which fails the next test. As ranks
            // and vehicles are equally long here, that also keeps vehicles[at] from being read out
            // of range.
            std::uint32_t const rank = at < ranks.size() ? ranks[at] : std::numeric_limits<std::uint32_t>::max();
            if (rank >= bySlot.size() || bySlot[rank] != vehicles[at].id || vehicles[at].orders.empty()) {
                marked = false;
                break;
            }
            holdsOrders[rank] = 1;
        }
    }
    // Owners come mixed in slot order: the lists of the first empires are
    // kept at hand rather than looked up for every vehicle.
    using List = std::vector<std::pair<std::size_t, VehicleId>>;
    constexpr std::size_t kAtHand = 64;
    // Holds pointers to lists while further owners are still being added, so companionCandidates
    // must be a container whose elements stay at their address as it grows.
    std::array<List*, kAtHand> atHand{};
    for (std::size_t rank = 0; rank < bySlot.size(); ++rank) {
        // The next mark, found a block of marks at a time; where most
        // vehicles hold orders, the mark is mostly the very next place.
        if (marked && holdsOrders[rank] == 0) {
            // Marks are exactly 0 or 1, so a byte search finds the next one. From rank 2 with
            // marks 0 0 0 0 0 1 it lands on rank 5; no hit means that no later vehicle holds
            // orders.
            void const* const next = std::memchr(holdsOrders.data() + rank, 1, bySlot.size() - rank);
            if (next == nullptr) break;
            rank = static_cast<std::size_t>(static_cast<std::uint8_t const*>(next) - holdsOrders.data());
        }
        VehicleId const id = bySlot[rank];
        std::size_t const at = places[rank];
        // The place from the order is used if it still holds this id; otherwise the vehicle is
        // looked up.
        Vehicle const* const vehicle =
            at < vehicles.size() && vehicles[at].id == id ? &vehicles[at] : findVehicle(id);
        if (vehicle == nullptr || vehicle->orders.empty()) continue;
        // A negative owner id turns into a very large unsigned number, so it misses the array and
        // goes through the table.
        auto const owner = static_cast<std::uint32_t>(vehicle->owner.value);
        List* listed = owner < kAtHand ? atHand[owner] : nullptr;
        if (listed == nullptr) {
            listed = &companionCandidates[vehicle->owner];
            if (owner < kAtHand) atHand[owner] = listed;
        }
        auto const index = static_cast<std::size_t>(vehicle - vehicles.data());
        // The first value is a byte offset into the vehicle storage, not an index: index 3 is
        // stored as 3 * sizeof(Vehicle).
        listed->emplace_back(index * sizeof(Vehicle), id);
        if (companionsFurthestId.isNone() || index > companionsFurthest) {
            companionsFurthest = index;
            companionsFurthestId = id;
        }
    }
}

// --- Mover orders. ---

MoverKey MovementContext::routeKey(Mover const& mover) const noexcept {
    // The kind in the key keeps colony 5, fleet 5 and vehicle 5 apart. A fleet's route hangs on
    // the fleet, so it outlasts a change of leader.
    if (mover.isColony()) return {kMoverKeyColony, mover.colony.value};
    if (mover.fleet.isSome()) return {kMoverKeyFleet, mover.fleet.value};
    return {kMoverKeyVehicle, mover.leader.value};
}

void MovementContext::dropRoute(Mover const& mover) { routes.erase(routeKey(mover)); }

// Removes ids that are missing, dead or owned by another empire, keeps the order of the rest, and
// returns true if any were removed.
bool MovementContext::keepOwnLiving(std::vector<VehicleId>& ids, Mover const& mover) const {
    ListedVehicles const listed(*this);
    EmpireId const empire = mover.empire;
    // A fleet's members mostly stand one after another.
    Vehicle* previous = nullptr;
    return std::erase_if(ids, [&](VehicleId id) {
               Vehicle* const vehicle = listed.findAfter(id, previous);
               // Handed on as the starting hint for the next lookup; after an id that is not found
               // the hint is null.
               previous = vehicle;
               return vehicle == nullptr || !vehicle->isAlive() || vehicle->owner != empire;
           }) != 0;
}

// Reads from the actor, or from the leader when the actor is missing or dead. The pointer leads
// into the state, so it must not be held across a change to the vehicle list. Null means there is
// no one to ask.
OrderList const* MovementContext::moverOrders(Mover const& mover) const {
    if (mover.isColony()) {
        Colony const* const colony = state.findColony(mover.colony);
        return colony != nullptr ? &colony->orders : nullptr;
    }
    Vehicle const* vehicle = findVehicle(mover.actor);
    if (vehicle == nullptr || !vehicle->isAlive()) {
        vehicle = findVehicle(mover.leader);
    }
    return vehicle != nullptr ? &vehicle->orders : nullptr;
}

namespace {

// Calls `change` with the orders, repeat flag and position of the colony or
// of each existing order holder.
template <typename Change>
void forEachOrderList(GameState& state, Mover const& mover, Change change) {
    if (mover.isColony()) {
        if (Colony* const colony = state.findColony(mover.colony)) {
            change(colony->orders, colony->repeat_orders, colony->repeat_position);
        }
        return;
    }
    for (VehicleId const id : mover.holders) {
        if (Vehicle* const vehicle = state.findVehicle(id)) {
            change(vehicle->orders, vehicle->repeat_orders, vehicle->repeat_position);
        }
    }
}

}  // namespace

void MovementContext::replaceCurrentOrder(Mover const& mover, Order const& old, Order const& updated) {
    // Most steps leave the order as it was: writing it back would change
    // nothing.
    if (old == updated) return;
    forEachOrderList(state, mover, [&](OrderList& orders, std::uint8_t, std::uint16_t) {
        // A holder whose first order is no longer the old one was changed in the meantime and is
        // left alone.
        if (!orders.empty() && orders.front() == old) {
            orders.front() = updated;
        }
    });
}

// Unlike replaceCurrentOrder, this does not compare orders: whatever stands first in a holder's
// list is finished. Holders with an empty list are skipped.
void MovementContext::finishCurrentOrder(Mover const& mover) {
    dropRoute(mover);
    forEachOrderList(state, mover, [](OrderList& orders, std::uint8_t repeat, std::uint16_t& position) {
        if (!orders.empty()) finishOrder(orders, repeat, position);
    });
}

void MovementContext::dropCurrentOrder(Mover const& mover) {
    dropRoute(mover);
    forEachOrderList(state, mover, [](OrderList& orders, std::uint8_t repeat, std::uint16_t& position) {
        if (!orders.empty()) dropFirstOrder(orders, repeat, position);
    });
}

// Gives every holder the same list. The repeat flag and position are reset because they described
// the list being replaced.
void MovementContext::setMoverOrders(Mover const& mover, OrderList const& orders) {
    dropRoute(mover);
    forEachOrderList(state, mover, [&](OrderList& list, std::uint8_t& repeat, std::uint16_t& position) {
        list = orders;
        repeat = 0;
        position = 0;
    });
}

// Outcomes 2, 5 and 7 leave the order in place and keep the route, so a journey of many steps is
// not planned again at each one. The other branches all drop the route: 3 drops the order, 4
// empties the list, and anything else finishes the order.
void MovementContext::settleOrder(Mover const& mover, Order const& old, Order const& updated, int outcome) {
    switch (outcome) {
        case 2:
        case 5:
        case 7:
            replaceCurrentOrder(mover, old, updated);
            break;
        case 3:
            dropCurrentOrder(mover);
            break;
        case 4:
            setMoverOrders(mover, {});
            break;
        default:
            finishCurrentOrder(mover);
            break;
    }
}

std::optional<Location> MovementContext::moverLocation(Mover const& mover) const {
    Location const where = state.moverLocation(mover.colony, mover.leader);
    if (where.isNowhere()) return std::nullopt;
    return where;
}

// --- The step list and its battles. ---

namespace {

// The name moverName gives, where it is kept; null for none.
std::string const* keptMoverName(GameState const& state, Mover const& mover) {
    // A fleet that is not found falls back on the leader's name. The pointer is good only while
    // the state's lists stay as they are; moverName returns a copy.
    if (mover.isColony()) {
        Object const* const object = state.findObject(mover.colony);
        return object != nullptr ? &object->name : nullptr;
    }
    if (mover.fleet.isSome()) {
        if (Fleet const* const fleet = state.fleet(mover.fleet)) return &fleet->name;
    }
    Vehicle const* const leader = state.findVehicle(mover.leader);
    return leader != nullptr ? &leader->name : nullptr;
}

}  // namespace

// Records who moved where, as it stood at the moment of the step. Later code works from these ids,
// so vehicles lost since must be expected there.
void MovementContext::addStep(Mover const& mover, Location location) {
    // Every field is written: an entry taken from the spares keeps only its
    // lists' room.
    if (spareSteps.empty()) {
        steps.emplace_back();
    } else {
        steps.push_back(std::move(spareSteps.back()));
        spareSteps.pop_back();
    }
    StepEntry& entry = steps.back();
    // Each id is written and kept only when it counts: no test of the
    // list's room per id, and no branch on the answer.
    ListedVehicles const listed(*this);
    auto living = [&](std::vector<VehicleId> const& ids, std::vector<VehicleId>& kept) {
        // Sized for all ids first, so every write is in range. For 4, 9, 12 with 9 dead, 9 is
        // written to the second place, 12 overwrites it, and the list is cut to 4, 12.
        kept.resize(ids.size());
        VehicleId* const out = kept.data();
        std::size_t count = 0;
        for (VehicleId const id : ids) {
            Vehicle const* const vehicle = listed.find(id);
            out[count] = id;
            count += vehicle != nullptr && vehicle->isAlive() ? 1 : 0;
        }
        kept.resize(count);
    };
    living(mover.members, entry.vehicles);
    // Usually spares the second lookup when holders and members are the same vehicles.
    if (sameIds(mover.holders, mover.members)) {
        entry.holders = entry.vehicles;
    } else {
        living(mover.holders, entry.holders);
    }
    entry.empire = mover.empire;
    entry.location = location;
    // Copied into the entry's own room, kept from earlier steps.
    std::string const* const name = keptMoverName(state, mover);
    if (name != nullptr) {
        entry.moverName.assign(*name);
    } else {
        entry.moverName.clear();
    }
    entry.keepsOrders = attackMove;
}

void MovementContext::clearSteps() {
    // A spare entry keeps nothing but its lists' room (addStep writes every
    // field), so which spare is taken first matters to no answer: the longer
    // list is kept whole, and only the shorter one's entries move.
    if (spareSteps.size() < steps.size()) steps.swap(spareSteps);
    for (StepEntry& entry : steps) spareSteps.push_back(std::move(entry));
    steps.clear();
}

// Lists the living vehicles that entered the location and still stand there, in order of first
// entry. The set drops one that entered twice.
std::vector<VehicleId> MovementContext::vehiclesEnteredAt(Location location) const {
    std::vector<VehicleId> ids;
    std::set<VehicleId> seen;
    for (StepEntry const& step : steps) {
        if (!(step.location == location)) continue;
        for (VehicleId const id : step.vehicles) {
            Vehicle const* const vehicle = state.findVehicle(id);
            if (vehicle != nullptr && vehicle->isAlive() && vehicle->location == location && seen.insert(id).second) {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

// Takes the count and damage of every vehicle found, with no test of life or place. A vehicle
// listed in two steps is written twice with the same values.
EntrySnapshot MovementContext::snapshotEntered(Location location) const {
    EntrySnapshot snapshot;
    for (StepEntry const& step : steps) {
        if (!(step.location == location)) continue;
        for (VehicleId const id : step.vehicles) {
            if (Vehicle const* const vehicle = state.findVehicle(id)) {
                snapshot[id] = EntryState{vehicle->count, vehicle->component_damage};
            }
        }
    }
    return snapshot;
}

// The order matters here. The snapshot must precede the hook, as it is the state to compare with,
// and destroyed vehicles are removed only after the comparison.
void MovementContext::startSectorBattle(Location location, std::vector<VehicleId> const& enteredIds,
                                        combat::BattleCheck const& check, std::vector<VehicleId> const& exempt) {
    // Battles from this index on were added by the hook: with 4 on record, reading starts at index
    // 4.
    std::size_t const before = state.battles.size();
    EntrySnapshot const snapshot = snapshotEntered(location);
    hooks.start(turn, location, std::span<VehicleId const>(enteredIds), check);
    places.forget();
    applyMinefieldStops(location, before, snapshot, exempt);
    state.removeDestroyedVehicles();
}

// The set named fighters holds the vehicles that took part in a battle here, whatever their type.
// Their damage is put down to the battle, so minefield losses are looked for among the others.
void MovementContext::applyMinefieldStops(Location location, std::size_t recordsBefore,
                                          EntrySnapshot const& snapshot, std::vector<VehicleId> const& exempt) {
    std::set<VehicleId> fighters;
    for (std::size_t i = recordsBefore; i < state.battles.size(); ++i) {
        BattleRecord const& record = state.battles[i];
        if (!(record.location == location)) continue;
        for (BattleRecord::Piece const& piece : record.pieces) {
            if (piece.vehicle.isSome()) fighters.insert(piece.vehicle);
        }
    }
    if (!fighters.empty()) {
        turn.addBattleLocation(location);
    }
    for (VehicleId const id : fighters) {
        Vehicle* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || !vehicle->isAlive()) continue;
        if (std::find(exempt.begin(), exempt.end(), id) != exempt.end()) continue;
        // Having fought ends a sentry order, if it comes first; exempt vehicles keep theirs.
        if (!vehicle->orders.empty() && vehicle->orders.front().kind == kOrderSentry) {
            dropFirstOrder(vehicle->orders, vehicle->repeat_orders, vehicle->repeat_position);
        }
    }
    for (StepEntry const& step : steps) {
        if (!(step.location == location)) continue;
        bool stopped = false;
        for (VehicleId const id : step.vehicles) {
            auto const before = snapshot.find(id);
            // Vehicles absent from the snapshot have nothing to compare with, and those that
            // fought are left out.
            if (before == snapshot.end() || fighters.contains(id)) continue;
            Vehicle const* const vehicle = state.findVehicle(id);
            // A vehicle counts as hit when it has vanished, when its count fell, say from 10 to 7,
            // or when its component damage differs. One such vehicle stops the whole step.
            if (vehicle == nullptr || vehicle->count < before->second.count ||
                vehicle->component_damage != before->second.damage) {
                stopped = true;
                break;
            }
        }
        if (!stopped) continue;
        std::string const sentence = step.keepsOrders ? "It keeps its orders." : "Its orders were cancelled.";
        if (noticesFor(step.empire)) {
            addLiveNotice(step.empire, "Minefield",
                          core::format("{} was stopped by a minefield. {}", step.moverName, sentence));
        } else {
            turn.postMessage(step.empire, 5, core::format("{} stopped by a minefield", step.moverName), sentence,
                             location, "MineExplosion");
        }
        if (!step.keepsOrders) {
            // The orders go for all holders of the step, including those the mines did not touch.
            for (VehicleId const id : step.holders) {
                if (Vehicle* const holder = state.findVehicle(id)) {
                    holder->orders.clear();
                    holder->repeat_orders = 0;
                    holder->repeat_position = 0;
                }
            }
        }
    }
}

// Cloaks the listed vehicles again where they still can. The list is emptied whatever happened, so
// a vehicle that failed a test is not tried again unless it is listed anew.
void MovementContext::recloakVehicles() {
    for (VehicleId const id : recloak) {
        Vehicle* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || !vehicle->isAlive() || vehicle->status != kVehicleNormal) continue;
        if (!vehicleCanCloak(rules, state, *vehicle)) continue;
        // No supply means no cloak, except for vehicles with unlimited supply.
        if (vehicle->supply <= 0 && !rules.unlimitedSupply(state, *vehicle)) continue;
        vehicle->status = kVehicleCloaked;
        // Follows the change of status so that the limit is worked out for a cloaked vehicle.
        clampVehicleMovement(rules, state, *vehicle);
    }
    recloak.clear();
}

// --- Reports. ---


std::string MovementContext::moverName(Mover const& mover) const {
    std::string const* const name = keptMoverName(state, mover);
    return name != nullptr ? *name : std::string{};
}

// True only for the empire whose live move this is, and only if that move asks for notices. A live
// move without notices is reported by message.
bool MovementContext::noticesFor(EmpireId empire) const noexcept {
    return live && live->notices && live->empire == empire;
}

// For failures told only when the player wants them explained; reportOrderFailure tells them
// regardless.
void MovementContext::reportOrderProblem(Mover const& mover, Order const& order, std::string const& reason) {
    if (turn.explainFailedOrders) {
        reportOrderFailure(mover, order, reason);
    }
}

namespace {

std::string systemName(GameState const& state, std::optional<Location> const& location) {
    if (!location) return "?";
    System const* const system = state.findSystem(location->system);
    return system != nullptr ? system->name : std::string{"?"};
}

}  // namespace

// Sends the message form of a failure. If the leader is no longer found the subject stays empty,
// and a mover that stands nowhere gives "?" as its system.
void MovementContext::postMinisterReport(Mover const& mover, Order const& order, std::string const& reason) {
    std::optional<Location> const location = moverLocation(mover);
    std::string subject;
    if (mover.isColony()) {
        subject = planetSubject(mover.colony);
    } else if (Vehicle const* const leader = state.findVehicle(mover.leader)) {
        subject = vehicleSubject(rules, state, *leader);
    }
    turn.postMessage(mover.empire, 6, core::format("Unable to {}", orderActionName(rules, state, order)),
                     core::format("The {} reports that {} could not carry out its {} order in the {} system. {}",
                                 mover.isColony() ? "Planetary Minister" : "Fleet Minister", moverName(mover),
                                 orderKindName(order.kind), systemName(state, location), reason),
                     location, std::move(subject));
}

// Uses one channel or the other, never both: the title and reason as a live notice, or the longer
// minister's report.
void MovementContext::reportOrderFailure(Mover const& mover, Order const& order, std::string const& reason) {
    if (noticesFor(mover.empire)) {
        addLiveNotice(mover.empire, orderFailureTitle(rules, state, order), reason);
        return;
    }
    postMinisterReport(mover, order, reason);
}

void MovementContext::addLiveNotice(EmpireId empire, std::string title, std::string text) {
    // Tested again here, so a call for an empire that takes no notices does nothing.
    if (noticesFor(empire)) {
        turn.addReplayNote(empire, std::move(title), std::move(text));
    }
}

void MovementContext::reportManipulationFailure(Mover const& mover, Order const& order, VehicleId vehicle,
                                                std::string const& reason) {
    if (noticesFor(mover.empire)) {
        addLiveNotice(mover.empire, orderFailureTitle(rules, state, order), reason);
        return;
    }
    // A computer empire's live move is told as any other failure would be.
    Mover single = mover;
    single.members = {vehicle};
    single.leader = vehicle;
    single.fleet = FleetId::none();
    postMinisterReport(single, order, reason);
}

// Told whether or not failed orders are explained, as that option is not asked here.
void MovementContext::reportColonizeFailure(Mover const& mover, std::string const& reason) {
    if (noticesFor(mover.empire)) {
        addLiveNotice(mover.empire, "Colonize", reason);
        return;
    }
    std::optional<Location> const location = moverLocation(mover);
    turn.postMessage(mover.empire, 6, "Unable to Colonize",
                     core::format("The Colonization Minister reports that {} could not found a colony in the {} "
                                 "system. {}",
                                 moverName(mover), systemName(state, location), reason),
                     location, "OrdersNotCompleted");
}

namespace {

// Indexed by the order's amount, 0 to 12. orderFailureTitle checks against 12, so the list and
// that limit must change together.
constexpr std::string_view kManipulationNames[] = {
    "Create Planet",  "Destroy Planet",   "Create Star",   "Destroy Star",       "Open Warp Point",
    "Close Warp Point", "Create Storm",   "Destroy Storm", "Create Nebulae",     "Destroy Nebulae",
    "Create Black Hole", "Destroy Black Hole", "Construct Planet"};

constexpr std::uint8_t kOrderWarpThrough = 1;
constexpr std::uint8_t kOrderDropCargo = 9;
constexpr std::uint8_t kOrderMothball = 23;
constexpr std::uint8_t kOrderUnmothball = 24;
constexpr std::uint8_t kOrderStellarManipulation = 16;
constexpr std::uint8_t kOrderMoveToWaypoint = 17;
constexpr std::uint8_t kOrderJoinFleet = 28;

}  // namespace

// Names the order as the player would: the travelling kinds are all "Move", and dropping cargo
// becomes "Drop Troops" when the cargo is troops.
std::string orderActionName(Rules const& rules, GameState const& state, Order const& order) {
    switch (order.kind) {
        case kOrderMoveTo:
        case kOrderWarpThrough:
        case kOrderMoveToWaypoint:
        case kOrderSeek:
        case kOrderJoinFleet:
            return "Move";
        default:
            break;
    }
    if (order.kind == kOrderDropCargo) {
        if (order.cargo == 2) return "Drop Troops";
        if (order.cargo == 0 && order.design >= 0 && static_cast<std::size_t>(order.design) < state.designs.size()) {
            // The type lookup takes a vehicle, not a design, so a blank one carrying the design
            // index stands in. The index is checked against the design list first.
            Vehicle probe;
            probe.design = order.design;
            if (rules.vehicleType(state, probe) == VehicleType::Troop) return "Drop Troops";
        }
    }
    return std::string(orderKindName(order.kind));
}

std::string orderFailureTitle(Rules const& rules, GameState const& state, Order const& order) {
    if (order.kind == kOrderMothball || order.kind == kOrderUnmothball) return "Cannot Mothball";
    if (order.kind == kOrderStellarManipulation) {
        // Amounts below 0 take the first name and those above 12 a general title, so the array is
        // never read outside its range. An amount of 4 gives "Cannot Open Warp Point".
        if (order.amount < 0) return core::format("Cannot {}", kManipulationNames[0]);
        if (order.amount > 12) return "Cannot Manipulate";
        return core::format("Cannot {}", kManipulationNames[static_cast<std::size_t>(order.amount)]);
    }
    return orderActionName(rules, state, order);
}

// The colony comes first if both are given; with neither to be found the subject is empty.
std::string reportSubject(Rules const& rules, GameState const& state, ObjectId colony, VehicleId vehicle) {
    if (colony.isSome()) return planetSubject(colony);
    if (Vehicle const* const found = state.findVehicle(vehicle)) return vehicleSubject(rules, state, *found);
    return {};
}

}  // namespace vastrel::game::movement
