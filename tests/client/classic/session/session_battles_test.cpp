// Battles that wait for the player: answers that run the pending call
// again, two battles in one turn, the Attack Sector question, the tactical
// battle a window fought handed back as the answer, and the check of its
// record against the turn's.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/combat/sample_battles.h"

#include "game/battle/meeting_state.h"
#include "game/battle/tactical_battle.h"
#include "game/battle/window_play.h"
#include "game/support/sample_states.h"
#include "sdk/log_lines.h"

#include "client/classic/session_fixture.h"
#include "held_turn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vastrel::client::classic::testing {
namespace {

using sdk::testing::LogSince;
namespace battletest = game::battletest;

// The log line for a window's battle that the turn did not repeat. The tests count it, expecting
// one or none, so its wording has to follow the session's.
std::string differently(std::int32_t system) {
    return "The tactical battle at system " + std::to_string(system) + " came out differently in the game";
}

// Only the tactical list is filled, so the empire's number doubles as a label: answerOf(0) and
// answerOf(1) compare unequal, which lets a test see the order in which answers reached the turn.
game::BattleAnswer answerOf(std::int32_t empire) {
    game::BattleAnswer answer;
    answer.tactical = {game::EmpireId{empire}};
    return answer;
}

// The window's battle of the proving ground, fought from its start.
std::unique_ptr<game::combat::TacticalBattle> provingBattle() {
    std::shared_ptr<game::Rules const> const rules = game::testing::sampleStateRules();
    game::GameState state = battletest::meetingState(*rules);
    game::combat::TacticalBattleSetup setup;
    setup.location = battletest::kWaiting;
    // Every vehicle is put in the one sector the battle is set up for, so that both sides are
    // there to fight. This has to be done before the state is moved into the battle.
    for (game::Vehicle& vehicle : state.vehicles) vehicle.location = battletest::kWaiting;
    setup.windowSides = {game::EmpireId{0}};
    return std::make_unique<game::combat::TacticalBattle>(*rules, std::move(state), std::move(setup));
}

// Adds nothing to its base; it gives a handover some context to own.
class WindowContext : public TacticalContext {};

// A simultaneous turn whose movement meets two battles, each asking the
// human until answered; every run notes the answers it found.
class ClassicTwoBattles : public ::testing::Test {
protected:
    // The order of these members matters: installed refers to seams, so it must be built after it
    // and destroyed before it. The session is declared later still and goes first of the three.
    HeldTurn seams;
    game::ScopedTurnSeams installed{seams};
    std::unique_ptr<ClassicSession> session;
    // One entry for each time the movement ran, holding the answers that run found, in order.
    std::vector<std::vector<game::BattleAnswer>> runs;

    void SetUp() override {
        session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
        seams.ship = firstVehicleOf(session->state, seams.human);
        seams.atMovement = [this](game::TurnContext& context) {
            // Added before any question is raised, so a run that stops at once still leaves its
            // empty entry.
            runs.emplace_back();
            for (std::int32_t system : {3, 5}) {
                // Hands out the given answers one after another and gives null when they are used
                // up. The first battle without an answer is the one that stops the run.
                game::BattleAnswer const* const answer = context.takeBattleAnswer();
                if (answer == nullptr) {
                    game::BattleQuestion question;
                    question.kind = game::kBattleQuestionStrategic;
                    question.location = game::Location{game::SystemId{system}, game::Sector{1, 2}};
                    question.humanSides = {seams.human};
                    // This call does not come back: it breaks off the run. The line after the
                    // block relies on that, as it reads through an answer that is null in this
                    // branch.
                    context.raiseBattleQuestion(question);
                }
                runs.back().push_back(*answer);
            }
        };
    }
};

// Nothing here calls answerBattle itself; drawing the window has to do it. Each draw answers the
// question then held and the turn runs again, so the second pass needs a new window for the second
// battle.
TEST_F(ClassicTwoBattles, TheCombatWindowsForTheWaitingQuestionAnswerItUntilTheTurnIsIn) {
    std::int32_t const turn = session->state.turn;
    session->endTurn();
    ASSERT_TRUE(session->battleQuestion);
    UiContext ui;
    ui.session = session.get();
    ScreenArgs waiting;
    // Tells the screen to take the battle that the session holds waiting, not one picked from a
    // list.
    waiting.index = kWaitingSpaceBattle;
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle);
        ASSERT_TRUE(session->battleQuestion);
        std::unique_ptr<Screen> const window = makeScreen(ScreenId::StrategicCombat, waiting);
        EXPECT_FALSE(window->draw(ui)) << "it closes once it has answered";
    }
    EXPECT_FALSE(session->battleQuestion);
    // Two battles make three runs: the first stops at system 3, the second at system 5, and the
    // third goes through.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs.back(), (std::vector<game::BattleAnswer>{{}, {}})) << "no empire fights tactically";
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_EQ(session->state.turn, turn + 1);
}

