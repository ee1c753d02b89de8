// Settling a battle: outcomes and the summary, losses and gains in the
// reports, mood events, designs seen, the record's damage and survivors, and
// the record stored in the game state.

#include "results_fixture.h"

#include "game/battle/results.h"

#include <algorithm>

namespace vastrel::game::battletest {
namespace {

using combat::nameList;

// The list is cut at eight names: exactly eight are written out with no tail, nine end in "and 1
// more", and twelve leave 12 - 8 = 4 to count. An empty list reads "none", which the reports below
// rely on for a side without losses.
TEST(NameList, ListsEightNamesAndCountsTheRest) {
    struct Case {
        std::size_t names;
        char const* text;
    };
    std::vector<Case> const cases = {
        {0, "none"},
        {1, "S1"},
        {3, "S1, S2, S3"},
        {8, "S1, S2, S3, S4, S5, S6, S7, S8"},
        {9, "S1, S2, S3, S4, S5, S6, S7, S8 and 1 more"},
        {12, "S1, S2, S3, S4, S5, S6, S7, S8 and 4 more"},
    };
    for (Case const& each : cases) {
        std::vector<std::string> names;
        for (std::size_t i = 1; i <= each.names; ++i) names.push_back("S" + std::to_string(i));
        EXPECT_EQ(nameList(names), each.text) << each.names;
    }
}

// No round is played here. Each test sets up pieces, marks deaths, captures or damage on them by
// hand, and then settles the battle through finish, so the pieces must be in their final condition
// before that call.
struct FinishTest : ResultsTest {
    void finish(std::vector<EmpireId> sides) {
        battle().sides = std::move(sides);
        battle().finish();
    }
    // Read from the state, because settling moves the record there and leaves the battle's own one
    // empty.
    std::vector<std::string> summary() const { return state.battles.back().summary; }
    // Compares empire and trigger alone. Tests that care about the system, the object or the count
    // build a whole HappinessEvent and search for it.
    bool raised(EmpireId empire, std::string const& trigger) {
        return std::any_of(events().begin(), events().end(), [&](HappinessEvent const& event) {
            return event.empire == empire && event.trigger == trigger;
        });
    }
};

// With no side left alive nobody wins. The summary holds one outcome line for each side, in the
// order of sides, followed by the lines of the battle's log.
TEST_F(FinishTest, EveryoneDestroyedIsAStalemateForAll) {
    std::int32_t const red = ship(kRed, "Red One");
    std::int32_t const blue = ship(kBlue, "Blue One");
    piece(red).alive = 0;
    piece(blue).alive = 0;
    battle().log = {"Red One destroyed."};
    finish({kRed, kBlue});
    EXPECT_EQ(summary(), (std::vector<std::string>{"Empire 0: stalemate", "Empire 1: stalemate", "Red One destroyed."}));
    EXPECT_TRUE(raised(kRed, "Battle in System - Stalemate"));
    EXPECT_EQ(log(kRed), std::vector<std::string>{
                             "Battle at Sol (6, 6)|Stalemate. Our losses: Red One. Enemy losses: Blue One."});
    EXPECT_EQ(state.empires[0].turn_log[0].subject, "CombatStalemate");
    EXPECT_EQ(state.empires[0].turn_log[0].category, 5);
}

// Two sides still have ships, so neither is the lone survivor and both get a stalemate, even
// though they are allied and their enemy is gone. Blue has nothing alive and is defeated.
TEST_F(FinishTest, AlliesThatBothKeepShipsStalemateAndTheirEnemyLoses) {
    setTreaty(kRed, kGreen, Treaty::MilitaryAlliance);
    ship(kRed, "Red One");
    ship(kGreen, "Green One");
    std::int32_t const blue = ship(kBlue, "Blue One");
    piece(blue).alive = 0;
    finish({kRed, kBlue, kGreen});
    EXPECT_EQ(summary(),
              (std::vector<std::string>{"Empire 0: stalemate", "Empire 1: defeat", "Empire 2: stalemate"}));
    EXPECT_TRUE(raised(kBlue, "Battle in System - Loss"));
    EXPECT_EQ(state.empires[1].turn_log[0].subject, "CombatLose");
    EXPECT_EQ(state.empires[1].turn_log[0].text, "Defeat. Our losses: Blue One. Enemy losses: none.");
}

TEST_F(FinishTest, LoneSurvivorWins) {
    ship(kRed, "Red One");
    std::int32_t const blue = ship(kBlue, "Blue One");
    piece(blue).alive = 0;
    finish({kRed, kBlue});
    EXPECT_EQ(summary().front(), "Empire 0: victory");
    EXPECT_EQ(state.empires[0].turn_log[0].text, "Victory. Our losses: none. Enemy losses: Blue One.");
    EXPECT_EQ(state.empires[0].turn_log[0].subject, "CombatWin");
    EXPECT_TRUE(raised(kRed, "Battle in System - Win"));
}

// Ships are listed by name and units as a bare number. The fighter group has lost 12 but its alive
// flag is untouched, so Red still has a survivor and wins.
TEST_F(FinishTest, NineShipsLostListEightAndUnitsAreCounted) {
    for (int i = 1; i <= 9; ++i) piece(ship(kBlue, "B" + std::to_string(i))).alive = 0;
    std::int32_t const units = add(groupPiece(kSmallFighter, {kPlate}, 20, kRed));
    piece(units).destroyed = 12;
    finish({kRed, kBlue});
    EXPECT_EQ(state.empires[1].turn_log[0].text,
              "Defeat. Our losses: B1, B2, B3, B4, B5, B6, B7, B8 and 1 more. Enemy losses: none (and 12 units).");
    EXPECT_EQ(state.empires[0].turn_log[0].text,
              "Victory. Our losses: none (and 12 units). Enemy losses: B1, B2, B3, B4, B5, B6, B7, B8 and 1 more.");
    // Nine ships lost: the mood events count them all.
    HappinessEvent const anyLost{kBlue, "Any Ship Lost", SystemId::none(), ObjectId::none(), 9};
    // The same loss raises two events, one without a place and one with the system. Both carry 9,
    // not the eight names that fit in the report.
    HappinessEvent const lostHere{kBlue, "Ship Lost in System", SystemId{0}, ObjectId::none(), 9};
    EXPECT_NE(std::find(events().begin(), events().end(), anyLost), events().end());
    EXPECT_NE(std::find(events().begin(), events().end(), lostHere), events().end());
}

// A captured ship is neither side's loss in the text: its old owner reads "Taken" and its new one
// "Captured". The mood event still treats it as lost for Blue. Blue is defeated because its one
// ship now counts for Red.
TEST_F(FinishTest, CapturedShipIsTakenAndCapturedButNobodysEnemyLoss) {
    std::int32_t const prize = ship(kBlue, "Prize");
    ship(kRed, "Red One");
    piece(prize).owner = kRed;
    piece(prize).changedHands = 1;
    // Landed troops are kept by empire, and the figure shows up in the report of the side that
    // landed them, not in Blue's.
    battle().troopsLanded[kRed] = 40;
    finish({kRed, kBlue});
    EXPECT_EQ(state.empires[1].turn_log[0].text, "Defeat. Our losses: none. Enemy losses: none. Taken: Prize.");
    EXPECT_EQ(state.empires[0].turn_log[0].text,
              "Victory. Our losses: none. Enemy losses: none. Captured: Prize. 40 troops landed.");
    EXPECT_TRUE(raised(kBlue, "Any Ship Lost"));
    EXPECT_FALSE(raised(kRed, "Any Ship Lost"));
    // The test changed the owner on the piece alone, so this shows that settling carries it over
    // to the vehicle in the state.
    EXPECT_EQ(vehicleOf(prize).owner, kRed);
}

// A lost ship adds 1 to its own design's losses, and the units in its hold go down with it: a
// stack of 4 adds 4 to the cargo's design.
TEST_F(FinishTest, LostShipsCountAgainstTheirDesignsAndCargo) {
    std::int32_t const lost = ship(kBlue, "Hauler");
    std::int32_t const cargoDesign = addDesign(kSmallFighter, {kPlate}, kBlue);
    piece(lost).vehicle.cargo.units = {UnitStack{cargoDesign, 4}};
    piece(lost).alive = 0;
    ship(kRed, "Red One");
    finish({kRed, kBlue});
    EXPECT_EQ(state.designs[static_cast<std::size_t>(piece(lost).vehicle.design)].lost, 1);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(cargoDesign)].lost, 4);
}

