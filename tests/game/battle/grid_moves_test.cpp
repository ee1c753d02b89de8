// Moves on the battle map: a move leaves the map, the facing and the Move
// event as clearing the piece, setting its square and marking it again do,
// whatever the piece's size, kind, life and cells.

#include "battle_fixture.h"
#include "game/numbers/random.h"

#include <vector>

namespace vastrel::game::battletest {
namespace {

using combat::Battle;
using combat::Piece;
using combat::PieceKind;

// A coordinate mostly on the map, now and then just off an edge.
std::int32_t coordinate(Random& dice, std::int32_t last) {
    if (dice.below(10) == 0) return dice.below(2) == 0 ? -1 : last + 1;
    if (dice.below(4) == 0) return dice.below(2) == 0 ? 0 : last;
    return static_cast<std::int32_t>(dice.below(static_cast<std::uint64_t>(last) + 1));
}

TEST_F(BattleTest, MovesLeaveTheMapAsClearingAndMarkingAgain) {
    Battle& b = battle();
    Random dice = Random::fromSeed(71);
    for (int n = 0; n < 40; ++n) {
        Piece piece = vehiclePiece(kShip, {});
        piece.kind = dice.below(5) == 0 ? PieceKind::Seeker : PieceKind::Vehicle;
        piece.size = dice.below(3) == 0 ? 1 + static_cast<std::int32_t>(dice.below(3)) : 1;
        piece.alive = dice.below(8) == 0 ? 0 : 1;
        piece.x = coordinate(dice, combat::kLastColumn);
        piece.y = coordinate(dice, combat::kLastRow);
        b.markOnGrid(b.addPiece(std::move(piece)));
    }
    std::size_t moves = 0;
    for (int step = 0; step < 4'000; ++step) {
        auto const index = static_cast<std::int32_t>(dice.below(b.pieces.size()));
        Piece& piece = b.pieces[static_cast<std::size_t>(index)];
        if (dice.below(50) == 0) piece.alive = piece.alive == 0 ? 1 : 0;
        // Mostly a step to a cell beside, sometimes a jump anywhere.
        std::int32_t x = piece.x + static_cast<std::int32_t>(dice.below(3)) - 1;
        std::int32_t y = piece.y + static_cast<std::int32_t>(dice.below(3)) - 1;
        if (dice.below(6) == 0) {
            x = coordinate(dice, combat::kLastColumn);
            y = coordinate(dice, combat::kLastRow);
        }

        std::vector<std::int32_t> const before = b.grid;
        Piece const was = piece;
        b.clearFromGrid(index);
        piece.x = x;
        piece.y = y;
        b.markOnGrid(index);
        std::vector<std::int32_t> const expected = b.grid;
        b.grid = before;
        piece.x = was.x;
        piece.y = was.y;

        std::size_t const events = b.record.events.size();
        b.movePiece(index, x, y);
        ASSERT_EQ(b.grid, expected) << step;
        ASSERT_EQ(b.pieces[static_cast<std::size_t>(index)].x, x) << step;
        ASSERT_EQ(b.pieces[static_cast<std::size_t>(index)].y, y) << step;
        ASSERT_EQ(b.record.events.size(), events + 1) << step;
        EXPECT_EQ(b.record.events.back().kind, 0) << step;
        EXPECT_EQ(b.record.events.back().piece, index) << step;
        ++moves;
    }
    EXPECT_EQ(moves, 4'000u);
}

}  // namespace
}  // namespace vastrel::game::battletest
