// The tactical battle: its one draw from the state's generator, the
// minefield pass as set up, the queries before, during and after play, the
// journal, launches and recoveries window by window, and a player's answer
// fought through the turn giving the same battle as the window did.

#include "results_fixture.h"
#include "window_play.h"

#include "game/battle/battle_start.h"
#include "game/battle/tactical_battle.h"
#include "game/combat/strategies.h"

#include <algorithm>
#include <optional>

namespace vastrel::game::battletest {
namespace {

using combat::TacticalBattle;
using combat::TacticalBattleSetup;
using combat::TacticalOrder;

// Sets up small battles at one fixed place and plays them through the calls a window makes: orders
// given or checked, computer phases stepped, and the finish. Vehicles must be stationed before the
// battle is made, because it receives a copy of the fixture's state; outcomes are read from the
// battle's own state. Comparisons rely on both battles starting from equal states, random
// generator included. The last fixture links window and turn: the turn raises a question, a window
// plays it, and the window's journal goes back to the turn as the answer.
inline Location const kHere{SystemId{0}, Sector{3, 4}};

struct TacticalBattleTest : ResultsTest {
    // Every empire is set to computer first, so red is the one human side whatever the base
    // fixture had set.
    TacticalBattleTest() {
        for (Empire& empire : state.empires) empire.kind = kEmpireComputer;
        human(kRed);
    }

    void human(EmpireId empire) { state.empires[static_cast<std::size_t>(empire.value)].kind = kEmpireHuman; }

    // Each call adds a design of its own, and a count above 1 makes one vehicle entry standing for
    // several. The id is returned, so a test that wants to change the vehicle looks it up again.
    VehicleId stationed(EmpireId owner, std::vector<std::int32_t> parts = {kPlate, kEngine, kAimedGun},
                        std::int32_t hullIndex = kShip, std::int32_t count = 1) {
        Vehicle made;
        made.owner = owner;
        made.name = "Vehicle";
        made.supply = 500;
        made.count = count;
        made.location = kHere;
        made.design = addDesign(hullIndex, std::move(parts), owner);
        return state.addVehicle(std::move(made)).id;
    }

    // Leaves the minefield list absent, which sends every vehicle there through the pass. An empty
    // list of window sides leaves all sides to the computer.
    static TacticalBattleSetup setupFor(std::vector<EmpireId> windowSides = {kRed}) {
        TacticalBattleSetup setup;
        setup.location = kHere;
        setup.windowSides = std::move(windowSides);
        return setup;
    }

