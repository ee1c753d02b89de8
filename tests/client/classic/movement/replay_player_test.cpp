// The replay player over small hand-made logs, on a clock the tests hand in:
// its modes from frame to frame, a day's moves timed one after another or
// all at once, the turns toward a heading, and where the starmap draws each
// ship meanwhile.

#include "movement_log_fixture.h"

#include "client/classic/movement/replay_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// Drives a ReplayPlayer through hand-built logs: a test sets the log, chooses play, step or
// playShips, then calls update once per frame with the time it wants and reads back mode, day,
// moves and positions. An update that loads a day's moves leaves them untimed; the next update
// gives them start and end times, and one past the last end clears them. Ships stand at the day's
// end in shown() and positions() as soon as the day is loaded, while findMove, standingFacing and
// movingPosition tell where they are drawn meanwhile. System 0 is the shown one, so places written
// at(0, ...) can be animated and at(1, ...) lie elsewhere.
game::SystemId const kShown{0};

// A log of the vehicles at their start places and the moves of each day
// (day 1 first).
SharedMovementLog logOf(std::vector<game::Vehicle> const& vehicles, std::vector<std::vector<LoggedMove>> const& days) {
    MovementLog log;
    log.turn = 5;
    for (game::Vehicle const& vehicle : vehicles) {
        log.vehicles.emplace(vehicle.id, vehicle);
        // The start place comes from the vehicle itself, so a test's first move for it should
        // begin there. With two vehicles of one id, emplace keeps the first.
        log.startPositions.emplace(vehicle.id, vehicle.location);
    }
    // The log spans 30 days however few are given, and the rest stay empty. The loop below indexes
    // without a check, so a caller may pass at most 30 days.
    log.days.resize(30);
    for (std::size_t day = 0; day < days.size(); ++day) log.days[day].moves = days[day];
    return std::make_shared<MovementLog const>(std::move(log));
}

// Options not set here keep their defaults, which the tests rely on: moves are animated, and
// without an isTurned function a ship ignores its heading.
ReplayOptions optionsAt(double now) {
    ReplayOptions options;
    options.now = now;
    options.shownSystem = kShown;
    return options;
}

TEST(ReplayPlayer, WithoutALogNothingHappens) {
    ReplayPlayer player;
    player.play();
    player.playShips({ship(1)});
    player.step();
    player.rewind();
    EXPECT_EQ(player.mode(), ReplayMode::Idle);
    player.update(optionsAt(1));
    EXPECT_EQ(player.now(), 0) << "an idle player takes no time";
    player.advanceDay(optionsAt(1));
    EXPECT_EQ(player.day(), 1) << "only the day goes on";
    player.restart();
    EXPECT_TRUE(player.shown().empty());
    EXPECT_TRUE(player.positions().empty());
    EXPECT_FALSE(player.currentShip());
    EXPECT_FALSE(player.findMove(ship(1)));
    EXPECT_FALSE(player.colonyOwner(game::ObjectId{1}));
    // An unknown ship reads as facing 0, the same value as a ship facing north, so the result
    // alone does not tell whether the ship is known.
    EXPECT_EQ(player.facingOf(ship(1)), 0);
}

