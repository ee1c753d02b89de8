/*
 * Drives the turn flow over a small three-empire game and judges it by the refusals, the state and
 * a log of the steps taken. The fixture's seams write to that log and let a test replace a single
 * step with a callback, which is how a failure, a death or a question is brought about in the
 * middle of a turn. Many turn-based tests call advance first, since it starts the first human's
 * turn, and then go on with end or command. Where nothing may change, the whole state is copied
 * beforehand and compared afterwards. Other tests call the parts below that flow directly: passing
 * the turn on, entry questions, queries about the turn, and processTurn, which plays a round from
 * orders handed in together.
 */
#include "game/turn/live_turn.h"
#include "game/turn/player_turns.h"
#include "game/turn/process_turn.h"
#include "game/turn/sector_questions.h"
#include "game/turn/turn_queries.h"

#include "turn_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace vastrel::game::testing {
namespace {

// An edit that shows in a single flag, ai_minimal_changes, so a test can tell at once whether it
// was applied, and a second one with the opposite value can take it back.
cmd::Command minimalChanges(bool on) {
    cmd::SetEmpireOptions options;
    options.ai_minimal_changes = on;
    return options;
}

// The game is turn-based, with humans as empires 0 and 2 and a computer empire between them, so
// passing the turn from one human to the other runs a computer turn on the way. Each test gets its
// own fixture and so begins at turn 0 with an empty log.
struct Live : ::testing::Test {
    // The order of these three members matters: the seams are built from the log, and installed
    // from the seams. Destruction runs the other way, so the log outlives what writes to it.
    Log log;
    RecordingSeams seams{log};
    ScopedTurnSeams installed{seams};
    GameState state = turnState({kHuman, kComputer, kHuman}, false);
    Rules const& rules = turnRules();

