#include "game/movement/day_loop.h"

#include "game/movement/actor_step.h"
#include "game/movement/fleet_places.h"
#include "game/movement/location_sort.h"
#include "game/movement/movement_context.h"
#include "game/movement/movement_queries.h"
#include "game/movement/movement_rules.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/rules_hooks.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace vastrel::game::movement {
namespace {

// Caps a living ship's or base's movement points, above none, at its
// current speed, as Rules::clampMovement does, with the speed the run keeps;
// answers the points it is left with. No cap lowers points that are
// already none: the speed is not asked for those.
std::int32_t clampToSpeed(MovementContext& context, Vehicle& vehicle, std::int32_t turn) {
    std::int32_t const cap = context.speeds.movementCapOnTurn(context.rules, context.state, vehicle, turn);
    // Written only when lowered: most vehicles keep their points, and the
    // day's pass then leaves their records clean.
    if (vehicle.movement > cap) vehicle.movement = cap;
    return vehicle.movement;
}

// The smallest movement points among the fleet's members that are present
// (those GameState::fleetMembers lists); 0 for none. The fleet is the one
// GameState::fleet finds by its id. Each member is read from the day's
// copies, at the place of the record findVehicle finds.
std::int32_t slowestPresentMember(MovementContext& context, Fleet const& fleet,
                                  std::vector<DayVehicle> const& day) {
    // Above any member's points: while the rate stands there, no member was
    // counted.
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    std::int64_t rate = kNone;
    std::int64_t const first = day.empty() ? 0 : day.front().id.value;
    auto const size = static_cast<std::int64_t>(day.size());
    // Mostly the first member stands at the place its id gives and every
    // other right after the one before: those are read in a loop of their
    // own, each at the entry after the last, with no call that would send
    // its fields back to memory; from the first that does not, the loop
    // below takes over.
    DayVehicle const* const entries = day.data();
    DayVehicle const* const last = entries + day.size();
    FleetId const fleetId = fleet.id;
    VehicleId const* at = fleet.members.data();
    VehicleId const* const end = at + fleet.members.size();
    if (at != end) {
        auto const offset = static_cast<std::uint64_t>(std::int64_t{at->value} - first);
        if (offset < static_cast<std::uint64_t>(size) && entries[offset].id == *at) {
            DayVehicle const* entry = entries + offset;
            for (;;) {
                if (entry->presentIn == fleetId) rate = std::min<std::int64_t>(rate, entry->movement);
                ++at;
                ++entry;
                if (at == end || entry == last || !(entry->id == *at)) break;
            }
        }
    }
    for (; at != end; ++at) {
        VehicleId const id = *at;
        DayVehicle const* member = nullptr;
        std::int64_t const offset = std::int64_t{id.value} - first;
        if (offset >= 0 && offset < size && day[static_cast<std::size_t>(offset)].id == id) {
            member = &day[static_cast<std::size_t>(offset)];
        } else if (Vehicle const* const vehicle = context.findVehicle(id)) {
            member = &day[static_cast<std::size_t>(vehicle - context.state.vehicles.data())];
        }
        if (member == nullptr || member->presentIn != fleet.id) continue;
        rate = std::min<std::int64_t>(rate, member->movement);
    }
    return rate == kNone ? 0 : static_cast<std::int32_t>(rate);
}

// addDay for the day's many vehicles: the members of a fleet, and any
// vehicles that moved alike, hold the same accumulator and gain at the same
// rate, so the sum is worked out once for each such pair.
class DayGains {
public:
    DayAccumulator add(DayAccumulator const& accumulator, std::int32_t rate) {
        // A fleet's members mostly come one after another: the slot last
        // used is looked at before the hash is worked out. Whatever pair a
        // slot holds now, its sum is that pair's.
        if (last_ != nullptr && last_->rate == rate && last_->accumulator == accumulator) return last_->sum;
        Slot& slot = slots_[hash(accumulator, rate) % slots_.size()];
        if (!(slot.filled && slot.rate == rate && slot.accumulator == accumulator)) {
            slot = Slot{true, accumulator, rate, addDay(accumulator, rate)};
        }
        last_ = &slot;
        return slot.sum;
    }

private:
    struct Slot {
        bool filled = false;
        DayAccumulator accumulator;
        std::int32_t rate = 0;
        DayAccumulator sum;
    };

