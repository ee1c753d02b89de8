// One hit on a unit group: kills, the carry and the shield-hit pool.

#include "combat_fixture.h"

#include <set>

namespace vastrel::game::combattest {
namespace {

using combat::DamageType;

struct UnitDamage : CombatTest {
    // 10 hit points, no shields.
    std::int32_t light = addDesign(kFighter, entries({kPlate}));
    // Structure 20 and 25 shields, counted twice: 70 hit points.
    std::int32_t shielded = addDesign(kFighter, entries({kPlate, kShield}));
    std::int64_t carry = 0;
    std::int64_t pool = 0;
    std::vector<std::int32_t> kills;
    Random random = Random::fromSeed(5);

    std::int32_t hit(UnitStacks& stacks, std::vector<std::int32_t> const& candidates, std::int64_t damage,
                     DamageType type) {
        return rules.damageUnitGroup(state, stacks, candidates, carry, pool, damage, type, random, kills);
    }
};

TEST_F(UnitDamage, AShieldsOnlyHitFillsThePoolThatTheNextHitUses) {
    UnitStacks stacks = {UnitStack{shielded, 3}};
    EXPECT_EQ(hit(stacks, {0}, 40, DamageType::ShieldsOnly), 0);
    EXPECT_EQ(pool, 40);
    EXPECT_EQ(stacks[0].count, 3);
    EXPECT_EQ(kills, std::vector<std::int32_t>{0});
    // 40 in the pool and 30 reach the 70 hit points: the pool pays the 25 of
    // shields, the hit the 45 of structure.
    EXPECT_EQ(hit(stacks, {0}, 30, DamageType::Normal), 1);
    EXPECT_EQ(stacks[0].count, 2);
    EXPECT_EQ(kills, std::vector<std::int32_t>{1});
    EXPECT_EQ(pool, 15);
    EXPECT_EQ(carry, 0);
}

TEST_F(UnitDamage, WithoutThePoolTheSameHitKillsNothingAndCarries) {
    UnitStacks stacks = {UnitStack{shielded, 3}};
    EXPECT_EQ(hit(stacks, {0}, 30, DamageType::Normal), 0);
    EXPECT_EQ(carry, 30);
    EXPECT_EQ(hit(stacks, {0}, 40, DamageType::Normal), 1);  // 70 with the carry
    EXPECT_EQ(carry, 0);
}

TEST_F(UnitDamage, SkippingShieldsLeavesOnlyTheRestToPay) {
    UnitStacks stacks = {UnitStack{shielded, 3}};
    EXPECT_EQ(hit(stacks, {0}, 45, DamageType::SkipsAllShields), 1);
    EXPECT_EQ(carry, 0);
    // No carry for the component types: the 44 left are lost.
    EXPECT_EQ(hit(stacks, {0}, 44, DamageType::OnlyWeapons), 0);
    EXPECT_EQ(carry, 0);
}

TEST_F(UnitDamage, KillsUntilTheDamageRunsOutAndCapsTheTotal) {
    UnitStacks stacks = {UnitStack{light, 30}};
    carry = 49'990;
    // 50,000 at most, and 20 rounds at most: 20 units of 10.
    EXPECT_EQ(hit(stacks, {0}, 100, DamageType::Normal), 20);
    EXPECT_EQ(stacks[0].count, 10);
    EXPECT_EQ(carry, 50'000 - 200);
}

TEST_F(UnitDamage, TwentyWastedRoundsKeepTheDamageInTheCarry) {
    UnitStacks stacks = {UnitStack{light, 0}, UnitStack{light, 5}};
    // Put the one living stack where none of the twenty draws will land.
    constexpr std::size_t kCandidates = 64;
    Random preview = random;
    std::set<std::uint64_t> drawn;
    for (int round = 0; round < 20; ++round) drawn.insert(preview.below(kCandidates));
    std::size_t spared = 0;
    while (drawn.contains(spared)) ++spared;
    std::vector<std::int32_t> candidates(kCandidates, 0);
    candidates[spared] = 1;

    EXPECT_EQ(hit(stacks, candidates, 15, DamageType::Normal), 0);
    EXPECT_EQ(stacks[1].count, 5);
    EXPECT_EQ(carry, 15);
    EXPECT_EQ(kills, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(random, preview);
}

TEST_F(UnitDamage, NothingToHit) {
    UnitStacks stacks = {UnitStack{light, 5}};
    EXPECT_EQ(hit(stacks, {}, 15, DamageType::Normal), 0);
    EXPECT_EQ(hit(stacks, {0}, 0, DamageType::Normal), 0);
    EXPECT_EQ(hit(stacks, {7, -1}, 15, DamageType::Normal), 0);  // candidates naming no stack
    EXPECT_EQ(stacks[0].count, 5);
}

}  // namespace
}  // namespace vastrel::game::combattest
