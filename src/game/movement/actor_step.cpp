#include "game/movement/actor_step.h"

#include "game/movement/listed_vehicles.h"
#include "game/movement/movement_queries.h"
#include "game/movement/movement_rules.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace vastrel::game::movement {
namespace {

// The fleet's members present at its place, each found by `find`.
template <typename Find>
void listPresentWith(Find const& find, Fleet const& fleet, std::vector<VehicleId>& present) {
    present.clear();
    present.reserve(fleet.members.size());
    for (VehicleId const member : fleet.members) {
        if (isPresentMember(find(member), fleet)) present.push_back(member);
    }
}

constexpr int kMostAttempts = 21;

bool contains(std::vector<VehicleId> const& ids, VehicleId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The first of the candidates from `at` on whose record, found at its kept
// place in bytes, stands at `where`; `end` where none does. Most stand
// elsewhere, many in other systems, which is tested first: four are looked
// at a round, with no test of the list's end between them.
template <typename Candidate>
[[gnu::always_inline]] inline Candidate const* nextAt(Candidate const* at, Candidate const* end,
                                                      unsigned char const* bytes, Location where) {
    auto const standsThere = [&](Candidate const& candidate) {
        return reinterpret_cast<Vehicle const*>(bytes + candidate.first)->location == where;
    };
    for (; end - at >= 4; at += 4) {
        if (standsThere(at[0])) return at;
        if (standsThere(at[1])) return at + 1;
        if (standsThere(at[2])) return at + 2;
        if (standsThere(at[3])) return at + 3;
    }
    for (; at != end; ++at) {
        if (standsThere(*at)) return at;
    }
    return end;
}

// Vehicles of the same empire and place whose first order is the actor's
// move with it: any vehicle of a computer empire, a lone Drone's fellow
// lone Drones otherwise.
void addCompanions(MovementContext& context, Vehicle const& actor, Mover& mover) {
    bool const computer = isComputerEmpire(context.state, actor.owner);
    bool const loneDrone =
        actor.fleet.isNone() && context.rules.vehicleType(context.state, actor) == VehicleType::Drone;
    if (!computer && !loneDrone) return;
    auto const candidates = context.companionCandidates.find(actor.owner);
    if (candidates == context.companionCandidates.end()) return;
    Order const first = actor.orders.front();
    // Read once: most candidates stand elsewhere, and the place is tested
    // first.
    Location const where = actor.location;
    EmpireId const owner = actor.owner;
    // The candidates' places are kept in bytes: the record is found with
    // one addition.
    auto const* const bytes = reinterpret_cast<unsigned char const*>(context.state.vehicles.data());
    std::size_t const length = context.state.vehicles.size() * sizeof(Vehicle);
    SystemId const system = where.system;
    auto const& listed = candidates->second;
    auto const* const end = listed.data() + listed.size();
    // Where no record up to the furthest candidate's was removed, every
    // place holds and none needs its id checked.
    auto scan = [&]<bool kIndicesHold>() {
        for (auto const* at = listed.data(); at != end; ++at) {
            Vehicle const* other = nullptr;
            if constexpr (kIndicesHold) {
                // Most candidates stand elsewhere: that test first, and
                // alone, before even the id is read.
                at = nextAt(at, end, bytes, where);
                if (at == end) break;
                other = reinterpret_cast<Vehicle const*>(bytes + at->first);
            } else if (std::size_t const offset = at->first;
                       offset < length && reinterpret_cast<Vehicle const*>(bytes + offset)->id == at->second)
                [[likely]] {
                other = reinterpret_cast<Vehicle const*>(bytes + offset);
                if (!(other->location.system == system)) continue;
            } else {
                other = context.findVehicle(at->second);
            }
            VehicleId const id = at->second;
            if (other == nullptr || !(other->location == where) || !other->isAlive() || other->owner != owner ||
                contains(mover.members, id) || other->orders.empty() || !(other->orders.front() == first)) {
                continue;
            }
            if (!computer && (other->fleet.isSome() ||
                              context.rules.vehicleType(context.state, *other) != VehicleType::Drone)) {
                continue;
            }
            mover.members.push_back(id);
        }
    };
    if (context.companionIndicesHold()) {
        scan.operator()<true>();
    } else {
        scan.operator()<false>();
    }
}

// A step taken from an accumulator (spendStep), worked out once for the
// members that hold the same one, as a fleet's members mostly do.
class StepsSpent {
public:
    void spend(DayAccumulator& accumulator) {
        // One equal to the last spent from can step as that one could: it
        // is looked at first, and its step is not asked again.
        if (held_ && from_ == accumulator) {
            accumulator = to_;
            return;
        }
        if (!canStep(accumulator)) return;
        from_ = accumulator;
        to_ = takeStepFrom(accumulator);
        held_ = true;
        accumulator = to_;
    }

private:
    DayAccumulator from_;
    DayAccumulator to_;
    bool held_ = false;
};

// In a simultaneous turn each member's points are set aside once per step
// (the actor moves one sector at most), and a member that has not acted
// today is charged a step of its accumulator: it moved with the actor.
// Every member was found as the mover was just built: the ids set aside
// are those the step touched, and the step's end reads them there. A live
// move sets no points aside, only the ids. Each member is charged on its
// own: the order does not matter. `live` is whether the move is live.
[[gnu::always_inline]] inline void chargeMember(MovementContext& context, Mover const& mover, VehicleId id,
                                               Vehicle& vehicle, StepsSpent& spent, bool live) {
    std::int32_t* const aside = context.setAside.insertNew(id);
    if (aside == nullptr || live) return;
    *aside = vehicle.movement;
    if (id == mover.actor) {
        vehicle.movement = context.speedOf(vehicle) > 0 ? 1 : 0;
    }
    if (context.actedToday.insert(id)) {
        spent.spend(context.accumulators[id]);
    }
}

// The members from `from` on charged (chargeMember), and noted in
// `touched` where one is given.
void chargeMembers(MovementContext& context, Mover const& mover, std::size_t from, StepIdSet* touched) {
    StepsSpent spent;
    for (std::size_t at = from; at < mover.members.size(); ++at) {
        VehicleId const id = mover.members[at];
        if (touched != nullptr) touched->insert(id);
        // Never missing: then the step's end and takeStep pass over it.
        if (Vehicle* const vehicle = context.findVehicle(id)) {
            chargeMember(context, mover, id, *vehicle, spent, context.live.has_value());
        }
    }
}

// The fleet's present members listed in `mover` (listPresentWith, with the
// run's look-up) and charged as they are met. A day's step, the many, notes
// no ids apart and is not live (kDayStep): it has no look at either left
// at every member.
template <bool kDayStep>
void listAndChargeFleet(MovementContext& context, Fleet const& fleet, Mover& mover, StepIdSet* touched) {
    std::vector<VehicleId>& present = mover.members;
    present.reserve(fleet.members.size());
    StepsSpent spent;
    // Charges add and remove no vehicle, and give no move another look.
    bool const live = !kDayStep && context.live.has_value();
    ListedVehicles const listed(context);
    Vehicle* previous = nullptr;
    for (VehicleId const member : fleet.members) {
        Vehicle* const found = listed.findAfter(member, previous);
        previous = found;
        if (!isPresentMember(found, fleet)) continue;
        present.push_back(member);
        if (!kDayStep && touched != nullptr) touched->insert(member);
        chargeMember(context, mover, member, *found, spent, live);
    }
}

// Starts `mover` afresh for the actor; its lists keep their room, since a
// mover is built at every attempt of every step. A fleet's members are
// charged as they are listed (nothing that follows, up to the charges of
// the rest, reads or changes what a charge does): answers how many of the
// members are charged already. Those charged are noted in `touched` where
// one is given.
std::size_t buildMover(MovementContext& context, ActorRef actor, Mover& mover, StepIdSet* touched) {
    {
        // The holders keep their ids until the members are copied over them
        // below: a copy over as many ids is one move of bytes, where one
        // into an emptied list makes each id apart. Where no copy follows,
        // they are emptied.
        std::vector<VehicleId> members = std::move(mover.members);
        std::vector<VehicleId> holders = std::move(mover.holders);
        members.clear();
        mover = Mover{};
        mover.members = std::move(members);
        mover.holders = std::move(holders);
    }
    GameState& state = context.state;
    if (actor.vehicle.isNone() && actor.object.isSome()) {
        mover.holders.clear();
        mover.colony = actor.object;
        Colony const* const colony = state.findColony(actor.object);
        if (colony == nullptr || !objectInSystem(state.galaxy, actor.object)) {
            mover.gone = true;
            return 0;
        }
        mover.empire = colony->owner;
        return 0;
    }
    mover.actor = actor.vehicle;
    Vehicle const* const vehicle = context.findVehicle(actor.vehicle);
    if (vehicle == nullptr || !vehicle->isAlive()) {
        mover.holders.clear();
        mover.gone = true;
        return 0;
    }
    mover.empire = vehicle->owner;
    Fleet const* const fleet = vehicle->fleet.isSome() ? state.fleet(vehicle->fleet) : nullptr;
    std::size_t charged = 0;
    if (context.live && !context.live->group.empty()) {
        for (VehicleId const id : context.live->group) {
            Vehicle const* const member = context.findVehicle(id);
            if (member != nullptr && member->isAlive() && member->owner == vehicle->owner &&
                member->location == vehicle->location) {
                mover.members.push_back(id);
            }
        }
        mover.group = true;
    } else if (fleet != nullptr) {
        if (touched == nullptr && !context.live) {
            listAndChargeFleet<true>(context, *fleet, mover, nullptr);
        } else {
            listAndChargeFleet<false>(context, *fleet, mover, touched);
        }
        charged = mover.members.size();
        mover.fleet = fleet->id;
    } else {
        mover.members.push_back(vehicle->id);
    }
    mover.holders = mover.members;
    if (mover.members.empty()) {
        mover.gone = true;
        return 0;
    }
    // The actor mostly leads the list: it is looked at first.
    bool const actorListed = mover.members.front() == actor.vehicle || contains(mover.members, actor.vehicle);
    mover.leader = actorListed ? actor.vehicle : mover.members.front();
    if (!vehicle->orders.empty()) {
        addCompanions(context, *vehicle, mover);
    }
    return charged;
}

// Cloaks that no longer hold after the step come off, and contacts are
// checked where that happened. The members are resupplied first.
class StepEnd {
public:
    // One living member touched by the step; each is ended once, in id
    // order, before the contacts.
    void member(MovementContext& context, Vehicle& vehicle) {
        if (!bare_ || !(*bare_ == vehicle.location)) {
            if (context.state.planetsAt(vehicle.location).empty()) {
                bare_ = vehicle.location;
            } else {
                context.turn.resupplyVehicle(vehicle);
            }
        }
        if (vehicle.status != kVehicleCloaked) return;
        bool const outOfSupply = vehicle.supply < 1 && !context.rules.unlimitedSupply(context.state, vehicle);
        if (outOfSupply || !vehicleCanCloak(context.rules, context.state, vehicle)) {
            vehicle.status = kVehicleNormal;
            if (std::find(noted_.begin(), noted_.end(), vehicle.location.system) == noted_.end()) {
                noted_.push_back(vehicle.location.system);
            }
        }
    }
    void checkContacts(MovementContext& context) const {
        for (SystemId const system : noted_) {
            context.turn.checkContacts(system, EmpireId::none());
        }
    }

private:
    std::vector<SystemId> noted_;
    // A fleet's members share their sector, and where no planet is, the
    // resupply does nothing; no resupply makes or moves a planet.
    std::optional<Location> bare_;
};

// The end of a step, over every member it touched: those noted in
// `touched` where one is given, else those set aside. A live move's ids are
// then let go.
void endStep(MovementContext& context, StepIdSet const* touched) {
    StepEnd end;
    auto endMember = [&](VehicleId const id) {
        Vehicle* const vehicle = context.findVehicle(id);
        if (vehicle != nullptr && vehicle->isAlive()) end.member(context, *vehicle);
    };
    if (touched != nullptr) {
        for (VehicleId const id : *touched) endMember(id);
    } else {
        for (auto const& [id, aside] : context.setAside) endMember(id);
    }
    end.checkContacts(context);
    if (context.live) context.setAside.clear();
}

// A mover of the run's, the next one not in use, given back when the step
// is over, so that its lists keep their room from step to step. Steps may
// nest (the hooks of a battle may move others), so each takes one of its
// own; they end in the order opposite to the one they began in.
class SpareMover {
public:
    explicit SpareMover(MovementContext& context) : context_(context) {
        if (context_.moversInUse == context_.movers.size()) context_.movers.push_back(std::make_unique<Mover>());
        mover_ = context_.movers[context_.moversInUse++].get();
    }
    SpareMover(SpareMover const&) = delete;
    SpareMover& operator=(SpareMover const&) = delete;
    ~SpareMover() { --context_.moversInUse; }

    [[nodiscard]] Mover& get() noexcept { return *mover_; }

private:
    MovementContext& context_;
    Mover* mover_ = nullptr;
};

}  // namespace

void listPresentFleetMembers(GameState const& state, Fleet const& fleet, std::vector<VehicleId>& present) {
    listPresentWith([&](VehicleId id) { return state.findVehicle(id); }, fleet, present);
}

std::vector<VehicleId> presentFleetMembers(GameState const& state, Fleet const& fleet) {
    std::vector<VehicleId> present;
    listPresentFleetMembers(state, fleet, present);
    return present;
}

namespace {

// actorStep; the step's end is left to the caller when `kEndLater` is set
// (takeStep, which makes it in its pass over the members). What a step
// touched is what it set aside, but where a day's step is taken on its own
// (without takeStep, which puts the points back and lets go of them): the
// points set aside then stay from step to step, and the step notes what it
// touched apart.
// A template: the day's steps, the many, have no look at `touched` left.
template <bool kEndLater>
StepOutcome stepActor(MovementContext& context, ActorRef actor, Mover& out, std::int32_t* counter) {
    if (context.live) context.setAside.clear();
    StepIdSet alone;
    StepIdSet* const touched = kEndLater || context.live ? nullptr : &alone;
    StepOutcome result;
    // Every attempt builds the mover again, in `out` itself: the caller gets
    // the mover of the last attempt, and the lists keep their room.
    Mover& mover = out;
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        std::size_t const charged = buildMover(context, actor, mover, touched);
        if (mover.gone) break;
        // A fleet's members are charged as they are listed: mostly none is
        // left.
        if (charged < mover.members.size()) chargeMembers(context, mover, charged, touched);

        OrderList const* const list = context.moverOrders(mover);
        Order current;
        bool fromPending = false;
        if (list == nullptr || list->empty()) {
            if (!context.pending) break;
            current = *context.pending;
            context.pending.reset();
            fromPending = true;
        } else {
            current = list->front();
        }
        Order working = current;
        std::uint64_t const dispatch = context.places.beginDispatch();
        int const outcome = context.dispatcher(context, mover, working);
        context.places.endDispatch(dispatch);
        result.attempted = true;
        result.outcome = outcome;
        if (fromPending && outcome == kOutcomeMovedOn && !context.pending) {
            context.pending = working;
        }

        context.refreshMover(mover);
        if (!context.live && !out.gone) {
            if (std::optional<Location> const where = context.moverLocation(out)) {
                context.entered.push_back(*where);
            }
        }
        if ((outcome == kOutcomeCleared || !out.gone) && outcome <= kOutcomeWaits) {
            context.settleOrder(out, current, working, outcome);
        }
        if (counter != nullptr && goesOn(outcome)) {
            bool const full = *counter > 19;
            ++*counter;
            if (full) break;
        }
        if (out.gone || !goesOn(outcome)) break;
        if (context.live && (outcome == 1 || outcome == 6)) break;
    }
    if constexpr (!kEndLater) endStep(context, touched);
    return result;
}

}  // namespace