TEST(ReplayPlayer, TheFirstStepShowsTheStartAndEachFurtherOnePlaysADay) {
    ReplayPlayer player;
    player.setLog(logOf({vehicleOf(1, kViewer, at(0, 2, 2))},
                        {{{ship(1), at(0, 2, 2), at(0, 3, 2)}}, {{ship(1), at(0, 3, 2), at(0, 4, 2)}}}));
    // The first step only enters Step mode and shows day 0. It queues nothing, so the update below
    // has no day to play.
    player.step();
    EXPECT_EQ(player.mode(), ReplayMode::Step);
    EXPECT_EQ(player.day(), 0);
    ASSERT_EQ(player.shown().size(), 1U);
    EXPECT_EQ(player.shown()[0].location, at(0, 2, 2));
    player.update(optionsAt(1));
    EXPECT_EQ(player.day(), 0) << "nothing moves without a further step";

    // From here on a step is a request: it raises pendingSteps, and the next update takes it and
    // loads the day.
    player.step();
    EXPECT_EQ(player.pendingSteps(), 1);
    player.update(optionsAt(2));
    EXPECT_EQ(player.day(), 1);
    EXPECT_EQ(player.shown()[0].location, at(0, 3, 2));
    ASSERT_EQ(player.moves().size(), 1U);
    player.step();
    EXPECT_EQ(player.pendingSteps(), 0) << "a step while the day's moves play is ignored";
    // The same time as the loading frame is enough to time the moves. One sector is 50 steps of
    // 0.001 s, so the move runs from 2 to 2.05.
    player.update(optionsAt(2));
    EXPECT_TRUE(player.timed());
    EXPECT_DOUBLE_EQ(player.movesEnd(), 2 + 50 * 0.001);
    // 3 is past 2.05, so the moves are cleared, but with no step pending the day does not go on as
    // it would in Play mode.
    player.update(optionsAt(3));
    EXPECT_TRUE(player.moves().empty());
    EXPECT_EQ(player.day(), 1);
    EXPECT_EQ(player.mode(), ReplayMode::Step);

    player.step();
    player.update(optionsAt(4));
    EXPECT_EQ(player.day(), 2);
    EXPECT_EQ(player.positions().at(ship(1)), at(0, 4, 2));

    // Rewinding takes the positions from the start of the log again and drops the day's moves, yet
    // keeps Step mode, unlike running off the end.
    player.rewind();
    EXPECT_EQ(player.mode(), ReplayMode::Step);
    EXPECT_EQ(player.day(), 0);
    EXPECT_EQ(player.positions().at(ship(1)), at(0, 2, 2));
    EXPECT_TRUE(player.moves().empty());
}

TEST(ReplayPlayer, StepModeStopsAtTheStepAfterTheLastDay) {
    ReplayPlayer player;
    player.setLog(logOf({vehicleOf(1, kViewer, at(0, 2, 2))}, {}));
    player.step();
    // A day without moves leaves nothing to wait for, so a step and one update finish it and the
    // next step is accepted at once.
    for (int day = 1; day <= 30; ++day) {
        player.step();
        player.update(optionsAt(day));
        ASSERT_EQ(player.day(), day);
    }
    // The end of day 30 stays on view; it takes a 31st step to leave the replay and empty the
    // shown ships.
    EXPECT_EQ(player.mode(), ReplayMode::Step);
    player.step();
    player.update(optionsAt(31));
    EXPECT_EQ(player.mode(), ReplayMode::Idle);
    EXPECT_TRUE(player.shown().empty());
}

TEST(ReplayPlayer, PlayGoesADayAFrameWhileNothingMovesInTheShownSystem) {
    std::vector<std::vector<LoggedMove>> days;
    for (std::uint8_t day = 0; day < 30; ++day) {
        // The column runs from 0 to 11 and starts over on day 12, so targets reach 12 at most.
        // Positions are not checked here, just the day count and the empty move list.
        auto const x = static_cast<std::uint8_t>(day % 12);
        days.push_back({{ship(1), at(1, x, 0), at(1, static_cast<std::uint8_t>(x + 1), 0)}});
    }
    ReplayPlayer player;
    player.setLog(logOf({vehicleOf(1, kViewer, at(1, 0, 0))}, days));
    player.play();
    // The moves lie in system 1 and are applied without animation, so update number n ends on day
    // n, whatever time has passed between frames.
    for (int frame = 1; frame <= 30; ++frame) {
        player.update(optionsAt(frame * 0.016));
        ASSERT_EQ(player.day(), frame);
        ASSERT_TRUE(player.moves().empty());
        ASSERT_EQ(player.mode(), ReplayMode::Play);
    }
    player.update(optionsAt(31 * 0.016));
    EXPECT_EQ(player.mode(), ReplayMode::Idle) << "the frame after the last day";
    EXPECT_EQ(player.day(), 30);
}

