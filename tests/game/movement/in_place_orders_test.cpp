// Orders carried out where the mover stands: Sentry's two reasons to end,
// Sweep Mines' cost and losses, Use Component by a fleet's lowest slot and
// its extra steps over the days (from the very day, for a vehicle later in
// slot order), Self-Destruct one member at a time.

#include "game/actions/order_kind.h"
#include "game/movement/day_loop.h"
#include "game/movement/movement_queries.h"
#include "game/orders/order_expansion.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::game::steptest {
namespace {

using movement::Mover;

// The meaning of amount depends on the kind: the Use Component tests pass the component's position
// in the design, counted from 0. Sentry, Sweep Mines and Self-Destruct leave it at 0 here.
Order orderOf(OrderKind kind, std::int32_t amount = 0) {
    Order made = orders::newOrder(orderKindValue(kind));
    made.amount = amount;
    return made;
}

struct InPlaceOrders : StepFixture {
    // Each call builds a new order, and whatever carrying it out writes there is dropped on
    // return. The mover and the state persist, so repeated calls on one mover build on each other,
    // as the Self-Destruct passes need.
    int carryOut(Mover& mover, OrderKind kind, std::int32_t amount = 0) {
        Order order = orderOf(kind, amount);
        return context->carryOutOrder(mover, order);
    }
};

TEST_F(InPlaceOrders, SentryEndsWhenSuppliesRunLowOrAnEnemyIsSighted) {
    // Without this the watch ends just the same but nothing reaches the log, and the title checks
    // below would have no entry to read.
    turn->explainFailedOrders = true;
    struct Case {
        std::string name;
        std::int32_t hull;
        std::int64_t supply;
        bool enemy;          // a hostile ship elsewhere in the system
        bool enemyCloaked;   // ... cloaked where the empire has no sensor for it
        std::string reason;  // empty: the watch goes on
        // The owner's empire index, or -1 for no colony. Rows that leave it out get none; 0 is the
        // watcher's own empire and 2 a hostile one.
        std::int32_t colonyOwner = -1;  // a colony in the system
    };
    // The supply rows stand on either side of each limit: a ship ends its watch at 999 but not at
    // 1000, fighters at 99 but not at 100, and a base keeps watching even at 0. The row with both
    // reasons shows that a sighted enemy is named ahead of low supplies.
    std::vector<Case> const cases = {
        {"ship at 999", kShipHull, 999, false, false, "supplies low"},
        {"ship at 1000", kShipHull, 1000, false, false, ""},
        {"fighters at 99", kFighterHull, 99, false, false, "supplies low"},
        {"fighters at 100", kFighterHull, 100, false, false, ""},
        {"base without supply", kBaseHull, 0, false, false, ""},
        {"enemy and low supply", kShipHull, 5, true, false, "enemy sighted"},
        {"enemy with full supply", kShipHull, 5000, true, false, "enemy sighted"},
        {"hidden enemy", kShipHull, 5000, true, true, ""},
        {"hostile colony", kShipHull, 5000, false, false, "enemy sighted", 2},
        {"friendly colony", kShipHull, 5000, false, false, "", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one state, so an enemy, log entry or colony left from the row before
        // would change this row's outcome. Colonies are emptied in place, which keeps the list's
        // length.
        state.vehicles.clear();
        state.empires[0].turn_log.clear();
        std::fill(state.colonies.begin(), state.colonies.end(), std::nullopt);
        if (c.colonyOwner >= 0) colony(planet(at(0, 9, 2)), c.colonyOwner);
        Vehicle& watcher = vehicle(design(c.hull, {kEngine, kStore}), at(0, 3, 3), 0, c.supply);
        watcher.name = "Watcher";
        // Taken before the enemy is added: a growing vehicle list may move its records, and the
        // watcher reference must not be used after that.
        VehicleId const id = watcher.id;
        if (c.enemy) {
            Vehicle& enemy = vehicle(design(kShipHull, {kEngine, kStore, kCloak}), at(0, 11, 11), 1);
            // Every enemy here carries the cloak component; the status alone hides it. The hidden
            // row thus differs from the full supply row in nothing else.
            if (c.enemyCloaked) enemy.status = kVehicleCloaked;
        }
        Mover mover = moverOf({id});
        int const outcome = carryOut(mover, OrderKind::Sentry);
        if (c.reason.empty()) {
            EXPECT_EQ(outcome, movement::kOutcomeWaits);
            EXPECT_TRUE(log(0).empty());
            continue;
        }
        EXPECT_EQ(outcome, movement::kOutcomeDone);
        // An assertion that stops the test, because the lines below index the first entry.
        ASSERT_EQ(log(0).size(), 1U);
        EXPECT_EQ(log(0)[0].title, "Watcher: " + c.reason);
        EXPECT_EQ(log(0)[0].text, "Sentry duty ended.");
        EXPECT_EQ(log(0)[0].category, 5);
    }
}

TEST_F(InPlaceOrders, SentryEndsQuietlyUnlessFailedOrdersAreExplained) {
    // Supply of 10 is low enough to end the watch, and explainFailedOrders is not turned on here,
    // so the outcome is the same as above but the log stays empty.
    Mover mover = moverOf({vehicle(cruiser(), at(0, 3, 3), 0, 10).id});
    EXPECT_EQ(carryOut(mover, OrderKind::Sentry), movement::kOutcomeDone);
    EXPECT_TRUE(log(0).empty());
}

TEST_F(InPlaceOrders, SweepingCostsAMoveEvenWithoutMines) {
    std::int32_t const sweeper = design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kStore, kSweeper});
    VehicleId const a = vehicle(sweeper, at(0, 4, 4)).id;
    VehicleId const b = vehicle(cruiser(), at(0, 4, 4)).id;
    get(b).movement = 0;
    Mover mover = moverOf({a, b}, fleet({a, b}));
    EXPECT_EQ(carryOut(mover, OrderKind::SweepMines), movement::kOutcomeCarriedOut);
    // Four engines use 40 supply a move.
    EXPECT_EQ(get(a).movement, 3);
    EXPECT_EQ(get(a).supply, 60);
    // This member began with no movement left: the sweep neither fails for it nor takes it to -1,
    // and its supply ends at the same 60 as the sweeper's.
    EXPECT_EQ(get(b).movement, 0);
    EXPECT_EQ(get(b).supply, 60);
}