TEST_F(ClassicTwoBattles, TheTurnRunsAgainWithEveryAnswerSoFar) {
    std::int32_t const turn = session->state.turn;
    // An answer given while no battle waits must be dropped. If it were kept, the turn below would
    // take it as the answer for system 3.
    session->answerBattle(answerOf(9));
    EXPECT_TRUE(session->battleAnswers.empty()) << "no question is held";

    // Counts only the lines logged from here on.
    LogSince const log;
    session->endTurn();
    ASSERT_TRUE(session->battleQuestion);
    EXPECT_EQ(session->battleQuestion->location.system, game::SystemId{3});
    EXPECT_EQ(session->callKind, CallKind::ProcessTurn);
    // A stopped turn leaves the session's state as it was; the number goes up only once the last
    // answer is in.
    EXPECT_EQ(session->state.turn, turn);
    EXPECT_EQ(log.count("A battle at system 3 (1, 2) stops the turn to be shown (1 human side(s))"), 1U);

    // Runs the turn again from its start. The battle at system 3 now finds its answer, and the one
    // at system 5 stops the turn.
    session->answerBattle(answerOf(0));
    ASSERT_TRUE(session->battleQuestion) << "the second battle";
    EXPECT_EQ(session->battleQuestion->location.system, game::SystemId{5});
    EXPECT_EQ(session->battleAnswers, (std::vector<game::BattleAnswer>{answerOf(0)}));

    session->answerBattle(answerOf(1));
    EXPECT_FALSE(session->battleQuestion);
    EXPECT_EQ(session->callKind, CallKind::None);
    // Answers belong to one call and are cleared with it, so the next turn starts without any.
    EXPECT_TRUE(session->battleAnswers.empty());
    EXPECT_EQ(session->state.turn, turn + 1);
    ASSERT_EQ(runs.size(), 3U);
    EXPECT_TRUE(runs[0].empty());
    EXPECT_EQ(runs[1], (std::vector<game::BattleAnswer>{answerOf(0)}));
    // The last run gets both answers in the order they were given, which is how each reaches its
    // own battle.
    EXPECT_EQ(runs[2], (std::vector<game::BattleAnswer>{answerOf(0), answerOf(1)}));
}

TEST_F(ClassicTwoBattles, AnAttackSectorQuestionLeavesTheHeldBattleAlone) {
    session->endTurn();
    ASSERT_TRUE(session->battleQuestion);
    // A copy, to compare with what the session holds after the other question has come in.
    game::BattleQuestion const held = *session->battleQuestion;
    // An older question is put there first. If the new one were added and not put in its place,
    // the list below would hold two.
    session->pendingQuestions.assign(1, game::EntryQuestion{});

    game::EntryQuestion entry;
    entry.vehicle = seams.ship;
    entry.location = game::Location{game::SystemId{4}, game::Sector{6, 7}};
    game::TurnResult asked;
    asked.battleQuestion.emplace();
    asked.battleQuestion->kind = game::kBattleQuestionEnterSector;
    asked.battleQuestion->location = entry.location;
    asked.battleQuestion->entry = entry;
    LogSince const log;
    // Given a result made by hand, so no turn runs: only the handling of the question is tested.
    // The entry question goes to its own list, and neither the held battle nor the pending call
    // may change.
    session->afterTurn(asked);
    EXPECT_EQ(session->pendingQuestions, (std::vector<game::EntryQuestion>{entry})) << "the earlier one replaced";
    EXPECT_EQ(session->battleQuestion, held);
    EXPECT_EQ(session->callKind, CallKind::ProcessTurn) << "still pending";
    EXPECT_EQ(log.count("The Attack Sector question for system 4 (6, 7) stops the turn's start"), 1U);
}

// A turn whose movement asks the human whether one ship enters a sector,
// then meets a battle, then asks the same for a second ship.
class ClassicQuestionsAroundABattle : public ::testing::Test {
protected:
    HeldTurn seams;
    game::ScopedTurnSeams installed{seams};
    std::unique_ptr<ClassicSession> session;
    // Counts every start of the movement, including those that a question breaks off.
    std::int32_t runs = 0;

