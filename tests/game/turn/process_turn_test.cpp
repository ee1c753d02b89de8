/*
 * Drives processTurn over small hand-built games and checks three outputs: the refusals it
 * returns, the state it leaves, and a text log of the steps it took. Recording seams replace the
 * engine's own steps, so a test proves that a step was called, in what order and with what
 * arguments, not what the step does to a game. Orders go in as a list per call, while switches
 * such as playing for idle humans, progress callbacks and battle answers travel in TurnOptions.
 * The battle tests call processTurn repeatedly on one state, adding an answer between calls,
 * because a question aborts the attempt and the next call starts the turn afresh.
 */
#include "game/turn/process_turn.h"

#include "turn_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vastrel::game::testing {
namespace {

// The flag this command sets can be read back from the empire as 0 or 1, which makes it a cheap
// proof that an order took effect.
cmd::Command minimalChanges(bool on) {
    cmd::SetEmpireOptions options;
    options.ai_minimal_changes = on;
    return options;
}

// The turn is the one the orders claim to be for; unless it equals the state's current turn they
// are refused. The empire number is not checked here, so tests can pass ones that do not exist.
EmpireOrders ordersOf(std::int32_t empire, std::uint32_t turn, std::vector<cmd::Command> commands) {
    return EmpireOrders{EmpireId{empire}, turn, std::move(commands)};
}

// Member order matters: the seams write to the log and the installation refers to the seams, so
// each must be built after what it uses. Destruction runs in reverse, which ends the installation
// while the seams and the log still exist.
struct Simultaneous : ::testing::Test {
    Log log;
    RecordingSeams seams{log};
    ScopedTurnSeams installed{seams};
    GameState state = turnState({kHuman, kComputer});