    static std::size_t hash(DayAccumulator const& accumulator, std::int32_t rate) noexcept {
        std::uint64_t h = accumulator.significand ^ (static_cast<std::uint64_t>(accumulator.exponent) << 40) ^
                          (static_cast<std::uint64_t>(static_cast<std::uint32_t>(rate)) << 8) ^
                          (accumulator.negative ? 1U : 0U);
        h ^= h >> 29;
        h *= 0x9e3779b97f4a7c15ULL;
        return static_cast<std::size_t>(h >> 32);
    }

    std::array<Slot, 64> slots_{};
    Slot const* last_ = nullptr;
};

// Caps every vehicle's movement points at its speed, then lets every vehicle
// gain at its rate (a fleet's members at the slowest one's), all rates taken
// after the caps and before any accumulator changes. One pass over the
// vehicles does the caps, notes who gains and who holds orders (the places
// of those go to context.holdingOrders, for the day's companion lists) and
// puts the vehicles' keys of the slot order's check, which is refreshed
// between the passes (the gains read and change nothing it reads): answers
// whether it was sorted again. Where the day's actors are then passed by
// rank (actMayStep), the gains mark the ranks of those that may step.
bool clampAndGain(MovementContext& context, SlotOrderCache::VehicleKeys& handed) {
    // The pass calls out for speeds and list room: its own copy of the keys
    // is one no call can reach, and is handed back at the end.
    SlotOrderCache::VehicleKeys keys = handed;
    GameState& state = context.state;
    std::vector<std::size_t>& holding = context.holdingOrders;
    holding.clear();
    std::vector<VehicleId>& holdingIds = context.holdingIds;
    holdingIds.clear();
    std::vector<DayVehicle>& day = context.dayVehicles;
    day.resize(state.vehicles.size());
    DayVehicle* entry = day.data();
    // A fleet's members mostly stand one after another in the list: the
    // fleet found for one is the next one's too. The pass changes no fleet.
    FleetId lastFleetId;
    Fleet const* lastFleet = nullptr;
    std::int32_t lastFleetPlace = -1;
    FleetPlaces& fleets = context.fleetPlaces;
    // Only the caps write, and only movement points.
    std::int32_t const turn = state.turn;
    for (Vehicle& vehicle : state.vehicles) {
        keys.put(vehicle);
        if (!vehicle.orders.empty()) {
            holding.push_back(static_cast<std::size_t>(&vehicle - state.vehicles.data()));
            holdingIds.push_back(vehicle.id);
        }
        // The fields are read once: the day's entries and lists written
        // below are not the record, so nothing but the cap changes them.
        bool const alive = vehicle.isAlive();
        std::int32_t movement = vehicle.movement;
        if (alive && movement > 0) movement = clampToSpeed(context, vehicle, turn);
        FleetId const fleetId = vehicle.fleet;
        Fleet const* fleet = nullptr;
        if (alive && fleetId.isSome()) {
            if (!(fleetId == lastFleetId)) {
                lastFleetId = fleetId;
                lastFleet = fleets.find(state, fleetId);
                lastFleetPlace = lastFleet != nullptr ? static_cast<std::int32_t>(lastFleet - state.fleets.data()) : -1;
            }
            fleet = lastFleet;
        }
        entry->id = vehicle.id;
        // isPresentMember for the fleet GameState::fleet finds.
        entry->presentIn = fleet != nullptr && vehicle.location == fleet->location ? fleetId : FleetId::none();
        entry->movement = movement;
        if (!alive || movement <= 0) {
            entry->fleet = DayVehicle::kNoGain;
        } else {
            entry->fleet = fleet != nullptr ? lastFleetPlace : -1;
        }
        ++entry;
    }
    handed = keys;
    // The caps change no id or slot: the keys they put hold for the refresh.
    bool const sorted = context.slotOrder.refresh(state, handed);
    bool const marking = context.day > 1 && context.slotOrder.ranksExact();
    std::uint32_t const* const ranks = context.slotOrder.ranks().data();
    std::uint8_t* marks = nullptr;
    if (marking) {
        context.mayStepRanks.assign(context.slotOrder.vehicles().size(), 0);
        marks = context.mayStepRanks.data();
    }
    constexpr std::int32_t kNotYet = std::numeric_limits<std::int32_t>::min();
    std::vector<std::int32_t>& slowest = context.daySlowest;  // by the fleet's place
    slowest.assign(state.fleets.size(), kNotYet);
    DayGains gains;
    // The rank of the vehicle at the place is marked.
    auto mayStep = [&](std::ptrdiff_t const place) {
        if (marking) marks[ranks[place]] = 1;
    };
    // The last fleet member's gain: a fleet's members gain at one rate, and
    // one that comes next with the same accumulator ends with the same one.
    std::int32_t lastPlace = -1;
    DayAccumulator lastBefore;
    DayAccumulator lastAfter;
    bool lastSteps = false;
    // The accumulators are looked up through a view of their lists, made
    // again when an id is added.
    VehicleMap<DayAccumulator>& accumulators = context.accumulators;
    auto view = accumulators.flatView();
    DayVehicle const* const first = day.data();
    DayVehicle const* const last = first + day.size();
    // The members that come right after a fleet member just gained, of the
    // same fleet and holding the accumulator it held, end with the one it
    // ended with: a loop of their own, with few fields to hold.
    auto followers = [&](DayVehicle const*& at) {
        std::int32_t const place = at->fleet;
        while (at + 1 != last && at[1].fleet == place) {
            VehicleId const nextId = at[1].id;
            if (!view.holds(nextId)) break;
            DayAccumulator& next = view.held(nextId);
            if (!(next == lastBefore)) break;
            ++at;
            next = lastAfter;
            if (lastSteps) mayStep(at - first);
        }
    };
    for (DayVehicle const* at = first; at != last; ++at) {
        DayVehicle const& gainer = *at;
        DayAccumulator* found = view.find(gainer.id);
        if (gainer.fleet == DayVehicle::kNoGain) {
            DayAccumulator const* const held = found != nullptr ? found : accumulators.find(gainer.id);
            if (held != nullptr && canStep(*held)) mayStep(at - first);
            continue;
        }
        if (found == nullptr) [[unlikely]] {
            found = &accumulators[gainer.id];
            view = accumulators.flatView();
        }
        DayAccumulator& accumulator = *found;
        if (gainer.fleet >= 0 && gainer.fleet == lastPlace && accumulator == lastBefore) {
            accumulator = lastAfter;
            if (lastSteps) mayStep(at - first);
            followers(at);
            continue;
        }
        std::int32_t rate = gainer.movement;
        if (gainer.fleet >= 0) {
            std::int32_t& held = slowest[static_cast<std::size_t>(gainer.fleet)];
            if (held == kNotYet) {
                held = slowestPresentMember(context, state.fleets[static_cast<std::size_t>(gainer.fleet)], day);
            }
            rate = held;
        }
        lastPlace = gainer.fleet;
        lastBefore = accumulator;
        accumulator = gains.add(accumulator, rate);
        lastAfter = accumulator;
        lastSteps = canStep(accumulator);
        if (lastSteps) mayStep(at - first);
        if (gainer.fleet >= 0) followers(at);
    }
    return sorted;
}

// kAfterDayOne where the caller knows the day is not the first (the pass
// over the marked ranks); else the day says.
template <bool kAfterDayOne = false>
[[gnu::always_inline]] inline void actVehicle(MovementContext& context, VehicleId id) {
    bool const afterDayOne = kAfterDayOne || context.day != 1;
    // Neither a moving vehicle short of a step nor a still one after day 1
    // acts: the speed, which costs a look at the whole design, is asked only
    // when it decides. After day 1 most vehicles wait, and their accumulators
    // say so without a look at the vehicles themselves (one never given an
    // accumulator holds none). Most of those marked as the day began have
    // moved with a fleet mate that acted before them, and the day's set of
    // those that acted, a cheaper look, is asked first.
    if (afterDayOne) {
        if (context.actedToday.contains(id)) return;
        DayAccumulator const* const held = context.accumulators.find(id);
        if (held == nullptr || !canStep(*held)) return;
    }
    Vehicle* const vehicle = context.findVehicle(id);
    // After day 1 the set was asked above, and finding a vehicle adds none.
    if (vehicle == nullptr || !vehicle->isAlive() || (!afterDayOne && context.actedToday.contains(id))) return;
    DayAccumulator& accumulator = context.accumulators[id];
    std::int32_t const speed = context.speedOf(*vehicle);
    if (speed > 0) {
        if (!canStep(accumulator)) return;
        accumulator = takeStepFrom(accumulator);
    } else if (afterDayOne) {
        return;
    }
    context.actedToday.insert(id);
    if (vehicle->orders.empty()) {
        if (speed > 0) context.entered.push_back(vehicle->location);
        return;
    }
    takeStep(context, ActorRef::ofVehicle(id));
}

void actColony(MovementContext& context, ObjectId object) {
    if (context.day != 1) return;
    Colony const* const colony = context.state.findColony(object);
    if (colony == nullptr || colony->orders.empty() || !objectInSystem(context.state.galaxy, object)) return;
    takeStep(context, ActorRef::ofColony(object));
}

// The actors of a day after the first, as the pass over the slot table
// meets them: no colony acts then, and a vehicle whose accumulator cannot
// step returns at once, so only the ranks clampAndGain marked are visited.
void actMayStep(MovementContext& context) {
    // Neither list is made again nor resized while the pass runs (a mark
    // written on the way is one of the list's): both are read where they
    // stand, not through the context after every actor.
    std::vector<VehicleId> const& order = context.slotOrder.vehicles();
    VehicleId const* const bySlot = order.data();
    std::size_t const count = order.size();
    std::uint8_t const* const marks = context.mayStepRanks.data();
    context.passingRanks = true;
    context.passEveryRank = false;
    for (std::size_t rank = 0; rank < count; ++rank) {
        if (!context.passEveryRank && marks[rank] == 0) {
            void const* const next = std::memchr(marks + rank, 1, count - rank);
            if (next == nullptr) break;
            rank = static_cast<std::size_t>(static_cast<std::uint8_t const*>(next) - marks);
        }
        actVehicle<true>(context, bySlot[rank]);
    }
    context.passingRanks = false;
}

// The parties at the location are those of the last battle fought there,
// and nobody was left damaged: fighting again would change nothing.
bool alreadyFought(MovementContext const& context, Location location) {
    auto const found = context.memo.find(location);
    if (found == context.memo.end() || found->second.damaged) return false;
    BattleMemo const& memo = found->second;
    auto listed = [](auto const& byEmpire, EmpireId owner, auto id) {
        auto const entry = byEmpire.find(owner);
        return entry != byEmpire.end() && entry->second.contains(id);
    };
    GameState const& state = context.state;
    for (VehicleId const id : state.vehiclesAt(location)) {
        Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || !vehicle->isAlive() || vehicle->owner.isNone()) continue;
        if (!listed(memo.vehicles, vehicle->owner, id)) return false;
    }
    for (ObjectId const planet : state.planetsAt(location)) {
        Colony const* const colony = state.findColony(planet);
        if (colony == nullptr || colony->owner.isNone()) continue;
        if (!listed(memo.colonies, colony->owner, planet)) return false;
    }
    return true;
}

