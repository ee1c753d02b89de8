/*
 * Runs whole turns of movement and checks on which days orders act, how fleets share their pace,
 * which sectors are checked for battle and when a meeting is fought again. A test places vehicles
 * and orders in the shared state, installs callbacks for orders, days or combat, and then calls
 * runDays, which calls back into the test; what the callbacks recorded is compared afterwards.
 * Callbacks and orders must therefore be in place before the run. The last test bypasses the
 * fixture's run and plays copies of one start state through runMovementDays twice, expecting equal
 * results.
 */
#include "game/actions/order_kind.h"
#include "game/movement/day_loop.h"
#include "game/movement/move_days.h"
#include "game/numbers/random.h"
#include "game/turn/rules_hooks.h"

#include "movement_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace vastrel::game::movementtest {
namespace {

using movement::MovementContext;
using movement::Mover;

struct DayLoop : MovementFixture {
    std::vector<std::int32_t> orderDays;  // the day of each order carried out

    // Replaces the carrying out of orders with a stub that notes the day and returns a fixed
    // outcome. The outcome steers the loop: with kOutcomeWaits the order stays and is tried again
    // on each step, with kOutcomeDone it is removed and the next one follows.
    void recordDays(int outcome) {
        onOrder = [this, outcome](MovementContext& c, Mover&, Order&) {
            orderDays.push_back(c.day);
            return outcome;
        };
    }
};

TEST_F(DayLoop, ThePhaseStepsOnTheDaysMoveDaysLists) {
    for (std::int32_t const speed : {1, 2, 3, 9, 15, 16, 30, 31, 60}) {
        // Ships and recorded days from the previous speed would otherwise mix into this one's
        // list.
        state.vehicles.clear();
        orderDays.clear();
        VehicleId const id = ship(speed);
        get(id).orders = {order()};
        // A waiting order is tried once per step and never used up, so the recorded days are
        // exactly the days on which the ship steps.
        recordDays(movement::kOutcomeWaits);
        runDays();
        EXPECT_EQ(orderDays, movement::moveDays(speed, true)) << speed;
        EXPECT_EQ(static_cast<std::int32_t>(orderDays.size()), movement::movesPerTurn(state, speed)) << speed;
        // After the run the day is back at 0, so code running later in the turn does not take
        // itself to be inside a movement day.
        EXPECT_EQ(turn->movementDay, 0);
    }
}

// With no speed there are no stepping days, yet a base must still get its orders carried out. Day
// one is its single chance, even though the order waits and stays in the list.
TEST_F(DayLoop, ASpeedlessVehicleWithOrdersActsOnDayOneOnly) {
    VehicleId const base = ship(0);
    get(base).design = kBaseHull;
    get(base).orders = {order()};
    recordDays(movement::kOutcomeWaits);
    runDays();
    EXPECT_EQ(orderDays, (std::vector<std::int32_t>{1}));
}

// The fleet moves at the leader's 30, the slowest speed in it. The followers are taken along and
// end with 30 points instead of their own 45, and only the leader, who holds the order, shows up
// as an actor.
TEST_F(DayLoop, FleetFollowersAreChargedAndDoNotActAgain) {
    VehicleId const leader = ship(30);
    VehicleId const second = ship(45);
    VehicleId const third = ship(45);
    fleet({leader, second, third});
    get(leader).orders = {order()};
    get(leader).orders.front().location = here(9);
    onOrder = stepEast;
    std::map<std::int32_t, std::size_t> callsByDay;
    // Stores how many orders have been carried out when the day's callback runs. One call on day 1
    // and three on day 3 show that it runs after that day's steps. A day without a callback would
    // read as 0 from the map and fail.
    turn->onMovementDay = [&](std::int32_t day, GameState const&) { callsByDay[day] = actors.size(); };
    runDays();
    // One step a day for three days, each by the leader alone.
    EXPECT_EQ(actors, (std::vector<VehicleId>{leader, leader, leader}));
    EXPECT_EQ(callsByDay[1], 1U);
    EXPECT_EQ(callsByDay[3], 3U);
    for (VehicleId const id : {leader, second, third}) {
        EXPECT_EQ(get(id).location, here(9));
        EXPECT_EQ(get(id).movement, 30);  // the leader's points of before each step
    }
}

// The slowest member sets the pace, and at 0 the fleet has no stepping day. The leader's order is
// not even tried, so the actor list stays empty.
TEST_F(DayLoop, AMemberWithoutMovementHoldsTheWholeFleet) {
    VehicleId const leader = ship(30);
    VehicleId const stuck = ship(0);
    fleet({leader, stuck});
    get(leader).orders = {order()};
    get(leader).orders.front().location = here(9);
    onOrder = stepEast;
    runDays();
    EXPECT_TRUE(actors.empty());
    EXPECT_EQ(get(leader).location, here());
}

// One step carries out at most 21 finished orders, which keeps a long list from running through in
// a single step. With 22 orders, day 1 takes 21 and day 2 the last one.
TEST_F(DayLoop, TwentyOneOrdersFinishInOneStepAndTheNextWaitsForTheNextStep) {
    VehicleId const id = ship(30);
    get(id).orders.assign(22, order(3));
    recordDays(movement::kOutcomeDone);
    runDays();
    std::map<std::int32_t, int> perDay;
    for (std::int32_t const day : orderDays) ++perDay[day];
    EXPECT_EQ(perDay, (std::map<std::int32_t, int>{{1, 21}, {2, 1}}));
    EXPECT_TRUE(get(id).orders.empty());
}

// The base at (2, 2) has no orders, so its sector is never offered for a battle check. The ship at
// (4, 4) makes its own sector a candidate on each of the 30 days, even though it has no orders
// either.
TEST_F(DayLoop, ABaseWithoutOrdersNeverMakesACandidateSector) {
    VehicleId const base = ship(0, 0, here(2, 2));
    get(base).design = kBaseHull;
    ship(30, 0, here(4, 4));
    std::vector<Location> checked;
    hooks.check = [&](Rules const&, GameState const&, Location where, combat::BattleCheck const& check) {
        EXPECT_TRUE(check.moving.empty());
        checked.push_back(where);
        return false;
    };
    // Never reached, since the check says no, but it has to be set: unless both hooks are present
    // no sector is checked at all.
    hooks.start = [](TurnContext&, Location, std::span<VehicleId const>, combat::BattleCheck const&) {};
    runDays();
    EXPECT_EQ(checked, std::vector<Location>(30, here(4, 4)));
}

// The places are given out of order and (3, 2) twice. They must come back once each, sorted by
// system, then x, then y, so (0, 0) of system 1 is last despite its low coordinates.
TEST_F(DayLoop, CandidatesAreCheckedInSystemXYOrder) {
    for (Location const where : {here(0, 0, 1), here(7, 1), here(3, 9), here(3, 2), here(3, 2)}) {
        ship(30, 0, where);
    }
    std::vector<Location> checked;
    hooks.check = [&](Rules const&, GameState const&, Location where, combat::BattleCheck const&) {
        // The ships stay where they are and the check repeats daily, so one day's list is enough.
        if (turn->movementDay == 1) checked.push_back(where);
        return false;
    };
    hooks.start = [](TurnContext&, Location, std::span<VehicleId const>, combat::BattleCheck const&) {};
    runDays();
    EXPECT_EQ(checked, (std::vector<Location>{here(3, 2), here(3, 9), here(7, 1), here(0, 0, 1)}));
}

// Only the check hook is set. It would report a battle if asked, so a count of 0 shows that the
// loop did not call it without a start hook.
TEST_F(DayLoop, WithoutBothHooksNoBattleIsChecked) {
    ship(30);
    int checks = 0;
    hooks.check = [&](Rules const&, GameState const&, Location, combat::BattleCheck const&) {
        ++checks;
        return true;
    };
    runDays();
    EXPECT_EQ(checks, 0);
}

// Two empires' ships meet at one place every day; the start hook records a
// battle naming everyone there.
struct Memo : MovementFixture {
    int fought = 0;
    std::vector<std::vector<VehicleId>> enteredSeen;

