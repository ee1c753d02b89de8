// Crew experience ranks at their edges and the label with its bonus.

#include "game/combat/experience_labels.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vastrel::game::combattest {
namespace {

// Checks which rank a percent with its tenths earns and how the label joins that rank to the
// bonus. A limit belongs to the lower rank: 5.0 is still Novice, 5.1 is Experienced.
struct RankCase {
    std::int32_t percent;
    std::int32_t tenths;
    std::string_view rank;
};

TEST(ExperienceLabels, RanksByPercentAndTenths) {
    RankCase const cases[] = {
        {0, 0, "Novice"},       {-3, 0, "Novice"},       {5, 0, "Novice"},    {5, 1, "Experienced"},
        {10, 0, "Experienced"}, {10, 1, "Veteran"},      {20, 0, "Veteran"},  {20, 1, "Elite"},
        {30, 0, "Elite"},       {30, 1, "Legendary"},    {50, 0, "Legendary"}};
    for (RankCase const& c : cases)
        EXPECT_EQ(combat::experienceRank(c.percent, c.tenths), c.rank) << c.percent << "." << c.tenths;
}

// The tenths help choose the rank but are not printed: 30.1 lies past Elite's limit of 30 and
// reads Legendary, yet shows +30%.
TEST(ExperienceLabels, TheBonusIsTheWholePercent) {
    EXPECT_EQ(combat::experienceLabel(15, 5), "Veteran (+15%)");
    EXPECT_EQ(combat::experienceLabel(0, 0), "Novice (+0%)");
    EXPECT_EQ(combat::experienceLabel(30, 1), "Legendary (+30%)");
}

}  // namespace
}  // namespace vastrel::game::combattest
