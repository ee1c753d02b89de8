#pragma once
// The working state of one movement run (the 30 days of a simultaneous turn,
// or one live move), and the operations the actor step, the battle step and
// the order handlers share: settling a mover's orders, the step list and its
// battles, and the reports of orders not carried out.

#include "game/commands/records/orders_commands.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/orders.h"
#include "game/movement/combat_hooks.h"
#include "game/movement/fleet_places.h"
#include "game/movement/launch_counts.h"
#include "game/movement/move_days.h"
#include "game/movement/movement_queries.h"
#include "game/movement/mover.h"
#include "game/movement/order_handlers.h"
#include "game/movement/route_cache.h"
#include "game/movement/slot_order_cache.h"
#include "game/movement/speed_cache.h"
#include "game/movement/supply_cache.h"
#include "game/movement/vehicle_lookup.h"
#include "game/movement/vehicle_places.h"
#include "game/movement/vehicle_tables.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
struct TurnContext;
}  // namespace vastrel::game

namespace vastrel::game::movement {

class MovementContext;

// A vehicle as the day's gains read it once the day's caps are made, by its
// place in the state's list: the fleet rates read these rather than go back
// to the records, which in a large state the pass of the caps has left
// behind.
struct DayVehicle {
    static constexpr std::int32_t kNoGain = -2;  // dead, or without movement points

    VehicleId id;
    FleetId presentIn;      // its fleet while alive and where the fleet stands
    std::int32_t fleet = -1;  // its fleet's place in the state's list, -1 for none, or kNoGain
    std::int32_t movement = 0;  // capped
};

// Carries out one order for a mover and answers with an outcome code (0 to
// 9). The handler may change the order it is given. A dispatcher that moves
// vehicles to other systems itself must not also hand the order to
// carryOutOrder in the same call: a Move To carried out there keeps the
// run's vehicle places, which would then miss those moves. Like the order
// handlers, it gives no orders to a vehicle that holds none: the run keeps
// its lists of order holders on that (companionCandidates).
using OrderDispatcher = std::function<int(MovementContext&, Mover&, Order&)>;

// MovementContext::carryOutOrder.
[[nodiscard]] int carryOutOrders(MovementContext& context, Mover& mover, Order& order);

// What a live move moves, and whom its notices are for.
struct LiveSelection {
    EmpireId empire;
    bool notices = false;  // a human empire's move: failures become live notices
    std::vector<VehicleId> group{};
    // A human player's turn start: entering a sector with enemies takes the
    // turn's battle answers, and asks when none is left.
    bool ask = false;
    // The sector entry the player already allowed (an EnterSector that entered).
    std::optional<EntryQuestion> decision{};
};

// The state of the vehicles that entered a location before its battle.
struct EntryState {
    std::int32_t count = 0;
    ComponentDamage damage;
};
using EntrySnapshot = std::map<VehicleId, EntryState>;

// Who took part in a battle at a location, by id: ships of one empire may
// share a name, and a newcomer must not pass for a participant.
struct BattleMemo {
    bool damaged = false;
    std::map<EmpireId, std::set<VehicleId>> vehicles;
    std::map<EmpireId, std::set<ObjectId>> colonies;
};

class MovementContext {
public:
    MovementContext(TurnContext& turn, CombatHooks const& hooks);

    TurnContext& turn;
    Rules const& rules;
    GameState& state;
    CombatHooks const& hooks;
    // Sector entries a script player refused, and the sector-entry questions
    // of a live move that its human empire answers with EnterSector.
    std::vector<cmd::EnterSector> entryRefusals;
    std::vector<cmd::EnterSector> pendingEntries;
    std::optional<LiveSelection> live;
    OrderDispatcher dispatcher = carryOutOrders;

