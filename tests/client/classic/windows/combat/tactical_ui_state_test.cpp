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
#include <optional>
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

// These tests cover the state the tactical windows share: which piece is selected, which weapon
// boxes are ticked, and which orders wait for dispatch. The fixture builds a real battle of a red
// human side against a blue computer side, holds it with a fresh serial and resets the shared
// state for it. Tests then queue orders, dispatch them once and look at the notice line, the
// popups, the order log and the battle's journal. The later tests need no battle: they call the
// queries on pieces, weapons and events made by hand.
inline Location const kHere{game::SystemId{0}, game::Sector{3, 4}};

// Each call gives a number not given before in this run. The shared state knows battles by their
// serial, so a repeated one would make a new battle look like the old and keep its queue.
std::uint64_t nextTestSerial() {
    static std::uint64_t serial = 1'000'000;
    return ++serial;
}

// The setup shared by the battle tests. It changes two things that outlive a test, the tactical
// state and the setting for shot notes, and its destructor puts both back.
struct TacticalUiTest : game::battletest::ResultsTest {
    TacticalUiTest() {
        // Every empire is first made a computer player and then red alone a human one, so red is
        // the side that gives its orders at the window.
        for (game::Empire& empire : state.empires) empire.kind = game::kEmpireComputer;
        state.empires[static_cast<std::size_t>(kRed.value)].kind = game::kEmpireHuman;
        classicSettings().tactical_shot_notes = true;
    }
    ~TacticalUiTest() override {
        // The held battle ends with the fixture, so the shared state must let go of it before the
        // next test.
        resetTacticalUiState(nullptr);
        classicSettings().tactical_shot_notes = shotNotesBefore;
    }
    TacticalUiTest(TacticalUiTest const&) = delete;
    TacticalUiTest& operator=(TacticalUiTest const&) = delete;

    // Puts one ship in the common sector and returns its id. Each call adds a design of its own,
    // so two ships share none even with equal parts. Call it before hold, which copies the state
    // into the battle.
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
        // The three guns are the only weapons, which is why a selection of this ship has three
        // ticks. The extra parts go at the end, so the guns keep the weapon indices 0 to 2.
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
        // The battle gets its own copy of the state, so ships added to the fixture later do not
        // appear in it.
        held.battle = std::make_unique<TacticalBattle>(rules, game::GameState(state), std::move(setup));
        // The serial must be new before the reset below, because the reset does nothing for a
        // battle it already knows.
        held.serial = nextTestSerial();
        resetTacticalUiState(&held);
        // The reference lasts only as long as this handover keeps the battle: another hold, or an
        // assignment to held, ends it.
        return *held.battle;
    }
    // Red's first piece moves on blue's until its first gun reaches it.
    void closeIn(TacticalBattle& battle) {
        // The loop goes on only while range is the reason for the refusal, and for 30 rounds at
        // most. Any other refusal leaves it and fails at the last check.
        for (int i = 0; i < 30 && battle.checkFire(ours(), 0, theirs(), -1) == "Out of range."; ++i) {
            PieceView const& target = battle.views()[static_cast<std::size_t>(theirs())];
            TacticalOrder move = windowOrder(TacticalOrder::Move, kRed, ours());
            // The goal is the cell diagonally next to the target, since the target's own cell is
            // taken. It is worked out again in each round, as the target may have moved.
            move.x = target.x - 1;
            move.y = target.y - 1;
            ASSERT_EQ(battle.giveOrder(move), "");
            // The range is tried again before the phase ends, so the helper stops with red still
            // to act and its guns unfired.
            if (battle.checkFire(ours(), 0, theirs(), -1) != "Out of range.") break;
            ASSERT_EQ(battle.giveOrder(windowOrder(TacticalOrder::EndPhase, kRed)), "");
        }
        ASSERT_EQ(battle.checkFire(ours(), 0, theirs(), -1), "");
    }
    // The index is looked up in the battle at each call, so these two need a held battle and must
    // not be used before hold.
    std::int32_t ours() const { return game::battletest::firstPieceOf(*held.battle, kRed); }
    std::int32_t theirs() const { return game::battletest::firstPieceOf(*held.battle, kBlue); }

    // Makes a fire order without asking the battle, so tests can also build refused ones, with a
    // target or weapon that does not exist.
    TacticalOrder shot(std::int32_t weapon, std::int32_t target) const {
        TacticalOrder made = windowOrder(TacticalOrder::Fire, kRed, ours());
        made.weapon = weapon;
        made.target = target;
        return made;
    }
    // The shared key makes the orders one volley, judged together by the dispatch. The number
    // paired with each order is the weapon tick it spends when it is accepted.
    static void queueVolley(std::int32_t key, std::vector<std::pair<TacticalOrder, std::int32_t>> orders) {
        for (auto& [order, tick] : orders) tacticalUiState().queue.push_back({std::move(order), key, tick});
    }

    TacticalBattleHandover held;
    // Read while the members are initialised, before the constructor's body turns the notes on, so
    // it keeps the value from before the test.
    bool const shotNotesBefore = classicSettings().tactical_shot_notes;
};

