// Whether a ship's step passes a piece by with its point defense: the
// bounds worked out once answer as the gap between the squares does, and
// for a mover wholly on the map and a piece whose corner is on it, being
// out of reach alone answers.

#include "game/battle/passed_by.h"

#include "game/battle/battle.h"
#include "game/numbers/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace vastrel::game::combat {
namespace {

// The cells between two squares, row or column, as gapDistance counts them.
std::int64_t plainGap(Piece const& a, Piece const& b) {
    auto const gap = [](std::int64_t from, std::int64_t fromSize, std::int64_t to, std::int64_t toSize) {
        return std::max<std::int64_t>({0, to - (from + fromSize) + 1, from - (to + toSize) + 1});
    };
    return std::max(gap(a.x, a.size, b.x, b.size), gap(a.y, a.size, b.y, b.size));
}

bool plainPassedBy(Piece const& mover, std::int32_t reach, Piece const& other) {
    std::int64_t const gap = plainGap(mover, other);
    return gap > reach && gap <= kWeaponMountRange;
}

Piece square(std::int32_t x, std::int32_t y, std::int32_t size) {
    Piece piece;
    piece.x = x;
    piece.y = y;
    piece.size = size;
    return piece;
}

TEST(PassedByTest, AnswersAsTheGapDoes) {
    Random dice = Random::fromSeed(71);
    std::size_t passed = 0;
    std::size_t near = 0;
    for (int trial = 0; trial < 20'000; ++trial) {
        auto const size = static_cast<std::int32_t>(1 + dice.below(4));
        Piece const mover = square(static_cast<std::int32_t>(dice.below(kMapWidth - size + 1)),
                                   static_cast<std::int32_t>(dice.below(kMapHeight - size + 1)), size);
        auto const reach = static_cast<std::int32_t>(dice.below(kWeaponMountRange));
        PassedBy const passedBy(mover, reach);
        // Its corner on the map, its square partly off it now and then.
        Piece const onMap = square(static_cast<std::int32_t>(dice.below(kMapWidth)),
                                   static_cast<std::int32_t>(dice.below(kMapHeight)),
                                   static_cast<std::int32_t>(1 + dice.below(4)));
        bool const plain = plainPassedBy(mover, reach, onMap);
        ASSERT_EQ(passedBy(onMap), plain) << trial;
        ASSERT_EQ(!passedBy.near(onMap), plain) << trial;
        (plain ? passed : near) += 1;
        // Anywhere, off the map too, and any reach: the whole test.
        Piece const anywhere = square(static_cast<std::int32_t>(dice.below(400)) - 200,
                                      static_cast<std::int32_t>(dice.below(400)) - 200,
                                      static_cast<std::int32_t>(1 + dice.below(4)));
        auto const anyReach = static_cast<std::int32_t>(dice.below(80)) - 2;
        ASSERT_EQ(PassedBy(mover, anyReach)(anywhere), plainPassedBy(mover, anyReach, anywhere)) << trial;
    }
    EXPECT_GT(passed, 2'000U);
    EXPECT_GT(near, 2'000U);
}

}  // namespace
}  // namespace vastrel::game::combat
