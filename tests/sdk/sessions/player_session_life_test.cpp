// The session over whole turns: it lives for one processing, a battle
// question ends it without ending a turn, and the processing that follows
// the answer gets the answers given before the question to replay.

#include "sdk/sessions/player_session.h"

#include "game/turn/process_turn.h"

#include "../../game/turn/turn_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using game::testing::Log;
using script::Value;

struct Asked {
    std::int32_t empire;
    std::string call;
    std::size_t replayWaiting;
};

// A script player for empire 1 that answers every planning call with no
// commands. Like the real exchange it journals each answer it gives and
// takes an answer from the replay queue when one waits there.
struct LifeTest : ::testing::Test {
    Log log;
    game::testing::RecordingSeams seams{log};
    game::ScopedTurnSeams installed{seams};
    game::GameState state = game::testing::turnState({game::testing::kHuman, game::testing::kComputer});
    std::vector<Asked> asked;
    std::vector<std::string> replayed;
    int sessionsAlive = 0;
    int sessionsMade = 0;

    LifeTest() {
        state.empires[1].computer_player = game::ComputerPlayer{game::ComputerPlayerKind::Script, "tester", "basic", 0};
        factory_ = std::make_unique<game::testing::ScopedPlayers>([this] { return makeSession(); });
        seams.onMovement = [](game::TurnContext& context) {
            context.recordMovementStep(game::MovementStep{});
            if (context.takeBattleAnswer() == nullptr && context.mayAskBattleQuestions()) {
                game::BattleQuestion question;
                question.humanSides = {game::EmpireId{0}};
                context.raiseBattleQuestion(question);
            }
        };
    }

    std::unique_ptr<game::Players> makeSession() {
        // The hooks' token lives as long as the session that holds them.
        auto token = std::shared_ptr<int>(new int(0), [this](int* p) {
            --sessionsAlive;
            delete p;
        });
        ++sessionsAlive;
        ++sessionsMade;
        SessionHooks hooks;
        hooks.callPlayer = [this, token](PlayerRequest const& request, EmpireSession&) -> std::optional<Value> {
            SessionShared& session = *request.session;
            asked.push_back(Asked{request.empire.value, std::string(request.call), session.replay.size()});
            if (!session.replay.empty()) {
                game::PlayerNotice const entry = session.replay.front();
                session.replay.pop_front();
                session.replayed = true;
                replayed.push_back(entry.call);
            }
            request.context.state->player_notices.first.push_back(
                game::PlayerNotice{.turn = request.context.state->turn,
                                   .empire = static_cast<std::uint32_t>(request.empire.value),
                                   .call = std::string(request.call),
                                   .answer = "{}"});
            Value response{Value::Map{}};
            response.set("commands", Value(Value::List{}));
            return response;
        };
        return makePlayerSession(game::testing::turnRules(true), state, nullptr, std::move(hooks));
    }

    game::TurnResult process(game::TurnOptions const& options) {
        return game::processTurn(game::testing::turnRules(true), state, {}, options);
    }

    std::vector<std::string> callsOf(std::int32_t empire) const {
        std::vector<std::string> calls;
        for (Asked const& one : asked)
            if (one.empire == empire) calls.push_back(one.call);
        return calls;
    }

private:
    std::unique_ptr<game::testing::ScopedPlayers> factory_;
};

TEST_F(LifeTest, ABattleQuestionEndsTheSessionWithoutEndingTheTurnAndTheRerunReplays) {
    std::vector<game::BattleAnswer> answers;
    game::TurnOptions options;
    options.battleAnswers = &answers;

    game::TurnResult const first = process(options);
    ASSERT_TRUE(first.battleQuestion);
    EXPECT_EQ(sessionsMade, 1);
    EXPECT_EQ(sessionsAlive, 0);  // destroyed with the processing
    std::vector<std::string> const before = callsOf(1);
    ASSERT_FALSE(before.empty());
    for (std::string const& call : before) EXPECT_NE(call, "end_session");
    // What was answered before the question is kept in the state for the rerun.
    EXPECT_EQ(state.player_notices.second.size(), before.size());
    EXPECT_TRUE(replayed.empty());

    asked.clear();
    answers.emplace_back();
    game::TurnResult const done = process(options);
    EXPECT_FALSE(done.battleQuestion);
    EXPECT_EQ(sessionsMade, 2);
    EXPECT_EQ(sessionsAlive, 0);
    EXPECT_EQ(state.turn, 1);
    // The first request of the rerun found every kept answer waiting, and
    // each was replayed in the order given.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().replayWaiting, before.size());
    EXPECT_EQ(replayed, before);
    EXPECT_TRUE(state.player_notices.second.empty());
    // The turn that ended normally sends "end_session", once, at the end.
    std::vector<std::string> const after = callsOf(1);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), "end_session");
    EXPECT_EQ(std::count(after.begin(), after.end(), "end_session"), 1);
}

}  // namespace
}  // namespace vastrel::sdk
