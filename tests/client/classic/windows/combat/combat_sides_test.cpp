// The numbered sides of a simulated battle: which state they belong to and
// their colours.

#include "client/classic/windows/combat/combat_sides.h"

#include "game/model/game_state.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::EmpireId;

TEST(CombatSides, BelongToTheStateTheyWereSetFor) {
    game::GameState simulated;
    game::GameState replayed;
    simulated.empires.resize(4);
    replayed.empires.resize(4);
    // Sides are numbered from 1 by their place in the list, not by empire id, so empire 3 becomes
    // side 1 and empire 1 side 2; 0 is left to mean no side.
    setCombatSides(simulated, {EmpireId{3}, EmpireId{1}});
    EXPECT_EQ(combatSideNumber(simulated, EmpireId{3}), 1);
    EXPECT_EQ(combatSideNumber(simulated, EmpireId{1}), 2);
    EXPECT_EQ(combatSideNumber(simulated, EmpireId{0}), 0) << "no side";
    EXPECT_EQ(combatSideNumber(simulated, EmpireId::none()), 0);
    EXPECT_EQ(combatSideNumber(replayed, EmpireId{3}), 0) << "another game shows empire colours";

    // Setting sides for one state drops those of the other, as only one list is held at a time.
    setCombatSides(replayed, {EmpireId{0}});
    EXPECT_EQ(combatSideNumber(simulated, EmpireId{3}), 0) << "replaced whole";
    EXPECT_EQ(combatSideNumber(replayed, EmpireId{0}), 1);
    // The list is kept outside the states, so it is emptied before they go out of scope and leaves
    // nothing to later tests.
    setCombatSides(replayed, {});
}

TEST(CombatSides, ColoursOfTheTableAndGreyBeyondIt) {
    struct Case {
        int side;
        ImU32 fill;
        ImU32 text;
    };
    ImU32 const white = IM_COL32(255, 255, 255, 255);
    ImU32 const black = IM_COL32(0, 0, 0, 255);
    ImU32 const grey = IM_COL32(128, 128, 128, 255);
    // Sides 1 to 10 have their own colours. 11, 0 and -4 try just past both ends and a negative
    // number, which must give grey rather than read outside the table. Text is black on the light
    // fills, such as yellow and cyan, and white on the dark ones.
    std::vector<Case> const cases = {
        {1, IM_COL32(255, 0, 0, 255), white},   {2, IM_COL32(0, 0, 255, 255), white},
        {3, IM_COL32(0, 128, 0, 255), white},   {4, IM_COL32(255, 255, 0, 255), black},
        {5, IM_COL32(128, 0, 128, 255), white}, {6, IM_COL32(255, 255, 255, 255), black},
        {7, IM_COL32(0, 255, 255, 255), black}, {8, IM_COL32(0, 255, 0, 255), black},
        {9, IM_COL32(128, 0, 0, 255), white},   {10, IM_COL32(128, 128, 0, 255), white},
        {11, grey, black},                      {0, grey, black},
        {-4, grey, black},
    };
    for (Case const& each : cases) {
        EXPECT_EQ(combatSideColor(each.side), each.fill) << each.side;
        EXPECT_EQ(combatSideTextColor(each.side), each.text) << each.side;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
