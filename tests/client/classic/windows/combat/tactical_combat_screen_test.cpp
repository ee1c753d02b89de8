// The Tactical Combat window and its orders window over a battle the
// session holds, on a Dear ImGui context without a window: clicks on the
// map and what they order, the weapon grid's rows and arrows, stale
// indices, and each button of the orders window.

#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/tactical_queries.h"

#include "tactical_frame.h"

#include "game/model/vehicle.h"
#include "game/support/proving_ground.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::combat::PieceView;
using game::combat::TacticalBattle;
using game::combat::TacticalOrder;

// Plays the Tactical Combat window and its orders window against a real battle held by the
// session, feeding pointer and button events into ImGui one frame at a time. Most map tests go
// through begun, which holds a battle, presses "Begin" and waits for the playback, then find
// pieces by index, bring a cell into view and click it. What a click did is read from the battle's
// journal, the order log and the shared tacticalUiState(). That state lives outside the window
// objects, so a test sets selection, ticks and modes in it directly, and the orders window leaves
// its requests there for the map.
class TacticalWindow : public TacticalFrames {
protected:
    // Frames until the playback has caught up; false when it never does or
    // the window closed.
    bool playOut(TacticalCombatScreen& window) {
        // A bound on the frames, so that a playback which never catches up fails the test instead
        // of hanging it.
        for (int i = 0; i < 5000; ++i) {
            if (!frame(window)) return false;
            // One more frame is drawn after catching up, so the window has had a frame in the
            // caught-up state before a test acts on it. Its result is passed on, as the window
            // might close in that frame.
            if (window.caughtUp()) return frame(window);
        }
        return false;
    }

    // Held, begun with "Begin" and shown to the end: empire 0 gives orders.
    TacticalBattle& begun(TacticalCombatScreen& window, std::function<void(game::GameState&)> const& edit = {}) {
        // The edit changes the game state the battle is made from. Changes to vehicles or designs
        // must go in here, before the pieces exist.
        TacticalBattle& battle = hold(kHandoverSimulator, 0, edit);
        // These are EXPECT and not ASSERT because a fatal assertion can return from void functions
        // alone, and this one returns a reference. A failure here is recorded and the test runs
        // on.
        EXPECT_TRUE(frame(window));
        EXPECT_TRUE(click(window, "Begin"));
        EXPECT_TRUE(playOut(window));
        EXPECT_EQ(battle.sideGivingOrders(), 0);
        return battle;
    }

    static std::vector<std::int32_t> piecesWhere(TacticalBattle const& battle,
                                                 std::function<bool(PieceView const&)> const& fits) {
        // The results are indices into views(), in rising order. The window and the battle name
        // pieces by the same indices, so they can go straight to selectPiece or checkFire.
        std::vector<std::int32_t> found;
        for (std::size_t i = 0; i < battle.views().size(); ++i) {
            if (fits(battle.views()[i])) found.push_back(static_cast<std::int32_t>(i));
        }
        return found;
    }
    static std::vector<std::int32_t> ownPieces(TacticalBattle const& battle) {
        // Being owned by empire 0 is not enough: a mothballed ship of our own is not meant to be
        // among these, which the first test below relies on.
        return piecesWhere(battle, [](PieceView const& piece) { return takesOrdersFrom(piece, 0); });
    }
    static std::vector<std::int32_t> enemies(TacticalBattle const& battle) {
        return piecesWhere(battle, [&battle](PieceView const& piece) {
            // Pieces of kind 4 are left out although they may be alive and hostile, so that a
            // test's target is not one of them.
            return piece.alive && piece.kind != 4 && battle.hostile(0, piece.owner);
        });
    }