    VehicleMap<DayAccumulator> accumulators;
    VehicleSet actedToday;
    // The points of every vehicle a day's step moved, put back after it; a
    // live move keeps the ids alone, as the step's end reads them.
    StepIdMap<std::int32_t> setAside;
    std::map<MoverKey, RouteCacheEntry> routes;
    std::uint64_t routePlans = 0;  // routes planned in this run
    std::map<EmpireId, SharedPlans> sharedPlans;
    RouteTerrains terrains;  // what every empire's plans work out inside systems
    bool sharePlans = true;  // off: every plan starts from nothing
    // Of the vehicles in slot order, the ones that held orders when the list
    // was taken, by owner: only they can join an actor as companions, since
    // order lists only shrink, turn or change in place while movement runs,
    // and a vehicle that changes hands loses its orders. Each is kept by its
    // place in the state's vehicles in bytes (its index times the record's
    // size, so that the scan finds it with one addition), checked against
    // the id before use.
    std::map<EmpireId, std::vector<std::pair<std::size_t, VehicleId>>> companionCandidates;
    // The candidate that stands furthest into the state's list, and its id.
    std::size_t companionsFurthest = 0;
    VehicleId companionsFurthestId;
    // Whether every candidate's index still holds its id. Ids ascend, are
    // given once, and new records come last: while the furthest record
    // holds its id, no record before it was removed, and so none moved.
    [[nodiscard]] bool companionIndicesHold() const noexcept {
        return companionsFurthestId.isNone() || (companionsFurthest < state.vehicles.size() &&
                                                 state.vehicles[companionsFurthest].id == companionsFurthestId);
    }
    std::vector<std::uint8_t> holdsOrders;  // takeVehicleList's marks, by place in slot order
    std::vector<std::size_t> holdingOrders;  // the day loop's list for takeVehicleList
    std::vector<VehicleId> holdingIds;       // the same vehicles' ids, for the day's end
    std::vector<DayVehicle> dayVehicles;     // the day loop's, kept with their room
    // After day 1 only vehicles whose accumulators can step act. The day's
    // marks of those that could as the day began, by rank in the slot
    // order's vehicles, made by the day's gains; while the pass over those
    // ranks runs, a vehicle that gains points during the day is marked as
    // well (markMayStep), or, where its rank cannot be told, every vehicle
    // is passed from then on.
    std::vector<std::uint8_t> mayStepRanks;
    bool passingRanks = false;
    bool passEveryRank = false;
    std::vector<std::int32_t> daySlowest;
    std::vector<Location> entered;
    std::vector<Location> enteredCandidates;  // the day loop's, the day's entries once sorted
    std::vector<std::uint64_t> enteredKeys;  // the day loop's room to sort them in
    std::vector<ObjectId> candidatePlanets;  // the day loop's, the planets of one candidate
    std::vector<StepEntry> steps;
    std::vector<StepEntry> spareSteps;  // cleared entries, reused by addStep
    // The movers of steps, each kept with its lists' room: the first
    // moversInUse are those of the steps under way, the rest spare. Each
    // stands apart, so that a nested step's leaves the others in place.
    std::vector<std::unique_ptr<Mover>> movers;
    std::size_t moversInUse = 0;
    std::map<Location, BattleMemo, LocationLess> memo;
    bool combatCheck = false;
    std::int32_t day = 0;
    std::optional<Order> pending;
    // The Move To carried out last (its actor, or the leader, and the order)
    // and the steps it took without arriving.
    std::optional<std::pair<VehicleId, Order>> orderKey;
    std::int32_t orderCount = 0;
    std::vector<VehicleId> recloak;
    bool attackMove = false;
    LaunchCounts launches;  // turn-based in a live move
    SpeedCache speeds;
    SupplyCache moveSupply;  // what each move's supply asks of the designs
    SlotOrderCache slotOrder;  // the day loop's slot table
    VehiclePlaces places;      // for the safe steps of Move To
    mutable VehicleLookup lookup;  // findVehicle for the run
    FleetPlaces fleetPlaces;       // GameState::fleet for the day loop

