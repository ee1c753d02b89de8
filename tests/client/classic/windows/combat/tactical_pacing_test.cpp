// The tactical window's pacing over a battle the engine fights: the
// playback made again as the battle moves on (and for another battle made
// where a freed one lay), events passed again after a seek back, the
// selection following the events, the automatic end of a phase with
// nothing to order and the first piece of a turn, notices holding the
// playback, ground combat windows, and the end of a simulated battle and
// of a battle of the call.

#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/tactical_combat_screen.h"
#include "client/classic/windows/combat/tactical_queries.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "client/classic/windows/parts/simulator_flags.h"

#include "combat_window_frames.h"
#include "record_builder.h"
#include "tactical_frame.h"

#include "game/battle/tactical_battle.h"
#include "game/battle/window_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vastrel::client::classic::testing {
namespace {

using game::BattleRecord;
using game::combat::TacticalBattle;
using game::combat::TacticalOrder;
using EventKind = BattleRecord::EventKind;

// These tests run the tactical window frame by frame over battles the engine sets up, and check
// how the playback, the events passed to the shared state, the selection and the order queue keep
// in step. A battle is held by the session, a first frame makes its playback, begin starts the
// play, and later frames move the position on. The count of events passed follows that position
// and drives the selection and the notices. Since the tactical state is shared by the windows,
// several tests clear or preset its fields to show which step changes them.
class TacticalPacing : public TacticalFrames {};

TEST_F(TacticalPacing, BeforeBeginThePlaybackStandsWhereTheFirstWindowLeftIt) {
    TacticalBattle& battle = hold(kHandoverSimulator, 3);
    std::size_t const count = battle.currentStep().events.size();
    ASSERT_GT(count, 2U) << "the enemy's phases were recorded";
    // Two events were already shown elsewhere, so the playback must start at position 2 with both
    // counted as passed. Starting at 0 would show them and act on them a second time.
    session->tacticalBattle->carried = 2;
    TacticalFrame shown;
    ASSERT_TRUE(frame(shown));
    ASSERT_NE(shown.tactical.playback(), nullptr);
    EXPECT_EQ(shown.tactical.playback()->position(), 2U);
    EXPECT_EQ(shown.tactical.eventsPassed, 2U) << "events already shown are not passed again";
    EXPECT_FALSE(ui.tacticalBegun);
    // Until begin is called the window shows turn 0 and does not play, although the battle already
    // has recorded events.
    EXPECT_EQ(ui.tacticalCombatTurn, 0);
    EXPECT_FALSE(shown.tactical.playback()->playing());

    shown.tactical.begin(battle);
    ASSERT_TRUE(playToTheEnd(shown));
    EXPECT_TRUE(ui.tacticalBegun);
    EXPECT_EQ(ui.tacticalCombatTurn, battle.round());
    EXPECT_EQ(shown.tactical.eventsPassed, shown.tactical.playback()->eventCount());
}

TEST_F(TacticalPacing, FastCombatChangedDuringPlaybackKeepsThePosition) {
    classicSettings().fast_tactical_combat = false;
    TacticalBattle& battle = hold(kHandoverSimulator, 3);
    TacticalFrame shown;
    ASSERT_TRUE(frame(shown));
    shown.tactical.begin(battle);
    // The play runs only until the first event is behind it, with a limit of 200 frames so that a
    // playback that stands still fails the test instead of hanging it.
    for (int i = 0; i < 200 && shown.tactical.playback()->position() < 1; ++i) ASSERT_TRUE(frame(shown));
    std::size_t const at = shown.tactical.playback()->position();
    ASSERT_LT(at, shown.tactical.playback()->eventCount());
    EXPECT_FALSE(shown.tactical.playback()->options().fast);
    // The speed is changed in the middle of the play: the next frame must take up the new option
    // without going back to the start or stopping.
    classicSettings().fast_tactical_combat = true;
    ASSERT_TRUE(frame(shown, 0));
    EXPECT_TRUE(shown.tactical.playback()->options().fast);
    EXPECT_EQ(shown.tactical.playback()->position(), at);
    EXPECT_TRUE(shown.tactical.playback()->playing());
}

TEST_F(TacticalPacing, OnlyCellsWhollyOnTheMapAreVisible) {
    TacticalMapArea map;
    EXPECT_TRUE(map.cellVisible(500, -40)) << "before the map is placed";
    // The expected cells fit a map 200 by 100 pixels centred on (300, 200), with 20-pixel cells
    // and cell (36, 31) starting at that centre. Column 31 then spans 200 to 220 and column 40
    // spans 380 to 400, both just inside, while row 33 would span 240 to 260 and cross the lower
    // edge at 250.
    map.view = CombatView{300, 200, 20, 36, 31};
    map.size = ImVec2(200, 100);  // wholly on it: cells 31 to 40 across, 29 to 32 down
    struct Case {
        int x;
        int y;
        bool visible;
    };
    for (Case const& c : {Case{36, 31, true}, Case{31, 29, true}, Case{30, 31, false}, Case{40, 31, true},
                          Case{41, 31, false}, Case{36, 28, false}, Case{36, 33, false}}) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(map.cellVisible(c.x, c.y), c.visible);
    }
}