    // The map brought to the cell, then the screen point of its middle.
    ImVec2 cellPoint(TacticalCombatScreen& window, int x, int y) {
        TacticalUiState& state = tacticalUiState();
        // The half brings the point to the middle of the cell: cell (4,3) is centred on (4.5,
        // 3.5). A point on the cell's edge could fall to the neighbour by rounding.
        state.viewCentre = {static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F};
        state.viewSet = true;
        // The frame must come between setting the centre and asking for the point, since the view
        // that converts map to screen is the one the window last drew with.
        EXPECT_TRUE(frame(window));
        return window.mapArea().view.toScreen(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F);
    }
    ImVec2 piecePoint(TacticalCombatScreen& window, TacticalBattle const& battle, std::int32_t piece) {
        // The view is looked up at the time of the call. A point taken before the piece moves does
        // not follow it.
        PieceView const& shown = battle.views()[static_cast<std::size_t>(piece)];
        return cellPoint(window, shown.x, shown.y);
    }

    // The pointer there, then the button down and up, a frame each.
    bool clickAt(Screen& window, ImVec2 at, ImGuiMouseButton button = ImGuiMouseButton_Left) {
        ImGuiIO& io = ImGui::GetIO();
        // ImGui queues input and takes it in at the next frame. Pointer, press and release each
        // get a frame of their own, so the window sees the pointer rest on the spot before the
        // press and sees a whole click.
        io.AddMousePosEvent(at.x, at.y);
        if (!frame(window)) return false;
        io.AddMouseButtonEvent(button, true);
        if (!frame(window)) return false;
        io.AddMouseButtonEvent(button, false);
        bool const open = frame(window);
        // Moves the pointer off the screen for the frames that follow, so that nothing stays
        // hovered. The result returned is that of the frame with the release.
        io.AddMousePosEvent(-1000, -1000);
        return open;
    }

    // A classic point of the full-screen dialog at the test's 1024 by 768.
    static ImVec2 dialogPoint(float x, float y) { return {x, y}; }

    // Tests compare this length before and after a click: one more means an order reached the
    // battle, the same means none did.
    std::size_t journalled(TacticalBattle const& battle) const { return battle.journal().size(); }
};

TEST_F(TacticalWindow, AClickOnAPieceThatIsNoEnemyCannotFire) {
    TacticalCombatScreen window;
    TacticalBattle& battle = begun(window, [](game::GameState& state) {
        for (game::Vehicle& vehicle : state.vehicles) {
            if (vehicle.owner == game::EmpireId{0}) {
                // Just the first ship found is mothballed. The others must stay able to take
                // orders, because the test also needs one of its own to select.
                vehicle.status = game::kVehicleMothballed;
                break;
            }
        }
    });
    std::vector<std::int32_t> const idle = piecesWhere(battle, [](PieceView const& piece) {
        return piece.alive && piece.owner == 0 && piece.mothballed;
    });
    ASSERT_FALSE(idle.empty()) << "a mothballed ship of our own";
    std::vector<std::int32_t> const own = ownPieces(battle);
    ASSERT_FALSE(own.empty());
    selectPiece(battle, own[0]);
    // The click lands on a friendly ship while another is selected. It must neither fire nor
    // change the selection to the idle ship, which could not take orders anyway.
    ASSERT_TRUE(clickAt(window, piecePoint(window, battle, idle[0])));
    ASSERT_FALSE(tacticalUiState().notices.empty());
    EXPECT_EQ(tacticalUiState().notices.front(),
              (TacticalNotice{"Cannot Fire Weapons", "You cannot fire on that: it is not an enemy."}));
    EXPECT_EQ(tacticalUiState().selectedPiece, own[0]) << "the selection stays";
}

TEST_F(TacticalWindow, AnEnemyClickedWithNothingTickedSaysSoOnlyWhenAsked) {
    // Both settings go through the same click. The shot is withheld either way, and the setting
    // decides just whether a line tells why.
    for (bool const notes : {false, true}) {
        SCOPED_TRACE(notes);
        classicSettings().tactical_shot_notes = notes;
        TacticalCombatScreen window;
        TacticalBattle& battle = begun(window);
        std::vector<std::int32_t> const own = ownPieces(battle);
        std::vector<std::int32_t> const enemy = enemies(battle);
        ASSERT_FALSE(own.empty());
        ASSERT_FALSE(enemy.empty());
        selectPiece(battle, own[0]);
        // Cleared after selectPiece, so that any ticks the selection made are gone before the
        // click.
        std::fill(tacticalUiState().weaponTicks.begin(), tacticalUiState().weaponTicks.end(), 0);
        std::int32_t const volleys = tacticalUiState().volleyCounter;
        ASSERT_TRUE(clickAt(window, piecePoint(window, battle, enemy[0])));
        EXPECT_EQ(tacticalUiState().noticeLine, notes ? "No weapon is ticked." : "");
        EXPECT_EQ(tacticalUiState().volleyCounter, volleys) << "no volley";
        // The interface state and the held battle outlive the window of this pass, so both are put
        // back before the next pass holds a new battle.
        resetTacticalUiState(nullptr);
        session->finishTacticalBattle();
    }
}

