// The movement log recorded from steps and day ends as the engine reports
// them, estimated from two sets of positions, and the viewer's ships that
// moved in it; over small hand-made states.

#include "movement_log_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// The second ship has count 0 and must be missing from positions and vehicles alike, though it
// still stands in the state. The turn stays at -1 until finishMovementLog sets it.
TEST(MovementLogRecording, StartsFromTheLivingVehiclesAndTheColonies) {
    game::GameState state;
    addVehicle(state, 1, kViewer, at(0, 2, 2));
    addVehicle(state, 2, kOther, at(0, 5, 5)).count = 0;
    setColony(state, 3, kOther);
    MovementLog const log = startMovementLog(state);
    EXPECT_EQ(log.turn, -1);
    EXPECT_TRUE(log.exact);
    EXPECT_EQ(log.startPositions, (PositionMap{{ship(1), at(0, 2, 2)}})) << "a destroyed vehicle is not met";
    EXPECT_EQ(log.positions, log.startPositions);
    ASSERT_EQ(log.vehicles.size(), 1U);
    EXPECT_EQ(log.vehicles.at(ship(1)).location, at(0, 2, 2));
    EXPECT_EQ(log.startOwners, (ColonyOwnerMap{{game::ObjectId{3}, kOther}}));
    EXPECT_EQ(log.owners, log.startOwners);
    EXPECT_TRUE(log.days.empty());
}

// The step ends at (4,4) and the day end then finds the ship at (5,5). The second move starts
// where the step ended, so the log must carry its own positions along from step to step.
TEST(MovementLogRecording, AStepOfTwoSectorsAndAPlaceOnlyTheDayEndShowsAreTwoMoves) {
    game::GameState state;
    addVehicle(state, 1, kViewer, at(0, 2, 2));
    MovementLog log = startMovementLog(state);
    recordMovementStep(log, stepOf(1, {1}, at(0, 2, 2), at(0, 4, 4)));
    state.vehicles[0].location = at(0, 5, 5);
    recordDayEnd(log, 1, state);
    ASSERT_EQ(log.days.size(), 1U);
    EXPECT_EQ(log.days[0].moves, (std::vector<LoggedMove>{{ship(1), at(0, 2, 2), at(0, 4, 4)},
                                                          {ship(1), at(0, 4, 4), at(0, 5, 5)}}));
    EXPECT_TRUE(log.days[0].arrivals.empty());
    EXPECT_TRUE(log.days[0].departures.empty());
    EXPECT_EQ(log.positions.at(ship(1)), at(0, 5, 5));
}

TEST(MovementLogRecording, LiveMovesMinefieldPassesAndStrangersAreNoMoves) {
    game::GameState state;
    addVehicle(state, 1, kViewer, at(0, 2, 2));
    MovementLog log = startMovementLog(state);
    recordMovementStep(log, stepOf(0, {1}, at(0, 2, 2), at(0, 3, 3)));
    game::MovementStep mines = stepOf(2, {1}, at(0, 2, 2), at(0, 2, 2));
    mines.minefield = true;
    mines.destroyedByMines = 1;
    // Day and ship would both count here; the step is left out as a minefield pass, which starts
    // and ends in the same sector.
    recordMovementStep(log, mines);
    EXPECT_TRUE(log.days.empty()) << "neither grows the days";
    // Ship 9 leads the step and is unknown to the log, yet ship 1 behind it must still be logged.
    // Day 2 goes to index 1, so an empty entry for day 1 is made as well.
    recordMovementStep(log, stepOf(2, {9, 1}, at(0, 2, 2), at(0, 3, 2)));
    ASSERT_EQ(log.days.size(), 2U);
    EXPECT_TRUE(log.days[0].moves.empty());
    EXPECT_EQ(log.days[1].moves, (std::vector<LoggedMove>{{ship(1), at(0, 2, 2), at(0, 3, 2)}}))
        << "a vehicle the log never met is left out";
}

