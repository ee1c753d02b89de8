// The tactical Launch \ Recover Units window over a battle the session
// holds, on a Dear ImGui context without a window: its launch windows
// numbered per battle, the groups each offers back, the units step, the
// carrier it finds or does not, and the rows it launches from.

#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "client/classic/windows/parts/launch_panel.h"
#include "game/model/empire.h"
#include "game/model/vehicle.h"
#include "game/support/proving_ground.h"

#include "tactical_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::combat::PieceView;
using game::combat::TacticalBattle;
using game::combat::TacticalOrder;

// Each test builds a battle with carrierBattle, opens a launch window on it and clicks rows by
// their text, then checks the battle's pieces and journal and the tags the window recorded. The
// window finds its carrier through the selection in tacticalUiState(), so the battle must be held
// and the piece selected before the first frame. The units step comes from three places: that
// state, the empire's interface settings and pendingUnitsStep(), which outlives a battle. A frame
// or click returns false once the window has closed.
constexpr std::uint8_t kVehicleKind = 0;
constexpr std::uint8_t kGroupKind = 2;
// The values are codes and not amounts: 0 launches one unit and 1 launches five. Code 2 is the
// "Move Ten" button, checked by number further down.
constexpr std::uint8_t kMoveOne = 0;
constexpr std::uint8_t kMoveFive = 1;
constexpr std::uint8_t kMoveAll = 3;
constexpr std::uint8_t kNotChosen = 255;  // the window chooses the step
// These tags are matched whole by tagsCalled, and the window records one for each row, so their
// count is the number of rows shown.
constexpr char const* kGroupRows = "tactical-launch:groups:other";
constexpr char const* kStackRows = "tactical-launch:aboard:other";

class TacticalLaunch : public TacticalFrames {
protected:
    TacticalLaunch() {
        // The base constructor has already set the kind to the combat window, so this has to
        // replace it afterwards.
        kind = ScreenId::TacticalLaunch;
        // The pending step is shared by the whole program; left over from another test, it would
        // decide the step a window starts with.
        pendingUnitsStep() = {};
    }
    ~TacticalLaunch() override { pendingUnitsStep() = {}; }
    TacticalLaunch(TacticalLaunch const&) = delete;
    TacticalLaunch& operator=(TacticalLaunch const&) = delete;

    static std::unique_ptr<Screen> window() { return makeTacticalLaunchScreen(ScreenId::TacticalLaunch, {}); }

    // The proving ground with one carrier and one cruiser a side; empire
    // 0's carrier holds `cargo` (design -1: its own fighters, -2: its own
    // cruisers) and is selected, with `step` as the units step (kNotChosen:
    // the window's own choice).
    TacticalBattle& carrierBattle(game::UnitStacks cargo, std::uint8_t step = kMoveFive,
                                  std::function<void(game::GameState&)> const& edit = {}) {
        game::GameState base = game::testing::provingGroundState(*session->rules, {{1, 1}, 1, 0});
        // The designs are looked up before hold() takes the state away, and before `edit` runs,
        // because an edit may compare against carrierDesign.
        fighter = designCalled(base, "Light Fighter");
        carrierDesign = designCalled(base, "Carrier");
        std::int32_t const cruiser = designCalled(base, "Cruiser");
        // Only -1 and -2 are replaced; another number, such as 100000, goes into the hold as it
        // is.
        for (game::UnitStack& stack : cargo) {
            if (stack.design == -1) stack.design = fighter;
            if (stack.design == -2) stack.design = cruiser;
        }
        TacticalBattle& battle = hold(
            kHandoverSimulator, 0,
            [&](game::GameState& state) {
                for (game::Vehicle& vehicle : state.vehicles) {
                    if (vehicle.owner == game::EmpireId{0} && vehicle.design == carrierDesign) {
                        vehicle.cargo.units = cargo;
                    }
                }
                // The edit runs after the cargo is loaded and before the battle is built, so it
                // can still change what the battle starts with.
                if (edit) edit(state);
            },
            std::move(base));
        EXPECT_TRUE(battle.ordersWanted());
        EXPECT_EQ(battle.sideGivingOrders(), 0);
        // A piece number exists only once the battle is built, unlike the design numbers found
        // above.
        carrier = pieceOf(battle, 0, carrierDesign);
        // The reset comes before the selection and the step, so that both are written into the
        // state of the new battle.
        resetTacticalUiState(session->tacticalBattle.get());
        selectPiece(battle, carrier);
        // With kNotChosen neither field is touched, and the window has to pick its step from the
        // stored or pending choice.
        if (step != kNotChosen) {
            tacticalUiState().launchAmount = step;
            tacticalUiState().launchAmountSet = true;
        }
        return battle;
    }

