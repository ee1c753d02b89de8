// The strategy lookup of the kept target lists: the written-out comparison
// answers as the defaulted one, whichever member differs and by however
// little, and for strategies that are the same.

#include "game/battle/target_strategy_match.h"

#include "game/numbers/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <type_traits>

namespace vastrel::game::battletest {
namespace {

using combat::CombatStrategy;

// Checks that sameTargetStrategy answers as operator== does on CombatStrategy, over 20,000 pairs
// drawn from a fixed seed. Each round builds a strategy, copies it and moves up to two members of
// the copy through moveOne, which picks a member and has nudge or nudgeOne change it. The verdict
// of operator== is the yardstick, since a move may leave a member as it was or undo an earlier
// one.
template <typename Member>
void nudge(Member& member, Random& dice) {
    if constexpr (std::is_same_v<Member, bool>) {
        member = !member;
    } else if constexpr (std::is_enum_v<Member>) {
        using Raw = std::underlying_type_t<Member>;
        // A step of 1 to 3 lands on another value, though perhaps on one that no enumerator names.
        member = static_cast<Member>(static_cast<Raw>(static_cast<Raw>(member) + 1 + dice.below(3)));
    } else {
        // Flipping the lowest bit gives the smallest difference, 80 against 81; the type's largest
        // value changes nothing if the member already holds it.
        member = dice.below(2) == 0 ? static_cast<Member>(member ^ Member{1}) : std::numeric_limits<Member>::max();
    }
}

template <typename Array>
void nudgeOne(Array& array, Random& dice) {
    nudge(array[static_cast<std::size_t>(dice.below(array.size()))], dice);
}

// One member of the strategy moved.
void moveOne(CombatStrategy& strategy, Random& dice) {
    // Cases 0 to 14 and the default share sixteen equal chances; a member without a case here is
    // not moved by this test.
    switch (dice.below(16)) {
    case 0:
        // An empty string has no back to change. Otherwise only the last bit of the name differs,
        // 'b' becoming 'c' at the same length.
        if (strategy.name.empty()) strategy.name = "x";
        else strategy.name.back() = static_cast<char>(strategy.name.back() ^ 1);
        break;
    case 1: nudge(strategy.primaryMovement, dice); break;
    case 2: nudge(strategy.secondaryMovement, dice); break;
    case 3: nudgeOne(strategy.targeting, dice); break;
    case 4: nudge(strategy.useTypePriorityFirst, dice); break;
    case 5: nudgeOne(strategy.typePriority, dice); break;
    case 6: nudgeOne(strategy.dontFireOn, dice); break;
    case 7: nudgeOne(strategy.breakFormation, dice); break;
    case 8: nudge(strategy.fightersLaunchGroupAmount, dice); break;
    case 9: nudge(strategy.dronesPerTarget, dice); break;
    case 10: nudge(strategy.damagePercentPerShip, dice); break;
    case 11: nudge(strategy.damagePercentPerPlanet, dice); break;
    case 12: nudge(strategy.damagePercentPerFighterGroup, dice); break;
    case 13: nudge(strategy.damagePercentPerSatelliteGroup, dice); break;
    case 14: nudge(strategy.damageUntilAllWeaponsGone, dice); break;
    default: strategy.name = std::string(static_cast<std::size_t>(dice.below(20)), 'a'); break;
    }
}

TEST(TargetStrategyMatch, AnswersAsTheDefaultedComparison) {
    Random dice = Random::fromSeed(2039);
    std::size_t same = 0;
    std::size_t differ = 0;
    for (int round = 0; round < 20'000; ++round) {
        CombatStrategy kept;
        kept.name = std::string(static_cast<std::size_t>(dice.below(12)), static_cast<char>('a' + dice.below(3)));
        for (int m = 0; m < 3; ++m) moveOne(kept, dice);
        CombatStrategy asked = kept;
        ASSERT_TRUE(combat::sameTargetStrategy(kept, asked));
        // None, one or a few members moved since the lists were kept.
        auto const moves = dice.below(3);
        for (std::uint64_t m = 0; m < moves; ++m) moveOne(asked, dice);
        bool const plain = kept == asked;
        ASSERT_EQ(combat::sameTargetStrategy(kept, asked), plain) << "round " << round;
        ASSERT_EQ(combat::sameTargetStrategy(asked, kept), plain) << "round " << round;
        ++(plain ? same : differ);
    }
    // About a third of the rounds move nothing, some 6,700, so neither answer goes untested.
    EXPECT_GT(same, 5'000U);
    EXPECT_GT(differ, 10'000U);
}

}  // namespace
}  // namespace vastrel::game::battletest
