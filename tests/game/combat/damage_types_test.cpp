// Damage type names and profiles, and shields taking a hit.

#include "combat_fixture.h"

namespace vastrel::game::combattest {
namespace {

using combat::DamageType;
using combat::ShieldState;

// Follows a damage type from its name to its effect on shields: damageTypeFromName gives the type,
// damageProfile turns it into rules for shields, armor and components, and ShieldState::absorb
// applies the shield part of them. absorb lowers the shields' current strength and returns the
// damage that passes on. The last test covers the component categories to which a profile can
// narrow a hit.
TEST(DamageTypeNames, MatchByLettersAndDigitsOnly) {
    EXPECT_EQ(combat::normalizedWord("Skips-Normal Shields!"), "skipsnormalshields");
    EXPECT_EQ(combat::damageTypeFromName("skips-normal shields"), DamageType::SkipsNormalShields);
    EXPECT_EQ(combat::damageTypeFromName("PLAGUE LEVEL 3"), DamageType::PlagueLevel3);
    EXPECT_EQ(combat::damageTypeFromName("Only Spaceports"), DamageType::OnlySpaceports);
    // A name that matches no type is not an error; it falls back to Normal.
    EXPECT_EQ(combat::damageTypeFromName("Laser"), DamageType::Normal);
    EXPECT_EQ(combat::damageTypeFromName(""), DamageType::Normal);
    // Because unknown names fall back to Normal, a type without a name of its own would come back
    // as Normal and fail here.
    for (int i = 0; i < combat::kDamageTypeCount; ++i) {
        auto const type = static_cast<DamageType>(i);
        EXPECT_EQ(combat::damageTypeFromName(combat::damageTypeName(type)), type) << i;
    }
    // A value outside the named types also gets a usable name.
    EXPECT_EQ(combat::damageTypeName(static_cast<DamageType>(200)), "Normal");
}

TEST(DamageProfiles, EachTypeChangesItsDefaults) {
    using combat::kSkipsAllShields;
    using combat::kSkipsNormalShields;
    // Normal is the default profile, so the other types can be read as departures from it.
    EXPECT_EQ(combat::damageProfile(DamageType::Normal), combat::DamageProfile{});
    combat::DamageProfile const quad = combat::damageProfile(DamageType::QuadDamageToShields);
    EXPECT_EQ(quad.shieldMultiplier, 4);
    // A shield multiplier does not stop damage from being plain; narrowing a hit to weapons,
    // further down, does.
    EXPECT_TRUE(quad.plainDamage);
    EXPECT_EQ(combat::damageProfile(DamageType::QuarterDamageToShields).shieldDivisor, 4);
    EXPECT_EQ(combat::damageProfile(DamageType::SkipsNormalShields).shieldMode, kSkipsNormalShields);
    combat::DamageProfile const skips = combat::damageProfile(DamageType::SkipsShieldsAndArmor);
    EXPECT_EQ(skips.shieldMode, kSkipsAllShields);
    EXPECT_TRUE(skips.skipsArmor);
    EXPECT_FALSE(skips.armorFirst);
    EXPECT_TRUE(skips.plainDamage);
    combat::DamageProfile const weapons = combat::damageProfile(DamageType::OnlyWeapons);
    EXPECT_EQ(weapons.componentCategory, combat::ComponentCategory::Weapons);
    EXPECT_EQ(weapons.shieldMode, kSkipsAllShields);
    EXPECT_FALSE(weapons.plainDamage);
    combat::DamageProfile const destroyers = combat::damageProfile(DamageType::OnlyPlanetDestroyers);
    EXPECT_EQ(destroyers.componentCategory, combat::ComponentCategory::PlanetDestroyers);
    // Being limited to one component category does not decide the shield mode: OnlyWeapons skips
    // all shields, while this type is stopped by them.
    EXPECT_EQ(destroyers.shieldMode, combat::kShieldsStop);
    EXPECT_TRUE(combat::damageProfile(DamageType::ShieldsOnly).shieldsOnly);
    EXPECT_FALSE(combat::damageProfile(DamageType::CrewConversion).doesDamage);
    EXPECT_TRUE(combat::damageProfile(DamageType::PushesTarget).doesDamage);
    EXPECT_FALSE(combat::damageProfile(DamageType::OnlySpaceports).doesDamage);
    // The profile's flag and isPlainDamageType state the same fact in two places; a type changed
    // in only one of them fails here.
    for (int i = 0; i < combat::kDamageTypeCount; ++i) {
        auto const type = static_cast<DamageType>(i);
        EXPECT_EQ(combat::damageProfile(type).plainDamage, combat::isPlainDamageType(type)) << i;
    }
}

TEST(ShieldAbsorb, TakesWhatTheShieldsHold) {
    // passes is what absorb returns, and left is the shields' current strength afterwards.
    struct Case {
        DamageType type;
        ShieldState before;
        std::int64_t damage;
        std::int64_t passes;
        std::int32_t left;
    };
    ShieldState const normal{25, 25, combat::kNormalShields};
    ShieldState const phased{25, 25, combat::kPhasedShields};
    // Normal damage of 40 against 25 loses 25 and passes 15, while negative damage passes
    // unchanged and does not refill the shields. Half damage of 60 counts as 30 against them; 25
    // is taken, and the 5 over is doubled back to 10. ShieldsOnly drops its remainder instead of
    // passing it on. The type that skips normal shields is still stopped by phased ones.
    Case const cases[] = {
        {DamageType::Normal, normal, 10, 0, 15},
        {DamageType::Normal, normal, 40, 15, 0},
        {DamageType::Normal, normal, -3, -3, 25},
        // 40 against the shields takes 25; 15 x 1 / 4 = 3 passes on.
        {DamageType::QuadDamageToShields, normal, 10, 3, 0},
        // 30 / 2 = 15 taken, nothing left of it.
        {DamageType::HalfDamageToShields, normal, 30, 0, 10},
        {DamageType::HalfDamageToShields, normal, 60, 10, 0},
        {DamageType::ShieldsOnly, normal, 40, 0, 0},
        {DamageType::SkipsAllShields, normal, 10, 10, 25},
        {DamageType::SkipsNormalShields, normal, 10, 10, 25},
        {DamageType::SkipsNormalShields, phased, 10, 0, 15},
        {DamageType::OnlyWeapons, normal, 10, 10, 25},
    };
    for (Case const& c : cases) {
        // absorb changes the shields, so each row works on a copy.
        ShieldState shields = c.before;
        EXPECT_EQ(shields.absorb(c.damage, combat::damageProfile(c.type)), c.passes)
            << combat::damageTypeName(c.type) << " " << c.damage;
        EXPECT_EQ(shields.current, c.left) << combat::damageTypeName(c.type) << " " << c.damage;
    }
}

TEST(ComponentCategories, RecogniseComponentsByAbility) {
    auto const rules = combatRules();
    using combat::ComponentCategory;
    EXPECT_TRUE(combat::componentInCategory(*rules, kEngine, ComponentCategory::Engines));
    // The fixture gives the warhead no abilities, so it has to be recognised by its weapon data.
    EXPECT_TRUE(combat::componentInCategory(*rules, kWarhead, ComponentCategory::Weapons));
    // Phased generators count as shield generators too.
    EXPECT_TRUE(combat::componentInCategory(*rules, kPhase, ComponentCategory::ShieldGenerators));
    EXPECT_TRUE(combat::componentInCategory(*rules, kComputer, ComponentCategory::MasterComputers));
    EXPECT_FALSE(combat::componentInCategory(*rules, kPlate, ComponentCategory::Engines));
    EXPECT_FALSE(combat::componentInCategory(*rules, kEngine, static_cast<ComponentCategory>(7)));
    // The fixture has 14 components, so 999 names none; the answer is false and not a read past
    // the list.
    EXPECT_FALSE(combat::componentInCategory(*rules, 999, ComponentCategory::Weapons));
}

}  // namespace
}  // namespace vastrel::game::combattest