    static std::int32_t designCalled(game::GameState const& state, std::string const& name) {
        for (std::size_t i = 0; i < state.designs.size(); ++i) {
            if (state.designs[i].owner == game::EmpireId{0} && state.designs[i].name == name) {
                return static_cast<std::int32_t>(i);
            }
        }
        // ADD_FAILURE lets the test run on, so the caller gets -1, which is no index into the
        // designs.
        ADD_FAILURE() << "no design " << name;
        return -1;
    }
    static std::int32_t pieceOf(TacticalBattle const& battle, std::int32_t owner, std::int32_t design) {
        for (std::size_t i = 0; i < battle.views().size(); ++i) {
            PieceView const& piece = battle.views()[i];
            if (piece.kind == kVehicleKind && piece.owner == owner && piece.design == design) {
                // The first match is enough, as each side has a single ship of a design here.
                return static_cast<std::int32_t>(i);
            }
        }
        ADD_FAILURE() << "no ship of design " << design << " of empire " << owner;
        return -1;
    }
    // The groups the carrier put out, in piece order.
    [[nodiscard]] std::vector<PieceView> launched(TacticalBattle const& battle) const {
        std::vector<PieceView> groups;
        for (PieceView const& piece : battle.views()) {
            // Groups out of play are kept in the result, since tests read `alive` from them; an
            // empty result means that none was ever launched.
            if (piece.kind == kGroupKind && piece.carrier == carrier) groups.push_back(piece);
        }
        return groups;
    }
    [[nodiscard]] static int tagsCalled(std::string_view text) {
        int count = 0;
        for (script::UiItem const& each : script::recordedTags()) count += each.text == text ? 1 : 0;
        return count;
    }

    // The first two are indexes into the state's designs and the third into the battle's views;
    // each call of carrierBattle sets them anew.
    std::int32_t fighter = -1;
    std::int32_t carrierDesign = -1;
    std::int32_t carrier = -1;
};

TEST_F(TacticalLaunch, ClosesWithoutAHeldBattle) {
    std::unique_ptr<Screen> shown = window();
    // The session holds no battle here, so the first frame already reports the window closed.
    EXPECT_FALSE(frame(*shown));
}

// Each window of a battle is one launch window: the first is number 1, the
// next 2, and a group comes back only through the window that put it out.
TEST_F(TacticalLaunch, WindowsAreNumberedPerBattleAndOfferOnlyTheirOwnGroups) {
    // Twelve fighters are enough for two launches of five: 12 leaves 7, then 2, so neither window
    // runs short.
    TacticalBattle& battle = carrierBattle({{-1, 12}});
    std::unique_ptr<Screen> first = window();
    ASSERT_TRUE(frame(*first));
    EXPECT_TRUE(tagged("None launched yet."));
    EXPECT_EQ(tagsCalled(kGroupRows), 0);
    ASSERT_TRUE(click(*first, "Light Fighter"));
    ASSERT_EQ(launched(battle).size(), 1U);
    EXPECT_EQ(launched(battle)[0].launch_window, 1);
    EXPECT_EQ(launched(battle)[0].count, 5);
    // The row for the new group is looked for after one more frame, drawn once the launch has been
    // made.
    ASSERT_TRUE(frame(*first));
    EXPECT_EQ(tagsCalled(kGroupRows), 1);
    EXPECT_FALSE(click(*first, "Close"));

    std::unique_ptr<Screen> second = window();
    ASSERT_TRUE(frame(*second));
    EXPECT_EQ(tagsCalled(kGroupRows), 0) << "the first window's group is not offered";
    ASSERT_TRUE(click(*second, "Light Fighter"));
    // The first window's group is still in play and comes first, so the second window's group is
    // at index 1.
    ASSERT_EQ(launched(battle).size(), 2U);
    EXPECT_EQ(launched(battle)[1].launch_window, 2);
    ASSERT_TRUE(frame(*second));
    EXPECT_EQ(tagsCalled(kGroupRows), 1);

    // Another battle starts again from 1.
    TacticalBattle& next = carrierBattle({{-1, 12}});
    std::unique_ptr<Screen> third = window();
    ASSERT_TRUE(frame(*third));
    ASSERT_TRUE(click(*third, "Light Fighter"));
    ASSERT_EQ(launched(next).size(), 1U);
    // The number follows the battle: two windows were opened before this one, yet it is 1 and not
    // 3.
    EXPECT_EQ(launched(next)[0].launch_window, 1);
}