TEST_F(TacticalUiTest, AVolleyWithOneShotAcceptedSpendsOnlyThatTick) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    closeIn(battle);
    selectPiece(battle, ours());
    TacticalUiState& ui = tacticalUiState();
    // All three guns are ready after the selection, so each box starts ticked and a spent one can
    // be told from the rest.
    ASSERT_EQ(ui.weaponTicks, (std::vector<std::uint8_t>{1, 1, 1}));
    ui.noticeLine = "left over";
    std::size_t const logged = tacticalOrderLog().size();
    // The first and last shots name piece 99, which does not exist, and only the middle one can be
    // accepted. Its tick alone goes from 1 to 0, and the refused guns stay ready for another
    // click.
    queueVolley(1, {{shot(0, 99), 0}, {shot(1, theirs()), 1}, {shot(2, 99), 2}});
    dispatchTacticalOrders(held);
    EXPECT_TRUE(ui.queue.empty());
    EXPECT_EQ(ui.weaponTicks, (std::vector<std::uint8_t>{1, 0, 1}));
    // One accepted shot is enough to empty the line: the two refusals of the same volley are not
    // shown.
    EXPECT_EQ(ui.noticeLine, "");
    // The log gets one line for the accepted shot and none for the refused ones.
    ASSERT_EQ(tacticalOrderLog().size(), logged + 1);
    EXPECT_EQ(tacticalOrderLog().back(), "fire");
}

TEST_F(TacticalUiTest, AVolleyAllRefusedShowsItsFirstRefusalOnlyWithShotNotes) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    closeIn(battle);
    std::string const first = battle.checkOrder(shot(0, 99));
    ASSERT_NE(first, "");
    // The two refusals must have different texts, or the test could not tell that the first one is
    // shown.
    ASSERT_NE(first, battle.checkOrder(shot(7, theirs())));
    // The round without notes comes second, when the line still held the refusal at the end of the
    // round before, and it must end empty.
    for (bool const notes : {true, false}) {
        SCOPED_TRACE(notes);
        classicSettings().tactical_shot_notes = notes;
        selectPiece(battle, ours());
        queueVolley(4, {{shot(0, 99), 0}, {shot(7, theirs()), 1}});
        dispatchTacticalOrders(held);
        EXPECT_EQ(tacticalUiState().noticeLine, notes ? first : "");
        // Nothing was fired, so no tick is spent whether or not the reason is shown.
        EXPECT_EQ(tacticalUiState().weaponTicks, (std::vector<std::uint8_t>{1, 1, 1}));
    }
}

