// Commands from outside the engine carry whatever their sender wrote, so the
// minister mark that lets the engine's own planners skip a human's message
// checks is cleared by every entry that takes commands from outside: the
// orders of a turn, live commands and the script players' answers.

#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"

#include "turn_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

// A message to empire 2 as if the Politics minister had written it.
cmd::Command ministerMessage() {
    // Empire 2 is the recipient, and the tests send this as empire 0 or let script empire 1 plan
    // it. The mark in minister is what each test expects to be gone afterwards.
    cmd::SendMessage send;
    send.message.to_empire = EmpireId{2};
    send.message.text = "Greetings";
    send.minister = true;
    return send;
}

// Compared word for word with the refusals, so a change to the rule's wording must be made here
// too.
std::string const kSecondMessage = "SendMessage: Only one message per empire per turn";

// The members are built in this order because each one takes a reference to the one before: the
// seams write to log, and installed puts the seams in place for as long as the test lives.
struct Entries : ::testing::Test {
    Log log;
    RecordingSeams seams{log};
    ScopedTurnSeams installed{seams};
    Rules const& rules = turnRules();
    GameState state;

    // Replaces the whole state, so a test may call it again in a loop and start with no message
    // counted. Empires 0 and 2 are in contact both ways, which leaves the second message as the
    // one thing to refuse.
    void makeState(bool simultaneous) {
        state = turnState({kHuman, kComputer, kHuman}, simultaneous);
        state.empires[0].relations[2].contact = 1;
        state.empires[2].relations[0].contact = 1;
    }

    [[nodiscard]] std::vector<std::string> texts(TurnResult const& result) const {
        std::vector<std::string> found;
        for (Refusal const& refusal : result.refusals) found.push_back(refusal.text);
        return found;
    }
};

TEST_F(Entries, TheOrdersOfASimultaneousTurnAreAHumansOwn) {
    makeState(true);
    // Two equal marked messages tell the outcomes apart. With the mark cleared the first passes
    // and the second breaks the limit of one per empire; with the mark kept the check would be
    // skipped and the list of refusals would be empty.
    std::vector<EmpireOrders> const orders{EmpireOrders{EmpireId{0}, 0, {ministerMessage(), ministerMessage()}}};
    TurnResult const result = processTurn(rules, state, orders, TurnOptions{});
    EXPECT_EQ(texts(result), std::vector<std::string>{kSecondMessage});
}

TEST_F(Entries, TheOrdersOfATurnBasedTurnAreAHumansOwn) {
    makeState(false);
    std::vector<EmpireOrders> const orders{EmpireOrders{EmpireId{0}, 0, {ministerMessage(), ministerMessage()}}};
    TurnResult const result = processTurn(rules, state, orders, TurnOptions{});
    EXPECT_EQ(texts(result), std::vector<std::string>{kSecondMessage});
}

TEST_F(Entries, LiveCommandsAreAHumansOwn) {
    for (bool const simultaneous : {true, false}) {
        SCOPED_TRACE(simultaneous ? "simultaneous" : "turn-based");
        makeState(simultaneous);
        if (!simultaneous) (void)advanceLiveGame(rules, state, LiveOptions{}, nullptr);
        // The two messages go through separate calls, so the second is refused only if the state
        // carries the count from one call to the next.
        EXPECT_TRUE(runLiveCommand(rules, state, EmpireId{0}, ministerMessage(), nullptr, nullptr, false).refusals.empty());
        EXPECT_EQ(texts(runLiveCommand(rules, state, EmpireId{0}, ministerMessage(), nullptr, nullptr, false)),
                  std::vector<std::string>{kSecondMessage});
    }
}

TEST_F(Entries, AScriptPlayersCommandsReachTheStateWithoutTheMark) {
    makeState(true);
    state.empires[1].computer_player.kind = ComputerPlayerKind::Script;
    TurnContext context(rules, state);
    FakePlayers players(log, nullptr);
    context.players = &players;
    // The fake planner hands a marked message to the apply function it is given and returns true,
    // meaning it has planned. The built-in planner passed to plan below must then stay unused.
    players.plans = [](TurnContext&, EmpireId, PlanCall, ApplyFunction const& apply) {
        (void)apply(ministerMessage());
        return true;
    };
    std::vector<cmd::Command> applied;
    // Takes the place of the engine's own apply function, so it receives the command as the state
    // would, after plan has dealt with the mark.
    ApplyFunction const record = [&](cmd::Command const& command) {
        applied.push_back(command);
        return CommandResult::success();
    };
    context.plan(EmpireId{1}, PlanCall::Politics, record, [] { FAIL() << "the script player planned"; });
    // These two checks stop the test on failure, because the last line indexes the list and
    // std::get throws on another command type.
    ASSERT_EQ(applied.size(), 1U);
    ASSERT_TRUE(std::holds_alternative<cmd::SendMessage>(applied[0]));
    EXPECT_FALSE(std::get<cmd::SendMessage>(applied[0]).minister);
}

}  // namespace
}  // namespace vastrel::game::testing