// A pass for one ship takes 30 updates for the days and one more to end it. Ship 2 has no move in
// the log and still gets a whole pass.
TEST(ReplayPlayer, ShipsModePlaysTheTurnAgainForEachShip) {
    ReplayPlayer player;
    player.setLog(logOf({vehicleOf(1, kViewer, at(1, 0, 0)), vehicleOf(2, kViewer, at(1, 5, 5))},
                        {{{ship(1), at(1, 0, 0), at(1, 1, 0)}}}));
    player.playShips({});
    EXPECT_EQ(player.mode(), ReplayMode::Idle) << "no ships to follow";
    player.playShips({ship(1), ship(2)});
    EXPECT_EQ(player.currentShip(), ship(1));
    int frame = 0;
    // Frames 0 to 29 play days 1 to 30. Frame 30 then finds no day left and starts the pass of the
    // next ship instead of going idle.
    for (; frame < 30; ++frame) player.update(optionsAt(frame));
    EXPECT_EQ(player.day(), 30);
    player.update(optionsAt(frame++));
    EXPECT_EQ(player.currentShip(), ship(2));
    EXPECT_EQ(player.day(), 0) << "the turn starts again";
    EXPECT_EQ(player.positions().at(ship(1)), at(1, 0, 0));
    // Frames 31 to 60 play the second pass, and the update at 61 ends the mode because no ship is
    // left.
    for (int day = 0; day < 30; ++day) player.update(optionsAt(frame++));
    EXPECT_EQ(player.mode(), ReplayMode::Ships);
    player.update(optionsAt(frame));
    EXPECT_EQ(player.mode(), ReplayMode::Idle);
    EXPECT_FALSE(player.currentShip());
    EXPECT_TRUE(player.ships().empty());
}

TEST(ReplayPlayer, OneGroupAtATimeOrAllAtOnce) {
    // Ship 1 moves twice in the day, with ship 2 between. The diagonal step of ship 2 counts as
    // one sector, so it takes 50 steps like a straight one.
    SharedMovementLog const log = logOf(
        {vehicleOf(1, kViewer, at(0, 2, 2)), vehicleOf(2, kViewer, at(0, 8, 8))},
        {{{ship(1), at(0, 2, 2), at(0, 3, 2)},
          {ship(2), at(0, 8, 8), at(0, 9, 9)},
          {ship(1), at(0, 3, 2), at(0, 5, 2)}}});
    struct Case {
        bool allAtOnce;
        std::vector<std::pair<double, double>> times;  // (start, end) of each move
    };
    // One sector takes 0.05 s and two take 0.10 s. One at a time, each move starts where the one
    // before it ends. All at once, both ships start at 10, but the third move waits until 10.05
    // because ship 1 must finish its first.
    std::vector<Case> const cases{
        {false, {{10, 10.05}, {10.05, 10.10}, {10.10, 10.20}}},
        {true, {{10, 10.05}, {10, 10.05}, {10.05, 10.15}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.allAtOnce ? "all at once" : "one at a time");
        ReplayPlayer player;
        player.setLog(log);
        player.play();
        ReplayOptions options = optionsAt(9);
        options.allAtOnce = c.allAtOnce;
        player.update(options);
        ASSERT_EQ(player.moves().size(), 3U);
        EXPECT_FALSE(player.timed()) << "timed at the next frame";
        // The clock of the moves starts at this frame and not at 9, when the day was loaded, so
        // the gap between the two frames costs no animation time.
        options.now = 10;
        player.update(options);
        ASSERT_TRUE(player.timed());
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_NEAR(player.moves()[i].start, c.times[i].first, 1e-9) << i;
            EXPECT_NEAR(player.moves()[i].end, c.times[i].second, 1e-9) << i;
        }
        EXPECT_NEAR(player.movesEnd(), c.times.back().second, 1e-9);
        EXPECT_EQ(player.moves()[2].moveSteps, 100) << "two sectors of 50 pixels";
        options.now = c.times.back().second - 0.001;
        player.update(options);
        EXPECT_EQ(player.day(), 1) << "the day's moves still play";
        // In Play mode a single update past the end both clears the old moves and loads the next
        // day, hence day 2 without a frame between.
        options.now = c.times.back().second + 0.001;
        player.update(options);
        EXPECT_EQ(player.day(), 2);
    }
}