// A group taken back aboard whole is out of play and leaves the list too.
TEST_F(TacticalLaunch, AGroupTakenBackWholeIsNoLongerListed) {
    // The hold takes ten fighters: with eight aboard all five launched fit back.
    TacticalBattle& battle = carrierBattle({{-1, 8}});
    std::unique_ptr<Screen> shown = window();
    ASSERT_TRUE(frame(*shown));
    ASSERT_TRUE(click(*shown, "Light Fighter"));
    ASSERT_TRUE(frame(*shown));
    ASSERT_EQ(tagsCalled(kGroupRows), 1);
    // The journal's length before the click shows afterwards that the recovery added a single
    // order.
    std::size_t const journaled = battle.journal().size();

    // The group's row is the second one called after the fighters.
    std::vector<script::UiItem> rows;
    for (script::UiItem const& each : script::recordedItems()) {
        if (each.text == "Light Fighter") rows.push_back(each);
    }
    // The fighters aboard and the launched group carry the same text, so a click by name could not
    // pick the second; the mouse is moved by hand instead.
    ASSERT_EQ(rows.size(), 2U);
    ImGuiIO& io = ImGui::GetIO();
    // The pointer goes to the middle of the row: edges at 100 and 200 would give 150.
    io.AddMousePosEvent((rows[1].rect.left + rows[1].rect.right) / 2, (rows[1].rect.top + rows[1].rect.bottom) / 2);
    ASSERT_TRUE(frame(*shown));
    // Moving, pressing and releasing each get a frame of their own, so the row is hovered before
    // the button goes down and sees a full click.
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
    ASSERT_TRUE(frame(*shown));
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
    ASSERT_TRUE(frame(*shown));
    // The pointer leaves the window, so that no row stays hovered in the later frames.
    io.AddMousePosEvent(-1000, -1000);

    ASSERT_EQ(battle.journal().size(), journaled + 1);
    TacticalOrder const& recovered = battle.journal().back();
    EXPECT_EQ(recovered.kind, TacticalOrder::Recover);
    EXPECT_EQ(recovered.piece, carrier);
    EXPECT_EQ(recovered.group, 1);
    // The recovered group remains among the battle's pieces with `alive` false, so the window must
    // leave it out of the list by that flag.
    ASSERT_EQ(launched(battle).size(), 1U);
    EXPECT_FALSE(launched(battle)[0].alive);
    ASSERT_TRUE(frame(*shown));
    EXPECT_EQ(tagsCalled(kGroupRows), 0);
    EXPECT_TRUE(tagged("None launched yet."));
}

// One fighter left where it was launched: the computer's cruisers close in
// over the rounds and shoot it down.
TEST_F(TacticalLaunch, AGroupDestroyedIsNoLongerListed) {
    TacticalBattle& battle = carrierBattle({{-1, 12}}, kMoveOne);
    std::unique_ptr<Screen> shown = window();
    ASSERT_TRUE(frame(*shown));
    ASSERT_TRUE(click(*shown, "Light Fighter"));
    ASSERT_TRUE(frame(*shown));
    ASSERT_EQ(tagsCalled(kGroupRows), 1);
    TacticalOrder const endPhase = game::battletest::windowOrder(TacticalOrder::EndPhase, game::EmpireId{0});
    // The limit of 80 rounds keeps the test from running on if the fighter survives; index 0 stays
    // valid after its death because dead groups remain in the views.
    for (int round = 0; round < 80 && launched(battle)[0].alive && !battle.over(); ++round) {
        ASSERT_EQ(battle.giveOrder(endPhase), "");
        // The computer's phases run until empire 0 is asked again, or until there is no further
        // step to take.
        while (!battle.ordersWanted() && battle.stepComputerPhase()) {
        }
    }
    ASSERT_FALSE(launched(battle)[0].alive) << "the cruisers never shot the fighter down";
    // The side must still be giving orders: otherwise the window would find no carrier and an
    // empty list would prove nothing about the group.
    ASSERT_TRUE(battle.ordersWanted());
    ASSERT_TRUE(frame(*shown));
    EXPECT_EQ(tagsCalled(kGroupRows), 0);
    EXPECT_TRUE(tagged("None launched yet.")) << "the carrier is still there";
}