    // Works on the fixture's own state, so a second call in the same test continues from whatever
    // the first one left. The last parameter chooses the rules: battle questions can stop the turn
    // when it is true.
    TurnResult process(std::vector<EmpireOrders> const& orders, TurnOptions const& options = {},
                       bool questions = false) {
        return processTurn(turnRules(questions), state, orders, options);
    }
};

// Hooks and seams share one log here, since their entries must interleave to show the order
// between them. The players' calls go to a separate log and are checked at the end.
TEST_F(Simultaneous, TheStepsComeInTheirFixedOrder) {
    Log hooksLog;
    RecordingHooks hooks(log);
    hooks.all = true;
    auto const players = hooksOnly(hooksLog, hooks);
    state.turn = 9;  // the turn to 10 begins a new year
    TurnResult const result = process({ordersOf(0, 9, {})});
    EXPECT_TRUE(result.refusals.empty());
    Log const milestones =
        only(log, {"hook:turn_start", "deliver:", "politics:", "computer_states", "hook:orders_applied", "movement",
                   "stats:", "destroy:", "yearly:", "lost_contacts", "victory:", "hook:check_victory",
                   "black_holes", "scheduled_events", "random_events:", "mod_events", "hook:turn_end",
                   "computer_review", "economy_summaries"});
    // End-of-turn work runs empire by empire: the stats and destroy steps of empire 0 both come
    // before those of empire 1. Note the numbers too: the yearly step is logged with 9, while the
    // victory and random event steps already see 10.
    Log const expected = {"hook:turn_start:-1:10:0",
                          "deliver:-:2",
                          "politics:1",
                          "deliver:10:1",
                          "deliver:10:1",
                          "computer_states",
                          "hook:orders_applied:-1:10:0",
                          "movement",
                          "stats:0",
                          "destroy:0:unforced",
                          "stats:1",
                          "destroy:1:unforced",
                          "yearly:9",
                          "lost_contacts",
                          "victory:10",
                          "hook:check_victory:-1:10:0",
                          "black_holes",
                          "scheduled_events",
                          "random_events:10",
                          "mod_events",
                          "hook:turn_end:-1:10:0",
                          "computer_review",
                          "economy_summaries"};
    EXPECT_EQ(milestones, expected);
    // The daily hook is left out of the milestones and counted apart, as it fires thirty times
    // within one movement.
    EXPECT_EQ(only(log, {"hook:movement_day"}).size(), 30U);
    EXPECT_EQ(state.turn, 10);
    EXPECT_EQ(only(hooksLog, {"players_"}), (Log{"players_hooks", "players_attach", "players_end_turn"}));
}

// Six sets of orders, one refusal. The set for turn 5 is reported; of empire 0's two sets for turn
// 6 the second wins, so the flag ends at 0. Empires -1 and 7 do not exist and are dropped without
// a report. Empire 1 is a computer: its set is dropped as well, or its refused command would show
// up among the refusals.
TEST_F(Simultaneous, OrdersOfAnotherTurnAreRefusedAndTheLaterOfTwoWins) {
    state.turn = 6;
    TurnResult const result = process({ordersOf(0, 5, {minimalChanges(true)}), ordersOf(0, 6, {minimalChanges(true)}),
                                       ordersOf(0, 6, {minimalChanges(false)}), ordersOf(-1, 6, {minimalChanges(true)}),
                                       ordersOf(7, 6, {minimalChanges(true)}), ordersOf(1, 6, {refusedCommand()})});
    EXPECT_EQ(result.refusals,
              (std::vector<Refusal>{Refusal{EmpireId{0}, "Orders for turn 5 ignored on turn 6"}}));
    EXPECT_EQ(state.empires[0].ai_minimal_changes, 0);
    EXPECT_EQ(state.turn, 7);
}

// A refusal costs just the one command: the flag set by the command behind it still ends at 1.
TEST_F(Simultaneous, ARefusedCommandIsReportedAndTheNextStillApplies) {
    TurnResult const result = process({ordersOf(0, 0, {refusedCommand(), minimalChanges(true)})});
    ASSERT_EQ(result.refusals.size(), 1U);
    EXPECT_EQ(result.refusals[0].text, refusalText(true));
    EXPECT_EQ(state.empires[0].ai_minimal_changes, 1);
}

// A long orders list: every command names another planet, a few of them
// colonies of the giver. Each colony a command touched is refreshed once, in
// the order the commands first named them.
TEST_F(Simultaneous, ALongOrdersListNamingManyPlanets) {
    // With these numbers 200 planets hold a colony and 199800 do not. The size is there to make
    // per-command searches through the touched colonies costly.
    constexpr std::int32_t kCommands = 200000;
    constexpr std::int32_t kColonyEvery = 1000;
    // Colonies are looked up by planet number, so the list needs a slot for each planet named; the
    // slots not filled below stay empty.
    state.colonies.resize(kCommands);
    for (std::int32_t p = 0; p < kCommands; p += kColonyEvery) {
        Colony colony;
        colony.planet = ObjectId{p};
        colony.owner = EmpireId{0};
        state.colonies[static_cast<std::size_t>(p)] = colony;
    }
    std::vector<cmd::Command> commands;
    Log refreshed;
    for (std::int32_t i = 0; i < kCommands; ++i) {
        // 7919 is prime to the count, so every planet is named once.
        std::int32_t const p = static_cast<std::int32_t>(std::int64_t{i} * 7919 % kCommands);
        cmd::QueueFlags flags;
        flags.target.planet = ObjectId{p};
        flags.on_hold = true;
        commands.emplace_back(flags);
        // Colonies come up when i is a multiple of 1000: i = 0 names planet 0, i = 1000 names
        // 119000 and i = 2000 names 38000. The expected order is therefore not ascending, and
        // refreshing in sorted order would fail the test.
        if (p % kColonyEvery == 0) {
            refreshed.push_back(core::format("refresh_colony:{}", p));
        }
    }
    TurnResult const result = process({ordersOf(0, 0, std::move(commands))});
    // Commands for planets without a colony find no queue and are refused, which gives 200000 -
    // 200 = 199800. The last command names planet 192081, not a colony, so the final refusal is of
    // this kind.
    ASSERT_EQ(result.refusals.size(), static_cast<std::size_t>(kCommands - kCommands / kColonyEvery));
    EXPECT_EQ(result.refusals.back(), (Refusal{EmpireId{0}, "QueueFlags: No such queue"}));
    EXPECT_EQ(only(log, {"refresh_colony:"}), refreshed);
    EXPECT_EQ(state.colonies[kColonyEvery]->queue.on_hold, 1);
}

// Neither a step nor a refusal is recorded, and the turn number stays put, even though valid
// orders were handed in.
TEST_F(Simultaneous, AFinishedGameIsLeftAlone) {
    state.game_over = 1;
    GameState const before = state;
    TurnResult const result = process({ordersOf(0, 0, {minimalChanges(true)})});
    EXPECT_TRUE(result.refusals.empty());
    EXPECT_EQ(state, before);
    EXPECT_TRUE(log.empty());
}

TEST_F(Simultaneous, IdleHumansArePlayedByTheirMinistersForOneTurnOnly) {
    TurnOptions options;
    options.playForIdleHumans = true;
    // Playing for an idle human turns the ministers on for the length of the turn, so the player's
    // own choice is kept here to prove it comes back afterwards.
    std::uint32_t const areas = state.empires[0].minister_areas;
    process({}, options);
    // The human's politics were planned with every minister on.
    EXPECT_EQ(seams.politicsMinisters.front(), kAllMinisterAreas);
    EXPECT_EQ(state.empires[0].ministers_on, 0);
    EXPECT_EQ(state.empires[0].minister_areas, areas);
    EXPECT_NE(position(log, "economy:0"), -1);
}

// The flag suppresses planning, not the turn itself: politics, message review and economy are
// skipped, while the built-in turn start and the end-of-turn stats still run for the empire.
TEST_F(Simultaneous, AnIdleHumanWithMinimalChangesGetsNothingPlanned) {
    TurnOptions options;
    options.playForIdleHumans = true;
    state.empires[0].ai_minimal_changes = 1;
    process({}, options);
    EXPECT_EQ(position(log, "politics:0"), -1);
    EXPECT_EQ(position(log, "review_messages:0"), -1);
    EXPECT_EQ(position(log, "economy:0"), -1);
    EXPECT_NE(position(log, "turn_start:0:builtin"), -1);
    EXPECT_NE(position(log, "stats:0"), -1);  // its end of turn still runs
}

// A destroy entry means that the step was called for the empire, not that the empire fell. Forced
// marks one that had nothing when the turn began; empire 1 still has its vehicle and gets the
// unforced call.
TEST_F(Simultaneous, OnlyEmpiresEmptyAtTheStartAreDestroyedAtOnce) {
    state.vehicles[0].count = 0;  // the human already had nothing
    process({});
    EXPECT_NE(position(log, "destroy:0:forced"), -1);
    EXPECT_NE(position(log, "destroy:1:unforced"), -1);
}

// The recorded inputs differ per empire, so reusing one empire's setting for the next would show
// up as a repeated number.
TEST_F(Simultaneous, EachEmpirePlansItsEconomyWithItsOwnRaceSetting) {
    state = turnState({kComputer, kComputer, kComputer});
    process({});
    EXPECT_EQ(seams.economyInputs, (std::vector<std::uint64_t>{100, 101, 102}));
}

TEST_F(Simultaneous, EachEmpirePlansItsEconomyWithWhatItsOwnOrdersPlanningHandedOn) {
    // The recording orders planning hands on the empire's own id; every
    // empire's orders are planned before the first economy.
    state = turnState({kComputer, kComputer, kComputer});
    process({});
    using Plan = std::optional<ai::EconomyPlan>;
    // As orders planning is complete before the first economy runs, a single shared slot would
    // hand all three economies the plan of empire 2.
    EXPECT_EQ(seams.economyPlans, (std::vector<Plan>{Plan{{0}}, Plan{{1}}, Plan{{2}}}));
}

// Two empires give a total of 38 and none give 30, which equals the number of movement days. The
// last report must reach the total exactly, or a progress bar would stop short or overrun.
TEST_F(Simultaneous, ProgressCountsToItsTotal) {
    std::vector<std::pair<std::int32_t, std::int32_t>> reports;
    TurnOptions options;
    options.onProgress = [&](std::int32_t done, std::int32_t total) { reports.emplace_back(done, total); };
    int days = 0;
    options.onMovementDay = [&](std::int32_t, GameState const&) { ++days; };
    process({}, options);
    EXPECT_EQ(days, 30);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), std::make_pair(0, 38));
    EXPECT_EQ(reports.back(), std::make_pair(38, 38));
    // Reports may repeat a value but must not go backwards.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));

    // The callbacks hold references to the same vector and counter, so the reports are emptied
    // before the second run.
    reports.clear();
    state = turnState({});
    process({}, options);
    EXPECT_EQ(reports.front(), std::make_pair(0, 30));
    EXPECT_EQ(reports.back(), std::make_pair(30, 30));
}