// The single orders' step comes first and the volleys' last: the volley's
// result is what the player sees.
TEST_F(TacticalUiTest, AVolleyOverwritesTheRefusalOfAMoveAfterIt) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    closeIn(battle);
    // Piece 99 does not exist, so this move is refused each time it is sent and can be used for
    // all three parts of the test.
    TacticalOrder move = windowOrder(TacticalOrder::Move, kRed, 99);
    std::string const moveRefusal = battle.checkOrder(move);
    std::string const volleyRefusal = battle.checkOrder(shot(0, 99));
    ASSERT_NE(moveRefusal, "");
    ASSERT_NE(volleyRefusal, "");

    // The move alone first, to show that its refusal does reach the line when no volley is sent
    // with it.
    queueTacticalOrder(move);
    dispatchTacticalOrders(held);
    EXPECT_EQ(tacticalUiState().noticeLine, moveRefusal);

    // The volley is queued before the move and its refusal still shows, so the outcome does not
    // follow the order of the queue.
    queueVolley(1, {{shot(0, 99), 0}});
    queueTacticalOrder(move);
    dispatchTacticalOrders(held);
    EXPECT_EQ(tacticalUiState().noticeLine, volleyRefusal);

    // This volley is accepted and empties the line, which also hides the refusal of the move sent
    // in the same dispatch.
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
    // The journal holds just this order, so it was given to the battle once.
    EXPECT_EQ(battle.journal().size(), 1U);
}

// A refused ram or capture is a popup and leaves the notice line; a group
// order empties it, taken or not.
TEST_F(TacticalUiTest, RamsCapturesAndGroupOrdersLeaveTheNoticeLineTheirWay) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    ASSERT_FALSE(battle.autoSwitch());
    TacticalOrder capture = windowOrder(TacticalOrder::Capture, kRed, ours());
    capture.target = theirs();
    // The text is asked of the battle and not written out here, so the test holds for whatever
    // reason the capture is refused.
    std::string const refusal = battle.checkOrder(capture);
    ASSERT_NE(refusal, "");
    tacticalUiState().noticeLine = "kept";
    queueTacticalOrder(capture);
    dispatchTacticalOrders(held);
    EXPECT_EQ(tacticalUiState().noticeLine, "kept");
    // The refusal becomes one popup under the title of the order, with the battle's words
    // unchanged.
    EXPECT_EQ(tacticalUiState().notices, (std::vector<TacticalNotice>{{"Capture Ship", refusal}}));

    selectPiece(battle, ours());
    // The order is queued although the battle would refuse it, since the check is left to the
    // dispatch.
    clearGroupOfSelected(held);
    ASSERT_EQ(tacticalUiState().queue.size(), 1U);
    EXPECT_EQ(tacticalUiState().queue[0].order.kind, TacticalOrder::ClearGroup);
    EXPECT_EQ(tacticalUiState().queue[0].order.piece, ours());
    ASSERT_NE(battle.checkOrder(tacticalUiState().queue[0].order), "") << "it is in no group";
    dispatchTacticalOrders(held);
    EXPECT_EQ(tacticalUiState().noticeLine, "");
    // Free, our ship may lead any group of 0 to 9; the other side's none.
    struct Case {
        char const* what;
        std::int32_t piece;
        std::int32_t group;
        bool accepted;
    };
    Case const freeCases[] = {
        {"ours, group 1", ours(), 1, true},   {"ours, group 0", ours(), 0, true},
        {"ours, group 9", ours(), 9, true},   {"ours, group 10", ours(), 10, false},
        {"ours, group -1", ours(), -1, false}, {"theirs, group 1", theirs(), 1, false},
    };
    for (Case const& c : freeCases) {
        // This only asks whether an order would be taken. The queue is checked to be empty after
        // the loop, so asking must not send anything.
        EXPECT_EQ(groupOrderAccepted(tacticalUiState(), battle, c.piece, c.group), c.accepted) << c.what;
    }
    EXPECT_TRUE(tacticalUiState().queue.empty());

    // Leading group 1, it may be given group 1 again but no other.
    TacticalOrder leader = windowOrder(TacticalOrder::SetLeader, kRed, ours());
    leader.group = 1;
    // A leader needs a formation: the first of the rules, or -1 where the data set has none.
    leader.formation = battle.rules().formations.empty() ? -1 : 0;
    queueTacticalOrder(leader);
    dispatchTacticalOrders(held);
    ASSERT_EQ(tacticalUiState().noticeLine, "");
    // The ship now leads group 1, so the answer for group 2 changes from the one it would have had
    // when free.
    Case const leadingCases[] = {{"ours, group 1", ours(), 1, true}, {"ours, group 2", ours(), 2, false}};
    for (Case const& c : leadingCases) {
        EXPECT_EQ(groupOrderAccepted(tacticalUiState(), battle, c.piece, c.group), c.accepted) << c.what;
    }
    EXPECT_TRUE(tacticalUiState().queue.empty());
}

