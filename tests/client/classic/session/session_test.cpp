// A session as it is made: its serial, its counters, the own turn of a
// turn-based game and a local game that advances at once to a human's turn.

#include "client/classic/session/classic_session.h"

#include "game/turn/turn_queries.h"

#include "client/classic/session_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vastrel::client::classic::testing {
namespace {

// Run in a fresh process of its own: the counter is the process's.
TEST(ClassicSessionSerial, TheFirstSessionOfARunIsOneAndTheNextTwoAfterItWasDestroyed) {
    // The threadsafe style starts the test program anew for the child process, so its serial
    // counter begins untouched. A plain fork would inherit the numbers already used by earlier
    // tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child can report only through its exit code: 0 when the serials were 1 and then 2,
    // otherwise 1. Destroying the first session before making the second shows that a number is
    // not reused.
    EXPECT_EXIT(
        {
            game::GameState state = sampleGame({kHuman}, true);
            auto first = makeSession(state, game::EmpireId{0});
            bool const firstIsOne = first->serial == 1;
            first.reset();
            auto const second = makeSession(state, game::EmpireId{0});
            std::exit(firstIsOne && second->serial == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ClassicSessionSerial, EverySessionTakesTheNextNumber) {
    game::GameState const state = sampleGame({kHuman}, true);
    // Asking for the next serial uses one up, so the first session gets before + 1 and not before.
    // Starting from this value also keeps the test independent of sessions made earlier in the
    // process.
    std::uint64_t const before = nextSessionSerial();
    auto const first = makeSession(state, game::EmpireId{0});
    auto const second = makeSession(state, game::EmpireId{0});
    EXPECT_EQ(first->serial, before + 1);
    EXPECT_EQ(second->serial, before + 2);
}

TEST(ClassicSessionConstruction, ASimultaneousSessionStartsWithNothingDone) {
    game::GameState state = sampleGame({kHuman, kComputer, kComputer}, true);
    // A turn other than the sample's own makes it visible that lastAutosaveTurn is taken from the
    // given state.
    state.turn = 4;
    // The state is moved into the session below, so a copy is needed to show that construction
    // leaves a simultaneous game unchanged.
    game::GameState const given = state;
    auto const session = makeSession(std::move(state), game::EmpireId{0});
    EXPECT_EQ(session->changeCounter, 1U);
    EXPECT_EQ(session->callCount, 0U);
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_TRUE(session->callOk);
    EXPECT_FALSE(session->threadedJobs);
    EXPECT_FALSE(session->turnOver);
    EXPECT_EQ(session->empireFlags, std::vector<std::uint8_t>(3, 0));
    EXPECT_EQ(session->lastAutosaveTurn, 4U);
    EXPECT_EQ(session->header, game::SavedGameHeader{});
    EXPECT_EQ(session->state, given);
    EXPECT_FALSE(session->canGiveOrders()) << "never in a simultaneous game";
    EXPECT_TRUE(session->isLocalGame());
    EXPECT_FALSE(session->computersOnly());
}

// Whatever the seed and wherever the human stands among the empires, a
// turn-based game on this computer stands at a human's started turn once the
// session is made, and again after every turn the human ends.
TEST(ClassicSessionConstruction, LocalTurnBasedGamesAdvanceToAHumansTurn) {
    // Where a computer stands first, the session must play its turn before the human's. The last
    // line-up has two humans with a computer between them, so control also passes from one human
    // to the other.
    std::vector<std::vector<std::uint8_t>> const lineUps = {
        {kHuman, kComputer}, {kComputer, kHuman}, {kComputer, kComputer, kHuman}, {kHuman, kComputer, kHuman}};
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        for (std::vector<std::uint8_t> const& kinds : lineUps) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(kinds.size()) + " empires");
            game::GameState state = sampleGame(kinds, false, seed);
            game::EmpireId const human = firstOfKind(state, kHuman);
            std::int32_t const startTurn = state.turn;
            // Only the last line-up has a human at both ends, so it alone runs as hotseat.
            SessionMode const mode = kinds.back() == kHuman && kinds.front() == kHuman ? SessionMode::Hotseat
                                                                                        : SessionMode::Local;
            auto const session = makeSession(std::move(state), human, mode);
            EXPECT_EQ(session->callCount, 1U) << "one advance of the live game";
            std::int32_t turn = session->state.turn;
            for (int round = 0; round < 3; ++round) {
                ASSERT_EQ(session->callKind, CallKind::None);
                ASSERT_TRUE(session->canGiveOrders()) << "round " << round;
                // The live turn, the engine's query and the session must name the same empire. In
                // the hotseat line-up that empire changes between rounds, so the session has to
                // follow the human who plays.
                EXPECT_EQ(session->state.player_turn.empire, session->empire);
                EXPECT_EQ(game::playerTurnEmpire(session->state), session->empire);
                EXPECT_TRUE(session->state.findEmpire(session->empire)->isHuman());
                // Equal turns are allowed, because in the hotseat game the second human plays
                // within the same turn as the first.
                EXPECT_GE(session->state.turn, turn);
                EXPECT_LE(session->replay.size(), kMaxReplayEntries);
                for (game::Vehicle const& lost : session->lostVehicles) EXPECT_EQ(lost.owner, session->empire);
                turn = session->state.turn;
                // The call has to finish before the next round, which begins by asserting that no
                // call is left running.
                session->beginCall(CallKind::EndLiveTurn);
            }
            // Three ended turns are enough to pass a turn boundary even with two humans, since the
            // third end comes after both have played once.
            EXPECT_GT(session->state.turn, startTurn);
        }
    }
}

// What every replay entry and lost vehicle holds, whatever the call.
void expectReplayInBounds(ClassicSession const& session) {
    // Called after finished calls and also while one is stopped at a question, so these rules must
    // hold in both situations.
    EXPECT_LE(session.replay.size(), kMaxReplayEntries);
    for (ReplayEntry const& entry : session.replay) {
        // Each flag counts as 0 or 1, so a sum of 1 means that exactly one of step, event and
        // message is set. The branches below rely on that.
        ASSERT_EQ(int{entry.step.has_value()} + int{entry.event.has_value()} + int{entry.message.has_value()}, 1);
        if (entry.event) {
            EXPECT_TRUE(entry.own);
            EXPECT_EQ(entry.event->empire, session.empire) << "the view follows the own empire only";
        }
        if (entry.message) {
            EXPECT_FALSE(entry.own);
            EXPECT_EQ(entry.message->empire, session.empire);
        }
        // Steps of other empires may appear in the replay, so the empire is checked only for a
        // step marked as own.
        if (entry.step && entry.own) {
            EXPECT_EQ(entry.step->empire, session.empire);
        }
    }
    EXPECT_LE(session.lostVehicles.size(), kMaxLostVehicles);
    for (game::Vehicle const& lost : session.lostVehicles) {
        EXPECT_EQ(lost.owner, session.empire);
        EXPECT_EQ(session.state.findVehicle(lost.id), nullptr) << "gone from the game";
    }
    // The snapshot and the step list are working data of a running call. Both must be empty again
    // even when the call has merely stopped for an answer.
    EXPECT_TRUE(session.vehicleSnapshot.empty());
    EXPECT_TRUE(session.callSteps.empty());
}

// Seeded games played on for a while, turn-based and simultaneous: the
// computers build and move ships, and every call leaves the replay, the lost
// vehicles and the session's own records in bounds.
TEST(ClassicSessionSeededPlay, EveryCallLeavesTheReplayAndTheLostVehiclesInBounds) {
    // Counted over all seeds and both kinds of game, because a single game need not meet a battle.
    int questions = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        for (bool const simultaneous : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (simultaneous ? ", simultaneous" : ", turn-based"));
            auto const session = makeSession(sampleGame({kHuman, kComputer, kComputer}, simultaneous, seed),
                                             game::EmpireId{0});
            std::size_t steps = 0;
            for (int turn = 0; turn < 12; ++turn) {
                std::int32_t const before = session->state.turn;
                if (simultaneous) {
                    // Processing a simultaneous turn takes its orders from jobOrders, so an empty
                    // order set for the current turn is supplied before the call begins.
                    session->jobOrders = {game::EmpireOrders{session->empire, static_cast<std::uint32_t>(before), {}}};
                    session->beginCall(CallKind::ProcessTurn);
                } else {
                    session->beginCall(CallKind::EndLiveTurn);
                    ASSERT_TRUE(session->canGiveOrders());
                }
                // The battles the humans meet are settled as the strategic
                // combat window settles them: an empty answer each time.
                for (int answers = 0; session->callKind != CallKind::None && answers < 100; ++answers) {
                    expectReplayInBounds(*session);
                    // Pending questions are answered first. If there are none, the call can have
                    // stopped only for a battle, which the assertion below checks.
                    if (!session->pendingQuestions.empty()) {
                        session->answerQuestion(1);
                        continue;
                    }
                    ASSERT_TRUE(session->battleQuestion);
                    // The order matters: the answer is stored and the question cleared before
                    // runCall takes the stopped call up again.
                    session->battleAnswers.emplace_back();
                    session->battleQuestion.reset();
                    session->runCall();
                    ++questions;
                }
                ASSERT_EQ(session->callKind, CallKind::None);
                ASSERT_EQ(session->state.turn, before + 1);
                EXPECT_EQ(session->empireFlags.size(), session->state.empires.size());
                expectReplayInBounds(*session);
                for (ReplayEntry const& entry : session->replay) steps += entry.step ? 1 : 0;
                // Emptied by hand once counted, so that the next turn's count and bounds start
                // from nothing.
                session->replay.clear();
                session->lostVehicles.clear();
            }
            EXPECT_GT(steps, 0U) << "ships moved";
        }
    }
    EXPECT_GT(questions, 0) << "battles stopped calls on the way";
}

