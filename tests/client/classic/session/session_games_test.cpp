// Whole games of the sample data set played as the classic mode plays them,
// End Turn and then frames of the update, with the turns run as jobs on a
// thread of their own and on the frame loop's: local and hotseat games,
// simultaneous and turn-based. Run under ThreadSanitizer too.

#include "client/classic/session/classic_session.h"

#include "game/codec/validation.h"

#include "client/classic/session_harness.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client::classic::testing {
namespace {

constexpr int kTurns = 10;

struct GameCase {
    char const* label;
    std::vector<std::uint8_t> kinds;
    bool simultaneous;
    SessionMode mode;
    int turnsBegunPerTurn;  // a turn-based game begins each human's player turn
};

std::vector<GameCase> const kGames = {
    {"local simultaneous", {kHuman, kComputer, kComputer}, true, SessionMode::Local, 1},
    {"hotseat simultaneous", {kHuman, kComputer, kHuman}, true, SessionMode::Hotseat, 1},
    {"local turn-based", {kHuman, kComputer, kComputer}, false, SessionMode::Local, 1},
    {"hotseat turn-based", {kHuman, kComputer, kHuman}, false, SessionMode::Hotseat, 2},
};

class ClassicWholeGame : public ::testing::TestWithParam<bool> {};

// Every game goes on turn after turn: each turn begins once, is autosaved
// once and leaves its history; no call is left pending and nothing failed.
TEST_P(ClassicWholeGame, GoesOnTurnAfterTurn) {
    bool const threaded = GetParam();
    for (GameCase const& c : kGames) {
        SCOPED_TRACE(c.label);
        game::GameState state = sampleGame(c.kinds, c.simultaneous, 11);
        auto const session = makeSession(std::move(state), game::EmpireId{0}, c.mode);
        session->threadedJobs = threaded;
        PlayedGame played;
        watchGame(*session, played);
        std::int32_t const turn = session->state.turn;
        ASSERT_EQ(playGame(*session, played, kTurns), kTurns);
        EXPECT_EQ(session->state.turn, turn + kTurns);
        EXPECT_EQ(session->callKind, CallKind::None);
        EXPECT_FALSE(session->job);
        EXPECT_FALSE(session->turnOver);
        EXPECT_EQ(session->empire, game::EmpireId{0}) << "the first human plays first";
        EXPECT_EQ(played.turnsBegun, kTurns * c.turnsBegunPerTurn);
        EXPECT_EQ(played.autosaves, kTurns);
        EXPECT_GE(played.histories, kTurns);
        EXPECT_TRUE(session->statusText.empty()) << session->statusText;
        if (c.simultaneous) {
            ASSERT_TRUE(session->previousState);
            EXPECT_EQ(session->previousState->turn, turn + kTurns - 1);
            EXPECT_TRUE(session->jobOrders.empty());
        }
        game::DataSetSizes const sizes = game::dataSetSizes(*sharedSampleRules());
        EXPECT_EQ(game::validateGameState(session->state, &sizes), "");
    }
}

// A turn as a job and the same turn on the frame loop's thread end alike.
TEST(ClassicWholeGames, PlayAlikeThreadedOrNot) {
    for (GameCase const& c : kGames) {
        if (!c.simultaneous) continue;
        SCOPED_TRACE(c.label);
        game::GameState const state = sampleGame(c.kinds, true, 13);
        auto const threaded = makeSession(state, game::EmpireId{0}, c.mode);
        auto const here = makeSession(state, game::EmpireId{0}, c.mode);
        threaded->threadedJobs = true;
        PlayedGame a;
        PlayedGame b;
        for (int turn = 0; turn < 3; ++turn) {
            ASSERT_TRUE(playRound(*threaded, a));
            ASSERT_TRUE(playRound(*here, b));
            ASSERT_EQ(threaded->state, here->state);
            EXPECT_EQ(threaded->replay, here->replay);
            EXPECT_EQ(threaded->messages, here->messages);
            EXPECT_EQ(threaded->changeCounter, here->changeCounter);
        }
        EXPECT_EQ(a.battlesAnswered, b.battlesAnswered);
    }
}

// The replay of the last turn watches the turn as it was played.
TEST(ClassicWholeGames, TheLastTurnReplaysAsItWasPlayed) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, true, 17), game::EmpireId{0});
    session->threadedJobs = true;
    PlayedGame played;
    ASSERT_EQ(playGame(*session, played, 2), 2);
    std::vector<game::MovementStep> playedSteps;
    for (ReplayEntry const& entry : session->replay) {
        if (entry.step) playedSteps.push_back(*entry.step);
    }
    std::vector<game::MovementStep> replayed;
    game::GameState const after = session->state;
    ASSERT_TRUE(session->replayLastTurn(nullptr, [&](game::MovementStep const& step) { replayed.push_back(step); }));
    EXPECT_EQ(session->state, after);
    if (played.battlesAnswered == 0) {
        EXPECT_EQ(replayed, playedSteps);
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, ClassicWholeGame, ::testing::Values(false, true),
                         [](::testing::TestParamInfo<bool> const& info) {
                             return std::string(info.param ? "Threaded" : "OnTheFrameLoop");
                         });

}  // namespace
}  // namespace vastrel::client::classic::testing
