// The tactical window's keys, pickers and popup notices over a battle the
// session holds, run in a window of their own on a Dear ImGui context
// without a window.

#include "client/classic/windows/combat/tactical_queries.h"

#include "tactical_frame.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::combat::TacticalBattle;
using game::combat::TacticalOrder;
using game::battletest::windowOrder;

// The tests hold a battle played up to empire 0's orders, then send key presses and clicks through
// whole frames and read the result from the shared tacticalUiState(). Keys and pickers change that
// state or put orders in its queue, which a frame hands to the battle unless dispatch is off.
// Tests that look into the queue therefore turn dispatch off first. The selection has to be set
// before the keys, since most of them act on the selected piece.
class TacticalKeys : public TacticalFrames {
protected:
    // The pieces of empire 0 that take its orders, in the battle's order.
    static std::vector<std::int32_t> ownPieces(TacticalBattle const& battle) {
        std::vector<std::int32_t> own;
        // The index in views() is the piece number that orders and selectPiece take, so the index
        // is collected and not the view.
        for (std::size_t i = 0; i < battle.views().size(); ++i) {
            if (takesOrdersFrom(battle.views()[i], 0)) own.push_back(static_cast<std::int32_t>(i));
        }
        return own;
    }
    static TacticalOrder leaderOf(TacticalBattle const& battle, std::int32_t piece, std::int32_t group) {
        TacticalOrder order = windowOrder(TacticalOrder::SetLeader, game::EmpireId{0}, piece);
        order.group = group;
        // Formation 0 is the first in the rules; with an empty list no index is valid and -1
        // stands for none.
        order.formation = battle.rules().formations.empty() ? -1 : 0;
        return order;
    }
};

TEST_F(TacticalKeys, EscapeDisarmsRamAndBoard) {
    TacticalFrame shown;
    begunAndShown(shown);
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // The mode is set directly, so the check rests on Escape alone and not on the key that
        // arms it.
        tacticalUiState().clickMode = mode;
        ASSERT_TRUE(press(shown, {ImGuiKey_Escape}));
        EXPECT_EQ(tacticalUiState().clickMode, 0);
    }
    // Escape has just left the mode at 0, so a 1 here can only come from R.
    ASSERT_TRUE(press(shown, {ImGuiKey_R}));
    EXPECT_EQ(tacticalUiState().clickMode, 1) << "R arms the ram";
}

TEST_F(TacticalKeys, CtrlNWithSpaceSelectsOnce) {
    TacticalFrame shown;
    TacticalBattle& battle = begunAndShown(shown);
    std::vector<std::int32_t> const own = ownPieces(battle);
    ASSERT_GE(own.size(), 2U);
    selectPiece(battle, own.back());
    std::int32_t const once = nextPieceToAct(battle.views(), 0, own.back(), false, false);
    ASSERT_GE(once, 0);
    // If the step after `once` led back to `once`, one step and two would leave the same selection
    // and the test could not tell them apart.
    ASSERT_NE(nextPieceToAct(battle.views(), 0, once, false, false), once);
    ASSERT_TRUE(press(shown, {ImGuiMod_Ctrl, ImGuiKey_N, ImGuiKey_Space}));
    EXPECT_EQ(tacticalUiState().selectedPiece, once);
    // press() first runs a frame without keys; without it the Space still held from before would
    // not count as a new press.
    ASSERT_TRUE(press(shown, {ImGuiKey_Space}));
    EXPECT_EQ(tacticalUiState().selectedPiece, nextPieceToAct(battle.views(), 0, once, false, false));
}

TEST_F(TacticalKeys, AltDigitsSetTheGroupAndAskForAFormationOnlyOfAPieceThatMayLead) {
    TacticalFrame shown;
    TacticalBattle& battle = begunAndShown(shown);
    std::vector<std::int32_t> const own = ownPieces(battle);
    ASSERT_GE(own.size(), 2U);
    // The order goes straight to the battle, so group 5 is already led by own[0] when the keys are
    // tried for own[1].
    ASSERT_EQ(battle.giveOrder(leaderOf(battle, own[0], 5)), "") << "group 5 has its leader";
    shown.keys = true;
    // Queued orders stay in the queue, where the Ctrl+5 order is read below.
    shown.dispatch = false;

    selectPiece(battle, own[1]);
    ASSERT_TRUE(press(shown, {ImGuiMod_Alt, ImGuiKey_5}));
    EXPECT_EQ(tacticalUiState().groupNumber, 5);
    EXPECT_EQ(tacticalUiState().picker, 0) << "no formation picker";

    // Nobody leads group 6, so the same piece that could only join group 5 is now asked for a
    // formation: picker 4.
    ASSERT_TRUE(press(shown, {ImGuiMod_Alt, ImGuiKey_6}));
    EXPECT_EQ(tacticalUiState().groupNumber, 6);
    EXPECT_EQ(tacticalUiState().picker, 4) << "it may lead group 6";

    ASSERT_TRUE(press(shown, {ImGuiMod_Ctrl, ImGuiKey_5}));
    ASSERT_FALSE(tacticalUiState().queue.empty());
    TacticalOrder const& member = tacticalUiState().queue.back().order;
    EXPECT_EQ(member.kind, TacticalOrder::SetMember);
    EXPECT_EQ(member.piece, own[1]);
    EXPECT_EQ(member.group, 5);
}

