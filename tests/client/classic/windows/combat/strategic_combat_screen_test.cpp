// The Strategic Combat window over a battle question that stops a turn:
// the choice it offers by the question's kind, a battle in which nothing
// can fight, a battle fought here to its end and handed back as the answer,
// the choice of tactical combat, one battle per question, and the held
// battle of the simulator.

#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/sample_battles.h"

#include "combat_window_frames.h"

#include "game/battle/tactical_battle.h"
#include "game/turn/players.h"

#include <gtest/gtest.h>

#include <memory>

namespace vastrel::client::classic::testing {
namespace {

// Drives the Strategic Combat window frame by frame over a battle question and checks what the
// session holds afterwards. A case puts the question in place, through ask or straight into
// session->battleQuestion, then makes the window and presses buttons or keys. The calls to frame
// and click tell whether the window is still open, so false is often the result wanted. A choice
// moves the battle into session->tacticalBattle; one fought here gives its answer in received at
// "Close", while a tactical one goes on to another window. The simulator's case reverses the
// order: its battle is in the session before the window is made.
class StrategicCombat : public CombatWindowFrames {
protected:
    [[nodiscard]] static std::unique_ptr<Screen> window(std::int32_t index = kWaitingSpaceBattle,
                                                       std::string text = {}) {
        ScreenArgs args;
        args.index = index;
        args.text = std::move(text);
        return makeStrategicCombatScreen(ScreenId::StrategicCombat, std::move(args));
    }

    // Frames until "Close" may be pressed; false when it never may.
    bool fightToTheEnd(Screen& shown) {
        // The bound turns a battle that never ends into a failed test instead of a hang. A window
        // that closes by itself before "Close" is enabled also counts as failure.
        for (int i = 0; i < 5000; ++i) {
            if (!frame(shown)) return false;
            if (enabled("Close")) return true;
        }
        return false;
    }
};

// Counts the battles made: each asks the players factory once.
class CountedPlayers {
public:
    // The factory hands back no players at all; the count is all that matters here. The lambda
    // keeps a pointer to this object, which is why copying is deleted: a copy would have a count
    // of its own that the factory never raises.
    CountedPlayers() {
        game::setPlayersFactory([this](game::Rules const&, game::GameState const&) {
            ++made;
            return std::unique_ptr<game::Players>();
        });
    }
    // The factory is global, so it must be emptied again, or later tests would call a lambda whose
    // object is gone. Declare the counter before the windows: locals are destroyed in reverse
    // order, so it then outlives them.
    ~CountedPlayers() { game::setPlayersFactory({}); }
    CountedPlayers(CountedPlayers const&) = delete;
    CountedPlayers& operator=(CountedPlayers const&) = delete;