// The turn played is 4. Its own journal entry survives and the one from turn 2 is dropped; the
// living empire's event note stays and the dead one's goes. The sent-message mark is cleared for
// the next turn, and the dead empire gets no end-of-turn stats.
TEST_F(Simultaneous, TheTurnAdvancesAndKeepsWhatItShould) {
    state.turn = 4;
    state.empires[1].alive = 0;
    state.event_notes = {EventNote{EmpireId{0}, "Any Ship Lost"}, EventNote{EmpireId{1}, "Defeat"}};
    state.player_notices.first = {PlayerNotice{.turn = 2, .empire = 0, .call = "orders", .answer = ""}, PlayerNotice{.turn = 4, .empire = 0, .call = "orders", .answer = ""}};
    state.empires[0].relations[0].message_sent_this_turn = 1;
    process({});
    EXPECT_EQ(state.turn, 5);
    ASSERT_EQ(state.event_notes.size(), 1U);
    EXPECT_EQ(state.event_notes[0].event, "Any Ship Lost");
    ASSERT_EQ(state.player_notices.first.size(), 1U);
    EXPECT_EQ(state.player_notices.first[0].turn, 4);
    EXPECT_EQ(state.empires[0].relations[0].message_sent_this_turn, 0);
    EXPECT_EQ(position(log, "stats:1"), -1);
}

