// The combat state of a battle the engine built, as a script is shown it:
// the golden file the package's battle tests read (regenerate it on purpose
// with VASTREL_REGENERATE_GOLDEN=1 in the environment).
#include "sdk/battle_state.h"

#include "game/battle/field_fixture.h"
#include "golden_files.h"

#include <gtest/gtest.h>

namespace vastrel::sdk::test {
namespace {

struct BattleStateGolden : game::battletest::FieldTest {};

// Two short-ranged ships twenty squares apart and a planet of theirs: no
// enemy is in anyone's range yet.
TEST_F(BattleStateGolden, TwoShipsOutOfRangeAndAPlanet) {
    using namespace game::battletest;
    ship(kUs, {kShort, kPlate}, 10, 10);
    ship(kThem, {kShort}, 30, 12);
    put(planetPiece({}, 500, kThem), 40, 20);
    game::combat::TacticalView view;
    view.location = game::Location{game::SystemId{0}, {}};
    view.round = 1;
    view.rounds_max = 10;
    view.phase_order = {0, 1};
    battle().buildViews(view.pieces);
    ASSERT_EQ(view.pieces.size(), 3u);
    expectGolden(goldenFolder() / "battle_state.json",
                 encodeBattleState(view, BattleStateFor{kUs, false}));
}

}  // namespace
}  // namespace vastrel::sdk::test
