// The whole turn of a simultaneous game as a job on a worker thread: the
// frame loop reads its progress and polls it without ever waiting, takes the
// next turn over once it is done, and a failed turn leaves the game as it
// was before it. Run under ThreadSanitizer too.

#include "client/classic/session/classic_session.h"
#include "client/classic/session/turn_job.h"

#include "core/format.h"
#include "sdk/log_lines.h"

#include "client/classic/session_fixture.h"
#include "held_turn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace vastrel::client::classic::testing {
namespace {

using namespace std::chrono_literals;
using sdk::testing::LogSince;

std::string failedTurn(std::string_view reason) {
    return core::format("The game could not go on ({}): it stays as it was before the turn was ended", reason);
}

// A simultaneous local game of a human and a computer whose turns run as
// jobs, with the held movement installed.
class ClassicTurnJob : public ::testing::Test {
protected:
    HeldTurn seams;
    game::ScopedTurnSeams installed{seams};
    std::unique_ptr<ClassicSession> session;

    void SetUp() override {
        session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
        session->threadedJobs = true;
        seams.ship = firstVehicleOf(session->state, seams.human);
    }

    void TearDown() override {
        setJobThreadStarter({});
        // A test that stopped early lets its turn go, or the session's end
        // would wait for it for good.
        seams.held = false;
    }
};

// Frames until the job is collected: at most a minute of them.
JobCollection collectWhenDone(ClassicSession& session) {
    for (auto const until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
        JobCollection const collected = session.collectJob();
        if (collected != JobCollection::None) return collected;
        std::this_thread::sleep_for(1ms);
    }
    return JobCollection::None;
}

// One whole turn as the end of a simultaneous turn starts it, every battle
// the human meets settled as the strategic combat window settles it.
void playTurn(ClassicSession& session) {
    beginTurnProcessing(session);
    for (int answers = 0; answers < 100; ++answers) {
        if (session.job) {
            ASSERT_EQ(collectWhenDone(session), JobCollection::Collected);
        }
        if (session.callKind == CallKind::None) return;
        ASSERT_TRUE(session.battleQuestion);
        session.battleAnswers.emplace_back();
        session.battleQuestion.reset();
        session.runCall();
    }
    FAIL() << "the turn did not end";
}

TEST_F(ClassicTurnJob, TheFrameLoopReadsTheProgressAndPollsWithoutWaiting) {
    EXPECT_EQ(session->jobProgress(), (std::pair<std::uint32_t, std::uint32_t>{0, 0})) << "no job";
    EXPECT_EQ(session->collectJob(), JobCollection::None);
    std::int32_t const turn = session->state.turn;
    game::GameState const before = session->state;
    seams.held = true;
    beginTurnProcessing(*session);
    ASSERT_TRUE(session->job);
    EXPECT_EQ(session->callKind, CallKind::ProcessTurn);
    EXPECT_EQ(session->callCount, 1U);
    ASSERT_TRUE(seams.waitUntilReached());

    auto const [done, total] = session->jobProgress();
    EXPECT_GT(total, 0U);
    EXPECT_GT(done, 0U) << "the orders are applied before anything moves";
    EXPECT_LT(done, total) << "nothing moved yet";
    // The held turn cannot end while the test waits here: a poll that
    // waited for it would never return.
    for (int frame = 0; frame < 1000; ++frame) {
        ASSERT_EQ(session->collectJob(), JobCollection::None);
    }
    ASSERT_TRUE(session->job);
    EXPECT_EQ(session->jobProgress(), (std::pair<std::uint32_t, std::uint32_t>{done, total}));
    EXPECT_EQ(session->state, before) << "the job works on its own copy";
    EXPECT_EQ(session->submit(game::cmd::SetSystemNote{game::SystemId{0}, "Home"}),
              game::CommandResult::refused(std::string{kBattleWaits}));

    seams.held = false;
    ASSERT_EQ(collectWhenDone(*session), JobCollection::Collected);
    EXPECT_FALSE(session->job);
    EXPECT_EQ(session->jobProgress(), (std::pair<std::uint32_t, std::uint32_t>{0, 0})) << "collected";
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_EQ(session->state.turn, turn + 1);
    ASSERT_FALSE(session->replay.empty());
    EXPECT_EQ(session->replay.front().step->vehicle, seams.ship) << "the job's steps reach the replay";
}

// Every frame of a running turn reads the progress as the script thread
// reports it: a total that stays once known, and a count of steps done that
// only grows and never passes it.
TEST_F(ClassicTurnJob, EachFrameReadsAProgressThatOnlyGrows) {
    seams.atMovement = [](game::TurnContext&) { std::this_thread::sleep_for(5ms); };
    beginTurnProcessing(*session);
    ASSERT_TRUE(session->job);
    std::pair<std::uint32_t, std::uint32_t> last{0, 0};
    std::size_t frames = 0;
    JobCollection collected = JobCollection::None;
    for (auto const until = std::chrono::steady_clock::now() + 60s;
         collected == JobCollection::None && std::chrono::steady_clock::now() < until; ++frames) {
        auto const progress = session->jobProgress();
        collected = session->collectJob();
        auto const [done, total] = progress;
        if (last.second != 0) {
            ASSERT_EQ(total, last.second) << "frame " << frames;
        }
        ASSERT_GE(done, last.first) << "frame " << frames;
        if (done != 0) {
            ASSERT_NE(total, 0U) << "frame " << frames << ": a count of steps comes with its total";
        }
        if (total != 0) {
            ASSERT_LE(done, total) << "frame " << frames;
        }
        last = progress;
    }
    ASSERT_EQ(collected, JobCollection::Collected);
    EXPECT_GT(last.second, 0U) << "some frame saw the turn's steps";
    EXPECT_GT(frames, 1U);
    EXPECT_EQ(session->jobProgress(), (std::pair<std::uint32_t, std::uint32_t>{0, 0}));
}

// Whether a turn runs as a job or on the calling thread, the game goes on
// the same way.
TEST_F(ClassicTurnJob, AJobEndsEachTurnAsTheCallingThreadWould) {
    auto const here = makeSession(session->state, game::EmpireId{0});
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        playTurn(*session);
        playTurn(*here);
        ASSERT_EQ(session->state, here->state);
        EXPECT_EQ(session->replay, here->replay);
        EXPECT_EQ(session->messages, here->messages);
        EXPECT_EQ(session->lostVehicles, here->lostVehicles);
        EXPECT_EQ(session->callCount, here->callCount);
        EXPECT_EQ(session->changeCounter, here->changeCounter);
    }
}