// Unlike a finished game, which is left untouched, a complete one still runs movement and advances
// from turn 0 to 1. What falls away is the planning and the end-of-turn work for empires.
TEST_F(Simultaneous, ACompleteGameStillMovesButPlansAndEndsNoEmpire) {
    state.last_turn = 1;
    process({});
    EXPECT_EQ(position(log, "politics:1"), -1);
    EXPECT_EQ(position(log, "computer_states"), -1);
    EXPECT_EQ(position(log, "stats:1"), -1);
    EXPECT_NE(position(log, "movement"), -1);
    EXPECT_EQ(state.turn, 1);
}

// Declining the built-in start removes the analysis and the start step but none of the three plan
// calls. The script returns true, meaning it has planned for itself, so the built-in politics must
// not run as well.
TEST_F(Simultaneous, AScriptPlayerWithoutTheBuiltInStartIsStillAskedForEveryPlan) {
    state.empires[1].computer_player = ComputerPlayer{ComputerPlayerKind::Script, "mod", "player", 0};
    ScopedPlayers players([this] {
        auto made = std::make_unique<FakePlayers>(log, nullptr);
        made->builtInStart = false;
        made->plans = [](TurnContext&, EmpireId, PlanCall, ApplyFunction const&) { return true; };
        return made;
    });
    process({});
    EXPECT_EQ(position(log, "analyze:1"), -1);
    EXPECT_EQ(position(log, "turn_start:1:script"), -1);
    EXPECT_EQ(only(log, {"script_plan:"}),
              (Log{"script_plan:1:politics", "script_plan:1:orders", "script_plan:1:economy"}));
    EXPECT_EQ(position(log, "politics:1"), -1);
}

TEST_F(Simultaneous, AFailingStepLeavesTheCallersStateUnchanged) {
    // The step changes the state first and throws afterwards. By then the orders have been applied
    // too, so the comparison below covers both kinds of change: nothing from a failed turn may
    // reach the caller.
    seams.onMovement = [](TurnContext& context) {
        context.state->empires[0].name = "changed";
        throw std::runtime_error("movement failed");
    };
    GameState const before = state;
    EXPECT_THROW(process({ordersOf(0, 0, {minimalChanges(true)})}), std::runtime_error);
    EXPECT_EQ(state, before);
}

// Movement that meets `battles` battles needing a human's answer; the
// script players record one journal entry before each question.
struct Battles : Simultaneous {
    // Counts over all attempts of a turn, since each retry starts movement from the beginning and
    // meets the earlier battles again.
    int battlesMet = 0;
    // Holds the number of orders in each answer handed out, which is enough to tell the answers
    // apart.
    std::vector<std::size_t> answersUsed;

