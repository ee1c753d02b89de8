/*
 * Checks how one empire's movement steps are picked out of a turn, how two replays are joined, and
 * that a replay survives encoding and decoding inside a State message. The first two tests use
 * small steps from stepOf; the third lets the movement engine make them, so that warps, minefields
 * and colony launches cross as well. Its expected value first goes through withoutUnsentFields,
 * since a plain comparison would fail on what is not sent.
 */
#include "netgame/events/replay.h"
#include "netgame/protocol/host_messages.h"

#include "game/actions/order_kind.h"
#include "game/movement/live_move.h"
#include "game/orders/order_expansion.h"

#include "../game/movement/step_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vastrel::net {
namespace {

using game::EmpireId;
using game::MovementStep;
using game::VehicleId;

// The day repeats the vehicle number, so a step can be recognised by its day: stepOf(1, 5) has day
// 5.
MovementStep stepOf(std::int32_t empire, std::int32_t vehicle) {
    MovementStep step;
    step.empire = EmpireId{empire};
    step.vehicle = VehicleId{vehicle};
    step.day = vehicle;
    return step;
}

TEST(Replay, AnEmpireSeesItsOwnStepsInOrder) {
    // Empires 1, 2, 1, 0: for empire 1 the steps at 0 and 2 remain, and the step of empire 0 is
    // not taken as everybody's.
    std::vector<MovementStep> const steps = {stepOf(1, 1), stepOf(2, 2), stepOf(1, 3), stepOf(0, 4)};
    Replay const mine = replayForEmpire(EmpireId{1}, steps);
    ASSERT_EQ(mine.steps.size(), 2u);
    EXPECT_EQ(mine.steps[0], steps[0]);
    EXPECT_EQ(mine.steps[1], steps[2]);
    EXPECT_TRUE(replayForEmpire(EmpireId{5}, steps).steps.empty());
}

TEST(Replay, AppendingMovesTheStepsOnTheEnd) {
    // Four steps and two make six, so the moved ones land at indexes 4 and 5.
    Replay into{{stepOf(1, 1), stepOf(1, 2), stepOf(1, 3), stepOf(1, 4)}};
    Replay from{{stepOf(1, 5), stepOf(1, 6)}};
    appendReplay(into, std::move(from));
    ASSERT_EQ(into.steps.size(), 6u);
    EXPECT_EQ(into.steps[4].day, 5);
    EXPECT_EQ(into.steps[5].day, 6);
    EXPECT_TRUE(from.steps.empty());  // NOLINT(bugprone-use-after-move)
}

// A live move the engine makes: a colony that launches, a fleet that jumps
// through the warp link, and a ship that meets hostile mines where it sweeps.
struct EngineReplay : game::steptest::StepFixture {
    EngineReplay() {
        state.options.simultaneous = false;
        state.options.omnipresent = true;
        game::routetest::knowEverything(state);
    }

    static game::Order order(game::OrderKind kind) { return game::orders::newOrder(game::orderKindValue(kind)); }
};

// What the wire leaves out: a start's heading and every step's count of
// live notices.
Replay withoutUnsentFields(Replay replay) {
    for (MovementStep& step : replay.steps) {
        step.liveNotices = 0;
        // Other steps keep their heading, so one lost on the way still fails the comparison.
        if (game::isActorStart(step)) step.heading = 0;
    }
    return replay;
}

TEST_F(EngineReplay, AnEnginesLiveMoveCrossesForEachEmpire) {
    using namespace game::steptest;
    using game::routetest::at;
    std::int32_t const wasp = design(kFighterHull, {kEngine});
    game::ObjectId const world = planet(at(0, 6, 6));
    colony(world, 0).cargo.units = {game::UnitStack{wasp, 10}};
    game::Order launch = order(game::OrderKind::LaunchUnits);
    launch.cargo = 3;
    launch.amount = 5;
    state.findColony(world)->orders = {launch};

    VehicleId const a = vehicle(cruiser(), at(0, 1, 2)).id;
    VehicleId const b = vehicle(cruiser(), at(0, 1, 2)).id;
    fleet({a, b});
    game::Order jump = order(game::OrderKind::MoveTo);
    jump.location = at(1, 10, 10);
    get(a).orders = {jump};
    VehicleId const sweeper = vehicle(cruiser(), at(0, 7, 7)).id;
    get(sweeper).orders = {order(game::OrderKind::SweepMines)};
    // Owned by empire 1 and placed where the sweeper stands, so the sweep order meets foreign
    // mines.
    vehicle(design(kMineHull, {kWarhead}), at(0, 7, 7), 1);
    VehicleId const stranger = vehicle(cruiser(), at(0, 9, 2), 1).id;
    game::Order south = order(game::OrderKind::MoveTo);
    south.location = at(0, 9, 5);
    get(stranger).orders = {south};

    // One request for each moving empire; the steps of both gather in turn->movementSteps.
    game::MoveRequest everything;
    everything.empire = EmpireId{0};
    (void)game::movement::moveEmpireVehicles(*turn, everything, hooks);
    game::MoveRequest theirs;
    theirs.empire = EmpireId{1};
    (void)game::movement::moveEmpireVehicles(*turn, theirs, hooks);
    std::vector<MovementStep> const& steps = turn->movementSteps;

    auto any = [&](auto predicate) { return std::any_of(steps.begin(), steps.end(), predicate); };
    // These four checks guard the loop below: if the engine stopped making one of these kinds of
    // step, the comparison would still pass without having tried it.
    ASSERT_TRUE(any([](MovementStep const& s) { return game::isActorStart(s) && s.object.isSome(); }))
        << "a colony actor";
    ASSERT_TRUE(any([](MovementStep const& s) { return s.warp; })) << "a jump";
    ASSERT_TRUE(any([](MovementStep const& s) { return s.minefield; })) << "a minefield pass";
    ASSERT_TRUE(any([](MovementStep const& s) { return s.empire == EmpireId{1}; })) << "another empire's move";

    // Empire 2 has no move request, so its pass covers a replay without any of these moves.
    for (std::int32_t const empire : {0, 1, 2}) {
        SCOPED_TRACE(empire);
        Replay const seen = replayForEmpire(EmpireId{empire}, steps);
        Payload bytes;
        encodeMessage(State{5, empire, false, {}, 1, false, seen}, bytes);
        State back;
        std::string error;
        ASSERT_TRUE(decodeMessage(bytes, back, error)) << error;
        EXPECT_EQ(back.replay, withoutUnsentFields(seen));
    }
}

}  // namespace
}  // namespace vastrel::net
