// The crowds safeSquare counts, kept from ask to ask and brought up to date
// from the events since, give the squares of crowds counted afresh: after
// moves, kills, new pieces, changes of side and of treaty, and after every
// side's turn of seeded battles.

#include "field_fixture.h"

#include "game/support/proving_ground.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"
#include "proving_battle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vastrel::game::battletest {
namespace {

// Every ship's and unit group's safe square at a few reaches, with the
// crowds kept (whatever the battle's size) and counted afresh; how many
// were asked.
std::size_t compareSafeSquares(combat::Battle& battle) {
    std::size_t asked = 0;
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        combat::Piece& piece = battle.pieces[i];
        if (piece.alive == 0 ||
            (piece.kind != combat::PieceKind::Vehicle && piece.kind != combat::PieceKind::UnitGroup))
            continue;
        std::int32_t const left = piece.movementLeft;
        auto const index = static_cast<std::int32_t>(i);
        for (std::int32_t const reach : {1, 4, 9}) {
            battle.pieces[i].movementLeft = reach;
            combat::keepSafeCrowds(true, 0);
            combat::MapPoint const kept = battle.safeSquare(index);
            combat::keepSafeCrowds(false);
            combat::MapPoint const fresh = battle.safeSquare(index);
            combat::keepSafeCrowds(true);
            EXPECT_TRUE(kept == fresh) << "piece " << i << " reach " << reach << ": " << kept.x << "," << kept.y
                                       << " kept, " << fresh.x << "," << fresh.y << " afresh";
            ++asked;
        }
        battle.pieces[i].movementLeft = left;
    }
    return asked;
}

struct SafeSquareTest : FieldTest {};

TEST_F(SafeSquareTest, TheKeptCrowdsFollowMovesKillsNewPiecesAndChangesOfSideAndTreaty) {
    combat::Battle& field = battle();
    std::int32_t const ours = ship(kUs, {kGun}, 30, 30);
    std::int32_t const theirs = ship(kThem, {kMarines}, 31, 30);
    std::int32_t const others = ship(kOthers, {kGun}, 36, 33);
    std::int32_t const salvo = seeker(kUs, theirs, 30, 31);
    std::int32_t const planet = put(planetPiece({}, 10, kThem), 20, 20);
    EXPECT_GT(compareSafeSquares(field), 0U);

    field.movePiece(ours, 33, 34);
    compareSafeSquares(field);
    field.movePiece(salvo, 32, 33);
    compareSafeSquares(field);
    field.movePiece(theirs, 0, 62);
    compareSafeSquares(field);

    std::int32_t const more = ship(kThem, {kGun}, 34, 34);
    compareSafeSquares(field);
    field.capturePiece(theirs, ours, true);
    compareSafeSquares(field);
    field.convertPlanet(planet, ours);
    compareSafeSquares(field);
    field.capturePiece(more, ours, false);
    compareSafeSquares(field);

    setTreaty(kUs, kOthers, Treaty::MilitaryAlliance);
    compareSafeSquares(field);
    setTreaty(kUs, kOthers, Treaty::None);
    compareSafeSquares(field);

    field.destroyPiece(salvo, -1);
    compareSafeSquares(field);
    field.destroyPiece(others, -1);
    compareSafeSquares(field);
    field.destroyPiece(ours, -1);
    EXPECT_GT(compareSafeSquares(field), 0U);
}

TEST(SafeSquareBattleTest, TheKeptCrowdsGiveTheSquaresOfCrowdsCountedAfreshAfterEverySideTurn) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t asked = 0;
    std::size_t checks = 0;
    testing::playSeededSideTurns(
        *rules, [](combat::Battle&) {},
        [&](combat::Battle& battle) {
            asked += compareSafeSquares(battle);
            ++checks;
        });
    EXPECT_GT(checks, 50U);
    EXPECT_GT(asked, 1'000U);
}

}  // namespace
}  // namespace vastrel::game::battletest