    // Each battle first takes the next waiting answer. With none left it raises a question,
    // provided questions are allowed; raising throws, so the loop and the attempt end there. Where
    // questions are not allowed the battle passes with neither.
    void meetBattles(int battles) {
        seams.onMovement = [this, battles](TurnContext& context) {
            context.recordMovementStep(MovementStep{});
            for (int i = 0; i < battles; ++i) {
                ++battlesMet;
                if (BattleAnswer const* answer = context.takeBattleAnswer()) {
                    answersUsed.push_back(answer->orders.size());
                } else if (context.mayAskBattleQuestions()) {
                    // Written before the question so that the aborted attempt has a journal entry
                    // to preserve.
                    context.state->player_notices.first.push_back(PlayerNotice{.turn = context.state->turn, .empire = 1, .call = "battle", .answer = ""});
                    BattleQuestion question;
                    question.humanSides = {EmpireId{0}};
                    context.raiseBattleQuestion(question);
                }
            }
        };
    }
};

// The first attempt has no answers and stops at question 0. The second uses answer 0 and stops at
// question 1. The third uses both and completes, so the answers used read 0, then 0 and 1.
TEST_F(Battles, EachQuestionStopsTheTurnUntilItIsAnswered) {
    meetBattles(2);
    GameState const before = state;
    std::vector<BattleAnswer> answers;
    TurnOptions options;
    options.battleAnswers = &answers;

    TurnResult first = process({}, options, true);
    ASSERT_TRUE(first.battleQuestion);
    EXPECT_EQ(first.battleQuestion->answerIndex, 0U);
    EXPECT_EQ(first.movementSteps.size(), 1U);
    EXPECT_TRUE(first.refusals.empty());
    // Unchanged but for the journal of the aborted attempt, kept to replay.
    ASSERT_EQ(state.player_notices.second.size(), 1U);
    // The journal is the sole permitted difference: the entry made during the attempt now sits in
    // the second list, and everything else matches the state before the call.
    GameState expected = before;
    expected.player_notices.second = state.player_notices.second;
    EXPECT_EQ(state, expected);

    answers.emplace_back();
    TurnResult const second = process({}, options, true);
    ASSERT_TRUE(second.battleQuestion);
    EXPECT_EQ(second.battleQuestion->answerIndex, 1U);
    EXPECT_EQ(state.turn, 0);

    answers.emplace_back();
    // One order in the second answer makes it distinguishable from the empty first one.
    answers.back().orders.resize(1);
    TurnResult const done = process({}, options, true);
    EXPECT_FALSE(done.battleQuestion);
    EXPECT_EQ(answersUsed, (std::vector<std::size_t>{0, 0, 1}));
    EXPECT_EQ(state.turn, 1);
}

// The players are attached but never told that the turn ended, because the same turn will be run
// again once the answer is in.
TEST_F(Battles, AnInterruptedTurnDoesNotEndThePlayersTurn) {
    meetBattles(1);
    Log players;
    ScopedPlayers factory([&players] { return std::make_unique<FakePlayers>(players, nullptr); });
    std::vector<BattleAnswer> answers;
    TurnOptions options;
    options.battleAnswers = &answers;
    EXPECT_TRUE(process({}, options, true).battleQuestion);
    EXPECT_EQ(players, (Log{"players_hooks", "players_attach"}));
}

// One answer is supplied for two battles. With the setting off, taking an answer yields nothing
// and asking is not permitted, so the turn runs through to the end.
TEST_F(Battles, WithoutTheSettingAnswersAreIgnoredAndNoQuestionIsAsked) {
    meetBattles(2);
    std::vector<BattleAnswer> answers(1);
    TurnOptions options;
    options.battleAnswers = &answers;
    TurnResult const result = process({}, options, false);
    EXPECT_FALSE(result.battleQuestion);
    EXPECT_TRUE(answersUsed.empty());
    EXPECT_EQ(state.turn, 1);
}

// No battles are set up, so all three answers are left over. That is no error, and the turn
// completes.
TEST_F(Battles, ATurnWithoutBattlesIgnoresSurplusAnswers) {
    std::vector<BattleAnswer> answers(3);
    TurnOptions options;
    options.battleAnswers = &answers;
    TurnResult const result = process({}, options, true);
    EXPECT_FALSE(result.battleQuestion);
    EXPECT_EQ(state.turn, 1);
}

}  // namespace
}  // namespace vastrel::game::testing
