/*
 * Checks the single numbering that runs over components, facilities, vehicle sizes and
 * intelligence projects in that order, and the lookups built on it. Availability tests an item's
 * requirements against an empire's levels, while the unlock lists look at one area and level
 * alone.
 */
#include "research_fixture.h"

namespace vastrel::game {
namespace {

class UnlockableItems : public testing::ResearchFixture {};

TEST_F(UnlockableItems, OneIndexSpaceOverEveryKind) {
    EXPECT_EQ(rules->unlockableItemCount(), 8U);
    std::vector<std::string> names;
    for (std::size_t item = 0; item < rules->unlockableItemCount(); ++item) {
        names.emplace_back(rules->unlockableItemName(item));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Laser", "Plasma", "Bio Armor", "Lab", "Clinic", "Frigate", "Cruiser",
                                               "Sabotage"}));
    // The first index past the end gives an empty name instead of failing.
    EXPECT_EQ(rules->unlockableItemName(8), "");
}

TEST_F(UnlockableItems, AvailabilityFollowsTheLevels) {
    EXPECT_EQ(rules->itemAvailability(us()), (std::vector<bool>(8, false)));
    EXPECT_TRUE(rules->availableItemNames(us()).empty());
    research().tech_levels = {3, 0, 0, 2};
    // Cruiser has both Hulls 2 and Physics 3; Sabotage is one Physics level short.
    EXPECT_EQ(rules->itemAvailability(us()), (std::vector<bool>{true, true, false, true, false, true, true, false}));
    EXPECT_EQ(rules->availableItemNames(us()),
              (std::vector<std::string>{"Laser", "Plasma", "Lab", "Frigate", "Cruiser"}));
}

TEST_F(UnlockableItems, ItemsUnlockedByExactlyThatLevel) {
    // Cruiser is listed although it also needs Hulls 2, because other requirements are not looked
    // at. Laser, from level 1, is left out.
    EXPECT_EQ(rules->itemsUnlockedBy(kPhysics, 3), (std::vector<std::string>{"Plasma", "Lab", "Cruiser"}));
    EXPECT_EQ(rules->itemsUnlockedBy(kPhysics, 4), (std::vector<std::string>{"Sabotage"}));
    EXPECT_TRUE(rules->itemsUnlockedBy(kPhysics, 2).empty());
    EXPECT_TRUE(rules->itemsUnlockedBy(kNoArea, 1).empty());
}

TEST_F(UnlockableItems, AnItemListingALevelTwiceIsNamedOnce) {
    ruleset::Ruleset ruleset = researchRuleset();
    ruleset.components[0].requirements = {{kPhysics, 1}, {kHulls, 1}, {kPhysics, 1}};
    auto const twice = testing::makeRules(std::move(ruleset));
    EXPECT_EQ(twice->itemsUnlockedBy(kPhysics, 1), (std::vector<std::string>{"Laser"}));
    EXPECT_EQ(twice->itemsUnlockedBy(kHulls, 1), (std::vector<std::string>{"Laser", "Frigate"}));
}

}  // namespace
}  // namespace vastrel::game