    // The check says yes every time, so whenever a meeting is not fought again, that is the loop's
    // own decision and not the hook's.
    Memo() {
        hooks.check = [](Rules const&, GameState const&, Location, combat::BattleCheck const&) { return true; };
        hooks.start = [this](TurnContext& t, Location where, std::span<VehicleId const> entered,
                             combat::BattleCheck const&) {
            ++fought;
            enteredSeen.emplace_back(entered.begin(), entered.end());
            // The record names each vehicle and each colony at the place, which leaves the parties
            // of the fight in state.battles for the following days.
            BattleRecord record;
            record.location = where;
            for (VehicleId const id : t.state->vehiclesAt(where)) {
                BattleRecord::Piece piece;
                piece.vehicle = id;
                piece.owner = t.state->findVehicle(id)->owner;
                record.pieces.push_back(piece);
            }
            // Planets are listed only when they hold a colony. That is why a planet settled during
            // the run counts as a new party later on.
            for (ObjectId const planet : t.state->planetsAt(where)) {
                if (Colony const* const colony = t.state->findColony(planet)) {
                    BattleRecord::Piece piece;
                    piece.kind = 1;
                    piece.planet = planet;
                    piece.owner = colony->owner;
                    record.pieces.push_back(piece);
                }
            }
            t.state->battles.push_back(record);
        };
        ship(30, 0, here(), "Raider");
        ship(30, 1, here(), "Guard");
    }
};

// The two ships stand together for all 30 days, but after the fight on the first day nothing about
// them changes, so there is one fight and one entry in battleLocations.
TEST_F(Memo, TheSamePartiesUndamagedAreNotFoughtAgain) {
    runDays();
    EXPECT_EQ(fought, 1);
    EXPECT_EQ(turn->battleLocations, (std::vector<Location>{here()}));
}

// Damage on one party lifts the suppression: the same pair fights on each of the 30 days instead
// of once.
TEST_F(Memo, ADamagedPartyIsFoughtAgain) {
    get(VehicleId{0}).component_damage = {3};
    runDays();
    EXPECT_EQ(fought, 30);
}

// The newcomer shares owner and name with a ship already in the record, so matching by those two
// would overlook it. One fight at the start and one after its arrival on day 10 make 2.
TEST_F(Memo, ANewcomerIsFoughtEvenUnderAParticipantsName) {
    turn->onMovementDay = [this](std::int32_t day, GameState const&) {
        if (day == 10) ship(30, 0, here(), "Raider");  // the same empire's name again
    };
    runDays();
    EXPECT_EQ(fought, 2);
}

TEST_F(Memo, ANewPlanetColonyIsFoughtAgain) {
    Object planet;
    planet.kind = kObjectPlanet;
    planet.sector = here().sector;
    planet.name = "Home";
    // The planet is present from the start but has no colony, so the first fight's record does not
    // include it.
    ObjectId const object = state.addObject(planet, SystemId{0});
    turn->onMovementDay = [this, object](std::int32_t day, GameState const&) {
        if (day == 4) {
            Colony colony;
            colony.planet = object;
            colony.owner = EmpireId{1};
            // Written straight into the colony slot, which has the same index as the object. No
            // ship changes, so the second fight comes from the new colony alone.
            state.colonies[static_cast<std::size_t>(object.value)] = colony;
        }
    };
    runDays();
    EXPECT_EQ(fought, 2);
}

// Attack orders go once their target is dead, and seek orders without a target go wherever they
// stand in the list, two of them here. The orders around them must survive in their old sequence.
TEST_F(DayLoop, LostTargetsAndSeekOrdersGo) {
    VehicleId const hunter = ship(0);
    VehicleId const seeker = ship(0);
    VehicleId const prey = ship(0, 1);
    Order attack = order(movement::kOrderAttack);
    attack.vehicle = prey.value;
    get(hunter).orders = {attack, order(3)};
    Order seek = order(movement::kOrderSeek);
    get(seeker).orders = {order(3), seek, order(4), seek};
    turn->onMovementDay = [&](std::int32_t day, GameState const&) {
        if (day == 1) {
            // On day 1 the target is alive and the attack order has to be still there. Setting the
            // count to 0 afterwards kills the target, so the removal happens on a later day.
            EXPECT_EQ(get(hunter).orders.size(), 2U);  // the prey still lives
            get(prey).count = 0;
        }
    };
    runDays();
    EXPECT_EQ(get(hunter).orders, (OrderList{order(3)}));
    EXPECT_EQ(get(seeker).orders, (OrderList{order(3), order(4)}));
}

// Over seeded fleets listed one after another, each with one order holder
// somewhere among its members, and lone ships between them: every fleet's
// order is carried out on the days its slowest member's movement steps on,
// and every lone ship's on its own, as one fleet or ship alone would step.
TEST_F(DayLoop, SeededFleetsStepOnTheDaysOfTheirSlowestMember) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // The seed fixes all draws, and the trace names it, so a failing layout can be built
        // again.
        RandomState random = RandomState::fromSeed(seed);
        state.vehicles.clear();
        state.fleets.clear();
        std::map<VehicleId, std::vector<std::int32_t>> expected;  // by order holder
        // The number of groups, 4 to 15, is drawn in the loop's first clause so that it is drawn
        // once. In the condition it would be drawn anew on every pass.
        for (std::size_t group = 0, groups = 4 + random.below(12); group < groups; ++group) {
            std::size_t const size = 1 + random.below(6);
            std::vector<VehicleId> members;
            std::int32_t slowest = kFastest;
            for (std::size_t m = 0; m < size; ++m) {
                auto const speed = static_cast<std::int32_t>(1 + random.below(40));
                members.push_back(ship(speed));
                slowest = std::min(slowest, speed);
            }
            if (size > 1) fleet(members);  // joining drops a member's orders
            // Any member may hold the order, not just the first, so the days are recorded under
            // the holder's id.
            VehicleId const holder = members[random.below(size)];
            get(holder).orders = {order()};
            // The slowest speeds may not step at all: such a holder acts on no day.
            std::vector<std::int32_t> listed = movement::moveDays(slowest, true);
            // A holder without stepping days is left out, because it will not appear in the
            // recorded map either and the sizes are compared.
            if (!listed.empty()) expected[holder] = std::move(listed);
        }
        std::map<VehicleId, std::vector<std::int32_t>> days;
        onOrder = [&days](MovementContext& c, Mover& m, Order&) {
            days[m.actor].push_back(c.day);
            return movement::kOutcomeWaits;
        };
        runDays();
        // Compared before the loop below, whose days[holder] would insert an empty entry for a
        // holder that never acted and so hide the gap.
        EXPECT_EQ(days.size(), expected.size());
        for (auto const& [holder, listed] : expected) {
            EXPECT_EQ(days[holder], listed) << holder.value;
        }
    }
}