TEST_F(TacticalPacing, ASeekBackPassesTheEventsAgain) {
    TacticalBattle& battle = hold(kHandoverSimulator, 1);
    TacticalFrame shown;
    ASSERT_TRUE(frame(shown));
    shown.tactical.begin(battle);
    ASSERT_TRUE(playToTheEnd(shown));
    CombatPlayback& playback = *shown.tactical.playback();
    std::size_t const count = playback.eventCount();
    // A copy of the shared state after the first pass, to compare with the second.
    TacticalUiState const passedOnce = tacticalUiState();

    // Seeking back below the count of passed events must lower the count with it, to 1. If it
    // stayed high, the events after the first would be taken as already passed.
    playback.seek(1);
    shown.tactical.passEvents(battle);
    EXPECT_EQ(shown.tactical.eventsPassed, 1U);
    // The results of the first pass are wiped, so a target found afterwards can only come from
    // passing the events again.
    tacticalUiState().selectedPiece = -1;
    tacticalUiState().currentTarget = -1;
    tacticalUiState().lastMoveFocus = -1;
    playback.seek(count);
    shown.tactical.passEvents(battle);
    EXPECT_EQ(shown.tactical.eventsPassed, count);
    EXPECT_EQ(tacticalUiState().currentTarget, passedOnce.currentTarget) << "passed again";
}

TEST_F(TacticalPacing, TheSelectionFollowsMovesAndShotsButNotThePieceJustHit) {
    TacticalBattle& battle = hold(kHandoverSimulator, 0);
    TacticalFrame shown;
    ASSERT_TRUE(frame(shown));
    std::size_t const pieces = battle.views().size();
    ASSERT_GE(pieces, 3U);
    BattleRecord record;
    // The record has as many pieces as the battle, so the indices its events name are also valid
    // in the battle the selection is made on.
    for (std::size_t i = 0; i < pieces; ++i) record.pieces.push_back(test::piece(test::PieceKind::Vehicle, 0, 1, 1));
    BattleRecord::Event hit = test::event(EventKind::Hit, 1, 0, 1);
    // These two values must come out as the pair of shot damages checked below.
    hit.value2 = 7;
    hit.value3 = 11;
    record.events = {test::event(EventKind::Move, 1, 2, 2, {3, 3}),  // takes the selection
                     test::event(EventKind::Fire, 1, 0, 1),           // so does a shot, with its target
                     hit,
                     test::event(EventKind::Move, 1, 1, 1, {4, 4}),  // the piece just hit is thrown back
                     test::event(EventKind::Miss, 1, 0, 2),
                     test::event(EventKind::Move, 1, 1, 1, {5, 5}),  // no longer just hit
                     test::event(EventKind::Move, 1, 1, 1, {6, 6})};
    CombatPlayback played(test::shared(record));

    // The position is the number of events passed: position 2 means that the first move and the
    // shot are behind.
    struct Step {
        std::size_t position;
        std::int32_t selected;
        std::int32_t target;
    };
    TacticalUiState& state = tacticalUiState();
    state.noticeLine = "left over";
    // The count is set back because the battle's own playback may have raised it, and this
    // hand-made record must be passed from its first event.
    shown.tactical.eventsPassed = 0;
    // The move selects piece 2, then the shot selects piece 0 with target 1. The hit and the push
    // of piece 1 at position 4 change nothing. By position 6 the miss lies between that hit and
    // the next move of piece 1, so the selection goes to 1, while the target stays 1.
    for (Step const& step : {Step{1, 2, -1}, Step{2, 0, 1}, Step{3, 0, 1}, Step{4, 0, 1}, Step{6, 1, 1}}) {
        SCOPED_TRACE(step.position);
        played.seek(step.position);
        shown.tactical.passEvents(battle, played);
        EXPECT_EQ(state.selectedPiece, step.selected);
        EXPECT_EQ(state.currentTarget, step.target);
    }
    EXPECT_TRUE(state.noticeLine.empty());
    EXPECT_TRUE(state.showDamage);
    EXPECT_EQ(state.shotDamage, (std::array<std::int32_t, 2>{7, 11}));

    // A second move of the same piece leaves a hand choice alone.
    selectPiece(battle, 0);
    played.seek(7);
    shown.tactical.passEvents(battle, played);
    EXPECT_EQ(state.selectedPiece, 0);
}