void rememberBattle(MovementContext& context, Location location, BattleRecord const& record) {
    BattleMemo memo;
    GameState const& state = context.state;
    for (BattleRecord::Piece const& piece : record.pieces) {
        if (piece.vehicle.isNone()) {
            if (Colony const* const colony = state.findColony(piece.planet)) {
                memo.colonies[colony->owner].insert(piece.planet);
            }
            continue;
        }
        Vehicle const* const vehicle = state.findVehicle(piece.vehicle);
        if (vehicle == nullptr || !vehicle->isAlive() || !(vehicle->location == location)) continue;
        memo.vehicles[vehicle->owner].insert(vehicle->id);
        if (totalDamage(*vehicle) > 0) memo.damaged = true;
    }
    context.memo[location] = std::move(memo);
}

// Whether the check is combat::combatExpectedAt, which answers no at once
// where one empire holds everything in the sector.
bool checkSparesOneHolder(CombatHooks const& hooks) {
    using Check = bool (*)(Rules const&, GameState const&, Location, combat::BattleCheck const&);
    Check const* const check = hooks.check.target<Check>();
    return check != nullptr && *check == &combat::combatExpectedAt;
}

// No two empires hold anything in the sector, as combat::combatExpectedAt
// finds it first: most sectors that movers enter are so, and the run's
// lists of each system's vehicles answer it without a look at every vehicle
// of the game. The answer does not depend on the order of the look.
bool heldByOneEmpire(MovementContext& context, VehiclePlaces& places, Location const& location) {
    GameState const& state = context.state;
    EmpireId holder = EmpireId::none();
    auto const another = [&holder](EmpireId owner) {
        if (holder.isNone()) holder = owner;
        return !(owner == holder);
    };
    if (places.anyAt(state, location, [&](Vehicle const& vehicle) {
            return vehicle.count > 0 && vehicle.owner.isSome() && another(vehicle.owner);
        }))
        return false;
    state.planetsAtInto(location, context.candidatePlanets);
    for (ObjectId const planet : context.candidatePlanets) {
        Colony const* const colony = state.findColony(planet);
        if (colony != nullptr && colony->owner.isSome() && another(colony->owner)) return false;
    }
    return true;
}