// Fleet members all receive the slowest speed, 7 for both the 20 and the 7, while the lone ship
// gets its own 12.
TEST_F(DayLoop, MovementPointsFollowTheSlowestFleetMember) {
    VehicleId const fast = ship(20);
    VehicleId const slow = ship(7);
    VehicleId const alone = ship(12, 1);
    fleet({fast, slow});
    for (VehicleId const id : {fast, slow, alone}) get(id).movement = 0;
    movement::resetMovementPoints(*turn);
    EXPECT_EQ(get(fast).movement, 7);
    EXPECT_EQ(get(slow).movement, 7);
    EXPECT_EQ(get(alone).movement, 12);
    get(alone).movement = 0;
    get(fast).movement = 0;
    // Resets only the named empire: the lone ship of empire 1 is back at 12 while the fleet member
    // of empire 0 keeps the 0 just written.
    movement::resetEmpireMovementPoints(*turn, EmpireId{1});
    EXPECT_EQ(get(alone).movement, 12);
    EXPECT_EQ(get(fast).movement, 0);
}

// Rules hooks that take no hook: with them set, the run keeps no lists of
// each system's vehicles and every question looks at every vehicle.
class NoHooks final : public RulesHooks {
public:
    bool handles(RulesHook, RulesHookArgs const&) override { return false; }
    void run(TurnContext&, RulesHook, RulesHookArgs const&) override {}
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}
};