TEST_F(TacticalUiTest, SelectingNoPieceEmptiesTheTicksAndKeepsTheIndex) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    selectPiece(battle, ours());
    EXPECT_EQ(tacticalUiState().weaponTicks.size(), 3U);
    // Both an index below the list and one past its end count as no piece. The index is kept as
    // given and not turned into -1, and the owner of the ticks follows it.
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
    // Left undelivered on purpose: it must not reach the second battle.
    queueTacticalOrder(windowOrder(TacticalOrder::EndPhase, kRed));
    tacticalUiState().noticeLine = "old";
    resetTacticalUiState(&held);  // the same battle: nothing changes
    EXPECT_EQ(tacticalUiState().queue.size(), 1U);
    EXPECT_EQ(tacticalUiState().selectedPiece, ours());

    TacticalBattleHandover const* const address = &held;
    // Assigning over the handover keeps its address but frees the battle in it, so the reference
    // first must not be used from here on.
    held = TacticalBattleHandover{};
    TacticalBattle& second = hold();
    ASSERT_EQ(&held, address);
    TacticalUiState const& ui = tacticalUiState();
    EXPECT_TRUE(ui.queue.empty());
    EXPECT_EQ(ui.selectedPiece, -1);
    EXPECT_TRUE(ui.weaponTicks.empty());
    EXPECT_EQ(ui.noticeLine, "");
    EXPECT_EQ(ui.owner, held.serial);
    // The dispatch runs with the old order gone, and the empty journal shows that the second
    // battle received nothing.
    dispatchTacticalOrders(held);
    EXPECT_TRUE(second.journal().empty());
}