TEST_F(TacticalWindow, AnEnemyNoWeaponCanReachStillGetsTheVolley) {
    classicSettings().tactical_shot_notes = true;
    TacticalCombatScreen window;
    TacticalBattle& battle = begun(window);
    std::vector<std::int32_t> const own = ownPieces(battle);
    std::vector<std::int32_t> const enemy = enemies(battle);
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(enemy.empty());
    // The farthest enemy from the first own piece: out of reach at the start.
    std::int32_t const shooter = own[0];
    // max_element with distance from the shooter as the order gives the farthest enemy. With
    // enemies at distances 8, 15 and 11 it picks the one at 15.
    std::int32_t const target = *std::max_element(enemy.begin(), enemy.end(), [&](std::int32_t a, std::int32_t b) {
        return battle.distance(shooter, a) < battle.distance(shooter, b);
    });
    selectPiece(battle, shooter);
    PieceView const& piece = battle.views()[static_cast<std::size_t>(shooter)];
    std::vector<WeaponSlot> const slots = weaponSlots(piece);
    ASSERT_FALSE(slots.empty());
    for (WeaponSlot const slot : slots) {
        // checkFire answers with the reason a shot is refused, and an empty string means it may be
        // fired. Every slot must be refused, or the test would prove nothing about a target out of
        // reach.
        ASSERT_NE(battle.checkFire(shooter, slot.weapon, target, slot.instance), "") << "no badge shows a chance";
    }
    // All slots are ticked, so the notice cannot be the one about no weapon being ticked. The
    // volley counter must rise although not one weapon can fire.
    tacticalUiState().weaponTicks.assign(slots.size(), 1);
    std::int32_t const volleys = tacticalUiState().volleyCounter;
    ASSERT_TRUE(clickAt(window, piecePoint(window, battle, target)));
    EXPECT_EQ(tacticalUiState().volleyCounter, volleys + 1) << "the battle decides";
    EXPECT_FALSE(tacticalUiState().noticeLine.empty()) << "and tells why nothing fired";
}

TEST_F(TacticalWindow, ARamArmedOverAnEmptySquareIsDisarmedAndOrdersNothing) {
    TacticalCombatScreen window;
    TacticalBattle& battle = begun(window);
    std::vector<std::int32_t> const own = ownPieces(battle);
    ASSERT_FALSE(own.empty());
    selectPiece(battle, own[0]);
    PieceView const& piece = battle.views()[static_cast<std::size_t>(own[0])];
    // Leaves one free column beside the piece: at x = 10 with size 1 the square is 10 + 1 + 1 =
    // 12. The check below makes sure nobody stands there.
    int const x = piece.x + piece.size + 1;
    ASSERT_EQ(battle.pieceAt(x, piece.y), -1) << "an empty square";
    // Mode 1 is what "Ram Ship" in the orders window sets. The click must use it up and go no
    // further: without a target it may not turn into a move order either.
    tacticalUiState().clickMode = 1;
    std::size_t const before = journalled(battle);
    std::size_t const logged = tacticalOrderLog().size();
    ASSERT_TRUE(clickAt(window, cellPoint(window, x, piece.y)));
    EXPECT_EQ(tacticalUiState().clickMode, 0);
    EXPECT_EQ(journalled(battle), before);
    EXPECT_EQ(tacticalOrderLog().size(), logged);
    EXPECT_TRUE(tacticalUiState().noticeLine.empty());
}