StepOutcome actorStep(MovementContext& context, ActorRef actor, Mover& out, std::int32_t* counter) {
    return stepActor<false>(context, actor, out, counter);
}

void takeStep(MovementContext& context, ActorRef actor) {
    context.orderKey.reset();
    context.orderCount = 0;
    std::int32_t actorPoints = 0;
    FleetId actorFleet;
    if (actor.vehicle.isSome()) {
        if (Vehicle const* const vehicle = context.findVehicle(actor.vehicle)) {
            actorPoints = vehicle->movement;
            actorFleet = vehicle->fleet;
        }
    }
    SpareMover spare(context);
    stepActor<true>(context, actor, spare.get(), nullptr);

    // The step's end and the points put back, member by member: neither
    // the resupply nor the cloaks read or change points, nor anything the
    // points put back depend on but the member's own supply and status,
    // which its end changes first; the contacts, checked after all, read
    // no points either. Neither the resupply nor the cloaks add or remove a
    // vehicle: the members are found at their own places.
    StepEnd end;
    Fleet const* const fleet = actorFleet.isSome() ? context.state.fleet(actorFleet) : nullptr;
    ListedVehicles const listed(context);
    for (auto const& [id, aside] : context.setAside) {
        Vehicle* const vehicle = listed.find(id);
        if (vehicle == nullptr || !vehicle->isAlive()) continue;
        end.member(context, *vehicle);
        std::int32_t points = aside;
        if (fleet != nullptr && vehicle->fleet == actorFleet && vehicle->location == fleet->location) {
            points = actorPoints;
        }
        auto const [type, speed] = context.speeds.typeAndSpeed(context.rules, context.state, *vehicle);
        if (speed < points) {
            bool const shipOrBase = isShipOrBase(type);
            points = speed < vehicle->movement && shipOrBase ? speed : vehicle->movement;
        }
        vehicle->movement = points;
    }
    end.checkContacts(context);
    context.setAside.clear();
}