TEST(ReplayPlayer, ADaysMovesAreAnimatedOnlyWhereTheyAreSeen) {
    // Each move has a different fate: ship 1 stays within the shown system, ship 2 is left out by
    // isReplayed below, and ship 3 changes system.
    SharedMovementLog const log = logOf(
        {vehicleOf(1, kViewer, at(0, 2, 2)), vehicleOf(2, kOther, at(0, 8, 8)), vehicleOf(3, kViewer, at(0, 4, 4))},
        {{{ship(1), at(0, 2, 2), at(0, 3, 2)},
          {ship(2), at(0, 8, 8), at(0, 9, 9)},
          {ship(3), at(0, 4, 4), at(1, 4, 4)}}});
    ReplayPlayer player;
    player.setLog(log);
    player.play();
    ReplayOptions options = optionsAt(0);
    options.isReplayed = [](game::VehicleId id) { return id != ship(2); };
    player.update(options);
    ASSERT_EQ(player.moves().size(), 1U) << "not replayed, and a jump, are only placed";
    EXPECT_EQ(player.moves()[0].vehicle, ship(1));
    // Moves that are not animated must still be applied, or the ships would stand at old places
    // for the rest of the turn.
    EXPECT_EQ(player.positions().at(ship(2)), at(0, 9, 9));
    EXPECT_EQ(player.positions().at(ship(3)), at(1, 4, 4));

    player.play();
    options.animate = false;
    player.update(options);
    EXPECT_TRUE(player.moves().empty());
    player.play();
    options.animate = true;
    // No move lies wholly within system 1; the jump of ship 3 merely ends there.
    options.shownSystem = game::SystemId{1};
    player.update(options);
    EXPECT_TRUE(player.moves().empty()) << "another system is shown";
}