// Seek and Join Fleet orders keep the run's lists of each system's vehicles
// past their dispatch, as a Move To does, and the day's battle check answers
// a sector one empire holds from them. Over seeded ships that chase others
// of the other empire and join fleets of their own while a stand-in order
// puts a ship of the other empire and system where a fleet to join stands,
// behind the lists' back, that plays as a look at every vehicle:
// the same state, the same battles started.
TEST_F(DayLoop, SeekAndJoinFleetKeepingThePlacesPlayAsALookAtEveryVehicle) {
    std::uint8_t const sentry = orderKindValue(OrderKind::Sentry);
    // These two totals guard against an empty comparison: two runs in which nothing fights or
    // moves would also be equal.
    std::size_t battles = 0;
    std::size_t stepped = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        // The fixture's helpers build into state, so the untouched state is set aside in start
        // while this seed's ships are made. The second swap puts the untouched state back and
        // leaves the built one in start, so no seed inherits ships from the one before.
        GameState start = state;
        std::swap(start, state);
        Random random = Random::fromSeed(seed);
        auto const anywhere = [&random] {
            return here(static_cast<std::uint8_t>(random.below(13)), static_cast<std::uint8_t>(random.below(13)),
                        static_cast<std::int32_t>(random.below(2)));
        };
        std::vector<VehicleId> ships;
        for (int i = 0; i < 60; ++i) {
            ships.push_back(ship(1 + static_cast<std::int32_t>(random.below(8)), static_cast<std::int32_t>(random.below(2)),
                                 anywhere()));
        }
        std::vector<FleetId> fleets;
        // The first twelve ships form up to six pairs. A pair becomes a fleet only if both have
        // the same owner, and the second ship is first moved to the sector of the first.
        for (int i = 0; i + 1 < 12; i += 2) {
            if (get(ships[i]).owner == get(ships[i + 1]).owner) {
                get(ships[i + 1]).location = get(ships[i]).location;
                fleets.push_back(fleet({ships[i], ships[i + 1]}));
            }
        }
        std::vector<VehicleId> sought;
        for (std::size_t i = 12; i < ships.size(); ++i) {
            Vehicle& vehicle = get(ships[i]);
            VehicleId const other = ships[random.below(ships.size())];
            std::uint32_t const pick = random.below(6);
            if (pick < 2 && get(other).owner != vehicle.owner) {
                Order seek = order(movement::kOrderSeek);
                seek.vehicle = other.value;
                vehicle.orders = {seek};
                sought.push_back(other);
            } else if (pick < 4 && !fleets.empty()) {
                Fleet const& joined = *state.fleet(fleets[random.below(fleets.size())]);
                if (joined.owner == vehicle.owner) vehicle.orders = {order(orderKindValue(OrderKind::JoinFleet), joined.id.value)};
            } else if (pick == 4) {
                vehicle.orders = {order(sentry)};
            }
        }
        ASSERT_FALSE(sought.empty());
        ASSERT_FALSE(fleets.empty());
        std::swap(start, state);
        // Plays one full run on its own copy of the start state and returns the end state. With
        // scripts set, the hooks that take nothing are installed, which forces the look at every
        // vehicle; without them the lists are used.
        auto play = [&](bool scripts, std::vector<Location>& started) {
            GameState played = start;
            TurnContext context(movementRules(), played);
            NoHooks none;
            if (scripts) context.rulesHooks = &none;
            // Made anew from the same seed in each run, so both shift the same ships as long as
            // the orders come up in the same sequence. If that sequence differed, the draws would
            // drift apart and the comparison would show it.
            Random elsewhere = Random::fromSeed(seed + 100);
            movement::OrderDispatcher dispatcher = [&](MovementContext& c, Mover& m, Order& o) {
                if (o.kind != sentry) return c.carryOutOrder(m, o);
                // A ship of the other empire, in the other system, comes to
                // where a fleet to join stands.
                Fleet const* const joined = c.state.fleet(fleets[elsewhere.below(fleets.size())]);
                Vehicle& shifted = c.state.vehicles[elsewhere.below(c.state.vehicles.size())];
                // Only a ship of another empire in another system is moved; otherwise the draw has
                // no effect. The order waits, so it is tried again on the ship's next step.
                if (joined != nullptr && shifted.owner != joined->owner &&
                    shifted.location.system != joined->location.system) {
                    shifted.location = joined->location;
                }
                return movement::kOutcomeWaits;
            };
            movement::CombatHooks checks;
            // The real battle check is used here, since its answer from the lists is part of what
            // is compared. The start hook only notes the place, so fights change nothing in the
            // state.
            checks.check = &combat::combatExpectedAt;
            checks.start = [&started](TurnContext&, Location at, std::span<VehicleId const>, combat::BattleCheck const&) {
                started.push_back(at);
            };
            movement::runMovementDays(context, checks, dispatcher);
            return played;
        };
        std::vector<Location> keptBattles;
        std::vector<Location> plainBattles;
        GameState const kept = play(false, keptBattles);
        GameState const plain = play(true, plainBattles);
        EXPECT_TRUE(kept == plain);
        EXPECT_EQ(keptBattles, plainBattles);
        battles += keptBattles.size();
        for (Vehicle const& vehicle : kept.vehicles) {
            Vehicle const* const was = start.findVehicle(vehicle.id);
            if (was != nullptr && was->location.system == vehicle.location.system && !(was->location == vehicle.location)) ++stepped;
        }
    }
    // Summed over all 24 seeds, so a single quiet seed does not fail the test.
    EXPECT_GT(battles, 20U);
    EXPECT_GT(stepped, 50U);
}

}  // namespace
}  // namespace vastrel::game::movementtest