TEST_F(InPlaceOrders, AMoverTheMinesDestroyWhileSweepingIsGone) {
    Vehicle& field = vehicle(design(kMineHull, {kWarhead}), at(0, 4, 4), 1);
    field.count = 3;
    VehicleId const ship = vehicle(cruiser(), at(0, 4, 4)).id;
    Mover mover = moverOf({ship});
    EXPECT_EQ(carryOut(mover, OrderKind::SweepMines), movement::kOutcomeGone);
    EXPECT_TRUE(mover.gone);
    // The record can still be looked up after the loss, so being dead shows in isAlive and not in
    // a missing vehicle.
    EXPECT_FALSE(get(ship).isAlive());
}

TEST_F(InPlaceOrders, AFleetUsesTheComponentOfItsLowestSlot) {
    std::int32_t const boosted = design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kStore, kBooster});
    VehicleId const leader = vehicle(boosted, at(0, 4, 4)).id;
    VehicleId const low = vehicle(boosted, at(0, 4, 4)).id;
    get(leader).slot = 40;
    get(low).slot = 30;
    // The mover names the leader first, but its slot is 40 against 30, so list order and slot
    // order disagree and the test can tell which one decides.
    Mover mover = moverOf({leader, low}, fleet({leader, low}));
    EXPECT_EQ(carryOut(mover, OrderKind::UseComponent, 5), movement::kOutcomeDone);
    // The 5 points are the booster's yield and match its position by chance: the day loop tests
    // below use a booster at position 16 and gain 5 as well.
    EXPECT_EQ(context->accumulators[low], Extended::fromInteger(5));
    EXPECT_EQ(context->accumulators[leader], Extended{});
    ASSERT_GT(get(low).component_damage.size(), 5u);
    EXPECT_EQ(get(low).component_damage[5], 10);  // used up
    // A vehicle without damage may have an empty damage list, so both an empty list and a zero at
    // the booster's place count as unused.
    EXPECT_TRUE(get(leader).component_damage.empty() ||
                (get(leader).component_damage.size() > 5 && get(leader).component_damage[5] == 0));

    // In a live move the points themselves grow.
    context->live = movement::LiveSelection{EmpireId{0}, false, {}};
    VehicleId const lone = vehicle(boosted, at(0, 4, 4)).id;
    Mover alone = moverOf({lone});
    EXPECT_EQ(carryOut(alone, OrderKind::UseComponent, 5), movement::kOutcomeDone);
    // Four engines give 4 points and the booster adds 5, straight to movement instead of to the
    // accumulator.
    EXPECT_EQ(get(lone).movement, 9);
}