void fightDayBattles(MovementContext& context) {
    // The lists trade places, so that each keeps its room from day to day;
    // what the day's battles enter goes to the emptied one, as before.
    std::vector<Location>& candidates = context.enteredCandidates;
    candidates.swap(context.entered);
    context.entered.clear();
    sortDistinctLocations(candidates, context.enteredKeys);
    if (!context.hooks.armed()) return;
    GameState& state = context.state;
    combat::BattleCheck const none;
    bool const sparesOneHolder = checkSparesOneHolder(context.hooks);
    for (Location const& location : candidates) {
        if (sparesOneHolder) {
            if (VehiclePlaces* const places = context.safeStepPlaces()) {
                places->expectQuestions();
                if (heldByOneEmpire(context, *places, location)) continue;
            }
        }
        if (!context.hooks.check(context.rules, state, location, none)) continue;
        if (alreadyFought(context, location)) continue;
        EntrySnapshot const snapshot = context.snapshotEntered(location);
        std::vector<VehicleId> const entered = context.vehiclesEnteredAt(location);
        std::size_t const before = state.battles.size();
        context.hooks.start(context.turn, location, std::span<VehicleId const>(entered), none);
        context.places.forget();
        context.applyMinefieldStops(location, before, snapshot, {});
        for (std::size_t i = state.battles.size(); i > before; --i) {
            if (state.battles[i - 1].location == location) {
                BattleRecord const record = state.battles[i - 1];
                rememberBattle(context, location, record);
                break;
            }
        }
    }
}