// Green has a ship and a colony here but is at war with neither fighter, so it is told of the
// battle without its people's mood being touched.
TEST_F(FinishTest, OnlookerGetsAReportButNoBattleInSystem) {
    setTreaty(kGreen, kRed, Treaty::NonAggression);
    setTreaty(kGreen, kBlue, Treaty::NonAggression);
    ship(kRed, "Red One");
    ship(kBlue, "Blue One");
    ship(kGreen, "Watcher");
    // Gives Green a planet in the sector, so that the missing sector event is due to the treaties
    // and not to the lack of a planet.
    colonyPiece(kGreen, "Green Home", 100);
    finish({kRed, kBlue, kGreen});
    EXPECT_EQ(log(kGreen).size(), 1u);
    EXPECT_FALSE(raised(kGreen, "Battle in System - Stalemate"));
    EXPECT_FALSE(raised(kGreen, "Battle in Sector - Stalemate"));
    EXPECT_TRUE(raised(kRed, "Battle in System - Stalemate"));
}

TEST_F(FinishTest, PlanetsOfWarringSidesRaiseBattleInSector) {
    std::int32_t const home = colonyPiece(kRed, "Home", 100);
    ship(kBlue, "Blue One");
    finish({kRed, kBlue});
    // The sector event names the planet as well as the system, unlike the ship losses above, which
    // leave the object empty.
    HappinessEvent const sector{kRed, "Battle in Sector - Stalemate", SystemId{0}, piece(home).objectId, 1};
    EXPECT_NE(std::find(events().begin(), events().end(), sector), events().end());
}

