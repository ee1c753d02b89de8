#include "game/movement/day_loop.h"
#include "game/movement/move_days.h"
#include "game/numbers/random.h"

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

    void recordDays(int outcome) {
        onOrder = [this, outcome](MovementContext& c, Mover&, Order&) {
            orderDays.push_back(c.day);
            return outcome;
        };
    }
};

TEST_F(DayLoop, ThePhaseStepsOnTheDaysMoveDaysLists) {
    for (std::int32_t const speed : {1, 2, 3, 9, 15, 16, 30, 31, 60}) {
        state.vehicles.clear();
        orderDays.clear();
        VehicleId const id = ship(speed);
        get(id).orders = {order()};
        recordDays(movement::kOutcomeWaits);
        runDays();
        EXPECT_EQ(orderDays, movement::moveDays(speed, true)) << speed;
        EXPECT_EQ(static_cast<std::int32_t>(orderDays.size()), movement::movesPerTurn(state, speed)) << speed;
        EXPECT_EQ(turn->movementDay, 0);
    }
}

TEST_F(DayLoop, ASpeedlessVehicleWithOrdersActsOnDayOneOnly) {
    VehicleId const base = ship(0);
    get(base).design = kBaseHull;
    get(base).orders = {order()};
    recordDays(movement::kOutcomeWaits);
    runDays();
    EXPECT_EQ(orderDays, (std::vector<std::int32_t>{1}));
}

TEST_F(DayLoop, FleetFollowersAreChargedAndDoNotActAgain) {
    VehicleId const leader = ship(30);
    VehicleId const second = ship(45);
    VehicleId const third = ship(45);
    fleet({leader, second, third});
    get(leader).orders = {order()};
    get(leader).orders.front().location = here(9);
    onOrder = stepEast;
    std::map<std::int32_t, std::size_t> callsByDay;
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
    hooks.start = [](TurnContext&, Location, std::span<VehicleId const>, combat::BattleCheck const&) {};
    runDays();
    EXPECT_EQ(checked, std::vector<Location>(30, here(4, 4)));
}

TEST_F(DayLoop, CandidatesAreCheckedInSystemXYOrder) {
    for (Location const where : {here(0, 0, 1), here(7, 1), here(3, 9), here(3, 2), here(3, 2)}) {
        ship(30, 0, where);
    }
    std::vector<Location> checked;
    hooks.check = [&](Rules const&, GameState const&, Location where, combat::BattleCheck const&) {
        if (turn->movementDay == 1) checked.push_back(where);
        return false;
    };
    hooks.start = [](TurnContext&, Location, std::span<VehicleId const>, combat::BattleCheck const&) {};
    runDays();
    EXPECT_EQ(checked, (std::vector<Location>{here(3, 2), here(3, 9), here(7, 1), here(0, 0, 1)}));
}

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

    Memo() {
        hooks.check = [](Rules const&, GameState const&, Location, combat::BattleCheck const&) { return true; };
        hooks.start = [this](TurnContext& t, Location where, std::span<VehicleId const> entered,
                             combat::BattleCheck const&) {
            ++fought;
            enteredSeen.emplace_back(entered.begin(), entered.end());
            BattleRecord record;
            record.location = where;
            for (VehicleId const id : t.state->vehiclesAt(where)) {
                BattleRecord::Piece piece;
                piece.vehicle = id;
                piece.owner = t.state->findVehicle(id)->owner;
                record.pieces.push_back(piece);
            }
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

TEST_F(Memo, TheSamePartiesUndamagedAreNotFoughtAgain) {
    runDays();
    EXPECT_EQ(fought, 1);
    EXPECT_EQ(turn->battleLocations, (std::vector<Location>{here()}));
}

TEST_F(Memo, ADamagedPartyIsFoughtAgain) {
    get(VehicleId{0}).component_damage = {3};
    runDays();
    EXPECT_EQ(fought, 30);
}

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
    ObjectId const object = state.addObject(planet, SystemId{0});
    turn->onMovementDay = [this, object](std::int32_t day, GameState const&) {
        if (day == 4) {
            Colony colony;
            colony.planet = object;
            colony.owner = EmpireId{1};
            state.colonies[static_cast<std::size_t>(object.value)] = colony;
        }
    };
    runDays();
    EXPECT_EQ(fought, 2);
}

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
        RandomState random = RandomState::fromSeed(seed);
        state.vehicles.clear();
        state.fleets.clear();
        std::map<VehicleId, std::vector<std::int32_t>> expected;  // by order holder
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
            VehicleId const holder = members[random.below(size)];
            get(holder).orders = {order()};
            // The slowest speeds may not step at all: such a holder acts on no day.
            std::vector<std::int32_t> listed = movement::moveDays(slowest, true);
            if (!listed.empty()) expected[holder] = std::move(listed);
        }
        std::map<VehicleId, std::vector<std::int32_t>> days;
        onOrder = [&days](MovementContext& c, Mover& m, Order&) {
            days[m.actor].push_back(c.day);
            return movement::kOutcomeWaits;
        };
        runDays();
        EXPECT_EQ(days.size(), expected.size());
        for (auto const& [holder, listed] : expected) {
            EXPECT_EQ(days[holder], listed) << holder.value;
        }
    }
}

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
    movement::resetEmpireMovementPoints(*turn, EmpireId{1});
    EXPECT_EQ(get(alone).movement, 12);
    EXPECT_EQ(get(fast).movement, 0);
}

}  // namespace
}  // namespace vastrel::game::movementtest