// An Attack or Seek order whose target is gone is dropped. The day's end
// asks it of every vehicle that holds orders, and few hold an order with a
// target: the look at the first order is made inline, the target's apart.
[[gnu::noinline]] void dropIfTargetGone(GameState const& state, Vehicle& vehicle) {
    if (attackTargetGone(state, vehicle.owner, vehicle.orders.front())) {
        dropFirstOrder(vehicle.orders, vehicle.repeat_orders, vehicle.repeat_position);
    }
}

[[gnu::always_inline]] inline void dropLostTarget(GameState const& state, Vehicle& vehicle) {
    if (!vehicle.isAlive() || vehicle.orders.empty()) return;
    Order const& first = vehicle.orders.front();
    if (first.kind != kOrderAttack && first.kind != kOrderSeek) return;
    if (first.object < 0 && first.vehicle < 0) return;
    dropIfTargetGone(state, vehicle);
}

// Every vehicle's lost target dropped. Only a vehicle that held orders as
// the day began holds any now: nothing in the day gives orders to one that
// has none while no rules script runs (a script may, as the day's sector
// entries call them). Each vehicle's answer reads no other's orders, so
// the order of the look does not matter; the list's vehicles are found by
// id, since the day's removals moved them.
void dropLostTargets(MovementContext& context) {
    GameState& state = context.state;
    if (context.turn.rulesHooks != nullptr) {
        for (Vehicle& vehicle : state.vehicles) dropLostTarget(state, vehicle);
        return;
    }
    for (VehicleId const id : context.holdingIds) {
        if (Vehicle* const vehicle = context.findVehicle(id)) dropLostTarget(state, *vehicle);
    }
}

