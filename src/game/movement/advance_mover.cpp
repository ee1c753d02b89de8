// One step of a mover: the report of the step, the members moved with
// their heading, arrival order, supply and the "vehicle_entered_sector"
// hook, then what the place entered does to them (running dry, storms,
// warp point turbulence, sweepers giving away their cloak), the meeting
// with other empires after a jump, and what the empire learns there.

#include "game/abilities/ability.h"
#include "game/abilities/ability_totals.h"
#include "game/combat/minefields.h"
#include "game/movement/meeting_check.h"
#include "game/movement/mine_check.h"
#include "game/movement/movement_context.h"
#include "game/movement/movement_queries.h"
#include "game/movement/movement_rules.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace vastrel::game::movement {
namespace {

constexpr char const* kRanDry = "Ran out of supplies.";
constexpr char const* kStorm = "Damaged by a storm.";
constexpr char const* kTurbulence = "Damaged by warp point turbulence.";

std::vector<VehicleId> livingMembers(MovementContext const& context, Mover const& mover) {
    std::vector<VehicleId> living;
    living.reserve(mover.members.size());
    for (VehicleId const id : mover.members) {
        Vehicle const* const member = context.findVehicle(id);
        if (member != nullptr && member->isAlive()) living.push_back(id);
    }
    return living;
}

// The vehicle the step report shows: for a fleet the member still in it
// that arrived first (then the lowest slot), else the leader.
VehicleId standIn(GameState const& state, Mover const& mover, std::vector<VehicleId> const& living) {
    if (mover.fleet.isSome() && state.fleet(mover.fleet) != nullptr) {
        Vehicle const* first = nullptr;
        for (VehicleId const id : living) {
            Vehicle const* const member = state.findVehicle(id);
            if (member->fleet != mover.fleet) continue;
            if (first == nullptr || std::tie(member->arrival_serial, member->slot) <
                                        std::tie(first->arrival_serial, first->slot)) {
                first = member;
            }
        }
        if (first != nullptr) return first->id;
    }
    return mover.leader;
}

void reportStep(MovementContext& context, Mover const& mover, Location destination, ObjectId warpPoint,
                std::vector<VehicleId> living) {
    GameState const& state = context.state;
    MovementStep step;
    step.day = context.live ? 0 : context.day;
    step.empire = mover.empire;
    step.vehicle = standIn(state, mover, living);
    step.fleet = mover.fleet;
    step.origin = state.moverLocation(mover.colony, mover.leader);
    step.destination = destination;
    step.warpPoint = warpPoint;
    if (warpPoint.isNone() && step.origin.system == destination.system) {
        step.heading = headingBetween(step.origin.sector, destination.sector);
    } else if (Vehicle const* const leader = state.findVehicle(mover.leader)) {
        step.heading = leader->facing;
    }
    step.warp = warpPoint.isSome();
    step.liveNotices = context.turn.replayNotes.size();
    step.members = std::move(living);
    context.turn.recordMovementStep(std::move(step));
}

// Resupply finds nothing where no planet is. Only a rules script could make
// or move a planet while a mover steps, so without scripts one look at the
// destination holds for every member and for the whole step.
bool bareWithoutScripts(MovementContext const& context, Location destination) {
    return context.turn.rulesHooks == nullptr && context.state.planetsAt(destination).empty();
}

// TurnContext::resupplyVehicle, which does nothing for a vehicle standing at
// a bare destination.
void resupplyAt(MovementContext& context, Vehicle& vehicle, Location destination, bool bare) {
    if (bare && vehicle.location == destination) return;
    context.turn.resupplyVehicle(vehicle);
}

// The member arrives: where it came from, its heading, its place in the
// arrival order of a new system, the hook, and the move's supply.
void moveMember(MovementContext& context, VehicleId id, Location destination, ObjectId warpPoint, bool bare) {
    GameState& state = context.state;
    Vehicle* vehicle = context.findVehicle(id);
    Location const old = vehicle->location;
    vehicle->previous_location = old;
    vehicle->step_turn = state.turn;
    if (warpPoint.isNone() && old.system == destination.system) {
        vehicle->facing = static_cast<std::uint8_t>(headingBetween(old.sector, destination.sector));
    }
    if (old.system != destination.system) vehicle->arrival_serial = ++state.arrival_serial;
    vehicle->location = destination;
    if (old.system != destination.system) context.places.moved(id, destination.system);
    state.moveFleetWith(*vehicle);
    RulesHookArgs args;
    args.empire = vehicle->owner;
    args.vehicle = id;
    args.location = destination;
    args.location_present = true;
    if (context.turn.rulesHookWanted(RulesHook::VehicleEnteredSector, args)) {
        context.turn.runRulesHook(RulesHook::VehicleEnteredSector, args);
        context.places.forget();
        // A mod may have changed the vehicle list.
        vehicle = state.findVehicle(id);
        if (vehicle == nullptr || !vehicle->isAlive()) return;
    }
    vehicle->movement = std::max(vehicle->movement, 1) - 1;
    // Supply taken on here comes before the cost of the move.
    resupplyAt(context, *vehicle, destination, bare);
    context.moveSupply.spendMove(context.rules, state, *vehicle);
}

bool meetsAt(EmpireId empire, EmpireId other, bool anyone, GameState const& state) {
    return other != empire && state.findEmpire(other) != nullptr && (anyone || state.hostile(empire, other));
}

// After a jump the empire's option may clear the mover's orders when it
// sees another empire's colony or vehicle anywhere in the system.
void meetOthers(MovementContext& context, Mover& mover, SystemId system) {
    GameState const& state = context.state;
    Empire const* const empire = state.findEmpire(mover.empire);
    System const* const arrival = state.findSystem(system);
    if (empire == nullptr || arrival == nullptr || empire->clear_orders_on_encounter == kClearOrdersNever) return;
    bool const notDronesOnly = std::any_of(mover.members.begin(), mover.members.end(), [&](VehicleId id) {
        Vehicle const* const member = state.findVehicle(id);
        return member != nullptr && member->isAlive() &&
               context.rules.vehicleType(state, *member) != VehicleType::Drone;
    });
    if (!notDronesOnly) return;
    bool const anyone = empire->clear_orders_on_encounter == kClearOrdersOnAnyEmpire;
    for (ObjectId const id : arrival->objects) {
        Colony const* const colony = state.findColony(id);
        if (colony != nullptr && meetsAt(mover.empire, colony->owner, anyone, state) &&
            context.rules.detectsPlanet(state, mover.empire, id)) {
            mover.ordersCleared = true;
            return;
        }
    }
    for (Vehicle const& other : state.vehicles) {
        if (!other.isAlive() || other.location.system != system) continue;
        if (meetsAt(mover.empire, other.owner, anyone, state) &&
            context.rules.detectsVehicle(state, mover.empire, other.id)) {
            mover.ordersCleared = true;
            return;
        }
    }
}

// The hazard's damage, on a draw of one in two.
bool strikes(MovementContext& context, Mover& mover, std::int64_t amount, char const* reason) {
    if (amount < 1 || context.state.random_state.below(100) >= 50) return false;
    context.damageMover(mover, amount, reason);
    return true;
}

}  // namespace