TEST_F(TacticalWindow, AClickOnAnEmptySquareMovesTheSelectedPiece) {
    TacticalCombatScreen window;
    TacticalBattle& battle = begun(window);
    std::vector<std::int32_t> const movers =
        piecesWhere(battle, [](PieceView const& piece) { return canMoveFor(piece, 0); });
    ASSERT_FALSE(movers.empty());
    std::int32_t const mover = movers[0];
    selectPiece(battle, mover);
    // A copy and not a reference, because the move changes the piece's view and the expected
    // squares are worked out from where it started.
    PieceView const start = battle.views()[static_cast<std::size_t>(mover)];
    // The column right beside the piece: at x = 10 with size 2 it covers 10 and 11, so the square
    // is 12. It must be empty and have a path, or no order could be expected.
    int const x = start.x + start.size;
    ASSERT_EQ(battle.pieceAt(x, start.y), -1);
    ASSERT_FALSE(battle.pathTo(mover, x, start.y).empty());
    std::size_t const before = journalled(battle);
    ASSERT_TRUE(clickAt(window, cellPoint(window, x, start.y)));
    // Exactly one order for one click, so a press and a release that each gave an order would fail
    // here.
    ASSERT_EQ(journalled(battle), before + 1);
    TacticalOrder const& given = battle.journal().back();
    EXPECT_EQ(given.kind, TacticalOrder::Move);
    EXPECT_EQ(given.piece, mover);
    EXPECT_EQ(given.x, x);
    EXPECT_EQ(given.y, start.y);
}

TEST_F(TacticalWindow, AMapClickDuringAnAnimationSkipsItAndOrdersNothing) {
    TacticalBattle& battle = hold(kHandoverSimulator, 2);
    // Several events are needed so that the playback is still running when the click arrives. For
    // the same reason the fast pace is switched off, and begun is not used, as it would play
    // everything out first.
    ASSERT_GT(battle.currentStep().events.size(), 2U);
    classicSettings().fast_tactical_combat = false;
    TacticalCombatScreen window;
    ASSERT_TRUE(frame(window));
    ASSERT_TRUE(click(window, "Begin"));
    ASSERT_TRUE(window.playing());
    std::size_t const before = journalled(battle);
    CombatView const& view = window.mapArea().view;
    ImGuiIO& io = ImGui::GetIO();
    // Any point on the map will do for skipping, so the corner of the view is taken. The click
    // must finish the playback and not also count as a click on that square.
    io.AddMousePosEvent(view.originX, view.originY);
    ASSERT_TRUE(frame(window));
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
    ASSERT_TRUE(frame(window));
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
    ASSERT_TRUE(frame(window));
    EXPECT_TRUE(window.caughtUp()) << "skipped to the end";
    EXPECT_EQ(journalled(battle), before);
}

TEST_F(TacticalWindow, BeginAtTheEndOfThePlaybackDoesNotReplay) {
    hold(kHandoverSimulator, 2);
    // Far more than the battle has events. The playback must stop at its own event count instead
    // of running past it, which puts it at the end before "Begin" is pressed.
    session->tacticalBattle->carried = 1000000;
    classicSettings().fast_tactical_combat = false;
    TacticalCombatScreen window;
    ASSERT_TRUE(frame(window));
    ASSERT_NE(window.playback(), nullptr);
    std::size_t const end = window.playback()->eventCount();
    ASSERT_EQ(window.playback()->position(), end);
    ASSERT_TRUE(click(window, "Begin"));
    EXPECT_TRUE(tacticalUiState().begun);
    // "Begin" sets the flag but must leave the position alone. Going back to the start would show
    // the player events already shown.
    EXPECT_EQ(window.playback()->position(), end);
    EXPECT_FALSE(window.playing());
}