    // state.findVehicle, the run's way.
    [[nodiscard]] Vehicle* findVehicle(VehicleId id) const { return lookup.find(state, id); }

    // The places for a safe step; none while rules scripts may run, since
    // they may move vehicles anywhere.
    [[nodiscard]] VehiclePlaces* safeStepPlaces();

    // currentSpeed and the vehicle type, kept while nothing they depend on
    // changes.
    [[nodiscard]] std::int32_t speedOf(Vehicle const& vehicle) { return speeds.speed(rules, state, vehicle); }
    [[nodiscard]] VehicleType typeOf(Vehicle const& vehicle) { return speeds.type(rules, state, vehicle); }

    // The vehicle's accumulator grew: today's pass over the actors visits it.
    void markMayStep(VehicleId id);

    // Takes the list of all vehicles in slot order (each day, or once at the
    // start of a live move).
    void takeVehicleList();
    // The same from a slot order just brought up to date with the state.
    void takeVehicleList(SlotOrderCache const& order);
    // The same again, given the places in the state's list of every vehicle
    // that holds orders (as a pass over the list just made found them), so
    // that the list is not read once more.
    void takeVehicleList(SlotOrderCache const& order, std::vector<std::size_t> const& holding);

    // --- Mover orders. ---
    [[nodiscard]] MoverKey routeKey(Mover const& mover) const noexcept;
    void dropRoute(Mover const& mover);
    // Drops every id whose vehicle is gone, destroyed or another empire's.
    // Whether any was dropped.
    bool keepOwnLiving(std::vector<VehicleId>& ids, Mover const& mover) const;
    // The mover's current order list: the actor's (the leader's once the
    // actor is gone) or the colony's; null when there is none.
    [[nodiscard]] OrderList const* moverOrders(Mover const& mover) const;
    void replaceCurrentOrder(Mover const& mover, Order const& old, Order const& updated);
    void finishCurrentOrder(Mover const& mover);
    // Removes the current order even from repeating lists.
    void dropCurrentOrder(Mover const& mover);
    void setMoverOrders(Mover const& mover, OrderList const& orders);
    // Applies an outcome to the order that produced it.
    void settleOrder(Mover const& mover, Order const& old, Order const& updated, int outcome);
    // The mover's location: its leader's, or its colony object's.
    [[nodiscard]] std::optional<Location> moverLocation(Mover const& mover) const;

    // --- Orders carried out while moving (order_dispatch.cpp,
    // cloak_orders.cpp, mover_checks.cpp). ---
    OrderHandlers handlers = defaultOrderHandlers();
    // Carries out the mover's current order: a working copy that a handler
    // may change and the actor step writes back. Answers the outcome, 0 to 9.
    [[nodiscard]] int carryOutOrder(Mover& mover, Order& order);
    // Resupply, Repair and Explore become, in place, the orders that carry
    // them out, and the first of those is carried out at once.
    [[nodiscard]] int expandOrder(Mover& mover, Order& order);
    // Cloak and Decloak.
    [[nodiscard]] int cloakOrder(Mover& mover, Order const& order);
    // Members and holders that are destroyed or changed hands drop out (the
    // mover is gone when none is left; a lost leader gives way to the first
    // member); a colony mover is gone when its colony is or changed hands.
    // Call it after anything that may destroy, give away or move vehicles.
    void refreshMover(Mover& mover);
    // 0 when the mover may move now, else step code 3 (wait), 5 (it cannot
    // move at all) or 6 (its space yard is building).
    [[nodiscard]] int canMoveNow(Mover const& mover);
    // A battle would be fought where the mover stands (both hooks set).
    [[nodiscard]] bool combatDue(Location location, Mover const& mover) const;
    // A colony, or a living member that cannot move now.
    [[nodiscard]] bool hasImmobileMember(Mover const& mover) const;

