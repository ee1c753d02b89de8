// The Ground Combat window over ground combats of a battle of the last turn
// and over the ground combat question that stops a turn: the turns shown
// one explosion at a time, the winner, the record's first combat for an
// index below 0, a full troop grid, the answer that lets the turn go on,
// and the strategic window waiting while a ground window is open.

#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/ground_combat_screen.h"
#include "client/classic/windows/combat/sample_battles.h"

#include "combat_window_frames.h"
#include "record_builder.h"

#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vastrel::client::classic::testing {
namespace {

using game::BattleRecord;

// Drives the ground combat screen frame by frame over hand-made invasions and checks what it
// draws, enables and answers. The fixture finds a planet of the human and a troop hull, then
// builds combats whose troop stacks point at designs appended to the session's state. A combat
// reaches the screen either in the one battle placed in that state or inside a question put to the
// session, so designs and combats have to be in place before the first frame. A window counts as
// open as long as its object lives, and the tests close one by ending its scope.
class GroundCombatWindow : public CombatWindowFrames {
protected:
    // The base set-up runs first because both searches read its session. Each search stops at the
    // first match and its field starts at -1, so a value still below 0 means nothing was found,
    // and the failed assertion keeps the test body from running.
    void SetUp() override {
        CombatWindowFrames::SetUp();
        kind = ScreenId::GroundCombat;
        // A slot of the colony list can be empty, so it is tested before its owner is read.
        for (std::optional<game::Colony> const& colony : session->state.colonies) {
            if (colony && colony->owner == human) {
                planet = colony->planet.value;
                break;
            }
        }
        ASSERT_GE(planet, 0);
        game::Rules const& rules = *session->rules;
        for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i) {
            if (rules.vehicleSizes[i].vehicleType == game::VehicleType::Troop) {
                troopHull = static_cast<std::int32_t>(i);
                break;
            }
        }
        ASSERT_GE(troopHull, 0) << "the sample data set has troops";
    }

    // A troop design of empire `owner`, by its index.
    std::int32_t troopDesign(std::int32_t owner, std::string name) {
        // Designs are appended and never replaced, so indexes handed out earlier stay right. With
        // 5 designs in the list, two calls return 5 and then 6.
        game::Design design;
        design.name = std::move(name);
        design.owner = game::EmpireId{owner};
        design.hull = troopHull;
        std::vector<game::Design>& designs = session->state.designs.edit();
        designs.push_back(design);
        return static_cast<std::int32_t>(designs.size()) - 1;
    }

    // Invaders of empire 1 against the human's home planet, three turns.
    BattleRecord::GroundCombat invasion(bool attackerWon, std::int32_t attackersLeft) {
        // Both stacks get new designs on each call, so two invasions share no design index even
        // though the names repeat.
        BattleRecord::GroundCombat combat;
        combat.planet = planet;
        combat.attacker = 1;
        combat.defender = human.value;
        combat.population = 40;
        combat.attacker_troops.push_back(game::UnitStack{troopDesign(1, "Assault Legion"), 30});
        combat.defender_troops.push_back(game::UnitStack{troopDesign(human.value, "Home Guard"), 20});
        combat.militia = 12;
        combat.rounds_fought = 3;
        combat.attacker_won = attackerWon ? 1 : 0;
        // Turns 1 and 2 leave 25 and 20 attackers and turn 3 leaves attackersLeft, while the
        // militia goes 8, 4, 0.
        for (std::int32_t turn = 1; turn <= 3; ++turn) {
            BattleRecord::GroundRound round;
            round.attacker_counts = {turn == 3 ? attackersLeft : 30 - 5 * turn};
            // With a winning attacker the defenders go 13, 6, 0, the last being 20 - 21 held at 0.
            // Otherwise they go 19, 18, 17, so a lost invasion always ends with defenders
            // standing.
            round.defender_counts = {attackerWon ? 20 - 7 * turn < 0 ? 0 : 20 - 7 * turn : 20 - turn};
            round.militia = 12 - 4 * turn;
            combat.rounds.push_back(round);
        }
        return combat;
    }

    // A battle of the last turn with these ground combats, each arriving
    // after event `step`.
    void lastTurnBattle(std::vector<BattleRecord::GroundCombat> combats) {
        // The state's list of battles is replaced by this one record, so index 0 names it. The
        // combats are held by value: a combat changed afterwards needs another call before a
        // window can show the change.
        BattleRecord record;
        record.location = game::Location{game::SystemId{0}, game::Sector{2, 3}};
        record.pieces = {test::piece(test::PieceKind::Vehicle, 1, 10, 10),
                         test::piece(test::PieceKind::Vehicle, human.value, 20, 10)};
        // Four moves of piece 0, one per combat turn, to x 11 up to 14, give the strategic window
        // a battle to play.
        for (std::uint8_t turn = 1; turn <= 4; ++turn) {
            record.events.push_back(test::event(test::EventKind::Move, turn, 0, 0, {static_cast<std::int16_t>(10 + turn), 10}));
        }
        record.ground_combats = std::move(combats);
        session->state.battles = {record};
    }

