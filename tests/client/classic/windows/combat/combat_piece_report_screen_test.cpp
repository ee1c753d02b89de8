// The combat piece report over a battle the session holds, on a Dear ImGui
// context without a window: when it closes by itself, its Close button and
// Escape, and a ship's tabs.

#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/tactical_queries.h"

#include "tactical_frame.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>

namespace vastrel::client::classic::testing {
namespace {

using game::combat::TacticalBattle;

class CombatPieceReport : public TacticalFrames {
protected:
    CombatPieceReport() { kind = ScreenId::CombatPieceReport; }

    static std::unique_ptr<Screen> reportOf(std::int32_t piece) {
        ScreenArgs args;
        args.index = piece;
        return makeCombatPieceReportScreen(ScreenId::CombatPieceReport, std::move(args));
    }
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
    EXPECT_TRUE(click(*report, "Comps##tab"));
    EXPECT_TRUE(frame(*report));
    EXPECT_TRUE(drawn("Close"));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