TEST_F(TacticalKeys, WithoutFormationsANewLeaderIsSetWithNone) {
    // A copy is emptied, so the session's own rules keep their formations.
    ruleset::Ruleset withoutFormations = *session->rules;
    withoutFormations.formations.clear();
    game::Rules const plain(std::move(withoutFormations), session->rules->installFolder);
    // hold() reads this pointer while it builds the battle, so it must be set before
    // begunAndShown.
    battleRules = &plain;
    TacticalFrame shown;
    TacticalBattle& battle = begunAndShown(shown);
    shown.dispatch = false;
    std::int32_t const piece = ownPieces(battle).front();
    selectPiece(battle, piece);
    tacticalUiState().picker = 2;
    ASSERT_TRUE(frame(shown));
    ASSERT_TRUE(frame(shown)) << "the picker placed";
    EXPECT_TRUE(drawn("Cancel"));
    EXPECT_TRUE(click(shown, "5"));
    EXPECT_EQ(tacticalUiState().groupNumber, 5);
    ASSERT_TRUE(frame(shown));
    EXPECT_EQ(tacticalUiState().picker, 0);
    // With no formation to ask for, the click on 5 closes the picker and queues the leader order
    // at once, with no step through picker 4.
    ASSERT_EQ(tacticalUiState().queue.size(), 1U);
    TacticalOrder const& leader = tacticalUiState().queue[0].order;
    EXPECT_EQ(leader.kind, TacticalOrder::SetLeader);
    EXPECT_EQ(leader.piece, piece);
    EXPECT_EQ(leader.group, 5);
    EXPECT_EQ(leader.formation, -1);
    EXPECT_EQ(battle.checkOrder(leader), "") << "the battle takes it";
}

TEST_F(TacticalKeys, CancellingTheFormationOfALeaderClearsItsGroup) {
    TacticalFrame shown;
    TacticalBattle& battle = begunAndShown(shown);
    ASSERT_FALSE(battle.rules().formations.empty()) << "the sample data set has formations";
    std::int32_t const piece = ownPieces(battle).front();
    // The piece must already lead a group, here 3, or Cancel would have nothing to clear.
    ASSERT_EQ(battle.giveOrder(leaderOf(battle, piece, 3)), "");
    shown.dispatch = false;
    selectPiece(battle, piece);
    tacticalUiState().picker = 4;
    ASSERT_TRUE(frame(shown));
    ASSERT_TRUE(frame(shown));
    EXPECT_TRUE(drawn(battle.rules().formations.front().name));
    EXPECT_TRUE(click(shown, "Cancel"));
    EXPECT_EQ(tacticalUiState().picker, 0);
    ASSERT_EQ(tacticalUiState().queue.size(), 1U);
    EXPECT_EQ(tacticalUiState().queue[0].order.kind, TacticalOrder::ClearGroup);
    EXPECT_EQ(tacticalUiState().queue[0].order.piece, piece);
}

TEST_F(TacticalKeys, ShiftCUnticksEveryWeaponAndShiftATicksTheReadyOnes) {
    TacticalFrame shown;
    TacticalBattle& battle = begunAndShown(shown);
    std::int32_t const piece = ownPieces(battle).front();
    selectPiece(battle, piece);
    // The ticks right after the selection are the ready weapons, kept as the mark that Shift+A
    // must return to.
    std::vector<std::uint8_t> const ready = tacticalUiState().weaponTicks;
    ASSERT_FALSE(ready.empty());
    std::size_t const logged = tacticalOrderLog().size();
    ASSERT_TRUE(press(shown, {ImGuiMod_Shift, ImGuiKey_C}));
    EXPECT_EQ(tacticalUiState().weaponTicks, std::vector<std::uint8_t>(ready.size(), 0));
    EXPECT_EQ(tacticalUiState().clickMode, 0) << "not the plain C";
    ASSERT_TRUE(press(shown, {ImGuiMod_Shift, ImGuiKey_A}));
    EXPECT_EQ(tacticalUiState().weaponTicks, ready);
    // The ticks already equal the ready ones, so this press changes nothing: Shift+C and the first
    // Shift+A make the two log entries.
    ASSERT_TRUE(press(shown, {ImGuiMod_Shift, ImGuiKey_A}));
    ASSERT_EQ(tacticalOrderLog().size(), logged + 2) << "only changes are logged";
    EXPECT_EQ(tacticalOrderLog().back(), "toggle-weapon");
}

TEST_F(TacticalKeys, NoticesQueuedInOneFrameAreShownInTurn) {
    TacticalFrame shown;
    begunAndShown(shown);
    std::vector<TacticalNotice> const queued = {
        {"Ship Boarded", "The first."}, {"Ram Ship", "The second."}, {"Ship Boarded", "The third."}};
    // All three are queued before a frame runs, so none has been shown when the next arrives.
    for (TacticalNotice const& notice : queued) tacticalUiState().notices.push_back(notice);
    for (std::size_t shownFirst = 0; shownFirst < queued.size(); ++shownFirst) {
        SCOPED_TRACE(shownFirst);
        ASSERT_TRUE(frame(shown));
        ASSERT_TRUE(frame(shown));
        // A notice stays at the front until its OK is clicked, so the count goes 3, 2, 1 over the
        // passes.
        ASSERT_EQ(tacticalUiState().notices.size(), queued.size() - shownFirst);
        EXPECT_EQ(tacticalUiState().notices.front(), queued[shownFirst]);
        EXPECT_TRUE(click(shown, "OK"));
    }
    EXPECT_TRUE(tacticalUiState().notices.empty());
}

}  // namespace
}  // namespace vastrel::client::classic::testing