    int made = 0;
};

TEST_F(StrategicCombat, TheQuestionsKindDecidesTheButtons) {
    // Here open is what the first frame must return, and choice tells whether the window offers
    // "Strategic" and "Tactical" or the single "Begin".
    struct Case {
        char const* label;
        std::uint8_t kind;
        bool open;
        bool choice;
    };
    for (Case const& c : {Case{"the player may choose", game::kBattleQuestionTactical, true, true},
                          Case{"strategic only", game::kBattleQuestionStrategic, true, false},
                          Case{"a ground combat is not this window's", game::kBattleQuestionGround, false, false}}) {
        SCOPED_TRACE(c.label);
        session->battleQuestion = meeting(c.kind);
        std::unique_ptr<Screen> const shown = window();
        EXPECT_EQ(frame(*shown), c.open);
        // A window that refuses the question has closed in its first frame, so there are no
        // buttons or header to look at.
        if (!c.open) continue;
        EXPECT_EQ(drawn("Strategic"), c.choice);
        EXPECT_EQ(drawn("Tactical"), c.choice);
        // The two sets of buttons exclude each other: with a choice there is no "Begin", and
        // without one "Begin" stands alone.
        EXPECT_EQ(drawn("Begin"), !c.choice);
        EXPECT_FALSE(enabled("Close"));
        // The name is looked up in the state the question carries, the one from before the battle,
        // so the test does not depend on how the sample spells it.
        game::System const* const system = session->battleQuestion->stateBefore->findSystem(game::battletest::kWaiting.system);
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(tagged(system->name)) << "the system named in the header";
        EXPECT_TRUE(tagged("(4,3)"));
    }
}

TEST_F(StrategicCombat, ABattleInWhichNothingCanFightClosesInItsFirstFrameWithTheEmptyAnswer) {
    game::BattleQuestion question = meeting(game::kBattleQuestionTactical);
    // The question is otherwise one that offers the choice, so the empty sector alone is what
    // makes the window close.
    question.location.sector = game::Sector{0, 0};  // nobody there
    ask(question);
    std::unique_ptr<Screen> const shown = window();
    EXPECT_FALSE(frame(*shown));
    ASSERT_TRUE(received);
    // Closing early still has to answer, since the turn waits on the question. The answer equals a
    // default-made one, and neither the question nor a battle stays behind in the session.
    EXPECT_EQ(*received, game::BattleAnswer{});
    EXPECT_FALSE(session->battleQuestion);
    EXPECT_FALSE(session->tacticalBattle);
}

TEST_F(StrategicCombat, BegunTheBattleIsFoughtHereAndHandedBackWhenClosed) {
    ask(meeting(game::kBattleQuestionStrategic));
    std::unique_ptr<Screen> const shown = window();
    ASSERT_TRUE(frame(*shown));
    ASSERT_TRUE(click(*shown, "Begin"));
    ASSERT_TRUE(session->tacticalBattle) << "the session holds the battle";
    // No empire is listed to choose for its ships, and watch is set: that is how a battle fought
    // strategically differs from the tactical handover, which lists empire 0 and leaves watch off.
    EXPECT_TRUE(session->tacticalBattle->choices.empty());
    EXPECT_EQ(session->tacticalBattle->title, "Strategic Combat");
    EXPECT_TRUE(session->tacticalBattle->battle->setup().watch);
    EXPECT_FALSE(enabled("Close")) << "the battle is fought from the next frame";
    // The loop is written out instead of calling fightToTheEnd because the state is checked after
    // every frame on the way.
    for (int i = 0; i < 5000 && !enabled("Close"); ++i) {
        ASSERT_TRUE(frame(*shown));
        EXPECT_FALSE(enabled("Begin"));
        EXPECT_TRUE(tagged("Combat Turn"));
        // Reads as an implication: if "Close" is enabled, the battle must be over. While "Close"
        // is disabled the first half is true and the battle is not asked.
        EXPECT_TRUE(!enabled("Close") || session->tacticalBattle->battle->over()) << "disabled while it runs";
    }
    ASSERT_TRUE(enabled("Close"));
    EXPECT_TRUE(session->tacticalBattle->battle->over());
    // The end of the battle does not answer by itself. The answer comes with the press of "Close",
    // which also drops the held battle and clears the question.
    EXPECT_FALSE(received);
    EXPECT_FALSE(click(*shown, "Close"));
    EXPECT_FALSE(session->tacticalBattle);
    ASSERT_TRUE(received);
    EXPECT_TRUE(received->tactical.empty()) << "fought strategically";
    EXPECT_FALSE(session->battleQuestion);
    EXPECT_EQ(session->callKind, CallKind::None);
}

TEST_F(StrategicCombat, StrategicAndTacticalInOneFrameFightStrategically) {
    ask(meeting(game::kBattleQuestionTactical));
    std::unique_ptr<Screen> const shown = window();
    ASSERT_TRUE(frame(*shown));
    // The click on "Strategic" and the T key for "Tactical" arrive together. One battle must come
    // of it, the strategic one, and no tactical window may be asked for.
    EXPECT_TRUE(click(*shown, "Strategic", {ImGuiKey_T}));
    ASSERT_TRUE(session->tacticalBattle);
    EXPECT_TRUE(session->tacticalBattle->choices.empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(StrategicCombat, TheSKeyFightsStrategically) {
    ask(meeting(game::kBattleQuestionTactical));
    std::unique_ptr<Screen> const shown = window();
    ASSERT_TRUE(frame(*shown));
    EXPECT_TRUE(frame(*shown, 1.0f / 60, {ImGuiKey_S}));
    ASSERT_TRUE(session->tacticalBattle);
    // The watch flag is what shows that S chose the strategic battle, since a tactical one would
    // be held in the session as well.
    EXPECT_TRUE(session->tacticalBattle->battle->setup().watch);
}

TEST_F(StrategicCombat, TacticalHandsASecondBattleOverAndOpensTheTacticalWindow) {
    ask(meeting(game::kBattleQuestionTactical));
    std::unique_ptr<Screen> const shown = window();
    ASSERT_TRUE(frame(*shown));
    // False is wanted here: the window closes itself as it hands the battle on.
    EXPECT_FALSE(click(*shown, "Tactical"));
    ASSERT_TRUE(session->tacticalBattle);
    TacticalBattleHandover const& held = *session->tacticalBattle;
    EXPECT_EQ(held.kind, kHandoverOfTheCall);
    // Empire 0 is named twice, as the side that chooses and below as the side the battle's setup
    // gives a window. Both lists must agree for the player to command his ships.
    EXPECT_EQ(held.choices, (std::vector<game::EmpireId>{game::EmpireId{0}}));
    EXPECT_EQ(held.title, "Tactical Combat");
    EXPECT_FALSE(held.battle->setup().watch);
    EXPECT_EQ(held.battle->setup().windowSides, (std::vector<game::EmpireId>{game::EmpireId{0}}));
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, ScreenId::TacticalCombat);
    EXPECT_FALSE(received) << "the tactical window answers";
}

TEST_F(StrategicCombat, ANetworkGameOffersNoTacticalBattleAndSaysSo) {
    ask(meeting(game::kBattleQuestionTactical));
    // The question as a network game's session holds it.
    session->mode = SessionMode::Network;
    std::unique_ptr<Screen> const shown = window();
    ASSERT_TRUE(frame(*shown));
    EXPECT_TRUE(drawn("Strategic"));
    EXPECT_FALSE(enabled("Tactical"));
    EXPECT_TRUE(tagged("Tactical battles are not fought in network games: this battle is fought strategically."));
    // The button being disabled does not prove the key is, so T is pressed separately. The window
    // must stay open, hold no battle and open nothing, and "Strategic" must still work after it.
    EXPECT_TRUE(frame(*shown, 1.0f / 60, {ImGuiKey_T}));
    EXPECT_FALSE(session->tacticalBattle) << "the T key fights no tactical battle either";
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(click(*shown, "Strategic"));
    ASSERT_TRUE(session->tacticalBattle);
    EXPECT_TRUE(session->tacticalBattle->choices.empty()) << "fought strategically";
}

TEST_F(StrategicCombat, OneBattleAQuestionNeverOneForTwo) {
    // Counting starts before the first window exists, so the numbers below are running totals for
    // the whole test: 1, then 2, 3 and 4.
    CountedPlayers const players;
    session->battleQuestion = meeting(game::kBattleQuestionTactical);
    std::unique_ptr<Screen> const shown = window();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame(*shown));
    EXPECT_EQ(players.made, 1) << "the same question keeps its battle";

    // Place and answer index summed as x * 13 + y + index * 100003 +
    // system * 1009 agree for these, yet they are two battles: the second
    // is made afresh, and as nobody can fight at its place the window
    // closes.
    game::BattleQuestion first = meeting(game::kBattleQuestionTactical, game::Location{game::SystemId{0}, game::Sector{0, 0}});
    // With the formula above, the first question gives 0 * 13 + 0 + 1 * 100003 + 0 * 1009 =
    // 100003. The second gives 8 * 13 + 8 + 0 + 99 * 1009 = 112 + 99891 = 100003. A window
    // comparing just that sum would keep the wrong battle.
    first.answerIndex = 1;
    game::BattleQuestion second = first;
    second.location = game::Location{game::SystemId{99}, game::Sector{8, 8}};
    second.answerIndex = 0;
    std::unique_ptr<Screen> const other = window();
    session->battleQuestion = first;
    ASSERT_TRUE(frame(*other));
    EXPECT_TRUE(tagged("(0,0)"));
    EXPECT_EQ(players.made, 2);
    // The question is swapped under a window that is already open, so the window must notice the
    // change in its next frame.
    session->battleQuestion = second;
    EXPECT_FALSE(frame(*other));
    EXPECT_EQ(players.made, 3);

    session->battleQuestion = meeting(game::kBattleQuestionTactical);
    std::unique_ptr<Screen> const reopened = window();
    ASSERT_TRUE(frame(*reopened));
    ASSERT_TRUE(frame(*reopened));
    // The question is built like the very first one, yet the count rises: the battle kept belongs
    // to a window and is not shared between windows. The second frame adds nothing.
    EXPECT_EQ(players.made, 4) << "a window of its own makes its own";
    EXPECT_TRUE(tagged("(4,3)"));
}

TEST_F(StrategicCombat, TheSimulatorsBattleFightsAtOnceAndClosingDropsItWithoutAnAnswer) {
    ask(meeting(game::kBattleQuestionStrategic));
    game::BattleQuestion const& question = *session->battleQuestion;
    game::combat::TacticalBattleSetup setup;
    setup.location = question.location;
    setup.watch = true;
    TacticalBattleHandover handover;
    handover.kind = kHandoverSimulator;
    // The battle gets its own copy of the state, so fighting it leaves the question's stateBefore
    // as it was.
    handover.battle = std::make_unique<game::combat::TacticalBattle>(*session->rules, game::GameState(*question.stateBefore),
                                                                     std::move(setup));
    handover.title = "Strategic Combat";
    // Checked before the handover is moved away. A battle that was not live would make the checks
    // on the fight below meaningless.
    ASSERT_TRUE(handover.battle->live());
    session->beginTacticalBattle(std::move(handover));

    // Index -1 stands in place of a waiting battle's index, and the text "begin" goes with a
    // battle already in the session, which is why "Begin" is disabled from the first frame.
    std::unique_ptr<Screen> const shown = window(-1, "begin");
    ASSERT_TRUE(frame(*shown));
    EXPECT_FALSE(drawn("Strategic"));
    EXPECT_FALSE(enabled("Begin")) << "already begun";
    ASSERT_TRUE(fightToTheEnd(*shown));
    EXPECT_FALSE(click(*shown, "Close"));
    EXPECT_FALSE(session->tacticalBattle);
    // A question is waiting in the session the whole time, so this shows that closing the
    // simulator's battle does not answer it by mistake.
    EXPECT_FALSE(received);
    EXPECT_TRUE(session->battleQuestion) << "the turn's question still waits";
}

}  // namespace
}  // namespace vastrel::client::classic::testing