// A day end is compared with what the log held before it: ship 2 missing is a departure and ship 5
// new is an arrival, neither of them a move. A colony in a slot that was free is an owner change,
// while an emptied slot goes to lostColonies.
TEST(MovementLogRecording, VehiclesThatLeaveOrAppearAndColoniesThatChangeHands) {
    game::GameState state;
    addVehicle(state, 1, kViewer, at(0, 2, 2));
    addVehicle(state, 2, kOther, at(0, 6, 6));
    setColony(state, 3, kOther);
    setColony(state, 4, kViewer);
    MovementLog log = startMovementLog(state);

    state.vehicles.erase(state.vehicles.begin() + 1);  // destroyed in a battle of the day
    game::Vehicle& built = addVehicle(state, 5, kViewer, at(0, 7, 7));
    built.name = "New Ship";
    state.colonies[3]->owner = kViewer;
    state.colonies[4].reset();
    setColony(state, 6, kOther);
    recordDayEnd(log, 1, state);
    MovementDay const& first = log.days.at(0);
    EXPECT_EQ(first.departures, (std::vector<game::VehicleId>{ship(2)}));
    EXPECT_EQ(first.arrivals, (std::vector<LoggedArrival>{{ship(5), at(0, 7, 7)}}));
    EXPECT_EQ(log.vehicles.at(ship(5)).name, "New Ship") << "the new ship's copy";
    EXPECT_EQ(first.ownerChanges,
              (std::vector<OwnerChange>{{game::ObjectId{3}, kViewer}, {game::ObjectId{6}, kOther}}));
    EXPECT_EQ(first.lostColonies, (std::vector<game::ObjectId>{game::ObjectId{4}}));
    EXPECT_TRUE(first.moves.empty());

    // Ship 5 is last in the list, added after ship 2 was erased. Its move on day 2 starts from its
    // arrival place of day 1, so an arrival must also enter the log's positions.
    state.vehicles.back().name = "Renamed";
    state.vehicles.back().location = at(0, 8, 7);
    recordDayEnd(log, 2, state);
    EXPECT_EQ(log.vehicles.at(ship(5)).name, "New Ship") << "a vehicle keeps the copy first met";
    EXPECT_EQ(log.days.at(1).moves, (std::vector<LoggedMove>{{ship(5), at(0, 7, 7), at(0, 8, 7)}}));
    // The log's owners were brought up to date at the end of day 1, so the same changes are not
    // reported twice.
    EXPECT_TRUE(log.days.at(1).ownerChanges.empty());
    EXPECT_TRUE(log.days.at(1).lostColonies.empty());
}