    TurnResult advance(LiveOptions const& options = {}, std::vector<BattleAnswer> const* answers = nullptr) {
        return advanceLiveGame(rules, state, options, answers);
    }
    TurnResult end(std::int32_t empire, LiveOptions const& options = {},
                   std::vector<BattleAnswer> const* answers = nullptr) {
        return endLiveTurn(rules, state, EmpireId{empire}, options, answers);
    }
    TurnResult command(std::int32_t empire, cmd::Command const& given) {
        return runLiveCommand(rules, state, EmpireId{empire}, given, nullptr, nullptr, false);
    }
    // Both parts are needed, because an empire can be current before its turn has started:
    // passTurn leaves the next empire with started at 0.
    [[nodiscard]] bool started(std::int32_t empire) const {
        return state.player_turn.empire == EmpireId{empire} && state.player_turn.started != 0;
    }
};

TEST_F(Live, TurnsPassFromHumanToComputerToHuman) {
    advance();
    EXPECT_TRUE(started(0));
    EXPECT_EQ(log[0], "turn_start:0:builtin");

    log.clear();
    TurnResult const result = end(0);
    EXPECT_TRUE(result.refusals.empty());
    EXPECT_TRUE(started(2));
    // The round is still open, as empire 2 has yet to play, so the turn number stays.
    EXPECT_EQ(state.turn, 0);
    // Empire 0's turn ends, the computer empire plays a whole turn, then
    // empire 2's turn starts.
    EXPECT_LT(position(log, "stats:0"), position(log, "turn_start:1:builtin"));
    EXPECT_LT(position(log, "turn_start:1:builtin"), position(log, "politics:1"));
    EXPECT_LT(position(log, "politics:1"), position(log, "stats:1"));
    EXPECT_LT(position(log, "stats:1"), position(log, "turn_start:2:builtin"));
    // position gives -1 for an entry that is not in the log: empire 2's turn has begun but not
    // ended.
    EXPECT_EQ(position(log, "stats:2"), -1);

    log.clear();
    // Empire 2 is the last of the round. Ending its turn closes turn 0, runs the review, and goes
    // on within the same call to start empire 0 on turn 1.
    end(2);
    EXPECT_EQ(state.turn, 1);
    EXPECT_TRUE(started(0));
    EXPECT_LT(position(log, "stats:2"), position(log, "computer_review"));
    EXPECT_LT(position(log, "computer_review"), position(log, "turn_start:0:builtin"));
}

TEST_F(Live, TheHumanAtTurnStartMovesAsAHuman) {
    advance();
    // No command has been given yet, so this move belongs to the start of the turn.
    EXPECT_NE(position(log, "move:0:human"), -1);
    end(0);
    EXPECT_NE(position(log, "move:1:computer"), -1);
}

TEST_F(Live, EndingAnotherEmpiresTurnIsRefused) {
    // Empire 2 is alive and human, so the refusal below rests on whose turn it is and on nothing
    // else.
    advance();
    GameState const before = state;
    TurnResult const result = end(2);
    EXPECT_EQ(result.refusals, (std::vector<Refusal>{Refusal{EmpireId{2}, "It is not your turn."}}));
    EXPECT_EQ(state, before);
}

TEST_F(Live, CommandsComeOnlyFromTheEmpireWhoseTurnItIs) {
    advance();
    GameState const before = state;
    EXPECT_EQ(command(2, minimalChanges(true)).refusals,
              (std::vector<Refusal>{Refusal{EmpireId{2}, "It is not your turn."}}));
    EXPECT_EQ(state, before);

    TurnResult const applied = command(0, minimalChanges(true));
    EXPECT_TRUE(applied.refusals.empty());
    EXPECT_EQ(state.empires[0].ai_minimal_changes, 1);
    // refusalText takes true here and false in the simultaneous test, so the expected text goes
    // with the turn style.
    EXPECT_EQ(command(0, refusedCommand()).refusals,
              (std::vector<Refusal>{Refusal{EmpireId{0}, refusalText(true)}}));

    // It is still empire 0's turn, and the same kind of command was accepted just above; the
    // finished game alone makes the difference.
    state.game_over = 1;
    EXPECT_EQ(command(0, minimalChanges(false)).refusals,
              (std::vector<Refusal>{Refusal{EmpireId{0}, "The game is over."}}));
}

// Plain edits go to the state itself, other commands to a copy; a refusal
// changes nothing either way.
TEST_F(Live, ARefusedCommandLeavesTheStateAsItWas) {
    cmd::SetOrders orders;
    orders.vehicle = VehicleId{7};  // no such vehicle
    for (bool const simultaneous : {true, false}) {
        state = turnState({kHuman, kComputer, kHuman}, simultaneous);
        advance();
        GameState const before = state;
        // Both commands are compared with the same copy, so the second also starts from a state
        // the first left untouched.
        for (cmd::Command const& given : {refusedCommand(), cmd::Command{orders}}) {
            EXPECT_EQ(command(0, given).refusals.size(), 1U) << commandName(given);
            EXPECT_EQ(state, before) << commandName(given) << (simultaneous ? " simultaneous" : " turn-based");
        }
    }
}

TEST_F(Live, AMoveThatStopsHalfWayLeavesTheStateAsItWas) {
    advance();
    // The callback is installed after advance, because starting the turn moves vehicles too and
    // would already throw there. It changes a location before it throws, so the comparison below
    // fails unless that half-done move is discarded.
    seams.onMove = [](TurnContext& context, MoveRequest const&) -> std::vector<EntryQuestion> {
        context.state->vehicles[0].location.sector = Sector{3, 3};
        throw std::runtime_error("movement failed");
    };
    GameState const before = state;
    // The order list stays empty; naming the vehicle is enough to make the command carry out a
    // move.
    cmd::SetOrders orders;
    orders.vehicle = state.vehicles[0].id;
    EXPECT_THROW(command(0, orders), std::runtime_error);
    EXPECT_EQ(state, before);
}

// Players attached to a turn-based call end their part of it after the
// command; when that fails, even a plain edit is undone.
TEST_F(Live, PlayersThatFailAtTheEndUndoEvenAPlainEdit) {
    // The inherited constructors let it be made with the same arguments as FakePlayers. Only the
    // end of the call fails, which comes after the command has been applied.
    struct FailingPlayers : FakePlayers {
        using FakePlayers::FakePlayers;
        void endTurn(TurnContext&) override { throw std::runtime_error("script failed"); }
    };
    advance();
    GameState const before = state;
    // Installed after advance, so the failing players take part in the command alone and not in
    // starting the turn.
    ScopedPlayers const players([this] { return std::make_unique<FailingPlayers>(log, nullptr); });
    EXPECT_THROW(command(0, minimalChanges(true)), std::runtime_error);
    EXPECT_EQ(state, before);
}

TEST_F(Live, CommandsAScriptGaveBeforeFailingTakeEffectBeforeTheBuiltInPlayer) {
    state.empires[1].computer_player.kind = ComputerPlayerKind::Script;
    // The list is given one entry for each empire before entry 2 is written. The contact lets the
    // script's message to empire 2 be accepted.
    state.empires[1].relations.resize(state.empires.size());
    state.empires[1].relations[2].contact = 1;
    advance();
    ScopedPlayers const players([this] {
        auto made = std::make_unique<FakePlayers>(log, nullptr);
        // Returning true says that the script has handled the call; returning false hands it to
        // the built-in player. The politics call first applies a message and then reports failure,
        // so both the message and the built-in politics must show in the log.
        made->plans = [](TurnContext&, EmpireId, PlanCall call, ApplyFunction const& apply) {
            if (call != PlanCall::Politics) return true;
            cmd::SendMessage send;
            send.message.to_empire = EmpireId{2};
            send.message.text = "Greetings";
            CommandResult const result = apply(send);
            EXPECT_TRUE(result.ok) << result.text;
            return false;  // the player failed after giving a message
        };
        return made;
    });
    log.clear();
    end(0);
    std::ptrdiff_t const asked = position(log, "script_plan:1:politics");
    std::ptrdiff_t const builtIn = position(log, "politics:1");
    ASSERT_GE(asked, 0);
    ASSERT_GT(builtIn, asked);
    bool delivered = false;
    // Only the entries from the script's call up to the built-in player's are searched, so a
    // delivery after that point would not count. rfind with position 0 tests whether the entry
    // begins with the given text.
    for (std::ptrdiff_t i = asked; i < builtIn; ++i) {
        delivered = delivered || log[static_cast<std::size_t>(i)].rfind("deliver:", 0) == 0;
    }
    EXPECT_TRUE(delivered);
}

TEST_F(Live, ASimultaneousGameAppliesTheCommandAtOnce) {
    state.options.simultaneous = true;
    // No advance comes first, and the sender is the computer empire: with simultaneous turns there
    // is no current empire to compare it with.
    TurnResult const refused = command(1, refusedCommand());
    ASSERT_EQ(refused.refusals.size(), 1U);
    EXPECT_EQ(refused.refusals[0].text, refusalText(false));
    EXPECT_TRUE(command(1, minimalChanges(true)).refusals.empty());
    EXPECT_EQ(state.empires[1].ai_minimal_changes, 1);
    // An accepted plain edit runs none of the logged steps.
    EXPECT_TRUE(log.empty());
    // Advancing and ending a turn are accepted in this style, but they make no empire current.
    EXPECT_TRUE(advance().refusals.empty());
    EXPECT_TRUE(end(0).refusals.empty());
    EXPECT_EQ(state.player_turn.empire, EmpireId::none());
}

TEST_F(Live, ThreeEmpiresWithOneDeadPassTheTurnOnAndCloseTheRound) {
    state.empires[1].alive = 0;
    TurnContext::Battles* none = nullptr;
    // The context works on the state passed to it: the checks below read that state before finish
    // is called.
    detail::LiveContext context(rules, state, none, false, {});
    ASSERT_TRUE(detail::beginRound(context));
    EXPECT_EQ(state.player_turn.empire, EmpireId{0});
    // passTurn picks the next empire but does not start its turn. From 0 it skips the dead empire
    // 1 and stops at 2 with started at 0; from 2 no empire is left, so the turn number rises to 1
    // and nobody is current.
    detail::passTurn(context, EmpireId{0});
    EXPECT_EQ(state.player_turn.empire, EmpireId{2});
    EXPECT_EQ(state.player_turn.started, 0);
    detail::passTurn(context, EmpireId{2});
    EXPECT_EQ(state.turn, 1);
    EXPECT_EQ(state.player_turn.empire, EmpireId::none());
    (void)context.finish();
}

TEST_F(Live, TheYearlyStepAndBattleRecordsFollowTheRoundEnds) {
    TurnContext::Battles* none = nullptr;
    detail::LiveContext context(rules, state, none, false, {});
    BattleRecord battle;
    battle.turn = 5;
    state.battles.push_back(battle);
    // passTurn goes by the empire it is given, so no beginRound is needed, and passing on from
    // empire 2, the last one, ends a round each time. The record of turn 5 outlives the end of
    // turn 8 and is gone after the end of turn 9. The yearly entry carries 9, the turn just ended,
    // although the state then stands at 10.
    state.turn = 8;
    detail::passTurn(context, EmpireId{2});  // ends turn 8
    EXPECT_EQ(state.battles.size(), 1U);
    EXPECT_EQ(position(log, "yearly:8"), -1);
    detail::passTurn(context, EmpireId{2});  // ends turn 9: turn 10 begins a new year
    EXPECT_TRUE(state.battles.empty());
    EXPECT_NE(position(log, "yearly:9"), -1);
    EXPECT_EQ(state.turn, 10);
    (void)context.finish();
}

TEST_F(Live, TheLastTurnEndsTheGameAfterItsLastEmpire) {
    TurnContext::Battles* none = nullptr;
    detail::LiveContext context(rules, state, none, false, {});
    // Closing turn 0 would lead to turn 1, which equals last_turn, so the game ends there and the
    // turn number is not raised.
    state.last_turn = 1;
    detail::passTurn(context, EmpireId{2});
    EXPECT_EQ(state.game_over, 1);
    EXPECT_EQ(state.turn, 0);
    (void)context.finish();
}

TEST_F(Live, AGameOnOneComputerStopsWhenItsLastHumanDies) {
    state = turnState({kComputer, kComputer, kHuman}, false);
    LiveOptions options;
    options.stopWithoutHumans = true;
    // The human dies while the first computer empire plays.
    seams.onMaintenance = [](TurnContext& context, EmpireId empire) {
        if (empire == EmpireId{0}) {
            context.state->empires[2].alive = 0;
        }
    };
    TurnResult const result = advance(options);
    EXPECT_TRUE(result.refusals.empty());
    EXPECT_EQ(only(log, {"stats:"}), (Log{"stats:0"}));
    EXPECT_EQ(state.turn, 0);
}

TEST_F(Live, AHostWithEverySeatHandedToTheComputerPlaysOneRound) {
    LiveOptions options;
    // Empire 1 is a computer empire already, so no seat is left at which the flow could wait for a
    // human. It therefore stops once the round has closed, with nobody current, instead of playing
    // on without end.
    options.computerPlays = {EmpireId{0}, EmpireId{2}};
    advance(options);
    EXPECT_EQ(state.turn, 1);
    EXPECT_EQ(state.player_turn.empire, EmpireId::none());
    EXPECT_EQ(only(log, {"stats:"}), (Log{"stats:0", "stats:1", "stats:2"}));
}

TEST_F(Live, BeforeAHumanTurnTheCallerSeesTheState) {
    LiveOptions options;
    int calls = 0;
    // The callback runs when the human has been made current but before anything of the turn has
    // started, which is why started is still 0.
    options.beforeHumanTurn = [&](GameState const& seen) {
        ++calls;
        EXPECT_EQ(seen.player_turn.empire, EmpireId{0});
        EXPECT_EQ(seen.player_turn.started, 0);
    };
    advance(options);
    EXPECT_EQ(calls, 1);
    advance(options);  // the turn has started: nothing more
    EXPECT_EQ(calls, 1);
}

TEST_F(Live, StartHumanTurnStartsOnlyALivingHumansOwnTurn) {
    EXPECT_EQ(startHumanTurn(rules, state, EmpireId{1}, false).refusals[0].text,
              "Only a living human player's turn starts on its own.");
    // Nobody is current yet, so empire 2 may start even though empire 0 comes before it. After
    // that, empire 0 is refused because it is not current, and empire 2 because its turn has
    // already started.
    EXPECT_TRUE(startHumanTurn(rules, state, EmpireId{2}, false).refusals.empty());
    EXPECT_TRUE(started(2));
    EXPECT_EQ(startHumanTurn(rules, state, EmpireId{0}, false).refusals[0].text, "It is not the start of your turn.");
    EXPECT_EQ(startHumanTurn(rules, state, EmpireId{2}, false).refusals[0].text, "It is not the start of your turn.");
    state.options.simultaneous = true;
    EXPECT_EQ(startHumanTurn(rules, state, EmpireId{2}, false).refusals[0].text,
              "No turn starts: the game is not turn-based, or it is over.");
}

TEST_F(Live, StartingATurnRecordsItsMark) {
    state.turn = 3;
    // One log message for empire 1 gives the counts 0, 1, 0: the mark holds one length for each
    // empire's log, not just for the one whose turn starts.
    state.addLogMessage(EmpireId{1}, LogCategory::Events, "t", "x", std::nullopt, "");
    state.next_message_id = 12;
    (void)startHumanTurn(rules, state, EmpireId{0}, false);
    LastPlayerTurn const& mark = state.empires[0].last_player_turn;
    EXPECT_EQ(mark.set, 1);
    EXPECT_EQ(mark.turn, 3);
    EXPECT_EQ(mark.log_entries, (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(mark.next_message_id, 12);
    EXPECT_LT(position(log, "read_mark:0"), position(log, "player_turn_start:0"));
}

TEST_F(Live, AFailingStepLeavesTheCallersStateUnchanged) {
    advance();
    // Set after advance, so that starting the turn of empire 0 does not fail. The changed turn
    // number would show in the comparison if the partly done work reached the caller.
    seams.onMaintenance = [](TurnContext& context, EmpireId) {
        context.state->turn = 99;
        throw std::runtime_error("maintenance failed");
    };
    GameState const before = state;
    EXPECT_THROW(end(0), std::runtime_error);
    EXPECT_EQ(state, before);
}

TEST_F(Live, ABattleQuestionRestoresTheStateAndTheAnswerGoesOn) {
    advance();
    // Asks for empire 1 alone, and only while no answer is at hand and questions are allowed. On
    // the second run takeBattleAnswer returns the answer, so the combat goes on without asking
    // again.
    seams.onGroundCombat = [](TurnContext& context, EmpireId empire) {
        if (empire != EmpireId{1} || context.takeBattleAnswer() != nullptr || !context.mayAskBattleQuestions()) {
            return;
        }
        context.state->player_notices.first.push_back(PlayerNotice{.turn = 0, .empire = 1, .call = "battle_round", .answer = "{}"});
        context.raiseBattleQuestion(BattleQuestion{});
    };
    GameState const before = state;
    std::vector<BattleAnswer> answers;
    // answerIndex says where in the list the wanted answer belongs. The list is still empty, so
    // the index is 0, and the emplace_back below fills exactly that place.
    TurnResult const asked = end(0, {}, &answers);
    ASSERT_TRUE(asked.battleQuestion);
    EXPECT_EQ(asked.battleQuestion->answerIndex, 0U);
    // Everything is put back except the notice. The callback added it to the first list, and it
    // reaches the caller in the second.
    GameState expected = before;
    expected.player_notices.second = {PlayerNotice{.turn = 0, .empire = 1, .call = "battle_round", .answer = "{}"}};
    EXPECT_EQ(state, expected);

    answers.emplace_back();
    // The state is again as it was before empire 0 ended its turn, so the same call is repeated
    // with the longer list of answers. This time the flow reaches empire 2.
    TurnResult const done = end(0, {}, &answers);
    EXPECT_FALSE(done.battleQuestion);
    EXPECT_TRUE(started(2));
}

TEST_F(Live, EntryQuestionsOfMovesAreCollectedOnce) {
    EntryQuestion const question{VehicleId{0}, FleetId::none(), Location{SystemId{0}, Sector{1, 1}}, {}};
    // A vehicle without orders makes its question moot, so vehicle 0 needs one order for the
    // question to be kept.
    state.vehicles[0].orders.push_back(Order{});
    // The same question is returned twice for a human's move; it must appear once, both in the
    // result and in the state.
    seams.onMove = [&](TurnContext&, MoveRequest const& request) {
        return request.fromHuman ? std::vector<EntryQuestion>{question, question} : std::vector<EntryQuestion>{};
    };
    TurnResult const result = advance();
    EXPECT_EQ(result.entryQuestions, (std::vector<EntryQuestion>{question}));
    EXPECT_EQ(state.player_turn.questions, (std::vector<EntryQuestion>{question}));

    // Answering it removes it, whether the answer is carried out or not.
    cmd::EnterSector answer;
    answer.vehicle = VehicleId{0};
    answer.where = question.location;
    answer.enter = false;
    (void)command(0, answer);
    EXPECT_TRUE(state.player_turn.questions.empty());
    EXPECT_EQ(only(log, {"move:"}).size(), 1U);  // declining moves nothing
}

// A current empire that names no empire: beyond the empires, or negative
// without being none. Its turn passes on as a dead empire's would, whether
// it had started or not.
struct MissingCurrent {
    std::int32_t empire;
    bool started;
    std::int32_t turnAfter;      // the turn once the live flow has gone on
    std::int32_t startedAfter;   // the human whose turn it then is
};

class LiveMissingCurrent : public Live, public ::testing::WithParamInterface<MissingCurrent> {
protected:
    // Puts the missing empire in place before the test body runs. The tests do not call advance
    // beforehand, as that would already pass the turn on.
    void SetUp() override {
        state.player_turn.empire = EmpireId{GetParam().empire};
        state.player_turn.started = GetParam().started ? 1 : 0;
    }
};

TEST_P(LiveMissingCurrent, EndingTheTurnPassesItOn) {
    TurnResult const result = end(GetParam().empire);
    EXPECT_EQ(state.turn, GetParam().turnAfter);
    EXPECT_TRUE(started(GetParam().startedAfter));
    if (GetParam().started) {
        EXPECT_TRUE(result.refusals.empty());
    } else {
        // The flow first ran on to a human who can act: it is no longer
        // the caller's turn.
        EXPECT_EQ(result.refusals,
                  (std::vector<Refusal>{Refusal{EmpireId{GetParam().empire}, "It is not your turn."}}));
    }
}

TEST_P(LiveMissingCurrent, AdvancingPassesItOn) {
    EXPECT_TRUE(advance().refusals.empty());
    EXPECT_EQ(state.turn, GetParam().turnAfter);
    EXPECT_TRUE(started(GetParam().startedAfter));
}

TEST_P(LiveMissingCurrent, ACommandOfTheMissingEmpireIsRefused) {
    TurnResult const result = command(GetParam().empire, minimalChanges(true));
    ASSERT_EQ(result.refusals.size(), 1U);
    // A started turn passes the check of whose turn it is, so the refusal comes from the command,
    // which finds no such empire. A turn that has not started fails the earlier check.
    EXPECT_EQ(result.refusals[0].text,
              GetParam().started ? "SetEmpireOptions: Unknown empire" : "It is not your turn.");
}

// The empires are 0 to 2. Numbers 3 and 9 lie after the last one, so passing on closes the round
// and empire 0 plays turn 1; 3 is the first number past the end. Number -2 lies before the first,
// so the turn goes to empire 0 within turn 0.
INSTANTIATE_TEST_SUITE_P(Ids, LiveMissingCurrent,
                         ::testing::Values(MissingCurrent{9, true, 1, 0}, MissingCurrent{9, false, 1, 0},
                                           MissingCurrent{3, true, 1, 0}, MissingCurrent{-2, true, 0, 0},
                                           MissingCurrent{-2, false, 0, 0}),
                         [](::testing::TestParamInfo<MissingCurrent> const& info) {
                             // Test names may not contain a minus sign, so it is written as a
                             // word: -2 without a started turn becomes Minus2NotStarted.
                             return core::format("{}{}{}", info.param.empire < 0 ? "Minus" : "",
                                                 std::abs(info.param.empire),
                                                 info.param.started ? "Started" : "NotStarted");
                         });

TEST(EntryQuestions, NewOrdersMakeTheirQuestionsMoot) {
    GameState state = turnState({kHuman}, false);
    Vehicle second;
    second.owner = EmpireId{0};
    second.location = state.vehicles[0].location;
    VehicleId const other = state.addVehicle(second).id;
    // The first question names its vehicle directly, while the second carries a list of vehicles.
    // Both ways must be matched against the vehicles a command names.
    EntryQuestion const own{VehicleId{0}, FleetId::none(), Location{}, {}};
    EntryQuestion const group{VehicleId::none(), FleetId::none(), Location{}, {other}};
    state.player_turn.questions = {own, group};

    cmd::SetOrders orders;
    orders.vehicle = VehicleId{0};
    updateSectorQuestions(state, orders, false);
    EXPECT_EQ(state.player_turn.questions.size(), 2U);  // refused: nothing changed
    // The last argument says whether the command was carried out. New orders for vehicle 0 drop
    // its own question and leave the one about the other vehicle.
    updateSectorQuestions(state, orders, true);
    EXPECT_EQ(state.player_turn.questions, (std::vector<EntryQuestion>{group}));
    cmd::OrderTagged tagged;
    // The tagged order names the vehicle in the second question's list, so that question goes as
    // well.
    tagged.vehicles = {other};
    updateSectorQuestions(state, tagged, true);
    EXPECT_TRUE(state.player_turn.questions.empty());

    EXPECT_TRUE(entryQuestionMoot(state, own));  // no orders left
    state.vehicles[0].orders.push_back(Order{});
    EXPECT_FALSE(entryQuestionMoot(state, own));
    // A vehicle or fleet that does not exist makes its question moot too, and so does a list whose
    // one vehicle has no orders.
    EXPECT_TRUE(entryQuestionMoot(state, EntryQuestion{VehicleId{9}, FleetId::none(), Location{}, {}}));
    EXPECT_TRUE(entryQuestionMoot(state, EntryQuestion{VehicleId::none(), FleetId{4}, Location{}, {}}));
    EXPECT_TRUE(entryQuestionMoot(state, group));
}

TEST(EntryQuestions, CommandsSetWhatTheyNameMoving) {
    GameState state = turnState({kHuman}, false);
    MoveRequest request;
    cmd::SetOrders toColony;
    toColony.planet = ObjectId{3};
    toColony.orders.resize(1);
    toColony.orders[0].kind = 19;  // Use Facility: acts at the end of turn
    detail::addMovesOf(request, state, EmpireId{0}, toColony);
    EXPECT_TRUE(request.colonies.empty());
    // The request is reused and gathers what each command adds, so the colony found below comes
    // from this kind of order and not from the one before.
    toColony.orders[0].kind = 0;
    detail::addMovesOf(request, state, EmpireId{0}, toColony);
    EXPECT_EQ(request.colonies, (std::vector<ObjectId>{ObjectId{3}}));
    cmd::SetOrders held;
    held.vehicle = VehicleId{0};
    // On hold and without orders, the vehicle is not added to those that move.
    held.hold = true;
    detail::addMovesOf(request, state, EmpireId{0}, held);
    EXPECT_TRUE(request.vehicles.empty());
    // A message names nothing that moves; it only asks for messages to be delivered.
    detail::addMovesOf(request, state, EmpireId{0}, cmd::SendMessage{});
    EXPECT_TRUE(request.deliverMessages);
}

TEST(TurnQueries, WhoseTurnItIs) {
    GameState state = turnState({kHuman, kHuman}, false);
    state.empires[0].alive = 0;
    // With nobody current, the answer is the first living empire, which skips the dead empire 0.
    // Once an empire is current it is returned as it stands, dead or not.
    EXPECT_EQ(playerTurnEmpire(state), EmpireId{1});
    state.player_turn.empire = EmpireId{0};
    EXPECT_EQ(playerTurnEmpire(state), EmpireId{0});
    EXPECT_FALSE(destroyedHumanTurnOpen(state, EmpireId{0}));
    // A dead human's turn counts as open only once it has started. Empire 1 fails the test because
    // it is alive and not current.
    state.player_turn.started = 1;
    EXPECT_TRUE(destroyedHumanTurnOpen(state, EmpireId{0}));
    EXPECT_FALSE(destroyedHumanTurnOpen(state, EmpireId{1}));
    EXPECT_TRUE(tacticalCombatAllowed(state));
    state.options.simultaneous = true;
    EXPECT_EQ(playerTurnEmpire(state), EmpireId::none());
    EXPECT_FALSE(destroyedHumanTurnOpen(state, EmpireId{0}));
    EXPECT_FALSE(tacticalCombatAllowed(state));
}

struct TurnBased : Live {
    TurnResult process(std::vector<EmpireOrders> const& orders, TurnOptions const& options = {}) {
        return processTurn(rules, state, orders, options);
    }
};

TEST_F(TurnBased, ProcessingPlaysEveryEmpireOnceWithItsOrders) {
    state.turn = 6;
    // The first set is for turn 5 and is dropped as a whole, so its flag stays 0. Empire 2's two
    // sets run in the order given: the flag goes to 1 and back to 0, and the refused command after
    // it does not undo that change.
    TurnResult const result =
        process({EmpireOrders{EmpireId{0}, 5, {minimalChanges(true)}}, EmpireOrders{EmpireId{2}, 6, {minimalChanges(true)}},
                 EmpireOrders{EmpireId{2}, 6, {minimalChanges(false), refusedCommand()}}});
    ASSERT_EQ(result.refusals.size(), 2U);
    EXPECT_EQ(result.refusals[0], (Refusal{EmpireId{0}, "Orders for turn 5 ignored on turn 6"}));
    EXPECT_EQ(result.refusals[1], (Refusal{EmpireId{2}, refusalText(true)}));
    EXPECT_EQ(state.empires[0].ai_minimal_changes, 0);
    EXPECT_EQ(state.empires[2].ai_minimal_changes, 0);
    EXPECT_EQ(state.turn, 7);
    EXPECT_EQ(only(log, {"stats:"}), (Log{"stats:0", "stats:1", "stats:2"}));
}

TEST_F(TurnBased, ACurrentEmpireBeyondTheEmpiresEndsTheRound) {
    for (bool const begun : {false, true}) {
        state = turnState({kHuman, kComputer, kHuman}, false);
        state.player_turn.empire = EmpireId{9};
        state.player_turn.started = begun ? 1 : 0;
        // Both passes share the fixture's log, so entries of the first must not be counted in the
        // second.
        log.clear();
        EXPECT_TRUE(process({EmpireOrders{EmpireId{0}, 0, {minimalChanges(true)}}}).refusals.empty());
        // It comes after every empire, so the round ends at once: nobody
        // plays, and orders for the round just ended are not applied.
        EXPECT_EQ(state.turn, 1) << begun;
        EXPECT_EQ(state.player_turn.empire, EmpireId::none());
        EXPECT_TRUE(only(log, {"stats:"}).empty());
        // Closing the round still runs the review, although no empire has played.
        EXPECT_NE(position(log, "computer_review"), -1);
        EXPECT_EQ(state.empires[0].ai_minimal_changes, 0);
    }
}

TEST_F(TurnBased, ANegativeCurrentEmpireHandsTheRoundToTheFirstEmpire) {
    state.player_turn.empire = EmpireId{-2};
    // The started flag belongs to an empire that does not exist and does not cost empire 0 its
    // turn. In contrast to an empire past the end, the round of turn 0 is still to be played, so
    // its orders are applied.
    state.player_turn.started = 1;
    EXPECT_TRUE(process({EmpireOrders{EmpireId{0}, 0, {minimalChanges(true)}}}).refusals.empty());
    EXPECT_EQ(state.turn, 1);
    EXPECT_EQ(state.empires[0].ai_minimal_changes, 1);
    EXPECT_EQ(only(log, {"stats:"}), (Log{"stats:0", "stats:1", "stats:2"}));
}

TEST_F(TurnBased, IdleHumansArePlayedByTheComputerWhenAsked) {
    TurnOptions options;
    options.playForIdleHumans = true;
    // Both humans send no orders, but this flag keeps the computer from conducting politics for
    // empire 2, so only empire 0 gets the built-in politics.
    state.empires[2].ai_minimal_changes = 1;
    std::uint32_t const areas = state.empires[0].minister_areas;
    process({}, options);
    EXPECT_NE(position(log, "politics:0"), -1);
    EXPECT_EQ(position(log, "politics:2"), -1);
    // Being played for one turn must not hand the empire over for good: ministers_on ends at 0 and
    // the chosen areas are as they were before.
    EXPECT_EQ(state.empires[0].ministers_on, 0);
    EXPECT_EQ(state.empires[0].minister_areas, areas);
}

}  // namespace
}  // namespace vastrel::game::testing