TEST_F(TacticalWindow, StaleIndicesLeaveThePanelsEmpty) {
    TacticalCombatScreen window;
    TacticalBattle& battle = begun(window);
    auto const count = static_cast<std::int32_t>(battle.views().size());
    // With 10 pieces the valid indices are 0 to 9, so this tries 10, the first one past the end,
    // then 50, and -7, a negative number other than the -1 used for no selection.
    for (std::int32_t const stale : {count, count + 40, -7}) {
        SCOPED_TRACE(stale);
        TacticalUiState& state = tacticalUiState();
        state.selectedPiece = stale;
        state.currentTarget = stale;
        state.hoverTarget = stale;
        state.ticksOwner = stale;
        opened.clear();
        ASSERT_TRUE(frame(window));
        // Works out to the point (892, 66), in the panel at the right of the map. The click must
        // not open a report, and the frames must get through without reading a view that does not
        // exist.
        ASSERT_TRUE(clickAt(window, dialogPoint(1024 - 232 + 100, 36 + 30)));
        EXPECT_TRUE(opened.empty()) << "no report of a piece that is not there";
        EXPECT_EQ(window.weaponsPiece, stale);
    }
}

TEST_F(TacticalWindow, RightClickReportsThePieceAndTheCardOpensItsReport) {
    TacticalCombatScreen window;
    TacticalBattle& battle = begun(window);
    std::vector<std::int32_t> const enemy = enemies(battle);
    ASSERT_FALSE(enemy.empty());
    // Anything asked for while the battle was being begun is dropped, so the count below belongs
    // to the right click.
    opened.clear();
    ASSERT_TRUE(clickAt(window, piecePoint(window, battle, enemy[0]), ImGuiMouseButton_Right));
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, ScreenId::CombatPieceReport);
    // The report is given the piece's index among the battle's views, the same number the map and
    // the orders use.
    EXPECT_EQ(opened[0].second.index, enemy[0]);
}

// Ships of empire 0 armed with `lances` direct-fire weapons, one box each.
class TacticalWeaponRows : public TacticalWindow, public ::testing::WithParamInterface<int> {};

TEST_P(TacticalWeaponRows, ArrowsOnlyPastSixRows) {
    int const lances = GetParam();
    TacticalCombatScreen window;
    TacticalBattle& battle = begun(window, [this, lances](game::GameState& state) {
        // The new design is added to the state first, and every ship of empire 0 is then switched
        // to it, so whichever own piece is selected carries the wanted number of weapons.
        std::int32_t const armed = game::testing::addProvingDesign(state, *session->rules, game::EmpireId{0},
                                                                    "Frigate", {{"Pulse Lance I", lances}});
        for (game::Vehicle& vehicle : state.vehicles) {
            if (vehicle.owner == game::EmpireId{0}) vehicle.design = armed;
        }
    });
    std::vector<std::int32_t> const own = ownPieces(battle);
    ASSERT_FALSE(own.empty());
    selectPiece(battle, own[0]);
    // One slot for each weapon, which ties the parameter to the rows: at six to a row, 36 slots
    // fill six rows and 37 need a seventh.
    ASSERT_EQ(weaponSlots(battle.views()[static_cast<std::size_t>(own[0])]).size(), static_cast<std::size_t>(lances));
    ASSERT_TRUE(frame(window));
    // The point (824, 344), where the down arrow is when there is one. With 36 weapons the same
    // spot is clicked and must do nothing.
    ImVec2 const down = dialogPoint(1024 - 232 + 32, 336 + 8);
    ASSERT_TRUE(clickAt(window, down));
    bool const arrows = lances > 36;
    EXPECT_EQ(window.weaponsScroll, arrows ? 1 : 0);
    // A second press down tests the limit. With 37 weapons there is one row beyond the six, so the
    // scroll stays at 1, and the press up at (824, 327) brings it back to 0.
    ASSERT_TRUE(clickAt(window, down));
    EXPECT_EQ(window.weaponsScroll, arrows ? 1 : 0) << "one row past six at most";
    ASSERT_TRUE(clickAt(window, dialogPoint(1024 - 232 + 32, 319 + 8)));
    EXPECT_EQ(window.weaponsScroll, 0);
}

// The two sides of the boundary: 36 is the most that fits without arrows and 37 the least that
// needs them.
INSTANTIATE_TEST_SUITE_P(Slots, TacticalWeaponRows, ::testing::Values(36, 37));

class TacticalOrdersWindow : public TacticalWindow {
protected:
    TacticalOrdersWindow() { kind = ScreenId::TacticalOrders; }
    std::unique_ptr<Screen> orders = makeTacticalOrdersScreen(ScreenId::TacticalOrders, ScreenArgs{});
};

