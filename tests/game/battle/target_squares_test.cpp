// The live pieces' squares the in-range target walk tests eight at a
// time: after every side's turn of seeded battles they are the live list's
// pieces' squares as they stand, and the pieces the blocked test visits are
// those the plain gap bounds keep, in list order.

#include "game/battle/battle.h"
#include "game/battle/target_squares.h"
#include "game/model/game_state.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"
#include "game/support/proving_ground.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"
#include "proving_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::game::battletest {
namespace {

using combat::Piece;
using combat::SquareBounds;
using combat::TargetSquares;

// The bounds test of orderedTargets, plainly in 64 bits.
bool plainOutside(SquareBounds const& bounds, std::int64_t x, std::int64_t y, std::int64_t size) {
    // Only a strict miss counts as outside. With an attacker of size 1 at x 10 and reach 5, pastX
    // is 15 and shortX 6: a target of size 1 at x 5 ends at 6 and stays in, one at x 4 ends at 5
    // and is out, and on the other side 15 is in and 16 out.
    return x > bounds.pastX || x + size < bounds.shortX || y > bounds.pastY || y + size < bounds.shortY;
}

// Walks the live list in its own order and looks at squares only, never at alive, so a dead piece
// still listed can be in the result. A caller that cares has to drop it afterwards.
std::vector<std::int32_t> plainWithin(std::vector<Piece> const& pieces, std::vector<std::int32_t> const& live,
                                      SquareBounds const& bounds) {
    std::vector<std::int32_t> found;
    for (std::int32_t const index : live) {
        Piece const& piece = pieces[static_cast<std::size_t>(index)];
        if (!plainOutside(bounds, piece.x, piece.y, piece.size)) found.push_back(index);
    }
    return found;
}

// Gathers the indices in the order forEachWithin hands them out, so comparing the result with
// plainWithin's checks the order of the visits as well as which pieces were visited.
std::vector<std::int32_t> blockedWithin(TargetSquares const& kept, SquareBounds const& bounds) {
    std::vector<std::int32_t> found;
    combat::forEachWithin(kept, bounds, [&](std::int32_t index) { found.push_back(index); });
    return found;
}

// Builds the bounds so that a square is kept when its gap to the attacker is at most reach on both
// axes. Size 4 at x 10 with reach 5 gives pastX 18, five past the last cell 13, and shortX 6. With
// reach 0 only squares that overlap the attacker's own stay, itself included.
SquareBounds boundsAround(Piece const& from, std::int64_t reach) {
    return SquareBounds{from.x + from.size - 1 + reach, from.x + 1 - reach, from.y + from.size - 1 + reach,
                        from.y + 1 - reach};
}

// Plays seeded battles and, after each run, compares the battle's kept squares with its pieces,
// then uses those squares for corner distances and bounds tests from each listed piece. The plain
// answers come from the pieces themselves and from battle.cornerDistance. Each step needs its
// order: run, list the live pieces, refresh the squares, and only then compare.
TEST(TargetSquares, KeptSquaresAreTheLivePiecesAfterEverySideTurn) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t checked = 0;
    std::size_t moved = 0;
    std::size_t visited = 0;
    std::size_t measured = 0;
    for (std::uint64_t const seed : {21U, 22U, 23U}) {
        testing::ProvingBattle proving(*rules, {{10, 8}, 3, 6}, seed);
        combat::Battle& battle = proving.battle;
        ASSERT_TRUE(battle.setUp());
        // Filled after setUp and before the first run, so it holds where the pieces began, by
        // their index in battle.pieces.
        std::vector<std::pair<std::int32_t, std::int32_t>> started;
        for (Piece const& piece : battle.pieces) started.emplace_back(piece.x, piece.y);
        for (int step = 0; step < 300 && battle.phase == combat::BattlePhase::Running; ++step) {
            battle.run(true);
            battle.listLivePieces();
            // The battle's own squares go in again at each step, along with the whole event list
            // so far, so this tests squares carried on from earlier turns and not just a first
            // filling. The live list must be up to date before this call, since places in the
            // squares are places in that list.
            combat::refreshTargetSquares(battle.targetSquares, battle.livePieces, battle.liveListings, battle.pieces,
                                         battle.record.events);
            TargetSquares const& kept = battle.targetSquares;
            std::string const where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            ASSERT_EQ(kept.count, battle.livePieces.size()) << where;
            for (std::size_t place = 0; place < kept.count; ++place) {
                std::int32_t const index = battle.livePieces[place];
                ASSERT_EQ(kept.pieces[place], index) << where;
                Piece const& piece = battle.pieces[static_cast<std::size_t>(index)];
                // A listed piece may have died since. Its place must still name it, which the line
                // above has checked, but its kept square may be out of date and is not compared.
                if (piece.alive == 0) continue;
                ASSERT_EQ(kept.left[place], piece.x) << "piece " << index << ", " << where;
                ASSERT_EQ(kept.top[place], piece.y) << "piece " << index << ", " << where;
                // The right and bottom edges are one past the last cell: a piece of size 4 at x 7
                // has right 11.
                ASSERT_EQ(kept.right[place], piece.x + piece.size) << "piece " << index << ", " << where;
                ASSERT_EQ(kept.bottom[place], piece.y + piece.size) << "piece " << index << ", " << where;
                ++checked;
                auto const at = static_cast<std::size_t>(index);
                // Counts checks that found a piece away from its starting square, not single
                // moves. An index past the end of started belongs to a piece that was not there at
                // the start, so there is nothing to compare it with.
                if (at < started.size() && started[at] != std::make_pair(piece.x, piece.y)) ++moved;
            }
            // From every live piece, at a few reaches; and its corner
            // distances to all the live ones, worked out from the squares.
            ASSERT_TRUE(combat::cornerDistancesHold(kept, 0, 0)) << where;
            // cornerDistances is given a bare pointer, so the room must exist beforehand. It is as
            // long as kept.pieces, while only the first count entries are read back.
            std::vector<std::int16_t> distances(kept.pieces.size());
            for (std::int32_t const from : battle.livePieces) {
                Piece const& attacker = battle.pieces[static_cast<std::size_t>(from)];
                // A dead attacker is skipped for distances only; the bounds below are still tried
                // from its square.
                if (attacker.alive != 0) {
                    ASSERT_TRUE(combat::cornerDistancesHold(kept, attacker.x, attacker.y)) << where;
                    combat::cornerDistances(kept, attacker.x, attacker.y, false, distances.data());
                    for (std::size_t place = 0; place < kept.count; ++place) {
                        std::int32_t const index = battle.livePieces[place];
                        if (battle.pieces[static_cast<std::size_t>(index)].alive == 0) continue;
                        ASSERT_EQ(distances[place], battle.cornerDistance(from, index))
                            << "from " << from << " to " << index << ", " << where;
                        ++measured;
                    }
                }
                for (std::int64_t const reach : {0, 1, 5, 20}) {
                    SquareBounds const bounds = boundsAround(battle.pieces[static_cast<std::size_t>(from)], reach);
                    // The bounds must fit before the blocked test may be asked, as its answer is
                    // only compared with the plain one for bounds that do.
                    ASSERT_TRUE(bounds.fit());
                    std::vector<std::int32_t> const plain = plainWithin(battle.pieces, battle.livePieces, bounds);
                    // The dead are passed by after the bounds: only the live ones' squares hold.
                    std::vector<std::int32_t> blocked = blockedWithin(kept, bounds);
                    std::vector<std::int32_t> plainAlive;
                    for (std::int32_t const index : plain)
                        if (battle.pieces[static_cast<std::size_t>(index)].alive != 0) plainAlive.push_back(index);
                    std::erase_if(blocked, [&](std::int32_t index) {
                        return battle.pieces[static_cast<std::size_t>(index)].alive == 0;
                    });
                    ASSERT_EQ(blocked, plainAlive) << "from " << from << " reach " << reach << ", " << where;
                    visited += blocked.size();
                }
            }
        }
    }
    // Floors on the work done: without them the test could pass with battles that ended early,
    // pieces that never moved or bounds that found nothing.
    EXPECT_GT(checked, 5'000U);
    EXPECT_GT(moved, 2'000U);
    EXPECT_GT(visited, 100'000U);
    EXPECT_GT(measured, 100'000U);
}

// Squares anywhere, the extremes of 32 bits among them, against bounds of
// every reach that fits: held within 16 bits they answer as in 64.
TEST(TargetSquares, BlockedTestAnswersAsThePlainBoundsForAnySquare) {
    Random dice = Random::fromSeed(4099);
    std::vector<Piece> pieces;
    // One draw in six lies within 3 of the 32-bit maximum and one within 3 of the minimum. One is
    // spread over -35000 to 34999, which crosses both ends of the 16-bit range, and the other half
    // fall between -10 and 79, where the bounds can find them.
    auto const coordinate = [&]() -> std::int32_t {
        switch (dice.below(6)) {
        case 0: return std::numeric_limits<std::int32_t>::max() - static_cast<std::int32_t>(dice.below(4));
        case 1: return std::numeric_limits<std::int32_t>::min() + static_cast<std::int32_t>(dice.below(4));
        case 2: return static_cast<std::int32_t>(dice.below(70'000)) - 35'000;
        default: return static_cast<std::int32_t>(dice.below(90)) - 10;
        }
    };
    for (int i = 0; i < 203; ++i) {
        Piece piece;
        piece.x = coordinate();
        piece.y = coordinate();
        piece.size = dice.below(2) == 0 ? 1 : 4;
        pieces.push_back(piece);
    }
    std::vector<std::int32_t> live;
    // About one piece in five is left out, so a place in the live list and a piece's index differ,
    // and mixing them up would show.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (dice.below(5) != 0) live.push_back(static_cast<std::int32_t>(i));
    TargetSquares kept;
    // Filled once, with no events; all the rounds below read the same squares.
    combat::refreshTargetSquares(kept, live, 1, pieces, {});
    std::size_t visited = 0;
    for (int round = 0; round < 5'000; ++round) {
        Piece from;
        from.x = static_cast<std::int32_t>(dice.below(120)) - 20;
        from.y = static_cast<std::int32_t>(dice.below(120)) - 20;
        from.size = dice.below(2) == 0 ? 1 : 4;
        // These bounds stay small: the furthest are 99 + 4 - 1 + 79 = 181 and -20 + 1 - 79 = -98,
        // far inside the 16384 at which fit() refuses.
        SquareBounds const bounds = boundsAround(from, static_cast<std::int64_t>(dice.below(80)));
        ASSERT_TRUE(bounds.fit());
        std::vector<std::int32_t> const blocked = blockedWithin(kept, bounds);
        // Compared outright, with no dead to drop, since neither side looks at alive.
        ASSERT_EQ(blocked, plainWithin(pieces, live, bounds)) << "round " << round;
        visited += blocked.size();
    }
    EXPECT_GT(visited, 5'000U);
    // A single bound at 16384 is enough to be refused, be it the first on the high side or, below,
    // the last on the low side, even with the others at 0.
    EXPECT_FALSE((SquareBounds{std::int64_t{1} << 14, 0, 0, 0}.fit()));
    EXPECT_FALSE((SquareBounds{0, 0, 0, -(std::int64_t{1} << 14)}.fit()));
}

// Squares near and far, moved about through Move events: whenever the kept
// squares say their distances hold, from cells near and far, those (or
// their negations, when asked for) are the corner distances worked out
// plainly in 64 bits; and once a square beyond the room is kept, they say so
// until made afresh.
TEST(TargetSquares, CornerDistancesAreThePlainOnesWheneverTheyHold) {
    Random dice = Random::fromSeed(811);
    // Five draws in eight are ordinary squares. The rest lie near the 32-bit minimum, anywhere in
    // the narrow room, or on its very limit and one or two cells inside it, where a comparison off
    // by one would show.
    auto const coordinate = [&]() -> std::int32_t {
        switch (dice.below(8)) {
        case 0: return std::numeric_limits<std::int32_t>::min() + static_cast<std::int32_t>(dice.below(4));
        case 1: return (dice.below(2) == 0 ? -1 : 1) * (combat::kNarrowRoom - static_cast<std::int32_t>(dice.below(3)));
        case 2: return static_cast<std::int32_t>(dice.below(2 * combat::kNarrowRoom)) - combat::kNarrowRoom;
        default: return static_cast<std::int32_t>(dice.below(90)) - 10;
        }
    };
    // The larger of the two axis gaps between top left corners, whatever the sizes: from (3, 10)
    // to a piece at (8, -2) the gaps are 5 and 12, so the distance is 12. The subtraction is done
    // in 64 bits, so squares at the 32-bit extremes cannot overflow it.
    auto const plainDistance = [](std::int64_t x, std::int64_t y, Piece const& to) {
        return std::clamp<std::int64_t>(std::max(std::abs(x - to.x), std::abs(y - to.y)), 0,
                                        std::numeric_limits<std::int32_t>::max());
    };
    std::size_t held = 0;
    std::size_t refused = 0;
    for (int field = 0; field < 40; ++field) {
        std::vector<Piece> pieces;
        // Mostly fields well within the room, some with a piece beyond it.
        bool const far = field % 4 == 3;
        for (int i = 0; i < 61; ++i) {
            Piece piece;
            piece.x = far ? coordinate() : static_cast<std::int32_t>(dice.below(90)) - 10;
            piece.y = far ? coordinate() : static_cast<std::int32_t>(dice.below(60)) - 10;
            pieces.push_back(piece);
        }
        std::vector<std::int32_t> live;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (dice.below(6) != 0) live.push_back(static_cast<std::int32_t>(i));
        std::vector<BattleRecord::Event> events;
        TargetSquares kept;
        // Set once and never cleared within a field, even if the far piece comes back, because the
        // kept squares go on refusing too.
        bool beyond = false;
        std::vector<std::int16_t> distances;
        for (int step = 0; step < 30; ++step) {
            // A few moves, now and then one far off.
            for (int moves = 0; moves < 3; ++moves) {
                auto const index = static_cast<std::size_t>(live[dice.below(live.size())]);
                bool const farMove = dice.below(20) == 0;
                // The piece itself is moved first, and the event then names only its index. The
                // new square has to be read from pieces, so both must be in place before the
                // refresh.
                pieces[index].x = farMove ? coordinate() : static_cast<std::int32_t>(dice.below(90)) - 10;
                pieces[index].y = farMove ? coordinate() : static_cast<std::int32_t>(dice.below(60)) - 10;
                BattleRecord::Event event;
                event.piece = static_cast<std::int32_t>(index);
                events.push_back(event);
            }
            combat::refreshTargetSquares(kept, live, 1, pieces, events);
            // Looks at the squares as they stand after all three moves. A far square that a later
            // move in the same step replaced is seen neither here nor by the refresh.
            for (std::int32_t const index : live) {
                Piece const& piece = pieces[static_cast<std::size_t>(index)];
                auto const outside = [](std::int32_t edge) {
                    // The limit itself is already outside: the room runs from -kNarrowRoom + 1 to
                    // kNarrowRoom - 1.
                    return edge <= -combat::kNarrowRoom || edge >= combat::kNarrowRoom;
                };
                if (outside(piece.x) || outside(piece.y)) beyond = true;
            }
            for (int from = 0; from < 8; ++from) {
                // Cells 2 and 4 are ordinary on both axes, cell 3 draws both from the wide spread,
                // and the others draw just one from it.
                std::int64_t const x = from % 2 == 0 ? static_cast<std::int64_t>(dice.below(90)) - 10 : coordinate();
                std::int64_t const y = from % 3 == 0 ? coordinate() : static_cast<std::int64_t>(dice.below(60)) - 10;
                bool const within = x > -combat::kNarrowRoom && x < combat::kNarrowRoom &&
                                    y > -combat::kNarrowRoom && y < combat::kNarrowRoom;
                // A refusal needs a reason: a piece that went beyond the room, or a cell outside
                // it. The reverse is not demanded of the cell: if the distances are said to hold
                // from outside, they are checked like the others.
                if (!combat::cornerDistancesHold(kept, x, y)) {
                    ASSERT_TRUE(beyond || !within) << "field " << field << " step " << step;
                    ++refused;
                    continue;
                }
                ASSERT_FALSE(beyond);
                // Zeroed afresh for each cell, so that a place left unwritten cannot pass on a
                // distance from the cell before.
                distances.assign(kept.pieces.size(), 0);
                bool const negated = dice.below(2) == 0;
                combat::cornerDistances(kept, x, y, negated, distances.data());
                for (std::size_t place = 0; place < kept.count; ++place) {
                    Piece const& to = pieces[static_cast<std::size_t>(kept.pieces[place])];
                    std::int64_t const plain = plainDistance(x, y, to);
                    // When negated is asked for, a plain distance of 12 must come back as -12.
                    ASSERT_EQ(distances[place], negated ? -plain : plain)
                        << "field " << field << " step " << step << " place " << place;
                    ++held;
                }
            }
        }
    }
    // Both outcomes must turn up often, or one of the two branches above would go untested.
    EXPECT_GT(held, 100'000U);
    EXPECT_GT(refused, 500U);
}

}  // namespace
}  // namespace vastrel::game::battletest