TEST_F(InPlaceOrders, AComponentPositionPastTheDesignDoesNothing) {
    std::int32_t const boosted = design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kStore, kBooster});
    VehicleId const ship = vehicle(boosted, at(0, 4, 4)).id;
    // The design has six parts at positions 0 to 5. So 6 is the first past the end, 99 lies far
    // beyond, and 0 is a real part, but an engine, which gives no points. The order still ends as
    // done each time.
    for (std::int32_t const position : {6, 99, 0}) {
        SCOPED_TRACE(position);
        Mover mover = moverOf({ship});
        EXPECT_EQ(carryOut(mover, OrderKind::UseComponent, position), movement::kOutcomeDone);
        EXPECT_EQ(context->accumulators[ship], Extended{});
    }
    // A ship that may not move before a later turn gains nothing.
    get(ship).immobile_until = state.turn + 1;
    Mover mover = moverOf({ship});
    // Position 5 is the working booster, so the zero below comes from immobile_until alone.
    EXPECT_EQ(carryOut(mover, OrderKind::UseComponent, 5), movement::kOutcomeDone);
    EXPECT_EQ(context->accumulators[ship], Extended{});
}

TEST_F(InPlaceOrders, ExtraPointsGiveOneStepADayUntilSpent) {
    // Fifteen engines: half a step a day, so a step every second day.
    std::vector<std::int32_t> parts(15, kEngine);
    parts.push_back(kStore);
    parts.push_back(kBooster);
    Vehicle& ship = vehicle(design(kShipHull, parts), at(0, 4, 4));
    // The expected days rest on this speed: 15 steps over 30 days is half a step a day.
    ASSERT_EQ(movement::currentSpeed(stepRules(), state, ship), 15);
    ship.movement = 15;
    ship.orders = {orderOf(OrderKind::Sentry)};
    VehicleId const id = ship.id;
    std::vector<std::int32_t> days;
    // The callback stands in for carrying out the queued order: it notes the day of each step and
    // answers that the mover stays, so the days listed depend on the accumulator and not on
    // Sentry.
    movement::runMovementDays(*turn, hooks, [&](movement::MovementContext& c, Mover& m, Order&) {
        days.push_back(c.day);
        if (c.day == 10) {
            // Fifteen engines fill positions 0 to 14 and the store 15, which puts the booster at
            // 16.
            Order use = orderOf(OrderKind::UseComponent, 16);
            EXPECT_EQ(c.carryOutOrder(m, use), movement::kOutcomeDone);
        }
        return movement::kOutcomeStays;
    });
    // Day 10 leaves 5 points in the accumulator. Each day then adds a half and a step takes 1, a
    // net loss of a half: 4.5 after day 11, 4 after day 12, 0 after day 20. Day 21 reaches just a
    // half, so the steps fall on even days again from 22.
    EXPECT_EQ(days, (std::vector<std::int32_t>{2, 4, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 26,
                                               28, 30}));
    ASSERT_GT(get(id).component_damage.size(), 16u);
    EXPECT_EQ(get(id).component_damage[16], 10);
}

