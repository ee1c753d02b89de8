// Computer-player requests over whole turns: a turn that a battle question
// interrupts is processed again with the journal of the first attempt, and
// ends as the same turn processed in one go, without the player being
// asked twice for what it already answered.

#include "sdk/sessions/player_call.h"

#include "game/codec/state_digest.h"
#include "game/turn/process_turn.h"
#include "sdk/bot/external_bot.h"

#include "../../game/turn/turn_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Value;

// Answers each request at once from its seed: a memory and a note that
// depend on it, and no commands.
class SeedBot final : public ExternalBot {
public:
    std::vector<std::string> asked;

    BotAnswer exchange(Value const& request, ServiceCall const&) override {
        std::string const call = request.find("call")->asString();
        std::int64_t const seed = request.find("seed")->asInt();
        asked.push_back(call);
        Value note{Value::Map{}};
        note.set("object", Value(seed % 11));
        note.set("text", Value(call));
        Value response{Value::Map{}};
        if (isPlanningCall(call)) response.set("commands", Value(Value::List{}));
        response.set("memory", Value(seed % 1000));
        response.set("notes", Value(Value::List{note}));
        return BotAnswer::success(response);
    }
};

struct InterruptedTurnTest : ::testing::Test {
    game::testing::Log log;
    game::testing::RecordingSeams seams{log};
    game::ScopedTurnSeams installed{seams};
    game::GameState start = game::testing::turnState({game::testing::kHuman, game::testing::kComputer});
    SeedBot bot;

    InterruptedTurnTest() {
        start.seed = 99;
        start.empires[1].computer_player = game::ComputerPlayer{game::ComputerPlayerKind::External, "", "", 2};
        PlayerSetup setup;
        setup.externalBot = [this](std::uint32_t slot) -> ExternalBot* { return slot == 2 ? &bot : nullptr; };
        installPlayers(std::move(setup));
        seams.onMovement = [](game::TurnContext& context) {
            context.recordMovementStep(game::MovementStep{});
            if (context.takeBattleAnswer() == nullptr && context.mayAskBattleQuestions()) {
                game::BattleQuestion question;
                question.humanSides = {game::EmpireId{0}};
                context.raiseBattleQuestion(question);
            }
        };
    }
    ~InterruptedTurnTest() override { uninstallPlayers(); }

    game::TurnResult process(game::GameState& state, game::TurnOptions const& options) {
        return game::processTurn(game::testing::turnRules(true), state, {}, options);
    }
};

TEST_F(InterruptedTurnTest, TheResumedTurnEndsAsAnUninterruptedOne) {
    // In one go: no battle question may be asked.
    game::GameState whole = start;
    (void)process(whole, game::TurnOptions{});
    std::vector<std::string> const wholeAsked = bot.asked;
    ASSERT_FALSE(wholeAsked.empty());
    EXPECT_FALSE(whole.empires[1].script_notes.empty());
    EXPECT_FALSE(whole.empires[1].script_memory.empty());

    bot.asked.clear();
    game::GameState resumed = start;
    std::vector<game::BattleAnswer> answers;
    game::TurnOptions options;
    options.battleAnswers = &answers;
    game::TurnResult const first = process(resumed, options);
    ASSERT_TRUE(first.battleQuestion);
    std::size_t const answeredBefore = bot.asked.size();
    ASSERT_GT(answeredBefore, 0U);
    EXPECT_EQ(resumed.player_notices.second.size(), answeredBefore);
    answers.emplace_back();
    game::TurnResult const done = process(resumed, options);
    EXPECT_FALSE(done.battleQuestion);

    // The rerun asked only what the first attempt had not.
    std::vector<std::string> const rerun(bot.asked.begin() + static_cast<std::ptrdiff_t>(answeredBefore),
                                         bot.asked.end());
    std::vector<std::string> const expectedRerun(wholeAsked.begin() + static_cast<std::ptrdiff_t>(answeredBefore),
                                                 wholeAsked.end());
    EXPECT_EQ(rerun, expectedRerun);
    EXPECT_EQ(resumed.turn, whole.turn);
    EXPECT_EQ(resumed.empires[1].script_memory, whole.empires[1].script_memory);
    EXPECT_EQ(resumed.empires[1].script_notes, whole.empires[1].script_notes);
    EXPECT_EQ(game::stateDigest(resumed), game::stateDigest(whole));
}

}  // namespace
}  // namespace vastrel::sdk