    // The caller owns the window, which is counted as open until the pointer lets go of it.
    // `index` picks the battle, or the waiting question when it is kWaitingGroundBattle, and
    // `combat` the ground combat within that battle.
    [[nodiscard]] static std::unique_ptr<Screen> groundWindow(std::int32_t index, std::int32_t combat) {
        ScreenArgs args;
        args.index = index;
        args.groundCombat = combat;
        return makeGroundCombatScreen(ScreenId::GroundCombat, std::move(args));
    }

    // Frames of 0.3 seconds, the explosions' sounds among them, until every
    // turn is shown.
    void showEveryTurn(Screen& shown) {
        // The limit of 20 frames, 6 seconds in all, ends the loop even if Close is never enabled.
        // A failed ASSERT_TRUE leaves this helper but not the calling test, which has to check the
        // outcome itself.
        for (int i = 0; i < 20 && !enabled("Close"); ++i) ASSERT_TRUE(frame(shown, 0.3f));
    }

    std::int32_t planet = -1;
    std::int32_t troopHull = -1;
};

TEST_F(GroundCombatWindow, ThreeTurnsThenCloseAndTheWinner) {
    // victorY does two jobs: whether it is set says if a winner is named at all, and its value
    // says how far down the label stands.
    struct Case {
        char const* label;
        bool attackerWon;
        std::int32_t attackersLeft;
        std::optional<float> victorY;  // beside which side
    };
    // After turn 3 the cases stand at 18 invaders against nobody, 6 against 17 defenders, and 0
    // against 17. The middle one leaves troops on both sides, so no winner is named although
    // attacker_won is 0.
    for (Case const& c : {Case{"the invaders took the planet", true, 18, 378.0f},
                          Case{"the defenders held with invaders left", false, 6, std::nullopt},
                          Case{"no invader is left", false, 0, 264.0f}}) {
        SCOPED_TRACE(c.label);
        lastTurnBattle({invasion(c.attackerWon, c.attackersLeft)});
        std::unique_ptr<Screen> const shown = groundWindow(0, 0);
        // Before Begin the count stands at 0 and Close is disabled, so the button cannot end the
        // window before the turns are shown.
        ASSERT_TRUE(frame(*shown));
        EXPECT_TRUE(tagged("0/10"));
        EXPECT_FALSE(enabled("Close"));
        EXPECT_EQ(groundCombatWindowsOpen(), 1);
        ASSERT_TRUE(click(*shown, "Begin"));
        ASSERT_TRUE(frame(*shown));
        EXPECT_TRUE(tagged("1/10")) << "Begin shows the first turn";
        EXPECT_FALSE(enabled("Begin"));
        EXPECT_FALSE(drawn("Victorious!"));
        showEveryTurn(*shown);
        EXPECT_TRUE(tagged("3/10"));
        EXPECT_TRUE(enabled("Close"));
        bool victorious = false;
        float y = 0;
        for (script::UiItem const& each : script::recordedTags()) {
            if (each.text != "Victorious!") continue;
            victorious = true;
            y = each.rect.top;
        }
        EXPECT_EQ(victorious, c.victorY.has_value());
        if (c.victorY) {
            // The top comes to 146.5, so the label is expected near 524.5 for the invaders and
            // near 410.5 for the defenders, give or take 6.
            float const top = (768.0f - 475.0f) / 2;
            EXPECT_NEAR(y, top + *c.victorY, 6);
        }
        EXPECT_FALSE(click(*shown, "Close"));
        EXPECT_FALSE(received) << "a battle of the last turn answers nothing";
    }
    // Each pass of the loop destroyed its window at the end of its scope, which brings the count
    // back to 0.
    EXPECT_EQ(groundCombatWindowsOpen(), 0);
}