    // The state is copied and the fixture left alone, so battles made one after the other from an
    // unchanged fixture begin alike. Rules passed in are borrowed by pointer and must be kept
    // alive by the caller.
    TacticalBattle make(TacticalBattleSetup setup = setupFor(), Rules const* with = nullptr) const {
        return TacticalBattle(with != nullptr ? *with : rules, GameState(state), std::move(setup));
    }

};

// Troops land of themselves only under a strategy whose movement is Drop
// Troops: a human's transport under any other is named, one facing no
// enemy planet or a computer's is not.
TEST_F(TacticalBattleTest, TroopsKeptAboardAreTheHumansTransportsWhoseStrategyDoesNotDropThem) {
    std::int32_t const troop = addDesign(kTroop, {kPlate}, kRed);
    // Stations a transport with a hold, then finds it again by id to load two troop units.
    auto const transport = [&](EmpireId owner) {
        VehicleId const made = stationed(owner, {kPlate, kEngine, kHold});
        state.findVehicle(made)->cargo.units = {UnitStack{troop, 2}};
        return made;
    };
    // Kept, because this is the one transport expected in the list. Green's is built and loaded
    // the same way and differs only in being run by the computer.
    VehicleId const ours = transport(kRed);
    (void)transport(kGreen);
    // An enemy ship makes the battle live without giving the troops anywhere to land.
    stationed(kBlue);
    {
        TacticalBattle battle = make();
        ASSERT_TRUE(battle.live());
        EXPECT_TRUE(battle.troopsKeptAboard().empty()) << "no enemy planet to land on";
    }

    Object planet;
    planet.kind = kObjectPlanet;
    planet.name = "Target";
    planet.sector = kHere.sector;
    ObjectId const world = state.addObject(std::move(planet), kHere.system);
    Colony colony;
    colony.planet = world;
    // Blue's ownership is what turns the planet into an enemy one. The colony is stored under the
    // planet's id, and the planet lies in the battle's sector.
    colony.owner = kBlue;
    colony.population = {PopulationGroup{kBlue, 100}};
    state.colonies[static_cast<std::size_t>(world.value)] = colony;
    {
        // Made again, since the earlier battle held a copy of the state from before the planet
        // existed.
        TacticalBattle battle = make();
        std::vector<std::int32_t> const kept = battle.troopsKeptAboard();
        ASSERT_EQ(kept.size(), 1U);
        // The list holds piece numbers, not vehicle ids, so the vehicle is reached through the
        // piece's view.
        EXPECT_EQ(battle.views().at(static_cast<std::size_t>(kept.front())).vehicle, ours.value);
    }

    Strategy landing = combat::defaultStrategy("Landing");
    // Relies on the movement setting being the first one in the default strategy.
    landing.settings.front().value = "Drop Troops";
    // Replaces red's whole list, which leaves the landing strategy as the only one its transport
    // can follow.
    state.empires[static_cast<std::size_t>(kRed.value)].strategies = {landing};
    EXPECT_TRUE(make().troopsKeptAboard().empty());
}

TEST_F(TacticalBattleTest, OneDrawSeedsTheBattleAndTheSameOrdersGiveTheSameBattle) {
    stationed(kRed);
    stationed(kBlue);
    RandomState expected = state.random_state;
    // Advances a copy by one draw. The battle's state must match it as soon as the battle is made,
    // so making the battle costs the state's generator exactly one step.
    expected.next();

    TacticalBattle first = make();
    TacticalBattle second = make();
    ASSERT_TRUE(first.live());
    EXPECT_EQ(first.state().random_state, expected);
    EXPECT_EQ(first.sideGivingOrders(), kRed.value);
    EXPECT_TRUE(first.ordersWanted());
    EXPECT_FALSE(first.paused());
    EXPECT_FALSE(first.over());
    EXPECT_EQ(first.sides(), (std::vector<std::int32_t>{kRed.value, kBlue.value}));
    EXPECT_TRUE(first.playsAtWindow(kRed.value));
    EXPECT_FALSE(first.playsAtWindow(kBlue.value));
    EXPECT_TRUE(first.hostile(kRed.value, kBlue.value));
    EXPECT_FALSE(first.hostile(kRed.value, kRed.value));
    // A side of -1, the value given when no side is giving orders, is answered with false.
    EXPECT_FALSE(first.hostile(-1, kBlue.value));
    EXPECT_EQ(first.views(), second.views());

    // Both twins get the same scripted play; views and journals are compared while the battles are
    // still unfinished, and the whole states after finish.
    playSomeRounds(first, kRed, kBlue, 4);
    playSomeRounds(second, kRed, kBlue, 4);
    EXPECT_EQ(first.views(), second.views());
    EXPECT_EQ(first.journal(), second.journal());
    first.finish();
    second.finish();
    ASSERT_FALSE(first.state().battles.empty());
    EXPECT_TRUE(first.state() == second.state());
}

TEST_F(TacticalBattleTest, MinefieldPassAsSetUp) {
    VehicleId const red = stationed(kRed, {kPlate, kPlate, kPlate, kEngine});
    VehicleId const field = stationed(kBlue, {kBlast}, kMine, 3);
    struct Case {
        char const* name;
        // An absent list and an empty one mean opposite things: absent takes every vehicle there,
        // empty takes none.
        std::optional<std::vector<VehicleId>> list;
        bool struck;
    };
    std::vector<Case> const cases = {
        {"absent: every vehicle there", std::nullopt, true},
        {"the red ship", std::vector<VehicleId>{red}, true},
        {"present and empty: no pass", std::vector<VehicleId>{}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TacticalBattleSetup setup = setupFor();
        setup.minefieldVehicles = c.list;
        TacticalBattle const battle = make(std::move(setup));
        // The strike is read from the mines used up: the field starts with 3, so fewer than 3 left
        // means the pass took place. It has happened by the time the battle is made, before the
        // window gives an order.
        EXPECT_EQ(battle.state().findVehicle(field)->count < 3, c.struck);
    }
}

TEST_F(TacticalBattleTest, NoHostilePartiesIsNoBattle) {
    // Two vehicles of one owner: there is company in the sector but nobody hostile, so the battle
    // is never live and counts as over from the start.
    stationed(kRed);
    stationed(kRed);
    TacticalBattle battle = make();
    EXPECT_FALSE(battle.live());
    EXPECT_TRUE(battle.over());
    EXPECT_TRUE(battle.decided());
    EXPECT_TRUE(battle.views().empty());
    EXPECT_FALSE(battle.ordersWanted());
    EXPECT_EQ(battle.sideGivingOrders(), -1);
    EXPECT_FALSE(battle.autoSwitch());
    EXPECT_EQ(battle.pieceAt(0, 0), -1);
    // Kinds 0 to 17 all get the same reply, so the battle being over is settled before the kind of
    // order matters.
    for (std::uint8_t kind = 0; kind < 18; ++kind)
        EXPECT_EQ(battle.giveOrder(windowOrder(kind, kRed, 0)), "The battle is over.");
    EXPECT_EQ(battle.checkOrder(windowOrder(TacticalOrder::EndPhase, kRed)), "The battle is over.");
    // The fire check, unlike the order checks, answers about the weapon even though there is no
    // battle.
    EXPECT_EQ(battle.checkFire(0, 0, 1, -1), "No such weapon.");
    EXPECT_TRUE(battle.journal().empty());
    // Finishing a battle that never was live does nothing: it is not marked finished and leaves no
    // record in the state.
    battle.finish();
    EXPECT_FALSE(battle.finished());
    EXPECT_TRUE(battle.state().battles.empty());
}

TEST_F(TacticalBattleTest, LastRound) {
    stationed(kRed);
    stationed(kBlue);
    // The last round is one less than the setting, but never below 1: 30 gives 29, 3 gives 2, 2
    // gives 1, and 1 gives 1 instead of 0.
    for (auto const& [turns, last] : std::vector<std::pair<char const*, std::int32_t>>{{"1", 1}, {"2", 1}, {"3", 2}, {"30", 29}}) {
        SCOPED_TRACE(turns);
        ruleset::Ruleset set = rules;
        set.settings.set("Number Of Space Combat Turns", turns);
        // Holds the changed rules for as long as the battle on the next line uses them through a
        // plain pointer.
        std::shared_ptr<Rules const> const held = testing::makeRules(std::move(set));
        EXPECT_EQ(make(setupFor(), held.get()).lastRound(), last);
    }
}

TEST_F(TacticalBattleTest, QueriesOffTheMapAndOutOfRange) {
    stationed(kRed);
    stationed(kBlue);
    TacticalBattle const battle = make();
    std::int32_t const red = firstPieceOf(battle, kRed);
    std::int32_t const blue = firstPieceOf(battle, kBlue);
    ASSERT_GE(red, 0);
    ASSERT_GE(blue, 0);
    combat::PieceView const& view = battle.views()[static_cast<std::size_t>(red)];
    EXPECT_EQ(battle.pieceAt(view.x, view.y), red);
    // Each pair leaves the map in one coordinate only: x of 72, y of 63, and x of -1.
    for (auto const& [x, y] : std::vector<std::pair<std::int32_t, std::int32_t>>{{72, 0}, {0, 63}, {-1, 5}}) {
        EXPECT_EQ(battle.pieceAt(x, y), -1);
        EXPECT_TRUE(battle.pathTo(red, x, y).empty());
    }
    std::vector<std::int32_t> const path = battle.pathTo(red, view.x + 1, view.y);
    ASSERT_EQ(path.size(), 1u);
    // A path entry packs x into the low 16 bits and y above them: a step to column 11, row 20
    // would be 11 + 20 * 65536 = 1310731. The starting square is left out, so one step gives one
    // entry.
    EXPECT_EQ(path[0], (view.x + 1) | (view.y << 16));
    EXPECT_TRUE(battle.pathTo(99, 1, 1).empty());
    // Piece numbers that do not exist, and a weapon number the ship lacks, give 0 for distance,
    // chance and damage; the fire check gives a text instead.
    EXPECT_EQ(battle.distance(-1, red), 0);
    EXPECT_EQ(battle.distance(red, 99), 0);
    EXPECT_GT(battle.distance(red, blue), 0);
    EXPECT_EQ(battle.hitChance(red, 5, blue), 0);
    EXPECT_EQ(battle.hitChance(red, 0, -1), 0);
    EXPECT_GE(battle.hitChance(red, 0, blue), 1);
    EXPECT_EQ(battle.expectedDamage(red, 0, 99), 0);
    EXPECT_EQ(battle.checkFire(99, 0, blue, -1), "No such weapon.");
    EXPECT_EQ(battle.checkFire(red, -1, blue, -1), "No such weapon.");
}

TEST_F(TacticalBattleTest, RefusedOrdersAreNotJournaled) {
    stationed(kRed);
    stationed(kBlue);
    TacticalBattle battle = make();
    // A copy, so it still shows the starting position after the orders below have been tried.
    std::vector<combat::PieceView> const before = battle.views();
    std::int32_t const blue = firstPieceOf(battle, kBlue);
    // Gives red as the side but names blue's piece, so it fails on the piece's owner. The EndPhase
    // sent for blue fails earlier, on whose phase it is.
    TacticalOrder theirs = windowOrder(TacticalOrder::Move, kRed, blue);
    theirs.x = 1;
    theirs.y = 1;
    EXPECT_EQ(battle.giveOrder(theirs), "That piece is not yours.");
    EXPECT_EQ(battle.giveOrder(windowOrder(TacticalOrder::EndPhase, kBlue)), "It is not that side's phase.");
    EXPECT_TRUE(battle.journal().empty());
    EXPECT_EQ(battle.views(), before);
    TacticalOrder const end = windowOrder(TacticalOrder::EndPhase, kRed);
    // An empty text means the order was accepted. Only then does it enter the journal, which has
    // to hold exactly what a replay needs.
    EXPECT_EQ(battle.giveOrder(end), "");
    EXPECT_EQ(battle.journal(), std::vector<TacticalOrder>{end});
}

TEST_F(TacticalBattleTest, WatchedBattleIsSteppedPhaseByPhase) {
    stationed(kRed);
    stationed(kBlue);
    TacticalBattleSetup setup = setupFor({});
    // Without the watch flag a battle with no window side is played out while it is being made;
    // with it, the battle waits at round 1 for the first step.
    setup.watch = true;
    TacticalBattle battle = make(std::move(setup));
    ASSERT_TRUE(battle.live());
    EXPECT_EQ(battle.round(), 1);
    EXPECT_FALSE(battle.ordersWanted());
    EXPECT_FALSE(battle.over());
    // The cap makes a battle that never ends fail the test instead of hanging it.
    std::int32_t steps = 0;
    while (battle.stepComputerPhase()) ASSERT_LT(++steps, 1000);
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(battle.over());
    EXPECT_FALSE(battle.stepComputerPhase());
}

TEST_F(TacticalBattleTest, FinishedBattleShowsItsRecord) {
    stationed(kRed);
    stationed(kBlue);
    TacticalBattle battle = make();
    // Addresses are compared, not contents: while the battle runs, the current step is the
    // engine's own record, and after finish it is the last record stored in the state.
    EXPECT_EQ(&battle.currentStep(), &battle.engine()->record);
    battle.finish();
    EXPECT_TRUE(battle.finished());
    EXPECT_TRUE(battle.over());
    EXPECT_FALSE(battle.ordersWanted());
    EXPECT_EQ(battle.pieceAt(0, 0), -1);
    EXPECT_EQ(battle.giveOrder(windowOrder(TacticalOrder::EndPhase, kRed)), "The battle is over.");
    ASSERT_EQ(battle.state().battles.size(), 1u);
    EXPECT_EQ(&battle.currentStep(), &battle.state().battles.back());
    battle.finish();  // once only
    EXPECT_EQ(battle.state().battles.size(), 1u);

    // A finished battle can be moved, and its state and its finished mark go along; the old object
    // is not used again.
    TacticalBattle moved(std::move(battle));
    EXPECT_TRUE(moved.finished());
    EXPECT_EQ(moved.state().battles.size(), 1u);
}

// Finishing a battle makes its views afresh only when it still had to be
// played: those of one already over are kept, and are the views made
// afresh from it (a twin battle, over but not finished).
TEST_F(TacticalBattleTest, FinishedBattleViewsAreThoseMadeAfresh) {
    struct Case {
        std::vector<EmpireId> windowSides;
        std::int32_t redShips = 1;
        std::int32_t blueShips = 1;
    };
    std::vector<Case> const cases = {
        {{}, 1, 1},
        {{}, 3, 2},
        {{kRed}, 1, 1},
        {{kRed}, 2, 3},
    };
    for (Case const& c : cases) {
        // The label packs the case into one number: red ships as tens, blue as units, plus 100
        // with a window side. The last case shows as 123.
        SCOPED_TRACE(c.redShips * 10 + c.blueShips + (c.windowSides.empty() ? 0 : 100));
        GameState const before = state;
        for (std::int32_t i = 0; i < c.redShips; ++i) stationed(kRed);
        for (std::int32_t i = 0; i < c.blueShips; ++i) stationed(kBlue);
        TacticalBattle finished = make(setupFor(c.windowSides));
        TacticalBattle twin = make(setupFor(c.windowSides));
        // Put back at once, which is possible because both battles hold copies; the next case then
        // starts without this one's ships.
        state = before;
        ASSERT_TRUE(finished.live());
        // With no window side and no watch flag, the battle is already played to its end here, so
        // finish has nothing left to play.
        EXPECT_EQ(finished.over(), c.windowSides.empty());
        finished.finish();
        ASSERT_TRUE(finished.finished());
        if (!twin.over()) {
            // Played to its end as finish plays it, the views made then.
            twin.finish();
            EXPECT_EQ(finished.views(), twin.views());
            continue;
        }
        std::vector<combat::PieceView> fresh = twin.views();
        // Builds into a copied list, so the twin's own views are left as they were.
        twin.engine()->buildViews(fresh);
        EXPECT_FALSE(fresh.empty());
        EXPECT_EQ(finished.views(), fresh);
    }
}

TEST_F(TacticalBattleTest, AutoSwitchPlaysTheWindowSideAndPauses) {
    // The ships must outlast the first automatic round, or the pause expected below would never
    // come.
    stationed(kRed, {kPlate, kPlate, kPlate, kPlate, kEngine, kGun});
    stationed(kBlue, {kPlate, kPlate, kPlate, kPlate, kEngine, kGun});
    TacticalBattle battle = make();
    ASSERT_TRUE(battle.ordersWanted());
    EXPECT_FALSE(battle.stepComputerPhase());  // a side gives orders: nothing to step
    TacticalOrder on = windowOrder(TacticalOrder::Auto, kRed);
    ASSERT_EQ(battle.giveOrder(on), "");
    EXPECT_TRUE(battle.autoSwitch());
    ASSERT_EQ(battle.giveOrder(windowOrder(TacticalOrder::EndPhase, kRed)), "");
    // With Auto on, ending the phase stops at a pause. Red still counts as the side giving orders,
    // yet a move is refused until another EndPhase lets play go on.
    ASSERT_TRUE(battle.paused());
    EXPECT_EQ(battle.sideGivingOrders(), kRed.value);
    std::int32_t const round = battle.round();
    std::int32_t const red = firstPieceOf(battle, kRed);
    TacticalOrder move = windowOrder(TacticalOrder::Move, kRed, red);
    move.x = 0;
    move.y = 0;
    EXPECT_EQ(battle.giveOrder(move), "Play is paused: End Turn goes on.");
    ASSERT_EQ(battle.giveOrder(windowOrder(TacticalOrder::EndPhase, kRed)), "");
    // The fight may end during the resumed play, so either outcome counts as having moved on.
    EXPECT_TRUE(battle.over() || battle.round() > round);
    ASSERT_EQ(battle.giveOrder(windowOrder(TacticalOrder::ResolveCombat, kRed)),
              battle.over() ? "The battle is over." : "");
    EXPECT_FALSE(battle.autoSwitch());
    EXPECT_FALSE(battle.playsAtWindow(kRed.value));
    EXPECT_TRUE(battle.over());
}

TEST_F(TacticalBattleTest, NewNoticesAreThoseAddedSinceTheStart) {
    // Added before the battle is made, so it belongs to the starting point and must not show up as
    // new.
    state.player_notices.first.push_back(PlayerNotice{.turn = 1, .empire = 0, .call = "old", .answer = ""});
    stationed(kRed);
    stationed(kBlue);
    TacticalBattle battle = make();
    EXPECT_TRUE(battle.newNotices().empty());
}

// A carrier at the window puts fighters out in one phase and takes the
// group of its launch window back in its next one, all through giveOrder.
TEST_F(TacticalBattleTest, FightersLaunchedAndRecoveredWindowByWindow) {
    std::int32_t const smallFighter = indexOf(rules.vehicleSizes, "Small Fighter");  // 10 tons
    ASSERT_GE(smallFighter, 0);
    std::int32_t const fighter = addDesign(smallFighter, {kGun}, kRed);
    VehicleId const carried =
        stationed(kRed, {kPlate, kEngine, kBigBay, kHold, kHold, kHold});  // launches 12, holds 150
    // Ten fighters of 10 tons take 100 of the 150 tons the holds offer. The launches below put out
    // 5 + 3 = 8, within the 12 allowed.
    state.findVehicle(carried)->cargo.units = {{fighter, 10}};
    // The target must neither shoot the carrier nor die early, since the recovery needs a second
    // round.
    stationed(kBlue, std::vector<std::int32_t>(12, kPlate));  // unarmed, lasting
    TacticalBattle battle = make();
    ASSERT_TRUE(battle.ordersWanted());
    std::int32_t const carrier = firstPieceOf(battle, kRed);
    ASSERT_GE(carrier, 0);
    std::int32_t const firstRound = battle.round();

    // Window 1: five through launch window 2, three in a fighter group.
    TacticalOrder launch = windowOrder(TacticalOrder::Launch, kRed, carrier);
    launch.design = fighter;
    launch.count = 5;
    launch.group = 2;
    EXPECT_EQ(battle.giveOrder(launch), "");
    // A launched group is added at the end of the pieces, so its number has to be read before the
    // next launch adds another.
    auto const windowGroup = static_cast<std::int32_t>(battle.views().size()) - 1;
    TacticalOrder grouped = windowOrder(TacticalOrder::LaunchFighters, kRed, carrier);
    grouped.design = fighter;
    grouped.count = 3;
    grouped.group = 5;
    EXPECT_EQ(battle.giveOrder(grouped), "");
    auto const fighterGroup = static_cast<std::int32_t>(battle.views().size()) - 1;
    ASSERT_NE(windowGroup, fighterGroup);
    // Reads the piece afresh on every call and returns a copy, because each accepted order can
    // change the views.
    auto const view = [&](std::int32_t piece) { return battle.views()[static_cast<std::size_t>(piece)]; };
    EXPECT_TRUE(view(windowGroup).alive);
    EXPECT_EQ(view(windowGroup).count, 5);
    EXPECT_EQ(view(windowGroup).carrier, carrier);
    EXPECT_EQ(view(windowGroup).launch_window, 2);
    EXPECT_EQ(view(fighterGroup).count, 3);
    // Of the 10 aboard, 5 left through the launch window and 3 as a fighter group, which leaves 2.
    EXPECT_EQ(view(carrier).cargo, (UnitStacks{{fighter, 2}}));
    TacticalOrder recover = windowOrder(TacticalOrder::Recover, kRed, carrier);
    recover.target = windowGroup;
    recover.group = 2;
    // Checking changes nothing: the group stays out, and the same order is given for real in the
    // next round.
    EXPECT_EQ(battle.checkOrder(recover), "");  // possible at once, but it waits
    ASSERT_EQ(battle.giveOrder(windowOrder(TacticalOrder::EndPhase, kRed)), "");

    // Window 2, the next round: the window's group comes back aboard.
    ASSERT_TRUE(battle.ordersWanted());
    // Ending red's phase also plays blue's, so control comes back with the round one higher.
    EXPECT_EQ(battle.round(), firstRound + 1);
    EXPECT_TRUE(view(windowGroup).alive);
    EXPECT_EQ(battle.giveOrder(recover), "");
    EXPECT_FALSE(view(windowGroup).alive);
    // The 2 that stayed aboard and the 5 recovered make 7; the other 3 are still flying.
    EXPECT_EQ(view(carrier).cargo, (UnitStacks{{fighter, 7}}));
    // The fighter group was launched through no window: it stays out.
    TacticalOrder notThat = recover;
    // Keeps the carrier and window 2 and changes only the target, so the refusal comes from how
    // that group was launched.
    notThat.target = fighterGroup;
    EXPECT_EQ(battle.giveOrder(notThat), "Only a group it launched in this window comes back.");
    EXPECT_TRUE(view(fighterGroup).alive);
    ASSERT_EQ(battle.giveOrder(windowOrder(TacticalOrder::EndPhase, kRed)), "");

    std::vector<TacticalOrder> const& journal = battle.journal();
    // Launch, LaunchFighters, EndPhase, Recover, EndPhase. Neither the order that was only checked
    // nor the refused one is counted.
    ASSERT_EQ(journal.size(), 5u);
    EXPECT_EQ(journal[0].kind, TacticalOrder::Launch);
    EXPECT_EQ(journal[1].kind, TacticalOrder::LaunchFighters);
    EXPECT_EQ(journal[3].kind, TacticalOrder::Recover);
    battle.finish();
    ASSERT_EQ(battle.state().battles.size(), 1u);
    std::vector<BattleRecord::Event> const& events = battle.state().battles[0].events;
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](BattleRecord::Event const& event) {
        return event.kind == 10 && event.piece == windowGroup && event.amount == 5;  // the recovery
    }));
}

