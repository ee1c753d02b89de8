// The tactical windows' shared state over battles the engine sets up: the
// dispatch of a frame's queue with its refusals, the reset for another held
// battle, the weapon boxes and ticks, the next piece to act, and the popups
// of refused rams and captures and of boardings.

#include "client/classic/session/tactical_handover.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/tactical_queries.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "game/battle/results_fixture.h"
#include "game/battle/window_play.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::EmpireId;
using game::Location;
using game::combat::PieceView;
using game::combat::TacticalBattle;
using game::combat::TacticalOrder;
using game::combat::WeaponView;
using namespace game::battletest;  // the battle data set's hulls and parts
using game::battletest::kBlue;
using game::battletest::kRed;
using game::battletest::windowOrder;

inline Location const kHere{game::SystemId{0}, game::Sector{3, 4}};

std::uint64_t nextTestSerial() {
    static std::uint64_t serial = 1'000'000;
    return ++serial;
}

struct TacticalUiTest : game::battletest::ResultsTest {
    TacticalUiTest() {
        for (game::Empire& empire : state.empires) empire.kind = game::kEmpireComputer;
        state.empires[static_cast<std::size_t>(kRed.value)].kind = game::kEmpireHuman;
        classicSettings().tactical_shot_notes = true;
    }
    ~TacticalUiTest() override {
        resetTacticalUiState(nullptr);
        classicSettings().tactical_shot_notes = shotNotesBefore;
    }
    TacticalUiTest(TacticalUiTest const&) = delete;
    TacticalUiTest& operator=(TacticalUiTest const&) = delete;

    game::VehicleId stationed(EmpireId owner, std::vector<std::int32_t> parts, std::int32_t hullIndex = kShip) {
        game::Vehicle made;
        made.owner = owner;
        made.name = owner == kRed ? "Red" : "Blue";
        made.supply = 500;
        made.location = kHere;
        made.design = addDesign(hullIndex, std::move(parts), owner);
        return state.addVehicle(std::move(made)).id;
    }
    // A fast red ship with three guns and a lasting unarmed blue one.
    game::VehicleId gunshipAndTarget(std::vector<std::int32_t> extra = {}) {
        std::vector<std::int32_t> parts = {kPlate, kEngine, kAimedGun, kAimedGun, kAimedGun};
        parts.insert(parts.end(), 12, kThrusters);
        parts.insert(parts.end(), extra.begin(), extra.end());
        game::VehicleId const red = stationed(kRed, parts);
        stationed(kBlue, std::vector<std::int32_t>(12, kPlate));
        return red;
    }
    // The battle held as the session would hold it, and the state made its.
    TacticalBattle& hold() {
        game::combat::TacticalBattleSetup setup;
        setup.location = kHere;
        setup.windowSides = {kRed};
        held.battle = std::make_unique<TacticalBattle>(rules, game::GameState(state), std::move(setup));
        held.serial = nextTestSerial();
        resetTacticalUiState(&held);
        return *held.battle;
    }
    // Red's first piece moves on blue's until its first gun reaches it.
    void closeIn(TacticalBattle& battle) {
        for (int i = 0; i < 30 && battle.checkFire(ours(), 0, theirs(), -1) == "Out of range."; ++i) {
            PieceView const& target = battle.views()[static_cast<std::size_t>(theirs())];
            TacticalOrder move = windowOrder(TacticalOrder::Move, kRed, ours());
            move.x = target.x - 1;
            move.y = target.y - 1;
            ASSERT_EQ(battle.giveOrder(move), "");
            if (battle.checkFire(ours(), 0, theirs(), -1) != "Out of range.") break;
            ASSERT_EQ(battle.giveOrder(windowOrder(TacticalOrder::EndPhase, kRed)), "");
        }
        ASSERT_EQ(battle.checkFire(ours(), 0, theirs(), -1), "");
    }
    std::int32_t ours() const { return game::battletest::firstPieceOf(*held.battle, kRed); }
    std::int32_t theirs() const { return game::battletest::firstPieceOf(*held.battle, kBlue); }

    TacticalOrder shot(std::int32_t weapon, std::int32_t target) const {
        TacticalOrder made = windowOrder(TacticalOrder::Fire, kRed, ours());
        made.weapon = weapon;
        made.target = target;
        return made;
    }
    static void queueVolley(std::int32_t key, std::vector<std::pair<TacticalOrder, std::int32_t>> orders) {
        for (auto& [order, tick] : orders) tacticalUiState().queue.push_back({std::move(order), key, tick});
    }

    TacticalBattleHandover held;
    bool const shotNotesBefore = classicSettings().tactical_shot_notes;
};