    // --- Moving toward a destination (move_toward.cpp, sector_entry.cpp). ---
    // Move To (and Move To Waypoint): a step toward the destination, the
    // order finished on arrival or after 50 steps in a row without it.
    [[nodiscard]] int moveTo(Mover& mover, Order const& order, Location destination);
    // One sector inside a system or one warp jump along the cached route;
    // answers a step code (0 to 11).
    [[nodiscard]] int moveToward(Mover& mover, Location destination);
    // The outcome of a step code, with the report of a refusal.
    [[nodiscard]] int stepOutcome(Mover& mover, Order const& order, int code);
    // planRoute for the empire, sharing the work of its earlier plans of the
    // run while nothing the planner reads has changed (route_plans.cpp).
    [[nodiscard]] std::optional<Route> planFor(EmpireId empire, Location start, Location goal,
                                               std::uint16_t flags);
    // Drops every cached route and shared plan: for changes of the galaxy
    // that the planners' views do not see (a star or warp point manipulated).
    void forgetRoutes();
    // The mover's route to the destination, planned again when the cached one
    // no longer fits; null when there is none.
    [[nodiscard]] RouteCacheEntry* cachedRoute(Mover const& mover, Location destination);
    // 0 moved, 1 the route is stale (the entry is then dropped), 2 blocked,
    // 3 stopped before enemies, 4 a Fighter at a warp point.
    [[nodiscard]] int takeRouteStep(Mover& mover, RouteCacheEntry& entry);
    // The mover met another empire and its empire's option cleared its
    // orders: outcome 8, or 5 when a live Move To is kept as the pending order.
    [[nodiscard]] int clearOrdersOnEncounter(Mover& mover, Order const& order, bool arrived);
    // Whether the mover goes on into the sector when enemies may be seen
    // there: asks the human player (battle answers, pending entries) or the
    // script player as the move requires. May raise a battle question.
    [[nodiscard]] bool mayEnterSector(Mover const& mover, Location where);

    // --- Orders that lead to a target and act on it (target_orders.cpp,
    // join_fleet_order.cpp). Outcomes as the dispatcher gives them. ---
    [[nodiscard]] int warpThrough(Mover& mover, Order const& order);
    [[nodiscard]] int attack(Mover& mover, Order const& order);
    [[nodiscard]] int seek(Mover& mover, Order const& order);
    [[nodiscard]] int joinFleetOrder(Mover& mover, Order const& order);
    // The order's fleet when it is the mover's empire's and has members.
    [[nodiscard]] Fleet* joinTargetFleet(Order const& order, Mover const& mover);
    // The order holders standing with the fleet join it: 8, else 4.
    [[nodiscard]] int joinFleet(Order const& order, Mover& mover);
    // Attack where the mover stands, and attack the order's target.
    [[nodiscard]] int attackInPlace(Mover& mover, Order const& order);
    [[nodiscard]] int attackTarget(Mover& mover, Order const& order);
    [[nodiscard]] bool livingMemberNot(Mover const& mover, VehicleType type);
    [[nodiscard]] std::int32_t leastMovement(Mover const& mover) const;
    void spendAttackMove(Vehicle& vehicle);
    void reportAttackEnd(Mover const& mover, std::string const& title, std::string const& text);

    // --- Colonize (colonize_order.cpp): loads colonists on the first visit
    // (marked in the order's amount), goes to the planet and founds the
    // colony with the last member that can live on its surface. ---
    [[nodiscard]] int colonize(Mover& mover, Order& order);

    // --- Load Cargo, Drop Cargo, Launch Units and Recover Units
    // (cargo_order.cpp): the members in turn up to the order's amount, or a
    // colony's launch or recovery; 1, or 4 when a Drop Cargo dropped nothing.
    [[nodiscard]] int cargoOrder(Mover& mover, Order const& order);