void MovementContext::advanceMover(Mover& mover, Location destination, ObjectId warpPoint) {
    std::vector<VehicleId> const moving = livingMembers(*this, mover);
    if (!moving.empty()) reportStep(*this, mover, destination, warpPoint, moving);
    bool const bare = bareWithoutScripts(*this, destination);
    for (VehicleId const id : moving) moveMember(*this, id, destination, warpPoint, bare);
    addStep(mover, destination);
    for (VehicleId const id : livingMembers(*this, mover)) {
        Vehicle const* const member = findVehicle(id);
        if (rules.vehicleType(state, *member) == VehicleType::Drone && member->supply < 1) turn.loseVehicle(id, kRanDry);
    }
    refreshMover(mover);
    if (rules.sweepersDecloak(state, destination, mover.members)) {
        turn.refreshAfterCloakChange(destination.system, EmpireId::none());
    }

    bool damaged = false;
    if (warpPoint.isNone()) {
        damaged = strikes(*this, mover, state.sectorAbility(destination, AbilityType::SectorDamage), kStorm);
    } else {
        state.markWarpLinkKnown(mover.empire, warpPoint);
        std::int64_t turbulence = 0;
        if (Object const* const point = state.findObject(warpPoint)) {
            turbulence = sumAbility(parseAbilities(point->abilities), AbilityType::WarpPointTurbulence);
        }
        damaged = strikes(*this, mover, turbulence, kTurbulence);
    }
    refreshMover(mover);
    if (mover.members.empty()) return;
    // A jump that hurt the mover, or ends in mines or (in a live move) a
    // battle, leaves its orders to what follows. Without a rules script
    // nothing the step ran moved a vehicle behind the kept places' back.
    auto const minesStrike = [&] {
        if (turn.rulesHooks != nullptr) return combat::minesWouldStrike(rules, state, destination, mover.members);
        return minesWouldStrikeAt(rules, state, places, destination, mover.members);
    };
    if (warpPoint.isSome() && !damaged && !minesStrike() &&
        (!live || !combatDue(destination, mover))) {
        meetOthers(*this, mover, destination.system);
    }

    state.markSystemSeen(mover.empire, destination.system);
    if (Empire* const empire = state.findEmpire(mover.empire)) {
        std::vector<std::uint8_t>& present = empire->knowledge.systems_present;
        auto const index = static_cast<std::size_t>(destination.system.value);
        if (destination.system.isSome() && index < present.size()) present[index] = 1;
    }
    for (VehicleId const id : livingMembers(*this, mover)) resupplyAt(*this, *findVehicle(id), destination, bare);
    entered.push_back(destination);
    // Nobody meets where nobody else stands; without a rules script the kept
    // places know every vehicle's move.
    if (warpPoint.isSome() &&
        (turn.rulesHooks != nullptr || othersPresentIn(state, places, destination.system, mover.empire))) {
        turn.checkContacts(destination.system, EmpireId::none());
    }
}

int MovementContext::warpMover(Mover& mover, ObjectId warpPoint) {
    mover.ordersCleared = false;
    Object const* const point = state.findObject(warpPoint);
    if (point == nullptr || !objectInSystem(state.galaxy, point->destination)) return kStepNoRoute;
    if (int const refused = canMoveNow(mover); refused != 0) return refused;
    Location const arrival = state.findObject(point->destination)->location();
    dropRoute(mover);
    advanceMover(mover, arrival, warpPoint);
    refreshMover(mover);
    if (mover.gone) return kStepGone;
    if (mover.ordersCleared) return kStepOrdersCleared;
    return kStepMoved;
}

}  // namespace vastrel::game::movement