    void SetUp() override {
        session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
        seams.ship = firstVehicleOf(session->state, seams.human);
        seams.atMovement = [this](game::TurnContext& context) {
            ++runs;
            for (std::int32_t system : {3, 4, 5}) {
                // Answers are taken by position, whatever kind they are. Entry and battle answers
                // must therefore share one sequence in the order asked, or the answer for system 4
                // would be taken for system 3 or 5.
                if (context.takeBattleAnswer() != nullptr) continue;
                game::BattleQuestion question;
                question.location = game::Location{game::SystemId{system}, game::Sector{1, 2}};
                question.humanSides = {seams.human};
                // Only system 4 is a battle; 3 and 5 ask whether the ship enters.
                if (system == 4) {
                    question.kind = game::kBattleQuestionStrategic;
                } else {
                    game::EntryQuestion entry;
                    entry.vehicle = seams.ship;
                    entry.location = question.location;
                    question.kind = game::kBattleQuestionEnterSector;
                    question.entry = entry;
                }
                context.raiseBattleQuestion(question);
            }
        };
    }
};

// The two kinds of question are answered through different calls, yet each one runs the same
// pending turn again. The player ends the turn once and never has to press it a second time.
TEST_F(ClassicQuestionsAroundABattle, OneEndTurnEndsTheTurnOnceAllAreAnswered) {
    std::int32_t const turn = session->state.turn;
    session->endTurn();
    ASSERT_EQ(session->sectorQuestions().size(), 1U);
    session->answerQuestion(1);
    ASSERT_TRUE(session->battleQuestion);
    session->answerBattle(answerOf(0));
    ASSERT_EQ(session->sectorQuestions().size(), 1U) << "the second ship's question";
    EXPECT_FALSE(session->battleQuestion);
    session->answerQuestion(1);
    EXPECT_TRUE(session->sectorQuestions().empty());
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_EQ(session->state.turn, turn + 1);
    // Three stops, at systems 3, 4 and 5, and one run that goes through.
    EXPECT_EQ(runs, 4);
}

// A window's record and the turn's compared by what both can know.
TEST(ClassicTacticalResults, OnlyARecordMissingFromTheTurnIsReported) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    game::BattleRecord fought;
    fought.turn = session->state.turn;
    fought.location = game::Location{game::SystemId{2}, game::Sector{3, 4}};
    fought.pieces.resize(2);
    fought.events.resize(5);
    fought.summary = {"Victory"};
    // The turn's record differs from the window's in a piece's name, an event's amount and the
    // participants. None of these may raise the warning, and the first row, which changes nothing
    // more, proves it.
    game::BattleRecord kept = fought;
    kept.pieces[0].name = "another name";
    kept.events[1].amount = 12;
    kept.participants = {game::EmpireId{1}};

    struct Case {
        char const* label;
        std::function<void(game::BattleRecord&)> change;
        bool warned;
    };
    // Each row changes one compared thing: the turn, the place, the summary, or the number of
    // pieces or events. The piece row makes 3 against the window's 2, the event row 4 against 5.
    std::vector<Case> const cases = {
        {"equal in the compared fields", [](game::BattleRecord&) {}, false},
        {"another turn", [](game::BattleRecord& r) { ++r.turn; }, true},
        {"another sector", [](game::BattleRecord& r) { r.location.sector.y = 5; }, true},
        {"another summary", [](game::BattleRecord& r) { r.summary = {"Defeat"}; }, true},
        {"a piece more", [](game::BattleRecord& r) { r.pieces.emplace_back(); }, true},
        {"an event less", [](game::BattleRecord& r) { r.events.pop_back(); }, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        game::BattleRecord changed = kept;
        c.change(changed);
        // An unrelated record comes first, so the match has to be looked for through the whole
        // list and not only at its start.
        session->state.battles = {game::BattleRecord{}, changed};
        session->newBattles = {fought};
        LogSince const log;
        // A result without a question stands for a turn that has ended, which is when the records
        // are compared.
        game::TurnResult ended;
        session->afterTurn(ended);
        EXPECT_EQ(log.count(differently(2)), c.warned ? 1U : 0U);
        // The window's records are dropped after the comparison, warned or not, so they are not
        // compared again with a later turn.
        EXPECT_TRUE(session->newBattles.empty());
    }
}