TEST(ClassicSessionConstruction, ANetworkSessionsTurnIsOverUnlessItsEmpireHasStartedItsTurn) {
    game::GameState const state = atAPlayerTurn(sampleGame({kHuman, kHuman}, false));
    ASSERT_EQ(state.player_turn.started, 1);
    game::EmpireId const playing = state.player_turn.empire;
    // With two empires the ids are 0 and 1, so subtracting from 1 gives the other one.
    game::EmpireId const waiting{1 - playing.value};
    struct Case {
        char const* label;
        game::EmpireId empire;
        bool over;
        bool turnOver;
    };
    Case const cases[] = {
        {"the empire whose turn runs", playing, false, false},
        {"another empire", waiting, false, true},
        {"a game that is over", playing, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        game::GameState given = state;
        // The third case keeps the empire whose turn is running, so the finished game alone makes
        // its turn over.
        given.game_over = c.over ? 1 : 0;
        auto const session = makeSession(std::move(given), c.empire, SessionMode::Network);
        EXPECT_EQ(session->turnOver, c.turnOver);
        EXPECT_EQ(session->callCount, 0U) << "a network game advances on its host";
        EXPECT_FALSE(session->computersOnly());
    }
    // The waiting empire is used on purpose: the same state and empire give turnOver true in a
    // network game.
    auto const mailed = makeSession(state, waiting, SessionMode::PlayByEmail);
    EXPECT_FALSE(mailed->turnOver) << "opening the turn file decides";
}

TEST(ClassicSessionConstruction, CanGiveOrdersOnlyInTheOwnStartedTurnOfAGameThatGoesOn) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, false), game::EmpireId{0});
    ASSERT_TRUE(session->canGiveOrders());
    // One condition is broken at a time and restored before the next, so each refusal has a single
    // cause. The simultaneous option comes last, with the turn started again.
    session->state.game_over = 1;
    EXPECT_FALSE(session->canGiveOrders());
    session->state.game_over = 0;
    session->state.player_turn.started = 0;
    EXPECT_FALSE(session->canGiveOrders());
    session->state.player_turn.started = 1;
    session->state.options.simultaneous = true;
    EXPECT_FALSE(session->canGiveOrders());
}

TEST(ClassicSessionConstruction, AGameWithoutLivingHumansGoesOnByItself) {
    game::GameState state = sampleGame({kComputer, kComputer}, true);
    // Both sessions get the same state, so the different answers come from the mode alone.
    auto const local = makeSession(state, game::EmpireId{0});
    EXPECT_TRUE(local->computersOnly());
    auto const network = makeSession(state, game::EmpireId{0}, SessionMode::Network);
    EXPECT_FALSE(network->computersOnly()) << "its host decides";
}

}  // namespace
}  // namespace vastrel::client::classic::testing
