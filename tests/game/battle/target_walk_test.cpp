// The places of the live list a side's target walk keeps from plan to plan
// are those the whole list gives (with perhaps some the walk passes by
// anyway, in their places), and its squares those of the places' pieces,
// after kills, new pieces and salvos, changes of side and salvos turned on
// other targets, and after every side's turn of seeded battles; and the
// plans over them, with and without a range limit, list what plans over
// the whole list do.

#include "field_fixture.h"

#include "game/battle/target_walk.h"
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

using combat::SalvosLeft;

constexpr SalvosLeft kEverySalvosLeft[] = {0, combat::kSalvosOnUsLeft, combat::kSalvosOnOthersLeft,
                                           combat::kSalvosOnUsLeft | combat::kSalvosOnOthersLeft};

// The walk's squares brought up to date, against its places' pieces as they
// stand.
void checkSquares(combat::Battle& battle, combat::TargetWalk& walk) {
    combat::refreshTargetSquares(walk.squares, walk.pieces, walk.makings, battle.pieces, battle.record.events);
    combat::TargetSquares const& squares = walk.squares;
    ASSERT_EQ(walk.pieces.size(), walk.places.size());
    ASSERT_EQ(squares.count, walk.places.size());
    for (std::size_t k = 0; k < walk.places.size(); ++k) {
        ASSERT_LT(walk.places[k], battle.livePieces.size());
        std::int32_t const index = battle.livePieces[walk.places[k]];
        ASSERT_EQ(walk.pieces[k], index) << "place " << walk.places[k];
        ASSERT_EQ(squares.pieces[k], index) << "place " << walk.places[k];
        combat::Piece const& piece = battle.pieces[static_cast<std::size_t>(index)];
        if (piece.alive == 0) continue;
        EXPECT_EQ(squares.left[k], piece.x) << "piece " << index;
        EXPECT_EQ(squares.top[k], piece.y) << "piece " << index;
        EXPECT_EQ(squares.right[k], piece.x + piece.size) << "piece " << index;
        EXPECT_EQ(squares.bottom[k], piece.y + piece.size) << "piece " << index;
    }
}

// Each side's kept places, those the walk may still take, against the whole
// list's, for every choice of salvos left alone; the places the lists held.
std::size_t checkPlaces(combat::Battle& battle, std::vector<EmpireId> const& sides) {
    battle.listLivePieces();
    std::size_t held = 0;
    for (EmpireId const side : sides) {
        for (SalvosLeft const left : kEverySalvosLeft) {
            std::vector<std::uint32_t> const walked =
                combat::targetPlacesByWalk(battle.livePieces, battle.pieces, side, left);
            std::vector<std::uint32_t> const& kept = battle.targetWalkOf(side, left).places;
            std::vector<std::uint32_t> still;
            for (std::uint32_t const place : kept) {
                EXPECT_LT(place, battle.livePieces.size()) << "side " << side.value;
                if (place >= battle.livePieces.size()) continue;
                combat::Piece const& piece = battle.pieces[static_cast<std::size_t>(battle.livePieces[place])];
                if (combat::mayTargetFrom(battle.pieces, piece, side, left)) still.push_back(place);
            }
            EXPECT_EQ(still, walked) << "side " << side.value << " salvos left " << int{left};
            EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
            checkSquares(battle, battle.targetWalkOf(side, left));
            held += walked.size();
        }
    }
    return held;
}

// The list of every live piece under its strategy in force, with no range
// limit and with a few, over the kept places and over the whole live list;
// the lists compared.
std::size_t comparePlans(combat::Battle& battle) {
    std::size_t compared = 0;
    battle.listLivePieces();
    std::vector<std::int32_t> const live = battle.livePieces;
    for (std::int32_t const attacker : live) {
        combat::Piece const& piece = battle.pieces[static_cast<std::size_t>(attacker)];
        if (piece.alive == 0 || piece.kind == combat::PieceKind::Obstacle) continue;
        combat::CombatStrategy const strategy = battle.strategyInForce(attacker);
        for (std::int32_t const gap : {-1, 0, 3, 9}) {
            std::vector<std::int32_t> const kept = battle.targetCandidates(attacker, strategy, gap, 0);
            combat::keepTargetWalks(false);
            std::vector<std::int32_t> const fresh = battle.targetCandidates(attacker, strategy, gap, 0);
            combat::keepTargetWalks(true);
            EXPECT_EQ(kept, fresh) << "attacker " << attacker << " gap " << gap;
            ++compared;
        }
    }
    return compared;
}

struct TargetWalkTest : FieldTest {};

TEST_F(TargetWalkTest, TheKeptPlacesFollowKillsNewPiecesChangesOfSideAndTurnedSalvos) {
    combat::Battle& field = battle();
    std::vector<EmpireId> const sides{kUs, kThem, kOthers};
    std::int32_t const ours = ship(kUs, {kGun}, 30, 30);
    std::int32_t const theirs = ship(kThem, {kMarines}, 31, 30);
    std::int32_t const others = ship(kOthers, {kGun}, 50, 30);
    std::int32_t const salvo = seeker(kUs, theirs, 30, 30);
    std::int32_t const planet = put(planetPiece({}, 10, kThem), 20, 20);
    EXPECT_GT(checkPlaces(field, sides), 0U);

    std::int32_t const more = ship(kThem, {kGun}, 41, 41);
    checkPlaces(field, sides);
    seeker(kThem, ours, 40, 40);
    seeker(kOthers, theirs, 42, 42);
    checkPlaces(field, sides);
    field.capturePiece(theirs, ours, true);
    checkPlaces(field, sides);
    field.convertPlanet(planet, ours);
    checkPlaces(field, sides);
    field.capturePiece(more, ours, false);
    checkPlaces(field, sides);

    // A salvo turned on another side's piece.
    field.pieces[static_cast<std::size_t>(salvo)].seekTarget = others;
    ++field.salvoTargetsWritten;
    checkPlaces(field, sides);

    field.destroyPiece(salvo, -1);
    checkPlaces(field, sides);
    field.destroyPiece(ours, -1);
    checkPlaces(field, sides);
    field.livePiecesStale = true;
    checkPlaces(field, sides);
}

TEST(TargetWalkBattleTest, TheKeptPlacesAndThePlansOverThemAreTheWholeListsAfterEverySideTurn) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t held = 0;
    std::size_t plans = 0;
    std::size_t checks = 0;
    testing::playSeededSideTurns(
        *rules, [](combat::Battle&) {},
        [&](combat::Battle& battle) {
            held += checkPlaces(battle, battle.sides);
            plans += comparePlans(battle);
            ++checks;
        });
    EXPECT_GT(checks, 50U);
    EXPECT_GT(held, 100U);
    EXPECT_GT(plans, 1000U);
}

}  // namespace
}  // namespace vastrel::game::battletest
