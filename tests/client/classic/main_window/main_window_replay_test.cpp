// The main window's movement-log orders on small games of the sample data
// set: the log made once per turn from the session's run of the turn again,
// a new one after the next turn, and what the orders say when there is no
// log to play or none of the viewer's ships moved.

#include "client/classic/session_harness.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"

#include <gtest/gtest.h>

#include <memory>

namespace vastrel::client::classic::testing {
namespace {

constexpr char kUnavailable[] = "Replay Unavailable: there is no movement log for this turn.";

struct ReplayOrders {
    explicit ReplayOrders(ClassicSession& session) { ui.session = &session; }

    void order(OrderId id, double time = 10) {
        ui.time = time;
        window.startReplay(ui, id);
    }

    UiContext ui;
    MainWindow window;
};

TEST(MainWindowReplay, ASimultaneousTurnIsRunAgainOnceForItsLogAndTheNextTurnMakesANewOne) {
    auto const session = makeSession(sampleGame({kHuman, kComputer, kComputer}, true, 23), game::EmpireId{0});
    PlayedGame played;
    ASSERT_TRUE(playRound(*session, played));
    ReplayOrders replay(*session);
    replay.order(OrderId::ReplayPlay);
    SharedMovementLog const first = replay.window.replayPlayer.log();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->exact);
    EXPECT_EQ(first->turn, session->state.turn);
    EXPECT_EQ(replay.window.replayPlayer.mode(), ReplayMode::Play);
    for (auto const& [id, copy] : first->vehicles) {
        if (copy.owner == session->empire) {
            EXPECT_TRUE(replay.window.replayVehicles.contains(id));
        }
    }

    // Ctrl+P again, and again after the replay was stopped: the same log.
    replay.order(OrderId::ReplayPlay);
    EXPECT_EQ(replay.window.replayPlayer.log(), first);
    replay.window.replayPlayer.stop();
    replay.order(OrderId::ReplayPlay);
    EXPECT_EQ(replay.window.replayPlayer.log(), first);
    EXPECT_TRUE(replay.window.orderMessage.empty());

    ASSERT_TRUE(playRound(*session, played));
    replay.order(OrderId::ReplayStep);
    SharedMovementLog const second = replay.window.replayPlayer.log();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->turn, session->state.turn);
}

TEST(MainWindowReplay, ATurnBasedGameWithoutAKeptStateHasNoLog) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, false, 23), game::EmpireId{0});
    PlayedGame played;
    ASSERT_EQ(playGame(*session, played, 2), 2);
    ASSERT_FALSE(session->previousState);
    ReplayOrders replay(*session);
    for (OrderId const id : {OrderId::ReplayPlay, OrderId::ReplayShip, OrderId::ReplayStep, OrderId::ReplayRewind}) {
        replay.window.orderMessage.clear();
        replay.order(id, 3);
        EXPECT_EQ(replay.window.orderMessage, kUnavailable);
        EXPECT_EQ(replay.window.orderMessageUntil, 8);
        EXPECT_FALSE(replay.window.replayPlayer.log());
        EXPECT_FALSE(replay.window.replayRunning());
    }
}

TEST(MainWindowReplay, ATurnBasedTurnRunAgainPlaysNothingAndNoShipOfOursMoved) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, false, 23), game::EmpireId{0});
    PlayedGame played;
    ASSERT_EQ(playGame(*session, played, 3), 3);
    // The round of the human's player turn stands in for the kept start of
    // the turn: the turn-based flow reports only live steps.
    auto kept = std::make_shared<game::GameState>(session->state);
    kept->turn -= 1;
    session->previousState = kept;
    session->lastTurnOrders.clear();
    ReplayOrders replay(*session);

    replay.order(OrderId::ReplayShip);
    EXPECT_EQ(replay.window.orderMessage, "None of your ships moved this turn.");
    EXPECT_FALSE(replay.window.replayRunning());
    ASSERT_TRUE(replay.window.replayPlayer.log());
    for (MovementDay const& day : replay.window.replayPlayer.log()->days) EXPECT_TRUE(day.moves.empty());

    replay.order(OrderId::ReplayPlay);
    EXPECT_TRUE(replay.window.replayRunning());
    for (int frame = 1; frame <= kLoggedDays + 1 && replay.window.replayRunning(); ++frame) {
        replay.ui.time = 10 + frame;
        replay.window.trackReplay(replay.ui);
        EXPECT_TRUE(replay.window.replayPlayer.moves().empty());
    }
    EXPECT_FALSE(replay.window.replayRunning());
}

}  // namespace
}  // namespace vastrel::client::classic::testing