void endDay(MovementContext& context, std::int32_t day) {
    TurnContext& turn = context.turn;
    if (turn.rulesHooks != nullptr) {
        turn.deliverRulesEvents();
        RulesHookArgs args;
        args.day = day;
        turn.runRulesHook(RulesHook::MovementDay, args);
        turn.deliverRulesEvents();
    }
    if (turn.onMovementDay) {
        turn.onMovementDay(day, *turn.state);
    }
}

}  // namespace

void runMovementDays(TurnContext& turn, CombatHooks const& hooks, OrderDispatcher dispatcher) {
    MovementContext context(turn, hooks);
    context.dispatcher = std::move(dispatcher);
    GameState& state = context.state;
    for (std::int32_t day = 1; day <= kMovementDays; ++day) {
        turn.movementDay = day;
        context.day = day;
        context.actedToday.clear();
        // The battles, scripts and removals of the day before.
        context.places.forget();
        SlotOrderCache::VehicleKeys keys = context.slotOrder.vehicleKeys(state);
        bool const sorted = clampAndGain(context, keys);
        // Order lists only shrink, turn or change in place while movement
        // runs. So while the slot order stands as it was and nothing from
        // outside the run (a rules script, the day's callback) had a turn at
        // the day's end, the lists of order holders taken the day before
        // still hold, in slot order, every vehicle that holds orders today:
        // the companion scan passes over those that have none left.
        bool const listsHold = day > 1 && !sorted && turn.rulesHooks == nullptr && !turn.onMovementDay;
        if (!listsHold) context.takeVehicleList(context.slotOrder, context.holdingOrders);
        if (day > 1 && context.slotOrder.ranksExact()) {
            actMayStep(context);
        } else {
            for (SlotEntry const& entry : context.slotOrder.table()) {
                if (entry.vehicle.isSome()) {
                    actVehicle(context, entry.vehicle);
                } else if (entry.object.isSome()) {
                    actColony(context, entry.object);
                }
            }
        }
        fightDayBattles(context);
        context.clearSteps();
        state.removeDestroyedVehicles();
        context.recloakVehicles();
        dropLostTargets(context);
        endDay(context, day);
    }
    turn.movementDay = 0;
    // A Seek order lasts for the turn it was given in.
    for (Vehicle& vehicle : state.vehicles) {
        if (std::erase_if(vehicle.orders, [](Order const& order) { return order.kind == kOrderSeek; }) == 0) {
            continue;
        }
        std::size_t const left = vehicle.orders.size();
        vehicle.repeat_position = left == 0 ? 0 : static_cast<std::uint16_t>(vehicle.repeat_position % left);
    }
}

void resetMovementPoints(TurnContext& turn) {
    applyMovementPoints(*turn.state, turnMovementPoints(*turn.rules, *turn.state, std::nullopt));
}

void resetEmpireMovementPoints(TurnContext& turn, EmpireId empire) {
    applyMovementPoints(*turn.state, empireMovementPoints(*turn.rules, *turn.state, empire));
}

}  // namespace vastrel::game::movement