TEST(ReplayPlayer, TurnedShipsTurnTheShortWayAndAHalfTurnClockwise) {
    struct Case {
        char const* what;
        std::uint8_t facing;
        game::Location to;
        std::int32_t newFacing;
        // Not reduced to the range 0 to 360, so going evenly from start to end takes the wanted
        // way round: north-west to north-east runs from 315 to 405, not back down to 45.
        double endHeading;
        // A turning step is 5 degrees: 90 / 5 = 18 and 180 / 5 = 36.
        std::int32_t turnSteps;
    };
    // Facings count clockwise from north in eighths of a circle, and y grows southwards, so (6, 7)
    // is south of (6, 6). Half turns go up by 180 in both directions, so south to north ends at
    // 360 and not 0.
    std::vector<Case> const cases{
        {"north to south", 0, at(0, 6, 7), 4, 180, 36},
        {"south to north", 4, at(0, 6, 5), 0, 360, 36},
        {"north to west", 0, at(0, 5, 6), 6, -90, 18},
        {"north-west to north-east", 7, at(0, 7, 5), 1, 315 + 90, 18},
        {"east to east", 2, at(0, 7, 6), 2, 90, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        game::Vehicle vehicle = vehicleOf(1, kViewer, at(0, 6, 6));
        // Must be set before logOf, which copies the vehicle into the log.
        vehicle.facing = c.facing;
        ReplayPlayer player;
        player.setLog(logOf({vehicle}, {{{ship(1), at(0, 6, 6), c.to}}}));
        player.play();
        EXPECT_EQ(player.facingOf(ship(1)), c.facing);
        ReplayOptions options = optionsAt(0);
        options.isTurned = [](game::VehicleId) { return true; };
        player.update(options);
        ASSERT_EQ(player.moves().size(), 1U);
        ReplayMove const& move = player.moves()[0];
        EXPECT_EQ(move.startFacing, c.facing);
        EXPECT_DOUBLE_EQ(move.startHeading, 45.0 * c.facing);
        EXPECT_DOUBLE_EQ(move.endHeading, c.endHeading);
        EXPECT_EQ(move.turnSteps, c.turnSteps);
        // The facing changes when the day is loaded, before any turning step is drawn; the old one
        // remains in the move's startFacing.
        EXPECT_EQ(player.facingOf(ship(1)), c.newFacing);
    }

    // A ship drawn untouched by its heading neither turns nor changes facing.
    game::Vehicle vehicle = vehicleOf(1, kViewer, at(0, 6, 6));
    // Facing 2 differs from both 0 and the 4 of a move south, so the checks below can tell the
    // kept facing from the heading the move is drawn with.
    vehicle.facing = 2;
    ReplayPlayer player;
    player.setLog(logOf({vehicle}, {{{ship(1), at(0, 6, 6), at(0, 6, 7)}}}));
    player.play();
    player.update(optionsAt(0));
    ASSERT_EQ(player.moves().size(), 1U);
    EXPECT_EQ(player.moves()[0].startFacing, 0);
    EXPECT_EQ(player.moves()[0].turnSteps, 0);
    EXPECT_DOUBLE_EQ(player.moves()[0].endHeading, 0);
    EXPECT_EQ(player.facingOf(ship(1)), 2);
}

TEST(ReplayPlayer, WhereTheStarmapDrawsAShipThroughItsMove) {
    // East from (6, 6) after a quarter turn from north: 18 turning steps of
    // 0.01 s, then 50 gliding steps of 0.001 s; a second ship waits its turn.
    game::Vehicle first = vehicleOf(1, kViewer, at(0, 6, 6));
    ReplayPlayer player;
    player.setLog(logOf({first, vehicleOf(2, kViewer, at(0, 1, 1))},
                        {{{ship(1), at(0, 6, 6), at(0, 7, 6)}, {ship(2), at(0, 1, 1), at(0, 1, 2)}}}));
    player.play();
    ReplayOptions options = optionsAt(0);
    options.isTurned = [](game::VehicleId id) { return id == ship(1); };
    player.update(options);

    EXPECT_EQ(player.standingFacing(ship(1)), (StandingShip{at(0, 6, 6), 0})) << "not timed yet: at its start";
    EXPECT_FALSE(player.movingPosition(ship(1)));
    EXPECT_EQ(player.shown().at(0).location, at(0, 7, 6)) << "its replayed place is already the day's end";

    // Timing starts here: ship 1 turns until 1.18 and glides until 1.23, then ship 2 moves until
    // 1.28.
    options.now = 1;
    player.update(options);
    EXPECT_EQ(player.findMove(ship(1))->progress, 1) << "the first step begins at once";
    // Progress counts the steps begun: after 0.05 s five turning steps of 0.01 s are over and the
    // sixth is running.
    options.now = 1.05;
    player.update(options);
    EXPECT_EQ(player.findMove(ship(1))->progress, 6);
    EXPECT_EQ(player.standingFacing(ship(1)), (StandingShip{at(0, 6, 6), 0})) << "turning on the spot";
    EXPECT_EQ(player.standingFacing(ship(2)), (StandingShip{at(0, 1, 1), 0})) << "waiting";
    EXPECT_EQ(player.findMove(ship(2))->progress, 0);

    // 24 gliding steps are over and the 25th has begun, so the ship is drawn 25/50 of a sector on.
    // The extra half step keeps the time off a step boundary, where rounding would decide the
    // count.
    options.now = 1 + 0.18 + 0.0245;
    player.update(options);
    std::optional<GlidingShip> const gliding = player.movingPosition(ship(1));
    ASSERT_TRUE(gliding);
    // 6.5 is the middle of sector 6, so halfway along the ship is at 7.0, on the border of the two
    // sectors.
    EXPECT_NEAR(gliding->x, 6.5 + 25.0 / 50.0, 1e-9);
    EXPECT_NEAR(gliding->y, 6.5, 1e-9);
    EXPECT_DOUBLE_EQ(gliding->heading, 90);
    EXPECT_FALSE(player.standingFacing(ship(1)));

    // Ship 2 does not turn, so 0.0105 s after its start at 1.23 it has done ten gliding steps and
    // is in the eleventh.
    options.now = 1 + 0.18 + 0.05 + 0.0105;
    player.update(options);
    EXPECT_FALSE(player.findMove(ship(1))) << "its move is over: drawn at its replayed place";
    EXPECT_EQ(player.findMove(ship(2))->progress, 11);
    EXPECT_FALSE(player.findMove(ship(9)));
}

TEST(ReplayPlayer, ShowsOnlyVehiclesItHasACopyOfAndFollowsArrivalsDeparturesAndOwners) {
    MovementLog log;
    log.vehicles.emplace(ship(1), vehicleOf(1, kViewer, at(0, 2, 2)));
    log.vehicles.emplace(ship(3), vehicleOf(3, kOther, at(0, 9, 9)));
    // Ship 2 has a start place but no copy, and ship 3 a copy but no start place, so at the start
    // just ship 1 can be shown.
    log.startPositions = {{ship(1), at(0, 2, 2)}, {ship(2), at(0, 4, 4)}};
    log.startOwners = {{game::ObjectId{5}, kOther}, {game::ObjectId{6}, kViewer}};
    log.days.resize(30);
    // Ship 4 arrives without a copy in the log: its position is followed, but it does not appear
    // in shown().
    log.days[0].arrivals = {{ship(3), at(0, 9, 9)}, {ship(4), at(0, 1, 1)}};
    log.days[0].ownerChanges = {{game::ObjectId{5}, kViewer}};
    log.days[0].lostColonies = {game::ObjectId{6}};
    log.days[1].departures = {ship(1)};
    ReplayPlayer player;
    player.setLog(std::make_shared<MovementLog const>(std::move(log)));
    player.play();
    // play() has already set up the start places and owners, before any update.
    ASSERT_EQ(player.shown().size(), 1U) << "no copy of vehicle 2";
    EXPECT_EQ(player.colonyOwner(game::ObjectId{5}), kOther);
    EXPECT_EQ(player.colonyOwner(game::ObjectId{6}), kViewer);

    player.update(optionsAt(0));
    ASSERT_EQ(player.shown().size(), 2U);
    EXPECT_EQ(player.shown()[0].id, ship(1));
    EXPECT_EQ(player.shown()[1].id, ship(3));
    EXPECT_TRUE(player.positions().contains(ship(4)));
    EXPECT_EQ(player.colonyOwner(game::ObjectId{5}), kViewer);
    EXPECT_FALSE(player.colonyOwner(game::ObjectId{6}));

    // Day 1 had no moves to wait for, so this update goes straight to day 2, where ship 1 departs.
    player.update(optionsAt(1));
    ASSERT_EQ(player.shown().size(), 1U);
    EXPECT_EQ(player.shown()[0].id, ship(3));

    player.setLog(nullptr);
    EXPECT_EQ(player.mode(), ReplayMode::Idle);
    EXPECT_TRUE(player.shown().empty());
}

}  // namespace
}  // namespace vastrel::client::classic::testing