TEST_F(TacticalLaunch, TheUnitsStepLimitsWhatAClickLaunches) {
    struct Case {
        std::uint8_t step;
        std::int32_t aboard;
        std::int32_t out;
    };
    // The smaller of step and stock goes out: five of 3 gives 3, five of 12 gives 5, one of 12
    // gives 1.
    for (Case const each : {Case{kMoveFive, 3, 3}, Case{kMoveFive, 12, 5}, Case{kMoveOne, 12, 1}}) {
        // Without the cast to int the step would be printed as a character.
        SCOPED_TRACE(::testing::Message() << int(each.step) << " of " << each.aboard);
        TacticalBattle& battle = carrierBattle({{-1, each.aboard}}, each.step);
        std::unique_ptr<Screen> shown = window();
        ASSERT_TRUE(frame(*shown));
        ASSERT_TRUE(click(*shown, "Light Fighter"));
        ASSERT_EQ(launched(battle).size(), 1U);
        EXPECT_EQ(launched(battle)[0].count, each.out);
        ASSERT_TRUE(battle.journal().back().kind == TacticalOrder::Launch);
        // The order itself carries the reduced number, so the window limits the count before it
        // asks the battle.
        EXPECT_EQ(battle.journal().back().count, each.out);
    }
}

// A stack of a design the battle does not know is not shown, and the rows
// after it still launch what they show.
TEST_F(TacticalLaunch, AStackOfAnUnknownDesignBeforeAKnownOneLaunchesTheKnownOne) {
    TacticalBattle& battle = carrierBattle({{100000, 4}, {-1, 3}});
    std::unique_ptr<Screen> shown = window();
    ASSERT_TRUE(frame(*shown));
    // Two stacks are aboard but one row is shown, as design 100000 is not in the battle's list.
    EXPECT_EQ(tagsCalled(kStackRows), 1);
    // The visible row is the first, but its stack is the second in the hold; a launch by row
    // number would ask for the unknown design.
    ASSERT_TRUE(click(*shown, "Light Fighter"));
    ASSERT_EQ(launched(battle).size(), 1U);
    EXPECT_EQ(launched(battle)[0].design, fighter);
    EXPECT_EQ(launched(battle)[0].count, 3);
    EXPECT_FALSE(drawn("OK")) << "no refusal";
}

TEST_F(TacticalLaunch, WithoutACarrierItAsksForOne) {
    struct Case {
        char const* what;
        // `select` acts on the battle once it is held, while `edit` changes the state it is built
        // from.
        std::function<void(TacticalBattle&)> select;
        std::function<void(game::GameState&)> edit;
    };
    std::vector<Case> const cases{
        {"nothing selected", [](TacticalBattle&) { tacticalUiState().selectedPiece = -1; }, {}},
        {"a piece of the other side",
         [](TacticalBattle& battle) {
             for (std::size_t i = 0; i < battle.views().size(); ++i) {
                 if (battle.views()[i].owner == 1 && battle.views()[i].kind == kVehicleKind) {
                     selectPiece(battle, static_cast<std::int32_t>(i));
                     // Returning at the first ship found leaves the failure below for a battle
                     // without one.
                     return;
                 }
             }
             ADD_FAILURE() << "no ship of empire 1";
         },
         {}},
        {"play paused",
         [](TacticalBattle& battle) {
             TacticalOrder automatic = game::battletest::windowOrder(TacticalOrder::Auto, game::EmpireId{0});
             automatic.on = true;
             ASSERT_EQ(battle.giveOrder(automatic), "");
             // The automatic round ends by pausing for the player to look.
             ASSERT_EQ(battle.giveOrder(game::battletest::windowOrder(TacticalOrder::EndPhase, game::EmpireId{0})), "");
             // The loop also stops when the battle is over or no step is left, so a pause that
             // never comes fails the check below and does not hang.
             while (!battle.paused() && !battle.over() && battle.stepComputerPhase()) {
             }
             ASSERT_TRUE(battle.paused());
         },
         {}},
        {"no side giving orders",
         [](TacticalBattle& battle) {
             // Finishing the battle leaves no side to order, which is -1 and not an empire's
             // number.
             battle.finish();
             ASSERT_EQ(battle.sideGivingOrders(), -1);
         },
         {}},
        {"a mothballed carrier", [](TacticalBattle&) {},
         [this](game::GameState& state) {
             for (game::Vehicle& vehicle : state.vehicles) {
                 if (vehicle.owner == game::EmpireId{0} && vehicle.design == carrierDesign) {
                     // The status is set in the starting state, so the carrier is already
                     // mothballed when the battle makes its pieces.
                     vehicle.status = game::kVehicleMothballed;
                 }
             }
         }},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.what);
        // Fighters are aboard in each case, so the missing rows come from the missing carrier and
        // not from an empty hold.
        TacticalBattle& battle = carrierBattle({{-1, 12}}, kMoveFive, each.edit);
        // carrierBattle has selected the carrier, so this has to run after it to replace the
        // selection.
        each.select(battle);
        std::unique_ptr<Screen> shown = window();
        ASSERT_TRUE(frame(*shown));
        EXPECT_TRUE(tagged("Select one of your ships or planets first."));
        EXPECT_EQ(tagsCalled(kStackRows), 0);
    }
}