// The window's battle and the turn's battle with the window's journal.
struct AnswerTest : TacticalBattleTest {
    // A member, because the turn's battle record points at this list while it fights.
    std::vector<BattleAnswer> answers;
    TurnContext::Battles used;

    // The battle fought by the turn from `from` with the answer.
    GameState foughtByTurn(GameState const& from, BattleAnswer const& answer) {
        // Works on a copy, so the same starting state can be fought again with another answer.
        GameState fought = from;
        answers = {answer};
        // Starts from a fresh record, so nothing from an earlier fight or question carries over
        // into this one.
        used = TurnContext::Battles{};
        used.answers = &answers;
        TurnContext context(rules, fought);
        context.battles = &used;
        context.fightBattle(kHere, std::nullopt, combat::BattleCheck{});
        return fought;
    }

    // The question the turn raises for the battle at kHere.
    BattleQuestion question() {
        GameState copy = state;
        used = TurnContext::Battles{};
        // With no answer on hand, the turn cannot settle a battle that has a human side and throws
        // the question instead.
        answers.clear();
        used.answers = &answers;
        TurnContext context(rules, copy);
        context.battles = &used;
        try {
            context.fightBattle(kHere, std::nullopt, combat::BattleCheck{});
        } catch (detail::BattleQuestionRaised const& raised) {
            // Copied out, as the exception object is gone once the handler ends.
            return raised.question;
        }
        // Reached only when the fight returned without asking.
        ADD_FAILURE() << "no question";
        return {};
    }

};