TEST_F(TacticalUiTest, AVolleyWithOneShotAcceptedSpendsOnlyThatTick) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    closeIn(battle);
    selectPiece(battle, ours());
    TacticalUiState& ui = tacticalUiState();
    ASSERT_EQ(ui.weaponTicks, (std::vector<std::uint8_t>{1, 1, 1}));
    ui.noticeLine = "left over";
    std::size_t const logged = tacticalOrderLog().size();
    queueVolley(1, {{shot(0, 99), 0}, {shot(1, theirs()), 1}, {shot(2, 99), 2}});
    dispatchTacticalOrders(held);
    EXPECT_TRUE(ui.queue.empty());
    EXPECT_EQ(ui.weaponTicks, (std::vector<std::uint8_t>{1, 0, 1}));
    EXPECT_EQ(ui.noticeLine, "");
    ASSERT_EQ(tacticalOrderLog().size(), logged + 1);
    EXPECT_EQ(tacticalOrderLog().back(), "fire");
}

TEST_F(TacticalUiTest, AVolleyAllRefusedShowsItsFirstRefusalOnlyWithShotNotes) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    closeIn(battle);
    std::string const first = battle.checkOrder(shot(0, 99));
    ASSERT_NE(first, "");
    ASSERT_NE(first, battle.checkOrder(shot(7, theirs())));
    for (bool const notes : {true, false}) {
        SCOPED_TRACE(notes);
        classicSettings().tactical_shot_notes = notes;
        selectPiece(battle, ours());
        queueVolley(4, {{shot(0, 99), 0}, {shot(7, theirs()), 1}});
        dispatchTacticalOrders(held);
        EXPECT_EQ(tacticalUiState().noticeLine, notes ? first : "");
        EXPECT_EQ(tacticalUiState().weaponTicks, (std::vector<std::uint8_t>{1, 1, 1}));
    }
}

// The single orders' step comes first and the volleys' last: the volley's
// result is what the player sees.
TEST_F(TacticalUiTest, AVolleyOverwritesTheRefusalOfAMoveAfterIt) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    closeIn(battle);
    TacticalOrder move = windowOrder(TacticalOrder::Move, kRed, 99);
    std::string const moveRefusal = battle.checkOrder(move);
    std::string const volleyRefusal = battle.checkOrder(shot(0, 99));
    ASSERT_NE(moveRefusal, "");
    ASSERT_NE(volleyRefusal, "");

    queueTacticalOrder(move);
    dispatchTacticalOrders(held);
    EXPECT_EQ(tacticalUiState().noticeLine, moveRefusal);

    queueVolley(1, {{shot(0, 99), 0}});
    queueTacticalOrder(move);
    dispatchTacticalOrders(held);
    EXPECT_EQ(tacticalUiState().noticeLine, volleyRefusal);

    queueVolley(2, {{shot(0, theirs()), 0}});
    queueTacticalOrder(move);
    dispatchTacticalOrders(held);
    EXPECT_EQ(tacticalUiState().noticeLine, "");
}

TEST_F(TacticalUiTest, AnAcceptedMoveOfTheSelectionIsLoggedAndEmptiesTheNotice) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    selectPiece(battle, ours());
    tacticalUiState().noticeLine = "left over";
    PieceView const& target = battle.views()[static_cast<std::size_t>(theirs())];
    TacticalOrder move = windowOrder(TacticalOrder::Move, kRed, ours());
    move.x = target.x - 1;
    move.y = target.y - 1;
    queueTacticalOrder(move);
    dispatchTacticalOrders(held);
    EXPECT_EQ(tacticalUiState().noticeLine, "");
    ASSERT_FALSE(tacticalOrderLog().empty());
    EXPECT_EQ(tacticalOrderLog().back(), "move");
    EXPECT_EQ(battle.journal().size(), 1U);
}

TEST_F(TacticalUiTest, SelectingNoPieceEmptiesTheTicksAndKeepsTheIndex) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    selectPiece(battle, ours());
    EXPECT_EQ(tacticalUiState().weaponTicks.size(), 3U);
    for (std::int32_t const index : {-1, 99}) {
        selectPiece(battle, index);
        EXPECT_EQ(tacticalUiState().selectedPiece, index);
        EXPECT_EQ(tacticalUiState().ticksOwner, index);
        EXPECT_TRUE(tacticalUiState().weaponTicks.empty());
    }
}