TEST_F(TacticalPacing, ASideWithNothingToOrderEndsItsPhaseUnlessPaused) {
    TacticalBattle& battle = hold(kHandoverSimulator, 0, [](game::GameState& state) {
        // With its ships mothballed the side is still asked for orders but has no piece that can
        // take one, which is the case the window must end by itself.
        for (game::Vehicle& vehicle : state.vehicles) {
            if (vehicle.owner == game::EmpireId{0}) vehicle.status = game::kVehicleMothballed;
        }
    });
    ASSERT_TRUE(battle.ordersWanted());
    ASSERT_EQ(battle.sideGivingOrders(), 0);
    TacticalFrame shown;
    // The frames leave the queue alone, so the order the window puts in can be read before it
    // reaches the battle.
    shown.dispatch = false;
    ASSERT_TRUE(frame(shown));
    EXPECT_TRUE(tacticalUiState().queue.empty()) << "not begun";
    shown.tactical.begin(battle);
    // The animation is skipped because the phase is ended only once the playback has run out.
    shown.tactical.skipAnimation();
    ASSERT_TRUE(frame(shown));
    ASSERT_EQ(tacticalUiState().queue.size(), 1U);
    EXPECT_EQ(tacticalUiState().queue[0].order.kind, TacticalOrder::EndPhase);
    EXPECT_EQ(tacticalUiState().queue[0].order.empire, game::EmpireId{0});
    // Emptied by hand, as nothing dispatches it here; otherwise the check for a paused battle
    // would find this old order.
    tacticalUiState().queue.clear();

    // The Auto switch plays the side's phase and stops at the round's end.
    ASSERT_EQ(battle.giveOrder(game::battletest::windowOrder(TacticalOrder::Auto, game::EmpireId{0})), "");
    EXPECT_EQ(battle.giveOrder(game::battletest::windowOrder(TacticalOrder::EndPhase, game::EmpireId{0})), "");
    ASSERT_TRUE(battle.paused());
    shown.tactical.skipAnimation();
    ASSERT_TRUE(frame(shown));
    // A second frame gives the window another chance to queue an order, which it must not take
    // while the battle is paused.
    ASSERT_TRUE(frame(shown));
    EXPECT_TRUE(tacticalUiState().queue.empty()) << "paused";
}

TEST_F(TacticalPacing, TheFirstPieceOfATurnIsChosenOnceAndAHandChoiceStays) {
    TacticalBattle& battle = hold(kHandoverSimulator, 0);
    TacticalFrame shown;
    ASSERT_TRUE(frame(shown));
    shown.tactical.begin(battle);
    ASSERT_TRUE(playToTheEnd(shown));
    // The expected piece comes from the same query with no current piece, in move mode and going
    // forward, so the test does not depend on how the battle orders its pieces.
    std::int32_t const chosen = nextPieceToAct(battle.views(), 0, -1, false, true);
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(tacticalUiState().selectedPiece, chosen);
    // The round is remembered as already served, and this is what keeps later frames from choosing
    // again.
    EXPECT_EQ(tacticalUiState().lastAutoTurn, battle.round());

    std::int32_t other = -1;
    // Any other piece of side 0 will do; the loop ends up with the last one that takes orders.
    for (std::size_t i = 0; i < battle.views().size(); ++i) {
        if (static_cast<std::int32_t>(i) != chosen && takesOrdersFrom(battle.views()[i], 0)) {
            other = static_cast<std::int32_t>(i);
        }
    }
    ASSERT_GE(other, 0) << "a second piece of the side";
    selectPiece(battle, other);
    // Two frames pass in the same round, and the player's own choice must outlast both.
    ASSERT_TRUE(frame(shown));
    ASSERT_TRUE(frame(shown));
    EXPECT_EQ(tacticalUiState().selectedPiece, other);
}