TEST_F(GroundCombatWindow, StrengthsAreThoseAfterTheTurnShownElseTheStartingOnes) {
    BattleRecord::GroundCombat combat = invasion(false, 4);
    combat.attacker_troops.push_back(game::UnitStack{troopDesign(1, "Reserve"), 9});  // no count in the turns
    struct Case {
        std::int32_t turns;
        GroundStrengths expected;
    };
    // Turn 1 reads the first round: 25 attackers, 19 defenders, 8 militia. The reserve has no
    // entry in a round's counts and keeps its starting 9. Turn 0 and turn 4, one past the three
    // rounds, both fall back to the starting strengths.
    for (Case const& c : {Case{0, {{30, 9}, {20}, 12}}, Case{1, {{25, 9}, {19}, 8}}, Case{3, {{4, 9}, {17}, 0}},
                          Case{4, {{30, 9}, {20}, 12}}}) {
        SCOPED_TRACE(c.turns);
        GroundStrengths const found = groundStrengths(combat, c.turns);
        EXPECT_EQ(found.attackers, c.expected.attackers);
        EXPECT_EQ(found.defenders, c.expected.defenders);
        EXPECT_EQ(found.militia, c.expected.militia);
    }
    // After turn 3 there are 4 and 9 attackers against 17 defenders, so neither side is wiped out,
    // and -1 stands for no victor.
    EXPECT_EQ(groundVictor(combat, groundStrengths(combat, 3)), -1);
    // Emptying the first stack is not enough for a defenders' victory, because every stack of a
    // side counts, the uncounted reserve included.
    combat.rounds.back().attacker_counts = {0};
    EXPECT_EQ(groundVictor(combat, groundStrengths(combat, 3)), -1) << "the reserve is left";
}

TEST_F(GroundCombatWindow, ASecondIdBelowZeroShowsTheFirstGroundCombat) {
    BattleRecord::GroundCombat first = invasion(true, 10);
    BattleRecord::GroundCombat second = invasion(false, 0);
    // Both invasions name their attackers alike, so the second gets a design of its own name to
    // tell the two combats apart on screen.
    second.attacker_troops[0].design = troopDesign(1, "Second Wave");
    lastTurnBattle({first, second});
    std::unique_ptr<Screen> const shown = groundWindow(0, -5);
    ASSERT_TRUE(frame(*shown));
    EXPECT_TRUE(drawn("Assault Legion"));
    EXPECT_FALSE(drawn("Second Wave"));
    std::unique_ptr<Screen> const other = groundWindow(0, 1);
    ASSERT_TRUE(frame(*other));
    EXPECT_TRUE(drawn("Second Wave"));
    // Two combats have indexes 0 and 1. An index past the end is not pulled back to a valid one as
    // a negative index is: the window closes on its first frame.
    std::unique_ptr<Screen> const missing = groundWindow(0, 2);
    EXPECT_FALSE(frame(*missing)) << "no such ground combat";
}