// The window hands back the battle of the pending call: it is fought to its
// end, and the answer carries its orders and notices.
TEST_F(ClassicLiveSession, AFinishedTacticalBattleAnswersWithItsOrdersAndNotices) {
    start();
    std::optional<game::BattleAnswer> received;
    seams.moves = [&received](game::TurnContext& context, game::MoveRequest const&) {
        // The first run finds no answer and stops at the question; the run that follows the
        // window's battle finds one, keeps a copy and goes on.
        if (game::BattleAnswer const* const answer = context.takeBattleAnswer()) {
            received = *answer;
            return;
        }
        game::BattleQuestion question;
        question.humanSides = {game::EmpireId{0}};
        context.raiseBattleQuestion(question);
    };
    ASSERT_TRUE(session->submit(moveOrder(ship)).ok);
    ASSERT_TRUE(session->battleQuestion);

    std::unique_ptr<game::combat::TacticalBattle> battle = provingBattle();
    ASSERT_TRUE(battle->live());
    battletest::playSomeRounds(*battle, game::EmpireId{0}, game::EmpireId{1}, 2);
    // Orders and notices are copied now, because the battle is moved into the handover below and
    // cannot be asked afterwards.
    std::vector<game::TacticalOrder> const orders = battle->journal();
    // With no orders, the comparison with the answer would pass without showing anything.
    ASSERT_FALSE(orders.empty());
    std::vector<game::PlayerNotice> const notices = battle->newNotices();

    TacticalBattleHandover handover;
    handover.kind = kHandoverOfTheCall;
    handover.context = std::make_unique<WindowContext>();
    handover.battle = std::move(battle);
    // These become the tactical list of the answer: the empires that fought at the window.
    handover.choices = {game::EmpireId{0}};
    handover.title = "Tactical Combat";
    session->beginTacticalBattle(std::move(handover));
    ASSERT_TRUE(session->tacticalBattle);

    LogSince const log;
    // Ends the battle, answers the pending call with it and runs the call again, all before it
    // returns; that is why received is set on the next lines.
    session->finishTacticalBattle();
    EXPECT_FALSE(session->tacticalBattle);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->tactical, (std::vector<game::EmpireId>{game::EmpireId{0}}));
    EXPECT_EQ(received->orders, orders);
    EXPECT_EQ(received->journal, notices);
    EXPECT_FALSE(received->scriptsMayControl);
    EXPECT_FALSE(received->enter);
    EXPECT_EQ(session->callKind, CallKind::None);
    // The stand-in turn fought no battle of its own.
    EXPECT_EQ(log.count(differently(battletest::kWaiting.system.value)), 1U);
    EXPECT_TRUE(session->newBattles.empty());
}

// Two handovers that must not answer the waiting question: a simulator with a battle of its own,
// and one of the call's kind that holds no battle. The pending call and its question stay as they
// were in both cases.
TEST_F(ClassicLiveSession, AHandoverThatIsNotTheCallsChangesNothingWhenItCloses) {
    start();
    stopAtABattle();
    game::BattleQuestion const held = *session->battleQuestion;
    for (bool const simulator : {true, false}) {
        SCOPED_TRACE(simulator);
        TacticalBattleHandover handover;
        handover.kind = simulator ? kHandoverSimulator : kHandoverOfTheCall;
        if (simulator) {
            handover.battle = provingBattle();
            handover.title = "Combat Simulator";
        }
        session->beginTacticalBattle(std::move(handover));
        // Read after the handover has begun, so the comparison shows that finishing it made no
        // further call.
        std::uint64_t const calls = session->callCount;
        session->finishTacticalBattle();
        EXPECT_FALSE(session->tacticalBattle);
        EXPECT_EQ(session->battleQuestion, held);
        EXPECT_TRUE(session->battleAnswers.empty());
        EXPECT_TRUE(session->newBattles.empty());
        EXPECT_EQ(session->callKind, CallKind::LiveCommand);
        EXPECT_EQ(session->callCount, calls);
    }
    // With no handover held, finishing is allowed and does nothing.
    session->finishTacticalBattle();
    EXPECT_EQ(session->callKind, CallKind::LiveCommand) << "nothing held";
}

// The windows tell one held battle from the next by its serial: a new
// handover may be made where the freed one lay.
TEST_F(ClassicLiveSession, EveryHeldBattleHasItsOwnSerial) {
    start();
    std::vector<std::uint64_t> serials;
    for (int i = 0; i < 3; ++i) {
        TacticalBattleHandover handover;
        handover.kind = kHandoverSimulator;
        session->beginTacticalBattle(std::move(handover));
        ASSERT_TRUE(session->tacticalBattle);
        serials.push_back(session->tacticalBattle->serial);
        // Frees the handover before the next one is made, so its address may be used again and
        // only the serial still tells the two apart.
        session->tacticalBattle.reset();
    }
    EXPECT_NE(serials[0], 0U);
    EXPECT_LT(serials[0], serials[1]);
    EXPECT_LT(serials[1], serials[2]);
    // The session was made before the handovers and drew its number from the same counter, so its
    // serial is the lowest.
    EXPECT_LT(session->serial, serials[0]) << "one counter with the sessions'";
}