TEST_F(TacticalPacing, WaitingNoticesHoldThePlaybackStill) {
    TacticalBattle& battle = hold(kHandoverSimulator, 1);
    TacticalFrame shown;
    shown.notices = false;
    ASSERT_TRUE(frame(shown));
    shown.tactical.begin(battle);
    tacticalUiState().notices.push_back({"Ship Boarded", "One."});
    tacticalUiState().notices.push_back({"Ship Boarded", "Two."});
    std::size_t const at = shown.tactical.playback()->position();
    // The playback must have events left, or it would stand still whether or not a notice waits.
    ASSERT_LT(at, shown.tactical.playback()->eventCount());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(frame(shown));
    EXPECT_EQ(shown.tactical.playback()->position(), at);
    // With one of two notices gone the playback must still wait: what counts is that the list is
    // empty, not that it became shorter.
    tacticalUiState().notices.erase(tacticalUiState().notices.begin());
    ASSERT_TRUE(frame(shown));
    EXPECT_EQ(shown.tactical.playback()->position(), at) << "one still waits";
    tacticalUiState().notices.clear();
    // The first event may need several frames to pass, so the loop waits for movement and gives up
    // after 100.
    for (int i = 0; i < 100 && shown.tactical.playback()->position() == at; ++i) ASSERT_TRUE(frame(shown));
    EXPECT_GT(shown.tactical.playback()->position(), at);
}

TEST_F(TacticalPacing, AnotherBattleWhereAFreedOneLayIsPlayedAfresh) {
    hold(kHandoverSimulator, 1);
    TacticalFrame shown;
    ASSERT_TRUE(frame(shown));
    CombatPlayback& first = *shown.tactical.playback();
    std::size_t const count = first.eventCount();
    ASSERT_GT(count, 0U);
    // The first playback is moved to its end, so a position of 0 later shows that it was made
    // again and not carried over.
    first.seek(count);
    shown.tactical.eventsPassed = count;

    // The same battle again, with the same journal, round and sizes; the
    // session frees the first before it holds the second.
    session->tacticalBattle.reset();
    hold(kHandoverSimulator, 1);
    // Both battles have the same number of events, so a comparison of sizes could not tell them
    // apart.
    ASSERT_EQ(session->tacticalBattle->battle->currentStep().events.size(), count);
    ASSERT_TRUE(frame(shown));
    EXPECT_EQ(shown.tactical.playback()->position(), 0U) << "made again from its start";
    EXPECT_EQ(shown.tactical.eventsPassed, 0U);
}