TEST_F(TacticalLaunch, ARefusedLaunchOpensTheLaunchWarningAndQueuesNothing) {
    // A cruiser aboard is no unit: the battle refuses to launch it.
    TacticalBattle& refusing = carrierBattle({{-2, 1}});
    std::size_t const journaled = refusing.journal().size();
    std::unique_ptr<Screen> shown = window();
    ASSERT_TRUE(frame(*shown));
    ASSERT_TRUE(click(*shown, "Cruiser"));
    // The click only asks for the launch; two further frames let the warning open and draw its
    // button.
    ASSERT_TRUE(frame(*shown));
    ASSERT_TRUE(frame(*shown));
    EXPECT_TRUE(drawn("OK"));
    // A refused order leaves no entry in the journal, and no group appears among the pieces.
    EXPECT_EQ(refusing.journal().size(), journaled);
    EXPECT_TRUE(launched(refusing).empty());
}

// The step chosen is the empire's interface option; a refused command keeps
// it for this computer instead.
TEST_F(TacticalLaunch, TheStepIsStoredAsTheEmpiresOption) {
    carrierBattle({{-1, 12}}, kNotChosen);
    std::unique_ptr<Screen> shown = window();
    ASSERT_TRUE(frame(*shown));
    ASSERT_TRUE(click(*shown, "Move Ten"));
    EXPECT_EQ(tacticalUiState().launchAmount, 2);
    // The empire is looked up after the click, so that the value read is the one the command left.
    game::Empire const* const empire = session->state.findEmpire(session->empire);
    ASSERT_NE(empire, nullptr);
    EXPECT_EQ(empire->interface_settings.units_step, 2);
    // Once the empire holds the choice nothing is kept aside for this computer.
    EXPECT_FALSE(pendingUnitsStep().pending);
}

TEST_F(TacticalLaunch, AStepTheEmpireCannotStoreStartsTheNextBattlesWindow) {
    std::uint8_t const stored = session->state.findEmpire(session->empire)->interface_settings.units_step;
    // If the empire already had this step stored, the later check that its option is unchanged
    // would prove nothing.
    ASSERT_NE(stored, kMoveAll);
    session->turnOver = true;  // no command goes through
    carrierBattle({{-1, 12}}, kNotChosen);
    std::unique_ptr<Screen> shown = window();
    ASSERT_TRUE(frame(*shown));
    ASSERT_TRUE(click(*shown, "Move All"));
    // The choice is kept aside because the empire's option could not be changed.
    EXPECT_TRUE(pendingUnitsStep().pending);
    EXPECT_EQ(pendingUnitsStep().step, kMoveAll);
    EXPECT_EQ(session->state.findEmpire(session->empire)->interface_settings.units_step, stored);

    // The new battle starts with a reset window state, so the step can only come from the pending
    // choice.
    carrierBattle({{-1, 12}}, kNotChosen);
    shown = window();
    ASSERT_TRUE(frame(*shown));
    EXPECT_EQ(tacticalUiState().launchAmount, kMoveAll) << "this computer's choice";

    session->turnOver = false;
    ASSERT_TRUE(click(*shown, "Move One"));
    // The stored command clears the pending step; if it stayed, Move All would still win over the
    // empire's option in the next window.
    EXPECT_FALSE(pendingUnitsStep().pending);
    EXPECT_EQ(session->state.findEmpire(session->empire)->interface_settings.units_step, kMoveOne);
    carrierBattle({{-1, 12}}, kNotChosen);
    shown = window();
    ASSERT_TRUE(frame(*shown));
    EXPECT_EQ(tacticalUiState().launchAmount, kMoveOne) << "the empire's option";
}

}  // namespace
}  // namespace vastrel::client::classic::testing