TEST_F(AnswerTest, AnswerFoughtThroughTheTurnEqualsTheWindowsBattle) {
    stationed(kRed);
    stationed(kBlue, {kPlate, kPlate, kEngine, kAimedGun});
    BattleQuestion const asked = question();
    ASSERT_NE(asked.stateBefore, nullptr);

    // Starts from the state stored in the question and not from the fixture's, so window and turn
    // begin at the same point with the same generator.
    TacticalBattle window(rules, GameState(*asked.stateBefore), setupOfQuestion(asked));
    ASSERT_TRUE(window.live());
    // Only three rounds are ordered by hand; finish plays the rest, and the turn has to do the
    // same once the journal runs out.
    playSomeRounds(window, kRed, kBlue, 3);
    ASSERT_FALSE(window.journal().empty());
    window.finish();

    BattleAnswer answer;
    answer.tactical = {kRed};
    answer.orders = window.journal();
    GameState const fought = foughtByTurn(*asked.stateBefore, answer);
    ASSERT_EQ(fought.battles.size(), 1u);
    ASSERT_EQ(window.state().battles.size(), 1u);
    EXPECT_TRUE(fought.battles.back() == window.state().battles.back());
    EXPECT_TRUE(fought.vehicles == window.state().vehicles);

    // Orders of another side, or for another side's piece, change nothing.
    std::int32_t const blue = firstPieceOf(window, kBlue);
    TacticalOrder forBlue = windowOrder(TacticalOrder::Move, kRed, blue);
    forBlue.x = 0;
    forBlue.y = 0;
    TacticalOrder byBlue = windowOrder(TacticalOrder::ResolveCombat, kBlue);
    BattleAnswer tampered = answer;
    // Placed ahead of the real orders, so the result matches only if both are passed over without
    // using up a phase or a random draw.
    tampered.orders.insert(tampered.orders.begin(), {forBlue, byBlue});
    GameState const again = foughtByTurn(*asked.stateBefore, tampered);
    EXPECT_TRUE(again.battles.back() == fought.battles.back());
    EXPECT_TRUE(again.vehicles == fought.vehicles);
}

TEST_F(AnswerTest, AnAnswerWithoutOrdersIsResolvedByTheComputer) {
    stationed(kRed);
    stationed(kBlue);
    BattleQuestion const asked = question();
    TacticalBattle window(rules, GameState(*asked.stateBefore), setupOfQuestion(asked));
    // Finished without a single order, so the computer plays red as well; an answer that names red
    // but carries no orders must lead to the same record.
    window.finish();
    BattleAnswer answer;
    answer.tactical = {kRed};
    GameState const fought = foughtByTurn(*asked.stateBefore, answer);
    ASSERT_EQ(fought.battles.size(), 1u);
    EXPECT_TRUE(fought.battles.back() == window.state().battles.back());
}

}  // namespace
}  // namespace vastrel::game::battletest