TEST_F(ClassicLiveSession, AFailedCallDropsOnlyItsOwnTacticalBattle) {
    start();
    for (std::uint32_t const kind : {kHandoverOfTheCall, kHandoverSimulator}) {
        // Needed in each pass, as the failure reported in the pass before has ended the call that
        // was waiting.
        stopAtABattle();
        TacticalBattleHandover handover;
        handover.kind = kind;
        session->beginTacticalBattle(std::move(handover));
        session->reportCallFailure("the drive broke");
        // The failure takes away the battle fought for the failed call. A simulator battle has
        // nothing to do with that call and stays open.
        EXPECT_EQ(static_cast<bool>(session->tacticalBattle), kind != kHandoverOfTheCall);
        // The simulator's handover, which survives the failure, is let go here; for the other kind
        // there is nothing left to free.
        session->tacticalBattle.reset();
        seams.moves = nullptr;
    }
}

// A turn-based game whose computer's raiders meet the human's ships: the
// person fights the battle at the window from the question's state, and the
// turn run again with the answer fights the same battle.
TEST(ClassicTacticalBattle, TheTurnRunAgainEndsWithTheWindowsBattle) {
    battletest::NoResupply planners;
    // Puts the planners in for as long as the test runs. It refers to the object above, which must
    // therefore be declared first.
    game::ai::ScopedPlannerSeams const installed(planners);
    std::shared_ptr<game::Rules const> const rules = game::testing::sampleStateRules();
    (void)sessionSettings();
    auto const session = std::make_unique<ClassicSession>(rules, battletest::humanWaitingState(*rules),
                                                          game::EmpireId{0}, SessionMode::Local);
    ASSERT_TRUE(session->canGiveOrders());
    session->endTurn();
    ASSERT_TRUE(session->battleQuestion);
    // A copy, because the session lets go of its question once it is answered, while the twin and
    // the last checks still need it.
    game::BattleQuestion const question = *session->battleQuestion;
    ASSERT_EQ(question.kind, game::kBattleQuestionTactical);
    ASSERT_NE(question.stateBefore, nullptr);
    EXPECT_EQ(session->callKind, CallKind::EndLiveTurn);

    // The battle gets its own copy of the state from before the fight. The original stays
    // untouched, so the twin below can start from exactly the same point.
    auto battle = std::make_unique<game::combat::TacticalBattle>(*rules, game::GameState(*question.stateBefore),
                                                                 battletest::setupOfQuestion(question));
    // An empty text means that the order was taken; otherwise giveOrder returns the reason for
    // refusing it.
    ASSERT_EQ(battle->giveOrder(battletest::windowOrder(game::combat::TacticalOrder::EndPhase, game::EmpireId{0})),
              "");
    battletest::playSomeRounds(*battle, game::EmpireId{0}, game::EmpireId{1}, 3);
    // The window's twin, given the same orders, shows the record the window
    // showed once the handover is gone.
    game::combat::TacticalBattle twin(*rules, game::GameState(*question.stateBefore),
                                      battletest::setupOfQuestion(question));
    // The journal has to be replayed in order and in full, before the battle is moved away. A
    // single refused order would mean that the two battles had already parted.
    for (game::combat::TacticalOrder const& order : battle->journal()) ASSERT_EQ(twin.giveOrder(order), "");
    // The session fights the window's battle to its end when the handover is finished, so the twin
    // must be ended as well before their records can be equal.
    twin.finish();

    TacticalBattleHandover handover;
    handover.battle = std::move(battle);
    handover.choices = question.humanSides;
    session->beginTacticalBattle(std::move(handover));
    LogSince const log;
    // Runs the end of the turn again with the window's orders, so the battle in the state was
    // fought by the turn itself and not copied from the window.
    session->finishTacticalBattle();
    EXPECT_FALSE(session->battleQuestion);
    EXPECT_EQ(session->callKind, CallKind::None);
    ASSERT_EQ(session->state.battles.size(), 1U);
    EXPECT_TRUE(session->state.battles[0] == twin.currentStep());
    // The turn's record agrees with the window's, so the warning stays away.
    EXPECT_EQ(log.count(differently(question.location.system.value)), 0U);
    EXPECT_TRUE(session->canGiveOrders()) << "the human's turn of the next round";
}

}  // namespace
}  // namespace vastrel::client::classic::testing
