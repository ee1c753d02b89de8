// Movement logs recorded from the session's run of the last turn on small
// games of the sample data set, as the main window records them, and played
// through: they end where the engine's turn ended.

#include "client/classic/session_harness.h"

#include "client/classic/movement/movement_log.h"
#include "client/classic/movement/replay_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// The player at the end of the log, every day applied.
ReplayPlayer playedThrough(SharedMovementLog const& log) {
    ReplayPlayer player;
    player.setLog(log);
    player.play();
    ReplayOptions options;
    options.animate = false;
    for (int day = 0; day < kLoggedDays; ++day) player.advanceDay(options);
    return player;
}

TEST(MovementLogOfTheLastTurn, EndsWhereTheTurnEndedAndNamesTheShipsThatChangedPlace) {
    auto const session = makeSession(sampleGame({kHuman, kComputer, kComputer}, true, 23), game::EmpireId{0});
    PlayedGame played;
    int moved = 0;
    for (int turn = 0; turn < 6; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(playRound(*session, played));
        game::GameState const& now = session->state;
        SharedMovementLog const log = recordLastTurn(*session);
        ASSERT_TRUE(log);
        EXPECT_EQ(log->turn, now.turn);
        EXPECT_TRUE(log->exact);
        ASSERT_EQ(log->days.size(), static_cast<std::size_t>(kLoggedDays));

        ReplayPlayer const player = playedThrough(log);
        PositionMap expected;
        for (game::Vehicle const& vehicle : now.vehicles) {
            if (vehicle.count > 0 && log->vehicles.contains(vehicle.id)) expected.emplace(vehicle.id, vehicle.location);
        }
        EXPECT_EQ(player.positions(), expected) << "every vehicle the log knows ends where the turn left it";

        std::set<game::VehicleId> departed;
        for (MovementDay const& day : log->days) departed.insert(day.departures.begin(), day.departures.end());
        for (game::Empire const& empire : now.empires) {
            SCOPED_TRACE(empire.id.value);
            std::vector<game::VehicleId> named = shipsThatMoved(*log, empire.id);
            std::sort(named.begin(), named.end());
            std::vector<game::VehicleId> changed;
            for (auto const& [id, location] : player.positions()) {
                bool const own = log->vehicles.at(id).owner == empire.id;
                if (own && log->startPositions.at(id) != location) changed.push_back(id);
            }
            // A ship that moved and was lost on the way is named too.
            std::vector<game::VehicleId> namedLeft;
            std::erase_if(named, [&](game::VehicleId id) {
                if (player.positions().contains(id)) return false;
                namedLeft.push_back(id);
                return true;
            });
            EXPECT_EQ(named, changed) << "the ships still in the game";
            for (game::VehicleId const id : namedLeft) EXPECT_TRUE(departed.contains(id)) << id.value;
            moved += static_cast<int>(changed.size());
        }
    }
    EXPECT_GT(moved, 0) << "some ship moved in those turns";
}

// Estimated from the places at the turn change, a log played through puts
// every vehicle in sight where it stands now, and no other.
TEST(MovementLogOfTheLastTurn, AnEstimatedLogEndsWhereTheVehiclesInSightStand) {
    auto const session = makeSession(sampleGame({kHuman, kComputer, kComputer}, true, 29), game::EmpireId{0});
    PlayedGame played;
    for (int turn = 0; turn < 5; ++turn) {
        SCOPED_TRACE(turn);
        PositionMap before;
        std::map<game::VehicleId, std::int32_t> facings;
        for (game::Vehicle const& vehicle : session->state.vehicles) {
            if (vehicle.count <= 0) continue;
            before.emplace(vehicle.id, vehicle.location);
            facings.emplace(vehicle.id, vehicle.facing);
        }
        ASSERT_TRUE(playRound(*session, played));
        game::GameState const& now = session->state;
        std::set<game::VehicleId> seen;
        PositionMap expected;
        for (game::Vehicle const& vehicle : now.vehicles) {
            // Every other vehicle out of sight.
            if (vehicle.count <= 0 || vehicle.id.value % 2 != 0) continue;
            seen.insert(vehicle.id);
            expected.emplace(vehicle.id, vehicle.location);
        }
        SharedMovementLog const log = estimateMovementLog(before, now, seen, now.turn, facings);
        EXPECT_EQ(playedThrough(log).positions(), expected);
    }
}

TEST(MovementLogOfTheLastTurn, ATurnBasedTurnRunAgainLeavesAnEmptyLogThatPlaysThroughToIdle) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, false, 23), game::EmpireId{0});
    EXPECT_FALSE(recordLastTurn(*session)) << "no turn processed here yet";
    PlayedGame played;
    ASSERT_EQ(playGame(*session, played, 4), 4);
    // A turn-based game keeps no starting state of its own: the round from
    // the human's player turn stands in for one.
    session->previousState = std::make_shared<game::GameState>(session->state);
    session->lastTurnOrders.clear();
    int steps = 0;
    ASSERT_TRUE(session->replayLastTurn(nullptr, [&steps](game::MovementStep const&) { ++steps; }));
    EXPECT_GT(steps, 0) << "the run reports its live moves";
    SharedMovementLog const log = recordLastTurn(*session);
    ASSERT_TRUE(log);
    for (MovementDay const& day : log->days) EXPECT_TRUE(day.moves.empty()) << "and none of them counts";
    EXPECT_TRUE(shipsThatMoved(*log, session->empire).empty());

    ReplayPlayer player;
    player.setLog(log);
    player.play();
    ReplayOptions options;
    if (!session->state.vehicles.empty()) options.shownSystem = session->state.vehicles[0].location.system;
    for (int frame = 0; frame <= kLoggedDays && player.isActive(); ++frame) {
        options.now = frame;
        player.update(options);
        EXPECT_TRUE(player.moves().empty());
    }
    EXPECT_EQ(player.mode(), ReplayMode::Idle);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