TEST_F(TacticalPacing, GroundCombatsOpenAWindowWhenSomeoneWatches) {
    TacticalBattle& battle = hold(kHandoverOfTheCall, 0);
    TacticalFrame shown;
    ASSERT_TRUE(frame(shown));
    // Side 1 must not be played at this window, since the first ground combat has it on both sides
    // and should interest nobody here.
    ASSERT_FALSE(battle.playsAtWindow(1));
    BattleRecord record;
    BattleRecord::GroundCombat computers;
    computers.attacker = 1;
    computers.defender = 1;
    BattleRecord::GroundCombat watched;
    watched.attacker = 1;
    watched.defender = 0;
    record.ground_combats = {computers, watched};

    struct Case {
        char const* label;
        std::uint32_t kind;
        std::vector<std::int32_t> opened;
    };
    // In a battle of the turn only the combat at index 1 opens, because side 0 defends there. In a
    // simulated battle both open, whoever plays the sides.
    for (Case const& c :
         {Case{"of the turn", kHandoverOfTheCall, {1}}, Case{"simulated", kHandoverSimulator, {0, 1}}}) {
        SCOPED_TRACE(c.label);
        opened.clear();
        session->tacticalBattle->kind = c.kind;
        // Set back for each case, as the counter would otherwise say that both combats were
        // already dealt with.
        shown.tactical.groundCombatsShown = 0;
        shown.tactical.openGroundCombats(ui, *session->tacticalBattle, record);
        std::vector<std::int32_t> indices;
        for (auto const& [id, args] : opened) {
            EXPECT_EQ(id, ScreenId::GroundCombat);
            // The combat is named by its place in the record through groundCombat, and index stays
            // at -1.
            EXPECT_EQ(args.index, -1);
            indices.push_back(args.groundCombat);
        }
        EXPECT_EQ(indices, c.opened);
        // The counter also covers the combat that was passed over, so it ends at 2 in both cases
        // and a second call opens nothing.
        EXPECT_EQ(shown.tactical.groundCombatsShown, 2U);
        opened.clear();
        shown.tactical.openGroundCombats(ui, *session->tacticalBattle, record);
        EXPECT_TRUE(opened.empty()) << "each once";
    }
}

TEST_F(TacticalPacing, ASimulatedBattlesEndOpensTheDesignsAndTheSimulatorAgain) {
    hold(kHandoverSimulator, 0);
    // The flag asks for the designs window to come back after the battle, and it is used up once:
    // it must read false afterwards.
    reopenDesignsAfterSimulation() = true;
    TacticalFrame shown;
    ASSERT_TRUE(frame(shown));
    tacticalUiState().stopRequested = true;
    // The frame that finds the stop request closes the window, drops the battle and opens the two
    // screens, in the order checked below.
    EXPECT_FALSE(frame(shown));
    EXPECT_FALSE(session->tacticalBattle) << "dropped";
    EXPECT_FALSE(reopenDesignsAfterSimulation());
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened[0].first, ScreenId::Designs);
    EXPECT_EQ(opened[1].first, ScreenId::CombatSimulator);
    EXPECT_EQ(opened[1].second.text, "again");
    // A simulated battle answers no call of a turn, so nothing may be sent.
    EXPECT_FALSE(received);
}

TEST_F(TacticalPacing, ABattleOfTheCallEndsWithCombatCompleteAndTheTurnGoesOn) {
    ask(meeting(game::kBattleQuestionTactical));
    // The battle is built from the state stored with the question, so it starts from the same
    // position the call asked about.
    TacticalBattle& battle = hold(kHandoverOfTheCall, 0, {}, *session->battleQuestion->stateBefore);
    // The empires listed here are the answer that must come back in the received reply once the
    // battle is closed.
    session->tacticalBattle->choices = {game::EmpireId{0}};
    TacticalFrame shown;
    ASSERT_TRUE(frame(shown));
    shown.tactical.begin(battle);
    // The order goes straight into the queue with key 0, as a single order and not part of a
    // volley, and with -1 for no weapon tick.
    tacticalUiState().queue.push_back(
        {game::battletest::windowOrder(TacticalOrder::ResolveCombat, game::EmpireId{0}), 0, -1});
    bool complete = false;
    // The engine resolves the combat and the window then plays it, which can take many frames; the
    // limit only stops a battle that never completes.
    for (int i = 0; i < 20000 && !complete; ++i) {
        ASSERT_TRUE(frame(shown));
        complete = drawn("Combat Complete##tactical") || drawn("OK");
    }
    ASSERT_TRUE(complete);
    EXPECT_TRUE(battle.finished());
    // Finishing the battle sends nothing yet. The reply goes out when the player presses OK.
    EXPECT_FALSE(received);
    // One more frame lets the popup reach its place, so that the click lands on its button.
    ASSERT_TRUE(frame(shown)) << "the popup placed";
    EXPECT_FALSE(click(shown, "OK"));
    EXPECT_FALSE(session->tacticalBattle);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->tactical, (std::vector<game::EmpireId>{game::EmpireId{0}}));
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_TRUE(opened.empty()) << "nothing opens after a battle of the turn";
}

}  // namespace
}  // namespace vastrel::client::classic::testing
