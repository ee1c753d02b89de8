// The pieces a side's turn may pick, kept from pick to pick, are those the
// whole actors' walk gives (with perhaps some that may no longer be
// picked, in their places): after kills, new pieces and pieces changing
// sides, and after every side's turn of seeded battles.

#include "field_fixture.h"

#include "game/battle/side_picks.h"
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

// Each side's kept picks, those that may still be picked, against the whole
// walk's; the picks the walks held.
std::size_t checkPicks(combat::Battle const& battle, std::vector<combat::SidePicks>& kept,
                       std::vector<EmpireId> const& sides) {
    std::size_t held = 0;
    for (std::size_t s = 0; s < sides.size(); ++s) {
        std::vector<std::int32_t> const walked = combat::sidePicksByWalk(battle, sides[s]);
        std::vector<std::int32_t> still;
        for (std::int32_t const index : kept[s].of(battle))
            if (combat::maySidePick(battle.pieces[static_cast<std::size_t>(index)], sides[s])) still.push_back(index);
        EXPECT_EQ(still, walked) << "side " << sides[s].value;
        EXPECT_TRUE(std::is_sorted(kept[s].of(battle).begin(), kept[s].of(battle).end()));
        held += walked.size();
    }
    return held;
}

std::vector<combat::SidePicks> picksOf(std::vector<EmpireId> const& sides) {
    std::vector<combat::SidePicks> kept;
    for (EmpireId const side : sides) kept.emplace_back(side);
    return kept;
}

struct SidePicksTest : FieldTest {};

TEST_F(SidePicksTest, TheKeptPicksFollowKillsNewPiecesAndChangesOfSide) {
    combat::Battle& field = battle();
    std::vector<EmpireId> const sides{kUs, kThem, kOthers};
    std::vector<combat::SidePicks> kept = picksOf(sides);
    std::int32_t const ours = ship(kUs, {kGun}, 30, 30);
    std::int32_t const theirs = ship(kThem, {kMarines}, 31, 30);
    std::int32_t const salvo = seeker(kUs, theirs, 30, 30);
    std::int32_t const planet = put(planetPiece({}, 10, kThem), 20, 20);
    EXPECT_GT(checkPicks(field, kept, sides), 0U);

    std::int32_t const more = ship(kThem, {kGun}, 41, 41);
    checkPicks(field, kept, sides);
    field.capturePiece(theirs, ours, true);
    checkPicks(field, kept, sides);
    field.convertPlanet(planet, ours);
    checkPicks(field, kept, sides);
    field.capturePiece(more, ours, false);
    checkPicks(field, kept, sides);
    ship(kOthers, {kGun}, 50, 50);
    checkPicks(field, kept, sides);

    field.destroyPiece(salvo, -1);
    checkPicks(field, kept, sides);
    field.destroyPiece(ours, -1);
    checkPicks(field, kept, sides);
}

TEST(SidePicksBattleTest, TheKeptPicksAreTheWholeWalksAfterEverySideTurn) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t held = 0;
    std::size_t checks = 0;
    std::vector<combat::SidePicks> kept;
    testing::playSeededSideTurns(
        *rules, [&](combat::Battle const& battle) { kept = picksOf(battle.sides); },
        [&](combat::Battle const& battle) {
            held += checkPicks(battle, kept, battle.sides);
            ++checks;
        });
    EXPECT_GT(checks, 50U);
    EXPECT_GT(held, 100U);
}

}  // namespace
}  // namespace vastrel::game::battletest