TEST_F(TacticalOrdersWindow, RamThenCaptureArmTheMapAndClose) {
    TacticalBattle& battle = hold(kHandoverSimulator, 0);
    // The orders window works on the piece selected in the shared state, so the selection is made
    // before its first frame.
    selectPiece(battle, ownPieces(battle).front());
    ASSERT_TRUE(frame(*orders));
    EXPECT_FALSE(click(*orders, "Ram Ship"));
    EXPECT_EQ(tacticalUiState().clickMode, 1);
    // The first press closed the window, so a new one is made for the second order. The mode goes
    // from 1 to 2, which shows that "Capture Ship" replaces the ram left armed.
    orders = makeTacticalOrdersScreen(ScreenId::TacticalOrders, ScreenArgs{});
    ASSERT_TRUE(frame(*orders));
    EXPECT_FALSE(click(*orders, "Capture Ship"));
    EXPECT_EQ(tacticalUiState().clickMode, 2);
}

TEST_F(TacticalOrdersWindow, LaunchUnitsAsksForTheLaunchWindowInTheSameFrame) {
    hold(kHandoverSimulator, 0);
    ASSERT_TRUE(frame(*orders));
    // The window closes in the frame of the press, so the launch window has to be asked for in
    // that same frame or the request would be lost.
    EXPECT_FALSE(click(*orders, "Launch Units"));
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, ScreenId::TacticalLaunch);
}

TEST_F(TacticalOrdersWindow, DropTroopsWithoutASelectionSaysSo) {
    hold(kHandoverSimulator, 0);
    // -1 means that nothing is selected. The window still closes, and the message is left in the
    // shared state for the combat window to show.
    tacticalUiState().selectedPiece = -1;
    ASSERT_TRUE(frame(*orders));
    EXPECT_FALSE(click(*orders, "Drop Troops"));
    EXPECT_EQ(tacticalUiState().noticeLine, kSelectOwnShip);
}

TEST_F(TacticalOrdersWindow, PickersAreArmedForTheCombatWindow) {
    struct Case {
        char const* label;
        int picker;
    };
    for (Case const each : {Case{"Launch Fighters in Groups", 1}, Case{"Set Group Leader", 2},
                            Case{"Set Group Member", 3}, Case{"Resolve Combat", 5}, Case{"Cancel", 0}}) {
        SCOPED_TRACE(each.label);
        hold(kHandoverSimulator, 0);
        // Set back on each pass, or the value from the case before would remain. It matters most
        // for "Cancel", which must leave 0 and comes right after "Resolve Combat" with 5.
        tacticalUiState().picker = 0;
        orders = makeTacticalOrdersScreen(ScreenId::TacticalOrders, ScreenArgs{});
        ASSERT_TRUE(frame(*orders));
        EXPECT_FALSE(click(*orders, each.label));
        EXPECT_EQ(tacticalUiState().picker, each.picker);
    }
}

TEST_F(TacticalOrdersWindow, ClearingAllGroupsWithNoSideGivingOrdersIsRefused) {
    TacticalBattle& battle = hold(kHandoverSimulator, 0);
    // Finishing the battle leaves no side to give orders, which the next line confirms with -1.
    // The order must then appear neither in the journal nor in the log, though the window closes
    // as usual.
    battle.finish();
    ASSERT_EQ(battle.sideGivingOrders(), -1);
    std::size_t const before = battle.journal().size();
    std::size_t const logged = tacticalOrderLog().size();
    ASSERT_TRUE(frame(*orders));
    EXPECT_FALSE(click(*orders, "Clear All Group Assignments"));
    EXPECT_EQ(battle.journal().size(), before) << "refused";
    EXPECT_EQ(tacticalOrderLog().size(), logged);
}

TEST_F(TacticalOrdersWindow, WithoutAHeldBattleItClosesWithoutDrawing) {
    // No test step holds a battle here, so the first frame has to notice that and close before it
    // draws the window or its buttons.
    EXPECT_FALSE(frame(*orders));
    EXPECT_FALSE(drawn("Cancel"));
    EXPECT_FALSE(tagged("window:tactical-orders"));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