TEST_F(InPlaceOrders, PointsGivenDuringADayLetALaterVehicleStepThatDay) {
    // Twenty engines step two days in three; fifteen with a booster step
    // every second day. On day 5 the first uses the second's booster, whose
    // accumulator holds half a step then: the second, later in slot order,
    // steps that day after all, and on each day after until the points are
    // spent.
    std::vector<std::int32_t> fast(20, kEngine);
    fast.push_back(kStore);
    std::vector<std::int32_t> slow(15, kEngine);
    slow.push_back(kStore);
    slow.push_back(kBooster);
    Vehicle& user = vehicle(design(kShipHull, fast), at(0, 4, 4));
    ASSERT_EQ(movement::currentSpeed(stepRules(), state, user), 20);
    user.movement = 20;
    // Slot 10 acts before slot 50 within a day. With the slots the other way round, the boosted
    // ship would have had its turn on day 5 before the points came.
    user.slot = 10;
    user.orders = {orderOf(OrderKind::Sentry)};
    VehicleId const userId = user.id;
    Vehicle& boosted = vehicle(design(kShipHull, slow), at(0, 4, 4));
    ASSERT_EQ(movement::currentSpeed(stepRules(), state, boosted), 15);
    boosted.movement = 15;
    boosted.slot = 50;
    boosted.orders = {orderOf(OrderKind::Sentry)};
    VehicleId const boostedId = boosted.id;
    std::vector<std::int32_t> userDays;
    std::vector<std::int32_t> boostedDays;
    movement::runMovementDays(*turn, hooks, [&](movement::MovementContext& c, Mover& m, Order&) {
        (m.actor == userId ? userDays : boostedDays).push_back(c.day);
        if (m.actor == userId && c.day == 5) {
            // The mover is built for the second ship although the first is the one stepping, so
            // the points land in the second's accumulator in the middle of the first's step.
            Mover other = moverOf({boostedId});
            Order use = orderOf(OrderKind::UseComponent, 16);
            EXPECT_EQ(c.carryOutOrder(other, use), movement::kOutcomeDone);
        }
        return movement::kOutcomeStays;
    });
    // The user steps on two days of every three and passes over days 3, 6, 9 and so on to 30, as
    // well as day 1: 19 steps in all.
    EXPECT_EQ(userDays,
              (std::vector<std::int32_t>{2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 25, 26, 28, 29}));
    // On day 5 the half step held grows to 5.5 and the step leaves 4.5. Losing a half a day from
    // there, it reaches 0 after day 14, so day 15 is skipped and the even days return from 16.
    EXPECT_EQ(boostedDays, (std::vector<std::int32_t>{2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26,
                                                      28, 30}));
}

TEST_F(InPlaceOrders, SelfDestructTakesAFleetApartOneMemberAPass) {
    std::int32_t const charged = design(kShipHull, {kEngine, kStore, kCharge});
    VehicleId const a = vehicle(charged, at(0, 4, 4)).id;
    VehicleId const b = vehicle(charged, at(0, 4, 4)).id;
    VehicleId const c = vehicle(charged, at(0, 4, 4)).id;
    get(a).slot = 50;
    get(b).slot = 10;
    get(c).slot = 30;
    // Slots 50, 10 and 30 make the order of loss b, c, a, which differs from the order in which
    // the members are listed.
    Mover mover = moverOf({a, b, c}, fleet({a, b, c}));
    std::vector<std::pair<int, std::vector<bool>>> passes;
    for (int pass = 0; pass < 3; ++pass) {
        int const outcome = carryOut(mover, OrderKind::SelfDestruct);
        passes.push_back({outcome, {get(a).isAlive(), get(b).isAlive(), get(c).isAlive()}});
    }
    // While a member survives, the outcome is carried out, and the same mover can take the order
    // again; the pass that destroys the last one reports the mover gone.
    std::vector<std::pair<int, std::vector<bool>>> const expected = {
        {movement::kOutcomeCarriedOut, {true, false, true}},
        {movement::kOutcomeCarriedOut, {true, false, false}},
        {movement::kOutcomeGone, {false, false, false}},
    };
    EXPECT_EQ(passes, expected);
    ASSERT_FALSE(log(0).empty());
    EXPECT_EQ(log(0).front().title, "Vehicle Self-Destructed");
}

TEST_F(InPlaceOrders, AShipThatCannotSelfDestructFinishesTheOrder) {
    VehicleId const ship = vehicle(cruiser(), at(0, 4, 4)).id;
    Mover mover = moverOf({ship});
    // Done, not carried out as in the passes above: with nothing to destroy, the order ends at
    // once and leaves neither a loss nor a log entry.
    EXPECT_EQ(carryOut(mover, OrderKind::SelfDestruct), movement::kOutcomeDone);
    EXPECT_TRUE(get(ship).isAlive());
    EXPECT_TRUE(log(0).empty());
}

}  // namespace
}  // namespace vastrel::game::steptest