    // --- Orders carried out in place (in_place_orders.cpp, colony_orders.cpp,
    // vehicle_action_orders.cpp). Outcomes as the dispatcher gives them. ---
    // 7 while no enemy is sighted in the system and supplies last, else 0.
    [[nodiscard]] int sentry(Mover const& mover);
    // The mover's sector swept at the cost of a move: 1, or 9 when gone.
    [[nodiscard]] int sweepMines(Mover& mover);
    // Stellar Manipulation: moves to the place, then every capable member
    // tries (game/movement/stellar_order.cpp).
    [[nodiscard]] int stellarManipulationOrder(Mover& mover, Order const& order);
    // A fleet's component is used by its member with the lowest slot.
    void useComponent(VehicleId actor, FleetId fleet, Order const& order);
    // One vehicle (a fleet's lowest slot): 0 when it cannot, else 1 or 9.
    [[nodiscard]] int selfDestruct(Mover& mover);
    void convertResources(Mover const& mover, Order const& order);
    // 9 when the colony is gone, 0 when empty facilities keep it.
    [[nodiscard]] int abandonPlanet(Mover& mover, Order const& order);
    // Scrap, analyze, mothball, unmothball, retrofit and fire on.
    [[nodiscard]] int vehicleActionOrder(Mover& mover, Order const& order);

    // --- One step of a mover (advance_mover.cpp, hazard_damage.cpp). ---
    // Moves the living members to the destination, through the warp point
    // when one is given, with the supply, hazards and reports of the step.
    void advanceMover(Mover& mover, Location destination, ObjectId warpPoint);
    // The jump through the warp point: step code 1 (jumped), 4 (it leads
    // nowhere), 7 (the mover is gone), 9 (its orders were cleared on
    // meeting others) or the refusal of canMoveNow.
    [[nodiscard]] int warpMover(Mover& mover, ObjectId warpPoint);
    // Every member takes the hazard's damage, with the reports; the mover
    // stops for this step.
    void damageMover(Mover& mover, std::int64_t amount, std::string const& reason);

    // --- The step list and its battles. ---
    void addStep(Mover const& mover, Location location);
    // Empties the step list; its entries keep their room for later steps.
    void clearSteps();
    [[nodiscard]] std::vector<VehicleId> vehiclesEnteredAt(Location location) const;
    [[nodiscard]] EntrySnapshot snapshotEntered(Location location) const;
    void startSectorBattle(Location location, std::vector<VehicleId> const& entered,
                           combat::BattleCheck const& check, std::vector<VehicleId> const& exempt);
    void applyMinefieldStops(Location location, std::size_t recordsBefore, EntrySnapshot const& snapshot,
                             std::vector<VehicleId> const& exempt);
    // Puts back the cloaks that attacks took off, where they still hold.
    void recloakVehicles();

    // --- Reports. ---
    [[nodiscard]] std::string moverName(Mover const& mover) const;
    // The failure goes out only while the turn explains failed orders.
    void reportOrderProblem(Mover const& mover, Order const& order, std::string const& reason);
    void postMinisterReport(Mover const& mover, Order const& order, std::string const& reason);
    void reportOrderFailure(Mover const& mover, Order const& order, std::string const& reason);
    void addLiveNotice(EmpireId empire, std::string title, std::string text);
    void reportManipulationFailure(Mover const& mover, Order const& order, VehicleId vehicle,
                                   std::string const& reason);
    void reportColonizeFailure(Mover const& mover, std::string const& reason);
    // A live move that reports as notices to this empire.
    [[nodiscard]] bool noticesFor(EmpireId empire) const noexcept;
};

// The short names and subjects that reports use.
[[nodiscard]] std::string orderActionName(Rules const& rules, GameState const& state, Order const& order);
[[nodiscard]] std::string orderFailureTitle(Rules const& rules, GameState const& state, Order const& order);
[[nodiscard]] std::string reportSubject(Rules const& rules, GameState const& state, ObjectId colony,
                                        VehicleId vehicle);

}  // namespace vastrel::game::movement