TEST_F(GroundCombatWindow, TwentyTroopDesignsWithMilitiaDrawTwentyEightIconsAtMost) {
    BattleRecord::GroundCombat combat = invasion(false, 0);
    combat.defender_troops.clear();
    for (int i = 0; i < 20; ++i) {
        combat.defender_troops.push_back(game::UnitStack{troopDesign(human.value, "Guard " + std::to_string(i)), 5});
    }
    // A design that is no troop is left out.
    game::Design ship;
    // This design gets a name but not the troop hull, and it stands last in the defenders' list,
    // so its stack tests the filter and not the limit on cells.
    ship.name = "Not A Troop";
    session->state.designs.edit().push_back(ship);
    combat.defender_troops.push_back(
        game::UnitStack{static_cast<std::int32_t>(session->state.designs.size()) - 1, 3});
    lastTurnBattle({combat});
    std::unique_ptr<Screen> const shown = groundWindow(0, 0);
    ASSERT_TRUE(frame(*shown));
    int guards = 0;
    for (int i = 0; i < 20; ++i) guards += drawn("Guard " + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(guards, 20);
    EXPECT_TRUE(drawn("Militia"));
    EXPECT_FALSE(drawn("Not A Troop"));
    EXPECT_TRUE(drawn("Assault Legion"));
    // The defenders' grid holds 28 cells: 20 guards and the militia fit.
    combat.defender_troops.clear();
    for (int i = 0; i < 30; ++i) {
        combat.defender_troops.push_back(game::UnitStack{troopDesign(human.value, "Many " + std::to_string(i)), 1});
    }
    lastTurnBattle({combat});
    std::unique_ptr<Screen> const crowded = groundWindow(0, 0);
    ASSERT_TRUE(frame(*crowded));
    int many = 0;
    for (int i = 0; i < 30; ++i) many += drawn("Many " + std::to_string(i)) ? 1 : 0;
    // Thirty stacks compete for 28 cells and two are dropped. The militia is placed after the
    // troops, so it goes without a cell as well.
    EXPECT_EQ(many, 28);
    EXPECT_FALSE(drawn("Militia")) << "beyond the grid's cells";
}

TEST_F(GroundCombatWindow, CloseAnswersTheGroundCombatQuestionAndTheTurnGoesOn) {
    game::BattleQuestion question;
    question.kind = game::kBattleQuestionGround;
    question.location = game::Location{game::SystemId{0}, game::Sector{2, 3}};
    question.humanSides = {human};
    question.groundCombat = invasion(true, 12);
    // The state is copied after invasion() has added its two troop designs. Copied earlier, it
    // would lack the designs that the question's stacks point at.
    question.stateBefore = std::make_shared<game::GameState const>(session->state);
    ask(question);
    std::unique_ptr<Screen> const shown = groundWindow(kWaitingGroundBattle, -1);
    ASSERT_TRUE(frame(*shown));
    ASSERT_TRUE(click(*shown, "Begin"));
    showEveryTurn(*shown);
    // Showing the turns must not answer the question by itself. The answer goes out with Close, as
    // a default BattleAnswer, and the session then holds neither the question nor a running call.
    EXPECT_FALSE(received);
    EXPECT_FALSE(click(*shown, "Close"));
    ASSERT_TRUE(received);
    EXPECT_EQ(*received, game::BattleAnswer{});
    EXPECT_FALSE(session->battleQuestion);
    EXPECT_EQ(session->callKind, CallKind::None);
}

TEST_F(GroundCombatWindow, WithoutItsQuestionTheWindowCloses) {
    // No question was put to the session here, so there is nothing to show, and the first frame
    // reports the window as closed.
    std::unique_ptr<Screen> const shown = groundWindow(kWaitingGroundBattle, -1);
    EXPECT_FALSE(frame(*shown));
    std::unique_ptr<Screen> const none = groundWindow(-1, 0);
    EXPECT_FALSE(frame(*none)) << "no battle of the last turn has ground combats";
}

// The strategic window plays a battle of the last turn with two ground
// combats: the first between two computer empires goes by, the second, at
// the human's planet, opens its window and the playback waits for it.
TEST_F(GroundCombatWindow, TheStrategicWindowPassesComputersGroundCombatsAndWaitsForAHumans) {
    // Both combats have empire 1 as attacker and name the same planet. Besides the troops' designs
    // they differ in the defender, empire 2 against the human, and in value3.
    BattleRecord::GroundCombat computers = invasion(true, 10);
    computers.defender = 2;
    computers.value3 = 0;
    BattleRecord::GroundCombat humans = invasion(true, 10);
    humans.value3 = 1;
    lastTurnBattle({computers, humans});
    // The third empire is a copy of the second with its own id, so that defender 2 names an empire
    // of the state.
    session->state.empires.push_back(session->state.empires[1]);
    session->state.empires.back().id = game::EmpireId{2};

    // SetUp left this at the ground window's id. It changes before the first frame because this
    // test drives the strategic window.
    kind = ScreenId::StrategicCombat;
    ScreenArgs args;
    args.index = 0;
    std::unique_ptr<Screen> const strategic = makeStrategicCombatScreen(ScreenId::StrategicCombat, args);
    ASSERT_TRUE(frame(*strategic));
    ASSERT_TRUE(frame(*strategic));
    EXPECT_TRUE(opened.empty()) << "nothing moves before Begin";
    ASSERT_TRUE(click(*strategic, "Begin"));
    // The loop stops at the frame that asks for a window. The request is merely recorded in
    // `opened`, so no ground window exists until the test makes one below.
    for (int i = 0; i < 3 && opened.empty(); ++i) ASSERT_TRUE(frame(*strategic));
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, ScreenId::GroundCombat);
    EXPECT_EQ(opened[0].second.index, 0);
    EXPECT_EQ(opened[0].second.groundCombat, 1) << "the human's";

    {
        // This window is never drawn. Its mere existence holds the playback back, and the end of
        // this scope lets it go on.
        std::unique_ptr<Screen> const ground = groundWindow(0, 1);
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(frame(*strategic));
            EXPECT_FALSE(enabled("Close")) << "waits while the ground window is open";
        }
    }
    for (int i = 0; i < 10 && !enabled("Close"); ++i) ASSERT_TRUE(frame(*strategic));
    EXPECT_TRUE(enabled("Close"));
    // Going on after the wait does not ask for the same ground combat a second time.
    EXPECT_EQ(opened.size(), 1U);
    EXPECT_FALSE(click(*strategic, "Close"));
    EXPECT_FALSE(session->tacticalBattle);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