// The turn throws on the script thread: the frame loop learns of it once the
// job is done, and the game stands as before the turn was ended, to be
// ended again.
TEST_F(ClassicTurnJob, AFailedTurnIsReportedAndPutsBackTheStateFromBeforeIt) {
    struct Case {
        char const* label;
        std::function<void()> fail;
        std::string reason;
    };
    std::vector<Case> const cases = {
        {"a standard exception", [] { throw std::runtime_error("the drive broke"); }, "the drive broke"},
        {"anything else", [] { throw 42; }, "an unknown exception"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        seams.atMovement = [&c](game::TurnContext&) { c.fail(); };
        game::GameState const before = session->state;
        std::uint64_t const counter = session->changeCounter;
        LogSince const log;
        beginTurnProcessing(*session);
        // What the turn would have been based on, as a failed turn finds it.
        session->state.vehicles.front().name = "changed since";
        ASSERT_EQ(collectWhenDone(*session), JobCollection::Failed);
        std::string const text = failedTurn(c.reason);
        EXPECT_EQ(log.count(text), 1U);
        EXPECT_EQ(session->state, before);
        EXPECT_EQ(session->callKind, CallKind::None);
        EXPECT_FALSE(session->job);
        EXPECT_TRUE(session->jobOrders.empty());
        EXPECT_EQ(session->messages.back(), text);
        EXPECT_EQ(session->statusText, text);
        EXPECT_EQ(session->changeCounter, counter + 1);
        EXPECT_EQ(session->jobProgress(), (std::pair<std::uint32_t, std::uint32_t>{0, 0}));
    }
    seams.atMovement = nullptr;
    std::int32_t const turn = session->state.turn;
    playTurn(*session);
    EXPECT_EQ(session->state.turn, turn + 1) << "the turn is ended again";
}

// A battle question stops the job: the state stays as before the turn, the
// steps reported before the question reach the replay once, and the turn
// runs again as a job with the answer.
TEST_F(ClassicTurnJob, ABattleQuestionLeavesTheStateAndTheTurnRunsAgainWithTheAnswer) {
    game::EmpireId const human = seams.human;
    seams.atMovement = [human](game::TurnContext& context) {
        if (context.takeBattleAnswer() == nullptr) {
            game::BattleQuestion question;
            question.humanSides = {human};
            context.raiseBattleQuestion(question);
        }
    };
    game::GameState const before = session->state;
    session->callSteps = {game::MovementStep{}};
    beginTurnProcessing(*session);
    ASSERT_EQ(collectWhenDone(*session), JobCollection::Collected);
    EXPECT_EQ(session->state, before);
    EXPECT_EQ(session->callKind, CallKind::ProcessTurn) << "pending";
    ASSERT_TRUE(session->battleQuestion);
    ASSERT_EQ(session->replay.size(), 1U) << "the job's step, not the stale one";
    EXPECT_EQ(session->replay[0].step->vehicle, seams.ship);
    EXPECT_TRUE(session->replay[0].stoppedAtQuestion);
    EXPECT_EQ(session->replayStepsTaken, 1U);

    session->battleAnswers.emplace_back();
    session->battleQuestion.reset();
    session->runCall();
    ASSERT_TRUE(session->job) << "a job again";
    ASSERT_EQ(collectWhenDone(*session), JobCollection::Collected);
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_EQ(session->state.turn, before.turn + 1);
    EXPECT_EQ(session->replay.size(), 1U) << "each step once";
    EXPECT_EQ(session->callCount, 2U);
}

// The system refuses the job's thread: the turn is reported as failed at
// once, and the game can go on.
TEST_F(ClassicTurnJob, AJobThreadTheSystemRefusesIsReportedAtOnce) {
    std::system_error const refused(std::make_error_code(std::errc::resource_unavailable_try_again));
    setJobThreadStarter([&refused](std::function<void()>) -> std::thread { throw refused; });
    game::GameState const before = session->state;
    LogSince const log;
    beginTurnProcessing(*session);
    std::string const text = failedTurn(std::string("the turn could not be started: ") + refused.what());
    EXPECT_EQ(log.count(text), 1U);
    EXPECT_FALSE(session->job);
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_EQ(session->state, before);
    EXPECT_EQ(session->statusText, text);

    setJobThreadStarter({});
    playTurn(*session);
    EXPECT_EQ(session->state.turn, before.turn + 1);
}

// Destroying the session while its turn runs waits for the turn: the job's
// thread never writes into a freed job.
TEST_F(ClassicTurnJob, DestroyingTheSessionWaitsForItsJob) {
    std::atomic<bool> finished{false};
    seams.atMovement = [&finished](game::TurnContext&) {
        std::this_thread::sleep_for(20ms);
        finished.store(true);
    };
    seams.held = true;
    beginTurnProcessing(*session);
    ASSERT_TRUE(seams.waitUntilReached());
    std::thread release([this] {
        std::this_thread::sleep_for(20ms);
        seams.held = false;
    });
    session.reset();
    EXPECT_TRUE(finished.load());
    release.join();
}

}  // namespace
}  // namespace vastrel::client::classic::testing