// A new handover may be made where the freed one lay: the serial, not the
// address, tells them apart, and the old battle's queue is never given.
TEST_F(TacticalUiTest, AnotherHeldBattleDropsTheLeftOverQueueEvenAtTheSameAddress) {
    gunshipAndTarget();
    TacticalBattle& first = hold();
    selectPiece(first, ours());
    queueTacticalOrder(windowOrder(TacticalOrder::EndPhase, kRed));
    tacticalUiState().noticeLine = "old";
    resetTacticalUiState(&held);  // the same battle: nothing changes
    EXPECT_EQ(tacticalUiState().queue.size(), 1U);
    EXPECT_EQ(tacticalUiState().selectedPiece, ours());

    TacticalBattleHandover const* const address = &held;
    held = TacticalBattleHandover{};
    TacticalBattle& second = hold();
    ASSERT_EQ(&held, address);
    TacticalUiState const& ui = tacticalUiState();
    EXPECT_TRUE(ui.queue.empty());
    EXPECT_EQ(ui.selectedPiece, -1);
    EXPECT_TRUE(ui.weaponTicks.empty());
    EXPECT_EQ(ui.noticeLine, "");
    EXPECT_EQ(ui.owner, held.serial);
    dispatchTacticalOrders(held);
    EXPECT_TRUE(second.journal().empty());
}

TEST_F(TacticalUiTest, ABattleThatIsOverTakesNothing) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    selectPiece(battle, ours());
    battle.finish();
    ASSERT_TRUE(battle.over());
    dropTroops(held);
    EXPECT_EQ(tacticalUiState().noticeLine, "Select one of your ships first.");
    EXPECT_TRUE(tacticalUiState().queue.empty());
    EXPECT_FALSE(groupOrderAccepted(tacticalUiState(), battle, ours(), 1));
    clearGroupOfSelected(held);
    EXPECT_TRUE(tacticalUiState().queue.empty());
    queueTacticalOrder(windowOrder(TacticalOrder::EndPhase, kRed));
    dispatchTacticalOrders(held);
    EXPECT_EQ(tacticalUiState().noticeLine, "The battle is over.");
}

TEST_F(TacticalUiTest, DropTroopsWithNoPlanetNearShowsTheBattlesRefusal) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    selectPiece(battle, ours());
    TacticalOrder const made = makeDropTroopsOrder(battle, ours());
    EXPECT_EQ(made.kind, TacticalOrder::DropTroops);
    EXPECT_EQ(made.piece, ours());
    EXPECT_EQ(made.target, -1);
    EXPECT_EQ(made.empire, kRed);
    std::string const refusal = battle.checkOrder(made);
    ASSERT_NE(refusal, "");
    dropTroops(held);
    EXPECT_TRUE(tacticalUiState().queue.empty());
    EXPECT_EQ(tacticalUiState().notices, (std::vector<TacticalNotice>{{"Drop Troops", refusal}}));
}

// A carrier puts out a group of five fighters with two guns: a box per
// fighter and gun, one fire order per gun, and one gun fired unticks all
// its boxes.
TEST_F(TacticalUiTest, AFighterGroupFiresEachWeaponOnce) {
    std::int32_t const smallFighter = kSmallFighter;
    ASSERT_GE(smallFighter, 0);
    std::int32_t const fighter = addDesign(smallFighter, {kAimedGun, kGun, kReactor}, kRed);  // fires without supplies
    game::VehicleId const carrier = gunshipAndTarget({kBigBay, kHold, kHold, kHold});
    state.findVehicle(carrier)->cargo.units = {{fighter, 5}};
    TacticalBattle& battle = hold();
    closeIn(battle);
    selectPiece(battle, ours());
    std::size_t const before = battle.views().size();
    launchFightersInGroups(tacticalUiState(), held, 5);
    ASSERT_EQ(tacticalUiState().queue.size(), 1U);
    dispatchTacticalOrders(held);
    ASSERT_EQ(battle.views().size(), before + 1);
    auto const group = static_cast<std::int32_t>(before);
    PieceView const& fighters = battle.views()[before];
    ASSERT_EQ(fighters.weapons.size(), 2U);
    ASSERT_EQ(fighters.weapons[0].together, 5);
    ASSERT_EQ(fighters.weapons[1].together, 5);
    std::vector<WeaponSlot> boxes(5, {0, -1});
    boxes.insert(boxes.end(), 5, {1, -1});
    EXPECT_EQ(weaponSlots(fighters), boxes);

    selectPiece(battle, group);
    TacticalUiState& ui = tacticalUiState();
    ui.weaponTicks.assign(10, 1);
    std::vector<TacticalOrder> const orders = fireOrders(battle, theirs());
    ASSERT_EQ(orders.size(), 2U);
    EXPECT_EQ(orders[0].weapon, 0);
    EXPECT_EQ(orders[1].weapon, 1);
    for (TacticalOrder const& order : orders) {
        EXPECT_EQ(order.instance, -1);
        EXPECT_EQ(order.piece, group);
        EXPECT_EQ(order.target, theirs());
    }
    auto volley = fireOrdersForTicks(battle, theirs());
    volley.resize(1);
    ASSERT_EQ(battle.checkOrder(volley[0].first), "");
    EXPECT_EQ(volley[0].second, 0);
    queueVolley(1, volley);
    dispatchTacticalOrders(held);
    EXPECT_EQ(ui.weaponTicks, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace vastrel::client::classic
