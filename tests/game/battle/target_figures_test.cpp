// The run of a piece's figures a kept target entry is checked against:
// taken whole and compared whole, it answers as the members compared one
// by one, whichever member moved and by however little.

#include "plain_figures.h"

#include "game/numbers/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <type_traits>

namespace vastrel::game::battletest {
namespace {

using combat::Piece;
using combat::PieceKind;

// One member of the run moved: in its lowest bit alone, in its highest
// bits alone, or to an extreme.
void moveOne(Piece& piece, Random& dice) {
    auto const by = [&](auto& member) {
        using Member = std::remove_reference_t<decltype(member)>;
        switch (dice.below(3)) {
        case 0: member = static_cast<Member>(member ^ Member{1}); break;
        case 1: member = static_cast<Member>(member ^ (Member{1} << (sizeof(Member) * 8 - 2))); break;
        default: member = std::numeric_limits<Member>::max(); break;
        }
    };
    switch (dice.below(11)) {
    case 0: by(piece.carriedDamage); break;
    case 1: by(piece.hitPoints); break;
    case 2: by(piece.strength); break;
    case 3: by(piece.seekerHitPoints); break;
    case 4: by(piece.combatSpeed); break;
    case 5: by(piece.seekerCount); break;
    case 6: by(piece.damageStamp); break;
    case 7: piece.kind = static_cast<PieceKind>((static_cast<int>(piece.kind) + 1) % 5); break;
    case 8: piece.vehicleType = static_cast<VehicleType>((static_cast<int>(piece.vehicleType) + 1) % kVehicleTypeCount); break;
    case 9: by(piece.hasUsableWeapon); break;
    default: by(piece.hasWeapons); break;
    }
}

TEST(TargetFigures, TheRunComparedWholeAnswersAsItsMembersOneByOne) {
    Random dice = Random::fromSeed(2027);
    std::size_t held = 0;
    std::size_t moved = 0;
    for (int round = 0; round < 20'000; ++round) {
        Piece piece;
        piece.carriedDamage = static_cast<std::int64_t>(dice.below(1'000));
        piece.hitPoints = static_cast<std::int64_t>(dice.below(1'000));
        piece.strength = static_cast<std::int64_t>(dice.below(500));
        piece.seekerHitPoints = static_cast<std::int64_t>(dice.below(20));
        piece.combatSpeed = static_cast<std::int32_t>(dice.below(12));
        piece.seekerCount = static_cast<std::int32_t>(dice.below(8));
        piece.damageStamp = static_cast<std::uint32_t>(dice.below(100'000));
        piece.kind = static_cast<PieceKind>(dice.below(5));
        piece.vehicleType = static_cast<VehicleType>(dice.below(4));
        piece.hasUsableWeapon = static_cast<std::uint8_t>(dice.below(2));
        piece.hasWeapons = static_cast<std::uint8_t>(dice.below(2));
        combat::TargetFigures const kept = combat::targetFiguresOf(piece);
        ASSERT_TRUE(plainFiguresHold(kept, piece));
        // None, one or a few members moved since the run was taken.
        auto const moves = dice.below(4);
        for (std::uint64_t m = 0; m < moves; ++m) moveOne(piece, dice);
        bool const plain = plainFiguresHold(kept, piece);
        ASSERT_EQ(combat::figuresHold(kept, piece), plain) << "round " << round;
        ++(plain ? held : moved);
    }
    EXPECT_GT(held, 4'000U);
    EXPECT_GT(moved, 10'000U);
}

}  // namespace
}  // namespace vastrel::game::battletest