// Designs in an enemy ship's cargo become known along with the ship's own, stamped with the
// current turn. A side's own design is not entered as seen.
TEST_F(FinishTest, EachSideSeesTheOthersDesigns) {
    std::int32_t const red = ship(kRed, "Red One");
    std::int32_t const blue = ship(kBlue, "Blue One");
    std::int32_t const carried = addDesign(kSmallFighter, {kPlate}, kBlue);
    piece(blue).vehicle.cargo.units = {UnitStack{carried, 1}};
    finish({kRed, kBlue});
    EmpireKnowledge const& redSaw = state.empires[0].knowledge;
    EXPECT_TRUE(redSaw.hasSeenDesign(piece(blue).vehicle.design));
    EXPECT_TRUE(redSaw.hasSeenDesign(carried));
    EXPECT_FALSE(redSaw.hasSeenDesign(piece(red).vehicle.design));
    EXPECT_EQ(redSaw.designSeenTurn(carried), state.turn);
    EXPECT_TRUE(state.empires[1].knowledge.hasSeenDesign(piece(red).vehicle.design));
}

TEST_F(FinishTest, RecordTakesDamageFiguresAndSurvivors) {
    // Each person is worth 10 hit points.
    struct Case {
        std::int64_t population;
        std::int64_t atStart;
        std::int16_t damage;
    };
    // Damage is the percentage lost since the start. 20 people are 200 of 400 points, so 50; 1
    // person is 10 of 80, a loss of 87.5 that is stored as 88. Growth from 400 to 500 stays at 0
    // instead of going negative, and a start of 0 gives 100 without a division by zero.
    std::vector<Case> const cases = {{40, 400, 0}, {0, 0, 100}, {20, 400, 50}, {1, 80, 88}, {50, 400, 0}};
    std::vector<std::int32_t> planets;
    for (Case const& each : cases) {
        std::int32_t const index = colonyPiece(kRed, "Planet", each.population);
        piece(index).hitPoints = each.atStart;
        planets.push_back(index);
    }
    std::int32_t const sunk = ship(kBlue, "Sunk");
    piece(sunk).alive = 0;
    std::int32_t const hit = ship(kBlue, "Hit", {kPlate, kPlate});
    // One entry per component: 10 points on the first of two plates make half of the ship's total.
    piece(hit).vehicle.component_damage = {10, 0};
    finish({kRed, kBlue});
    BattleRecord const& record = state.battles.back();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(record.pieces[static_cast<std::size_t>(planets[i])].damage, cases[i].damage) << i;
        EXPECT_EQ(record.pieces[static_cast<std::size_t>(planets[i])].survivor, kRed) << i;
    }
    EXPECT_EQ(record.pieces[static_cast<std::size_t>(hit)].damage, 50);
    EXPECT_EQ(record.pieces[static_cast<std::size_t>(hit)].survivor, kBlue);
    // A destroyed piece has no survivor, whereas the planet with no people above still names its
    // owner.
    EXPECT_TRUE(record.pieces[static_cast<std::size_t>(sunk)].survivor.isNone());
}

// The record is moved, not copied: the state gains one battle with its events and pieces, and the
// battle's own record is left without pieces.
TEST_F(FinishTest, RecordMovesIntoTheStateOnce) {
    ship(kRed, "Red One");
    ship(kBlue, "Blue One");
    battle().record.events.resize(2);
    finish({kRed, kBlue});
    ASSERT_EQ(state.battles.size(), 1u);
    EXPECT_EQ(state.battles[0].events.size(), 2u);
    EXPECT_EQ(state.battles[0].pieces.size(), 2u);
    EXPECT_EQ(turn->battleLocations, std::vector<Location>{battle().location});
    EXPECT_TRUE(battle().record.pieces.empty());
}

// Two events are put in first so there is something to drop. The summary must survive without
// them, since it is wanted even when no replay is kept.
TEST_F(FinishTest, WithoutReplaysTheRecordKeepsNoEvents) {
    ship(kRed, "Red One");
    ship(kBlue, "Blue One");
    battle().record.events.resize(2);
    battle().settings.createReplay = false;
    finish({kRed, kBlue});
    EXPECT_TRUE(state.battles[0].events.empty());
    EXPECT_FALSE(state.battles[0].summary.empty());
}

}  // namespace
}  // namespace vastrel::game::battletest
