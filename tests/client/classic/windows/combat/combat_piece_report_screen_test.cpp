// The combat piece report over a battle the session holds, on a Dear ImGui
// context without a window: when it closes by itself, its Close button and
// Escape, a ship's tabs, a broken component written in its own colour, and
// an obstacle's report.

#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/tactical_queries.h"
#include "game/model/galaxy.h"
#include "game/model/vehicle.h"

#include "tactical_frame.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <memory>

namespace vastrel::client::classic::testing {
namespace {

using game::combat::TacticalBattle;

// Draws combat piece reports frame by frame on the fixture's windowless context and checks when
// they stay open and what they show. A test first calls hold() for a battle, since a report made
// without one closes in its first frame. reportOf() then builds the screen for an index into the
// battle's views(). frame() and click() return whether the screen stays open, while drawn() and
// tagged() look at what has just been drawn.
class CombatPieceReport : public TacticalFrames {
protected:
    CombatPieceReport() { kind = ScreenId::CombatPieceReport; }

    static std::unique_ptr<Screen> reportOf(std::int32_t piece) {
        ScreenArgs args;
        args.index = piece;
        return makeCombatPieceReportScreen(ScreenId::CombatPieceReport, std::move(args));
    }
    // Returns an index into views(), the number reportOf() takes. A miss fails the test without
    // stopping it and returns -1, for which a report closes at once.
    static std::int32_t firstShip(TacticalBattle const& battle, std::int32_t owner) {
        for (std::size_t i = 0; i < battle.views().size(); ++i) {
            game::combat::PieceView const& piece = battle.views()[i];
            if (piece.kind == 0 && piece.owner == owner && piece.design >= 0) return static_cast<std::int32_t>(i);
        }
        ADD_FAILURE() << "no ship of empire " << owner;
        return -1;
    }
};

TEST_F(CombatPieceReport, ClosesWithoutABattleOrAPieceOfIt) {
    std::unique_ptr<Screen> report = reportOf(0);
    EXPECT_FALSE(frame(*report)) << "no battle held";
    TacticalBattle& battle = hold(kHandoverSimulator, 0);
    // The two indexes just outside the list, one on either side: -1 and the number of views.
    for (std::int32_t const piece : {-1, static_cast<std::int32_t>(battle.views().size())}) {
        SCOPED_TRACE(piece);
        report = reportOf(piece);
        EXPECT_FALSE(frame(*report));
        EXPECT_FALSE(drawn("Close"));
    }
}

TEST_F(CombatPieceReport, CloseAndEscapeCloseIt) {
    TacticalBattle& battle = hold(kHandoverSimulator, 0);
    std::unique_ptr<Screen> report = reportOf(firstShip(battle, 0));
    ASSERT_TRUE(frame(*report));
    EXPECT_FALSE(click(*report, "Close"));

    // The click has closed the first report, so Escape needs a fresh one.
    report = reportOf(firstShip(battle, 0));
    ASSERT_TRUE(frame(*report));
    ASSERT_TRUE(frame(*report));
    EXPECT_FALSE(frame(*report, 1.0F / 60, {ImGuiKey_Escape}));
}

TEST_F(CombatPieceReport, AShipHasItsComponentsAndAbilitiesTabsAndNoFacilities) {
    TacticalBattle& battle = hold(kHandoverSimulator, 0);
    std::unique_ptr<Screen> report = reportOf(firstShip(battle, 1));
    ASSERT_TRUE(frame(*report));
    EXPECT_TRUE(drawn("Detail##tab"));
    EXPECT_TRUE(drawn("Comps##tab"));
    EXPECT_TRUE(drawn("Ability##tab"));
    EXPECT_FALSE(drawn("Facil##tab"));
    // True here means that the click left the report open, unlike the click on Close.
    EXPECT_TRUE(click(*report, "Comps##tab"));
    EXPECT_TRUE(frame(*report));
    EXPECT_TRUE(drawn("Close"));
}

// The frame's vertices in the colour, which only the destroyed entries'
// text (1, 0.4, 0.4) is drawn in.
int verticesColoured(ImU32 colour) {
    // Dear ImGui has draw data from Render until the next NewFrame, so this must run after a frame
    // and before another starts. Null counts as no vertices.
    ImDrawData const* const data = ImGui::GetDrawData();
    int count = 0;
    if (data == nullptr) return count;
    for (ImDrawList const* const list : data->CmdLists) {
        // The packed colours are compared exactly, so text in a nearly equal colour or another
        // alpha does not count.
        for (ImDrawVert const& vertex : list->VtxBuffer) count += vertex.col == colour ? 1 : 0;
    }
    return count;
}

TEST_F(CombatPieceReport, AComponentNoLongerIntactIsWrittenAsDestroyed) {
    // GetColorU32 also applies the style's alpha and needs a current context.
    ImU32 const destroyed = ImGui::GetColorU32(ImVec4(1, 0.4F, 0.4F, 1));
    // The intact battle is the control: it must draw nothing in this colour, so that vertices
    // found in the second pass come from the broken component.
    for (bool const broken : {false, true}) {
        SCOPED_TRACE(broken ? "second entry broken" : "intact");
        TacticalBattle& battle = hold(kHandoverSimulator, 0, [broken](game::GameState& state) {
            for (game::Vehicle& vehicle : state.vehicles) {
                // The list runs parallel to the components: the first takes no damage, the second
                // far more than it can bear. Every vehicle of empire 1 gets it, so it does not
                // matter which one firstShip() picks.
                if (vehicle.owner == game::EmpireId{1} && broken) vehicle.component_damage = {0, 1000000};
            }
        });
        std::int32_t const ship = firstShip(battle, 1);
        ASSERT_GE(battle.views()[static_cast<std::size_t>(ship)].components.size(), 2U);
        // Checks that the battle itself took over the damage before the report is asked to show
        // it.
        EXPECT_EQ(battle.views()[static_cast<std::size_t>(ship)].components[1], !broken);
        std::unique_ptr<Screen> report = reportOf(ship);
        ASSERT_TRUE(frame(*report));
        EXPECT_TRUE(click(*report, "Comps##tab"));
        ASSERT_TRUE(frame(*report));
        if (broken) {
            EXPECT_GT(verticesColoured(destroyed), 0);
        } else {
            EXPECT_EQ(verticesColoured(destroyed), 0);
        }
    }
}

// A star in the battle's sector is an obstacle: its report is the star's
// own, without the piece's facts, badge or tabs.
TEST_F(CombatPieceReport, AnObstacleShowsOnlyItsObjectsReport) {
    TacticalBattle& battle = hold(kHandoverSimulator, 0, [](game::GameState& state) {
        game::Object star;
        star.kind = game::kObjectStar;
        star.name = "Beacon";
        star.sector = game::battletest::kWaiting.sector;
        state.addObject(std::move(star), game::battletest::kWaiting.system);
    });
    std::int32_t obstacle = -1;
    for (std::size_t i = 0; i < battle.views().size(); ++i) {
        // Kind 4 is an obstacle, as kind 0 is a ship in firstShip().
        if (battle.views()[i].kind == 4) obstacle = static_cast<std::int32_t>(i);
    }
    ASSERT_GE(obstacle, 0) << "the star is no piece";
    std::unique_ptr<Screen> report = reportOf(obstacle);
    ASSERT_TRUE(frame(*report));
    ASSERT_TRUE(frame(*report));
    EXPECT_TRUE(tagged("Star"));
    EXPECT_TRUE(tagged("Luminosity"));
    EXPECT_FALSE(drawn("Detail##tab"));
    EXPECT_FALSE(drawn("report:flag"));
    EXPECT_TRUE(drawn("Close"));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
