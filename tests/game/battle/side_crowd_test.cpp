// A side's kept crowd, brought up to date from the pieces it counted and
// those put in since, is the count over the live pieces: after moves, kills,
// new pieces, pieces leaving the map and pieces changing sides, and after
// every side's turn of seeded battles.

#include "field_fixture.h"

#include "game/support/proving_ground.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"
#include "proving_battle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vastrel::game::battletest {
namespace {

// Each side's kept crowd against the walk; the cells held by more than none.
std::size_t checkCrowds(combat::Battle const& battle, std::vector<EmpireId> const& sides) {
    std::size_t held = 0;
    for (EmpireId const side : sides) {
        std::vector<std::int32_t> const walked = battle.crowdByWalk(side);
        EXPECT_EQ(battle.sideCrowd(side), walked) << "side " << side.value;
        held += static_cast<std::size_t>(
            std::count_if(walked.begin(), walked.end(), [](std::int32_t count) { return count > 0; }));
    }
    return held;
}

struct SideCrowdTest : FieldTest {};

TEST_F(SideCrowdTest, TheKeptCrowdFollowsMovesKillsNewPiecesAndChangesOfSide) {
    combat::Battle& field = battle();
    std::vector<EmpireId> const sides{kUs, kThem, kOthers};
    std::int32_t const ours = ship(kUs, {kGun}, 30, 30);
    std::int32_t const theirs = ship(kThem, {kMarines}, 31, 30);
    std::int32_t const salvo = seeker(kUs, theirs, 30, 30);
    std::int32_t const planet = put(planetPiece({}, 10, kThem), 20, 20);
    EXPECT_GT(checkCrowds(field, sides), 0U);
    EXPECT_EQ(field.sideCrowd(kUs)[30 * combat::kMapWidth + 30], 2);

    field.movePiece(ours, 40, 41);
    checkCrowds(field, sides);
    field.movePiece(salvo, 40, 41);
    EXPECT_EQ(field.sideCrowd(kUs)[41 * combat::kMapWidth + 40], 2);
    checkCrowds(field, sides);

    // Off the map and back.
    field.pieces[static_cast<std::size_t>(ours)].x = -1;
    checkCrowds(field, sides);
    field.pieces[static_cast<std::size_t>(ours)].x = 5;
    checkCrowds(field, sides);

    std::int32_t const more = ship(kThem, {kGun}, 41, 41);
    checkCrowds(field, sides);
    field.capturePiece(theirs, ours, true);
    EXPECT_EQ(field.sideCrowd(kUs)[30 * combat::kMapWidth + 31], 1);
    checkCrowds(field, sides);
    field.convertPlanet(planet, ours);
    checkCrowds(field, sides);
    field.capturePiece(more, ours, false);
    checkCrowds(field, sides);

    field.destroyPiece(salvo, -1);
    checkCrowds(field, sides);
    field.destroyPiece(ours, -1);
    checkCrowds(field, sides);
    EXPECT_EQ(field.sideCrowd(kUs)[41 * combat::kMapWidth + 40], 0);
}

TEST(SideCrowdBattleTest, TheKeptCrowdsAreTheWalksAfterEverySideTurn) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t held = 0;
    std::size_t checks = 0;
    testing::playSeededSideTurns(
        *rules, [](combat::Battle const&) {},
        [&](combat::Battle const& battle) {
            held += checkCrowds(battle, battle.sides);
            ++checks;
        });
    EXPECT_GT(checks, 50U);
    EXPECT_GT(held, 1'000U);
}

}  // namespace
}  // namespace vastrel::game::battletest