TEST_F(TacticalUiTest, ABattleThatIsOverTakesNothing) {
    gunshipAndTarget();
    TacticalBattle& battle = hold();
    selectPiece(battle, ours());
    battle.finish();
    ASSERT_TRUE(battle.over());
    // A ship is still selected, but once the battle is over it no longer counts as one that can be
    // ordered, so the player is asked to choose one.
    dropTroops(held);
    EXPECT_EQ(tacticalUiState().noticeLine, "Select one of your ships first.");
    EXPECT_TRUE(tacticalUiState().queue.empty());
    EXPECT_FALSE(groupOrderAccepted(tacticalUiState(), battle, ours(), 1));
    clearGroupOfSelected(held);
    EXPECT_TRUE(tacticalUiState().queue.empty());
    // The order is queued directly, past the helpers that would have held it back, and the
    // dispatch itself must refuse it with a reason.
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
    // With no planet to drop on the order is still made, with -1 as its target, so that the battle
    // can say why it is refused.
    EXPECT_EQ(made.target, -1);
    EXPECT_EQ(made.empire, kRed);
    std::string const refusal = battle.checkOrder(made);
    ASSERT_NE(refusal, "");
    // The helper checks the order before queueing it: a refusal goes straight to a popup and the
    // queue stays empty.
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
    // The five fighters are put aboard in the fixture's state, which must happen before hold
    // copies it.
    state.findVehicle(carrier)->cargo.units = {{fighter, 5}};
    TacticalBattle& battle = hold();
    closeIn(battle);
    selectPiece(battle, ours());
    std::size_t const before = battle.views().size();
    // Five fighters in groups of five make one launch order, and so one new piece.
    launchFightersInGroups(tacticalUiState(), held, 5);
    ASSERT_EQ(tacticalUiState().queue.size(), 1U);
    dispatchTacticalOrders(held);
    ASSERT_EQ(battle.views().size(), before + 1);
    // New pieces are added at the end, so the group's index is the number of pieces there were
    // before the launch.
    auto const group = static_cast<std::int32_t>(before);
    PieceView const& fighters = battle.views()[before];
    ASSERT_EQ(fighters.weapons.size(), 2U);
    ASSERT_EQ(fighters.weapons[0].together, 5);
    ASSERT_EQ(fighters.weapons[1].together, 5);
    // A box is a pair of weapon and instance. The five boxes of one gun are equal, with -1 for the
    // weapon as a whole, so there are ten boxes for two guns.
    std::vector<WeaponSlot> boxes(5, {0, -1});
    boxes.insert(boxes.end(), 5, {1, -1});
    EXPECT_EQ(weaponSlots(fighters), boxes);

    selectPiece(battle, group);
    TacticalUiState& ui = tacticalUiState();
    // All ten boxes are ticked by hand, so the orders below do not depend on which guns the
    // selection found ready.
    ui.weaponTicks.assign(10, 1);
    // Ten ticks still give two orders: the five fighters fire a gun together, so the ticks of
    // equal boxes fall into one.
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
    // Only the first gun's order is kept. Its tick is box 0, yet when it is accepted all five
    // boxes of that gun are unticked, while boxes 5 to 9 keep theirs.
    volley.resize(1);
    ASSERT_EQ(battle.checkOrder(volley[0].first), "");
    EXPECT_EQ(volley[0].second, 0);
    queueVolley(1, volley);
    dispatchTacticalOrders(held);
    EXPECT_EQ(ui.weaponTicks, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
}

// --- Pieces made by hand ---

PieceView piece(std::uint8_t kind, std::int32_t owner, std::int32_t movement = 0) {
    // The fields not set here keep the defaults of the view, and the tests change them one at a
    // time where they matter.
    PieceView made;
    made.kind = kind;
    made.owner = owner;
    made.movement = movement;
    return made;
}

// The reload list has an entry per instance, and 0 means ready. An instance count of 0 stands for
// a weapon out of play, whatever its list says.
WeaponView weapon(std::int32_t instances, std::vector<std::int32_t> reload, std::int32_t together = 1) {
    WeaponView made;
    made.instances = instances;
    made.reload = std::move(reload);
    made.together = together;
    return made;
}

constexpr std::uint8_t kVehicleKind = 0;
constexpr std::uint8_t kPlanetKind = 1;
constexpr std::uint8_t kGroupKind = 2;
constexpr std::uint8_t kSeekerKind = 3;
constexpr auto kFighterType = static_cast<std::uint8_t>(game::VehicleType::Fighter);
constexpr auto kDroneType = static_cast<std::uint8_t>(game::VehicleType::Drone);

TEST(TacticalPieces, WhoTakesOrdersMovesAndFires) {
    PieceView ship = piece(kVehicleKind, 0, 2);
    // The ship can fire because the second weapon has an instance at 0, although its first
    // instance and the first weapon are still reloading.
    ship.weapons = {weapon(1, {2}), weapon(2, {3, 0})};
    PieceView dead = ship;
    // This and the other copies of the ship differ from it in one point, so a changed answer can
    // be put down to that point.
    dead.alive = false;
    PieceView mothballed = ship;
    mothballed.mothballed = true;
    PieceView drones = piece(kGroupKind, 0, 2);
    drones.type = kDroneType;
    PieceView seeker = piece(kSeekerKind, 0, 2);
    PieceView still = ship;
    still.movement = 0;
    PieceView dry = ship;
    dry.has_supply = false;
    PieceView spent = ship;
    spent.weapons = {weapon(1, {1}), weapon(0, {0}), weapon(2, {1})};  // the ready one is out of play
    // The planet is given movement 2 and must still not move, so the answer comes from its kind
    // and not from its speed.
    PieceView planet = piece(kPlanetKind, 0, 2);
    planet.weapons = {weapon(1, {0})};
    struct Case {
        char const* name;
        PieceView const* piece;
        std::int32_t empire;
        bool orders;
        bool moves;
        bool fires;
    };
    // The three answers differ: a ship without movement may still take orders and fire, and one
    // without supplies may still move. A piece that takes no orders does neither.
    std::vector<Case> const cases = {
        {"own ship", &ship, 0, true, true, true},     {"other empire", &ship, 1, false, false, false},
        {"no empire", &ship, -1, false, false, false}, {"dead", &dead, 0, false, false, false},
        {"mothballed", &mothballed, 0, false, false, false}, {"drones", &drones, 0, false, false, false},
        {"seeker", &seeker, 0, false, false, false},  {"no movement", &still, 0, true, false, true},
        {"no supply", &dry, 0, true, true, false},     {"nothing ready", &spent, 0, true, true, false},
        {"planet", &planet, 0, true, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(takesOrdersFrom(*c.piece, c.empire), c.orders);
        EXPECT_EQ(canMoveFor(*c.piece, c.empire), c.moves);
        EXPECT_EQ(canFireFor(*c.piece, c.empire), c.fires);
    }
}

TEST(TacticalPieces, NextPieceToActTakesLeadersThenAnyPieceThenPlanets) {
    PieceView leader = piece(kVehicleKind, 0, 2);
    leader.is_leader = true;
    PieceView follower = piece(kVehicleKind, 0, 2);
    PieceView enemy = piece(kVehicleKind, 1, 2);
    // The enemy piece is a leader that can move, so it would be chosen if the owner were not
    // checked.
    enemy.is_leader = true;
    PieceView planet = piece(kPlanetKind, 0);
    PieceView stuck = piece(kVehicleKind, 0, 0);
    {
        // leaders at 1 and 3, the current piece 2 between them
        std::vector<PieceView> const pieces = {follower, leader, follower, leader, enemy};
        // Other pieces of the side could move as well, but leaders come first, so the scan goes
        // from 2 to the leader at 3.
        EXPECT_EQ(nextPieceToAct(pieces, 0, 2, false, true), 3);
        EXPECT_EQ(nextPieceToAct(pieces, 0, 3, false, true), 1) << "wraps to the first leader";
        EXPECT_EQ(nextPieceToAct(pieces, 0, 2, false, false), 1);
        EXPECT_EQ(nextPieceToAct(pieces, 0, -1, false, true), 1);
        // Empire -1 owns no piece that takes orders, so the answer is -1 and not the unchanged
        // current piece.
        EXPECT_EQ(nextPieceToAct(pieces, -1, 2, false, true), -1);
    }
    {
        PieceView stuckLeader = stuck;
        stuckLeader.is_leader = true;
        // The only own leader cannot move, so the first pass finds nobody and the second takes any
        // own piece that can. From 0 it passes over the leader at 1 and the enemy at 2 and stops
        // at 3.
        std::vector<PieceView> const pieces = {follower, stuckLeader, enemy, follower, planet};
        EXPECT_EQ(nextPieceToAct(pieces, 0, 0, false, true), 3) << "no leader moves: the next own piece that can";
        EXPECT_EQ(nextPieceToAct(pieces, 0, -1, false, true), 0) << "no selection: forward starts at the first";
        // The planet at 4 is the last piece of the list, but planets wait for the last pass, so
        // going backward ends at 3.
        EXPECT_EQ(nextPieceToAct(pieces, 0, -1, false, false), 3) << "backward at the last";
    }
    {
        PieceView mothballedPlanet = planet;
        mothballedPlanet.mothballed = true;
        // Here no ship of the side can move and one planet is mothballed, which leaves only the
        // planet at 3 for the last pass.
        std::vector<PieceView> const pieces = {stuck, mothballedPlanet, enemy, planet};
        EXPECT_EQ(nextPieceToAct(pieces, 0, 3, false, true), 3) << "only its own planet: the scan ends on it";
        EXPECT_EQ(nextPieceToAct(pieces, 0, 0, false, true), 3);
        EXPECT_EQ(nextPieceToAct(pieces, 0, 0, true, true), -1) << "fire mode never takes a planet that cannot fire";
        std::vector<PieceView> armed = pieces;
        armed[3].weapons = {weapon(1, {0})};
        // With a ready weapon the planet is a piece that can fire, so in fire mode it is found
        // before the pass for planets is needed.
        EXPECT_EQ(nextPieceToAct(armed, 0, 0, true, true), 3) << "one that can fire, in pass 2";
    }
    // An empty list gives -1 even with a current piece of 0, which points at nothing.
    EXPECT_EQ(nextPieceToAct({}, 0, 0, false, true), -1);
}

TEST(TacticalPieces, WeaponBoxesAndTheirReloads) {
    PieceView fighters = piece(kGroupKind, 0);
    fighters.type = kFighterType;
    // Three fighters with two guns make six boxes, the three of the first gun before the three of
    // the second.
    fighters.weapons = {weapon(3, {0, 0, 0}, 3), weapon(3, {0, 0, 0}, 3)};
    std::vector<WeaponSlot> six(3, {0, -1});
    six.insert(six.end(), 3, {1, -1});
    EXPECT_EQ(weaponSlots(fighters), six);
    // The first gun now fires with 0 together and still gets one box, which with the three of the
    // second makes 4.
    fighters.weapons[0].together = 0;
    EXPECT_EQ(weaponSlots(fighters).size(), 4U) << "at least one box per weapon";

    PieceView planet = piece(kPlanetKind, 0);
    // A planet has a box for each instance: four for the first weapon, though its list has only
    // three reloads, and one for the second, which has no instance left.
    planet.weapons = {weapon(4, {0, 2, 7}), weapon(0, {})};
    EXPECT_EQ(weaponSlots(planet),
              (std::vector<WeaponSlot>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}}));
    EXPECT_EQ(readySlots(planet), (std::vector<std::uint8_t>{1, 0, 0, 1, 0}))
        << "beyond the reload list is ready; a weapon out of play never";
    // An instance exists while its number is below the count, so 3 of 4 is the last one. The box
    // of the weapon out of play is drawn, but no slot stands behind it.
    EXPECT_TRUE(hasSlot(planet, {0, 3}));
    EXPECT_FALSE(hasSlot(planet, {0, 4}));
    EXPECT_FALSE(hasSlot(planet, {1, 0}));
    EXPECT_FALSE(hasSlot(planet, {2, 0}));
    EXPECT_EQ(slotReload(planet, {0, 2}), 7);
    EXPECT_EQ(slotReload(planet, {0, 3}), 0);
    // A weapon index past the list reads as 0 and does not fail.
    EXPECT_EQ(slotReload(planet, {5, 0}), 0);
    // The figure shown stops at 5, so a reload of 7 shows 5 while slotReload still gives the true
    // 7.
    EXPECT_EQ(slotReloadShown(planet, {0, 2}), 5);
    EXPECT_EQ(slotReloadShown(planet, {0, 1}), 2);
    EXPECT_EQ(slotReloadShown(planet, {0, 3}), 0);

    PieceView ship = piece(kVehicleKind, 0);
    // A ship has one box for a weapon of two instances, and that box reads the first reload. With
    // 1 there it is not ready, although the second instance is at 0.
    ship.weapons = {weapon(2, {1, 0})};
    EXPECT_EQ(weaponSlots(ship), (std::vector<WeaponSlot>{{0, -1}}));
    EXPECT_EQ(slotReload(ship, {0, -1}), 1) << "no instance reads the first";
    EXPECT_EQ(readySlots(ship), (std::vector<std::uint8_t>{0}));
}