namespace {

// The mover again after a battle or a step: gone when nothing of it is left.
bool checkAgain(MovementContext& context, Mover& mover) {
    context.refreshMover(mover);
    return !mover.gone;
}

}  // namespace

void runActor(MovementContext& context, ActorRef actor) {
    GameState& state = context.state;
    // The replay shows where each actor starts its move; an actor that does
    // not exist does not move.
    MovementStep start;
    if (actor.vehicle.isSome()) {
        Vehicle const* const vehicle = state.findVehicle(actor.vehicle);
        if (vehicle == nullptr) return;
        start.empire = vehicle->owner;
        start.members = {vehicle->id};
        start.vehicle = vehicle->id;
        start.fleet = vehicle->fleet;
        start.origin = vehicle->location;
        start.heading = vehicle->facing;
    } else {
        Colony const* const colony = state.findColony(actor.object);
        if (colony == nullptr) return;
        Object const* const object = state.findObject(actor.object);
        start.empire = colony->owner;
        start.object = actor.object;
        start.origin = object != nullptr ? object->location() : Location{};
    }
    start.destination = start.origin;
    start.liveNotices = context.turn.replayNotes.size();
    context.turn.recordMovementStep(std::move(start));
    context.orderKey.reset();
    context.orderCount = 0;
    context.pending.reset();
    std::int32_t counter = 0;
    for (int round = 0; round < 1000; ++round) {
        std::size_t const stepsBefore = context.steps.size();
        context.combatCheck = false;
        SpareMover spare(context);
        Mover& mover = spare.get();
        StepOutcome const outcome = actorStep(context, actor, mover, &counter);
        if (!outcome.attempted) break;
        bool stopped = false;
        if (context.steps.size() > stepsBefore) {
            if (!checkAgain(context, mover)) {
                stopped = true;
            } else if (std::optional<Location> const where = context.moverLocation(mover)) {
                bool const keeps = context.steps.back().keepsOrders;
                combat::BattleCheck const check{mover.members};
                if (context.hooks.armed() && context.hooks.check(context.rules, state, *where, check)) {
                    std::size_t const before = state.battles.size();
                    context.startSectorBattle(*where, context.vehiclesEnteredAt(*where), check, {});
                    bool const survived = checkAgain(context, mover);
                    bool fought = false;
                    for (std::size_t i = before; i < state.battles.size(); ++i) {
                        if (state.battles[i].location == *where) fought = true;
                    }
                    if (fought) {
                        OrderList const* const orders = context.moverOrders(mover);
                        if (!keeps && survived && orders != nullptr && !orders->empty()) {
                            if (context.turn.explainFailedOrders) {
                                context.postMinisterReport(mover, orders->front(), "Combat on entering the sector.");
                            }
                            context.setMoverOrders(mover, {});
                        }
                        stopped = true;
                    }
                    if (!survived) stopped = true;
                }
            }
        } else if (context.combatCheck) {
            if (!checkAgain(context, mover)) {
                stopped = true;
            } else if (std::optional<Location> const where = context.moverLocation(mover)) {
                combat::BattleCheck const check{mover.members};
                if (context.hooks.armed() && context.hooks.check(context.rules, state, *where, check)) {
                    context.startSectorBattle(*where, {}, check, mover.members);
                }
            }
        }
        context.recloakVehicles();
        context.clearSteps();
        context.entered.clear();
        int const code = outcome.outcome;
        if (stopped || (goesOn(code) && counter > 20) || code == 2 || code == 4 || code == 7 || code == 8 ||
            code == 9) {
            break;
        }
    }
}

}  // namespace vastrel::game::movement