TEST(MovementLogRecording, DaysPastTheTurnAreKeptWhileRecordingAndDroppedAtTheFinish) {
    game::GameState state;
    addVehicle(state, 1, kViewer, at(0, 2, 2));
    MovementLog log = startMovementLog(state);
    recordDayEnd(log, 0, state);
    EXPECT_TRUE(log.days.empty()) << "day 0 is ignored";
    recordMovementStep(log, stepOf(31, {1}, at(0, 2, 2), at(0, 3, 2)));
    EXPECT_EQ(log.days.size(), 31U);
    EXPECT_EQ(log.days.back().moves.size(), 1U);
    // Day 31 uses index 30, and a day this large must land there too; growing the list to the
    // day's number would ask for two billion entries.
    recordMovementStep(log, stepOf(2'000'000'000, {1}, at(0, 3, 2), at(0, 4, 2)));
    EXPECT_EQ(log.days.size(), 31U) << "every later day shares the one entry";
    EXPECT_EQ(log.days.back().moves.size(), 2U);

    // Both moves were logged past day 30, so cutting the list to 30 entries leaves nothing but
    // empty days. The finish takes the log over, which is why a second one is started below.
    SharedMovementLog const finished = finishMovementLog(std::move(log), 8);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->turn, 8);
    EXPECT_EQ(finished->days.size(), 30U);
    for (MovementDay const& day : finished->days) EXPECT_EQ(day, MovementDay{});
    EXPECT_TRUE(finished->positions.empty()) << "the recording's own place is not kept";
    EXPECT_EQ(finished->startPositions.at(ship(1)), at(0, 2, 2));

    MovementLog short_ = startMovementLog(state);
    recordDayEnd(short_, 3, state);
    EXPECT_EQ(finishMovementLog(std::move(short_), 8)->days.size(), 30U) << "filled up with empty days";
}

// The number of moves is the larger of the two sector distances, diagonals first: (2,2) to (5,4)
// is three moves, the last one straight. Move k of n falls on day 30k/n with halves rounded up, so
// four moves at 7.5, 15, 22.5 and 30 land on days 8, 15, 23 and 30. A jump to another system is a
// single move on day 15.
TEST(MovementLogEstimate, SpreadsEachSectorOverTheTurnAndJumpsOnTheFifteenthDay) {
    struct Case {
        char const* what;
        game::Location from;
        game::Location to;
        std::vector<std::pair<std::int32_t, LoggedMove>> moves;  // (day, move)
    };
    std::vector<Case> const cases{
        {"three sectors", at(0, 2, 2), at(0, 5, 4),
         {{10, {ship(1), at(0, 2, 2), at(0, 3, 3)}},
          {20, {ship(1), at(0, 3, 3), at(0, 4, 4)}},
          {30, {ship(1), at(0, 4, 4), at(0, 5, 4)}}}},
        {"four sectors", at(0, 6, 6), at(0, 6, 2),
         {{8, {ship(1), at(0, 6, 6), at(0, 6, 5)}},
          {15, {ship(1), at(0, 6, 5), at(0, 6, 4)}},
          {23, {ship(1), at(0, 6, 4), at(0, 6, 3)}},
          {30, {ship(1), at(0, 6, 3), at(0, 6, 2)}}}},
        {"one sector", at(0, 6, 6), at(0, 7, 7), {{30, {ship(1), at(0, 6, 6), at(0, 7, 7)}}}},
        {"another system", at(0, 6, 6), at(1, 6, 6), {{15, {ship(1), at(0, 6, 6), at(1, 6, 6)}}}},
        {"no move", at(0, 6, 6), at(0, 6, 6), {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        game::GameState state;
        // The state holds place and facing after the turn, while the log must start with the
        // earlier ones, so facing 2 here has to give way to the 5 passed in.
        addVehicle(state, 1, kViewer, c.to).facing = 2;
        SharedMovementLog const log = estimateMovementLog({{ship(1), c.from}}, state, {ship(1)}, 4, {{ship(1), 5}});
        EXPECT_EQ(log->turn, 4);
        EXPECT_FALSE(log->exact);
        ASSERT_EQ(log->days.size(), 30U);
        std::vector<std::pair<std::int32_t, LoggedMove>> found;
        for (std::size_t day = 0; day < log->days.size(); ++day) {
            for (LoggedMove const& move : log->days[day].moves) {
                found.emplace_back(static_cast<std::int32_t>(day + 1), move);
            }
        }
        EXPECT_EQ(found, c.moves);
        EXPECT_EQ(log->startPositions.at(ship(1)), c.from);
        EXPECT_EQ(log->vehicles.at(ship(1)).location, c.from);
        EXPECT_EQ(log->vehicles.at(ship(1)).facing, 5) << "the facing it had at the turn change";
    }
}

// Ship 2 is in the state but not in the seen set, and ship 3 is seen but has count 0: both depart
// on the last day. Ship 6 is known from the earlier positions alone; with no vehicle to copy, it
// is dropped without a departure.
TEST(MovementLogEstimate, UnseenVehiclesLeaveNewOnesArriveAndVanishedOnesAreLeftOut) {
    game::GameState state;
    addVehicle(state, 1, kViewer, at(0, 2, 2)).facing = 3;
    addVehicle(state, 2, kOther, at(0, 4, 4));  // no longer in sight
    addVehicle(state, 3, kOther, at(0, 5, 5)).count = 0;
    addVehicle(state, 4, kViewer, at(0, 8, 8));  // built this turn
    addVehicle(state, 5, kOther, at(0, 9, 9));   // new, but out of sight
    setColony(state, 7, kOther);
    PositionMap const previous{
        {ship(1), at(0, 2, 2)}, {ship(2), at(0, 3, 3)}, {ship(3), at(0, 5, 5)}, {ship(6), at(0, 1, 1)}};
    SharedMovementLog const log = estimateMovementLog(previous, state, {ship(1), ship(3), ship(4)}, 4, {});
    MovementDay const& last = log->days.back();
    EXPECT_EQ(last.departures, (std::vector<game::VehicleId>{ship(2), ship(3)}));
    EXPECT_EQ(last.arrivals, (std::vector<LoggedArrival>{{ship(4), at(0, 8, 8)}}));
    EXPECT_EQ(log->startPositions,
              (PositionMap{{ship(1), at(0, 2, 2)}, {ship(2), at(0, 3, 3)}, {ship(3), at(0, 5, 5)}}));
    EXPECT_FALSE(log->vehicles.contains(ship(6))) << "gone from the game: no copy to show";
    EXPECT_FALSE(log->vehicles.contains(ship(5)));
    EXPECT_EQ(log->vehicles.at(ship(1)).facing, 3) << "no facing noted: its own";
    EXPECT_EQ(log->startOwners, (ColonyOwnerMap{{game::ObjectId{7}, kOther}}));
    // Ship 2 went from (3,3) to (4,4), but its new place is out of sight and must not show up as a
    // move.
    for (MovementDay const& day : log->days) {
        EXPECT_TRUE(day.moves.empty());
        EXPECT_TRUE(day.ownerChanges.empty());
    }
}

// Ship 4's entry starts and ends in one sector and does not count, and ship 9 has no copy in the
// log that could tell its owner. Ship 2 moves on two days but is named once, before ship 1, as its
// first move is a day earlier.
TEST(MovementLogShips, TheViewersShipsThatChangedPlaceInTheOrderOfTheirFirstMove) {
    MovementLog log;
    log.vehicles.emplace(ship(1), vehicleOf(1, kViewer));
    log.vehicles.emplace(ship(2), vehicleOf(2, kViewer));
    log.vehicles.emplace(ship(3), vehicleOf(3, kOther));
    log.vehicles.emplace(ship(4), vehicleOf(4, kViewer));
    log.days.resize(30);
    log.days[0].moves = {{ship(4), at(0, 1, 1), at(0, 1, 1)}, {ship(3), at(0, 1, 1), at(0, 2, 2)}};
    log.days[1].moves = {{ship(2), at(0, 1, 1), at(0, 2, 2)}, {ship(9), at(0, 1, 1), at(0, 2, 2)}};
    log.days[2].moves = {{ship(1), at(0, 6, 6), at(1, 6, 6)}, {ship(2), at(0, 2, 2), at(0, 3, 3)}};
    EXPECT_EQ(shipsThatMoved(log, kViewer), (std::vector<game::VehicleId>{ship(2), ship(1)}))
        << "a jump onto the same sector numbers of another system is a move";
    EXPECT_EQ(shipsThatMoved(log, kOther), (std::vector<game::VehicleId>{ship(3)}));
    EXPECT_TRUE(shipsThatMoved(MovementLog{}, kViewer).empty());
}

}  // namespace
}  // namespace vastrel::client::classic::testing