TEST(TacticalPieces, TheTargetAClickKeeps) {
    // As seen from piece 0: an enemy at 1, a piece of its own side at 2, one without an owner at
    // 3, and a dead enemy at 4.
    std::vector<PieceView> pieces = {piece(kVehicleKind, 0), piece(kVehicleKind, 1), piece(kVehicleKind, 0),
                                     piece(kVehicleKind, -1), piece(kVehicleKind, 1)};
    pieces[4].alive = false;
    struct Case {
        std::int32_t acting, clicked;
        bool apply, clear;
        std::int32_t expected;
    };
    // A click on a living enemy makes it the target. A missing, ownerless or dead piece, or the
    // clear flag, gives -1. The old target stays after a click on an own piece, without the apply
    // flag, or when the acting piece does not exist.
    std::vector<Case> const cases = {
        {0, 1, true, false, 1},  {0, 1, true, true, -1}, {0, 1, false, false, 7}, {0, 9, true, false, -1},
        {0, 3, true, false, -1}, {0, 4, true, false, -1}, {0, 2, true, false, 7}, {9, 1, true, false, 7},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.clicked);
        // The old target is 7, past the end of the five pieces, so a result of 7 can only be the
        // old value handed back.
        EXPECT_EQ(clickTarget(pieces, c.acting, c.clicked, c.apply, c.clear, 7), c.expected);
    }
}

TEST(TacticalNotices, RefusedRamsAndCaptures) {
    // This text is matched word for word: a capture refused with it is told even in quiet mode.
    std::string const friendly = "That ship belongs to a friendly empire: it cannot be boarded.";
    struct Case {
        std::uint8_t kind;
        std::string refusal;
        bool quiet;
        std::optional<TacticalNotice> expected;
    };
    // Quiet silences the other refusals, including a ram refused with the same friendly text. An
    // empty refusal means the order was taken and gives no notice, and neither does an order that
    // is not a ram or a capture.
    std::vector<Case> const cases = {
        {TacticalOrder::Capture, friendly, true, TacticalNotice{"Capture Ship", friendly}},
        {TacticalOrder::Capture, friendly, false, TacticalNotice{"Capture Ship", friendly}},
        {TacticalOrder::Capture, "Too far.", true, std::nullopt},
        {TacticalOrder::Capture, "Too far.", false, TacticalNotice{"Capture Ship", "Too far."}},
        {TacticalOrder::Ram, friendly, true, std::nullopt},
        {TacticalOrder::Ram, "Too far.", false, TacticalNotice{"Ram Ship", "Too far."}},
        {TacticalOrder::Ram, "", false, std::nullopt},
        {TacticalOrder::Fire, "Too far.", false, std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(ramCaptureNotice(c.kind, c.refusal, c.quiet), c.expected);
    }
}

TEST(TacticalNotices, Boardings) {
    // The event carries the outcome in amount, 0 for failed, 1 for taken over and 2 for blown up,
    // and the boarded ship's owner in component.
    auto const board = [](std::int32_t outcome, std::int32_t boardedOwner) {
        game::BattleRecord::Event event;
        event.kind = game::BattleRecord::EventKind::Board;
        event.amount = outcome;
        event.component = boardedOwner;
        return event;
    };
    // The notices depend on which empires are at the window. The first function says that all are,
    // the second that only empire 1 is, the owner of the boarded ship.
    auto const both = [](std::int32_t) { return true; };
    auto const onlyBoarded = [](std::int32_t empire) { return empire == 1; };
    TacticalNotice const failed{"Boarding Failed", "Raider failed to board Hauler."};
    // A failed boarding is told once to each side, so with both at the window the same notice
    // comes twice.
    EXPECT_EQ(boardingNotices(board(0, 1), "Raider", "Hauler", 0, both), (std::vector<TacticalNotice>{failed, failed}));
    // A ship taken over gives one notice even with both sides there, worded for the boarder. The
    // boarded side's wording is used when it alone is at the window.
    EXPECT_EQ(boardingNotices(board(1, 1), "Raider", "Hauler", 0, both),
              (std::vector<TacticalNotice>{{"Ship Boarded", "Raider boarded Hauler and took it over."}}));
    EXPECT_EQ(boardingNotices(board(1, 1), "Raider", "Hauler", 0, onlyBoarded),
              (std::vector<TacticalNotice>{{"Ship Boarded", "Hauler was boarded and taken over by Raider."}}));
    TacticalNotice const blown{"Self-Destruct", "Hauler blew itself up as Raider boarded it. Both ships are lost."};
    EXPECT_EQ(boardingNotices(board(2, 1), "Raider", "Hauler", 0, onlyBoarded), (std::vector<TacticalNotice>{blown}));
    EXPECT_EQ(boardingNotices(board(0, 0), "Raider", "Hauler", 0, both), (std::vector<TacticalNotice>{failed}))
        << "the boarded ship's owner told only when it is another empire";
    // Neither ship has an owner here, so no notice is made even though the function answers yes
    // for any empire.
    EXPECT_TRUE(boardingNotices(board(0, -1), "Raider", "Hauler", -1, both).empty());
    game::BattleRecord::Event fire = board(0, 1);
    // The fields are those of a failed boarding and only the kind differs, so the kind must be
    // looked at before the outcome is read.
    fire.kind = game::BattleRecord::EventKind::Fire;
    EXPECT_TRUE(boardingNotices(fire, "Raider", "Hauler", 0, both).empty());
}

}  // namespace
}  // namespace vastrel::client::classic
