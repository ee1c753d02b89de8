/*
 * Checks what Rules answers about a race: the summed bonus and the presence of a trait type, and
 * the race's culture record. Races hold positions into the trait and culture tables, so the
 * expected results follow from the order in which the fixture fills them.
 */
#include "rules_fixture.h"

namespace vastrel::game {
namespace {

using testing::makeRules;
using testing::trait;

class RaceTraits : public ::testing::Test {
protected:
    RaceTraits() {
        ruleset::Ruleset ruleset;
        ruleset.racialTraits = {trait("Swift", "Vehicle Speed", {"+2"}), trait("Swifter", "vehicle  SPEED", {"3", "9"}),
                                trait("Broken", "Vehicle Speed", {"fast"}), trait("Bare", "Vehicle Speed", {}),
                                trait("Hoarder", "Planet Storage Space", {"50"})};
        ruleset.cultures.resize(2);
        ruleset.cultures[1].name = "Traders";
        rules = makeRules(std::move(ruleset));
    }

    static Race race(std::vector<std::int32_t> traits, std::int32_t culture = 0) {
        Race made;
        made.traits = std::move(traits);
        made.culture = culture;
        return made;
    }

    std::shared_ptr<Rules const> rules;
};

TEST_F(RaceTraits, TraitBonusAddsTheFirstValueOfEachTraitOfTheType) {
    // Positions 0 and 1 give 2 + 3; Swifter's second value, 9, is ignored, and Hoarder has another
    // type.
    EXPECT_EQ(rules->traitBonus(race({0, 1, 4}), "Vehicle Speed"), 5);
    // Values that are no whole number, traits without values and numbers
    // beyond the table add nothing; a trait listed twice counts twice.
    EXPECT_EQ(rules->traitBonus(race({2, 3, 5, -1, 0, 0}), "Vehicle Speed"), 4);
    EXPECT_EQ(rules->traitBonus(race({}), "Vehicle Speed"), 0);
    EXPECT_EQ(rules->traitBonus(race({4}), "Planet Storage Space"), 50);
}

TEST_F(RaceTraits, HasTrait) {
    // Bare has no values, yet holding it counts: presence is decided by the type, not by the
    // bonus.
    EXPECT_TRUE(rules->hasTrait(race({3}), "Vehicle Speed"));
    EXPECT_TRUE(rules->hasTrait(race({9, 4}), "planet storage space"));
    EXPECT_FALSE(rules->hasTrait(race({0, 9}), "Planet Storage Space"));
    EXPECT_FALSE(rules->hasTrait(race({}), "Vehicle Speed"));
}

TEST_F(RaceTraits, CultureByPosition) {
    // Comparing addresses shows that the table's own record is returned, not a copy. Positions 2
    // and -1 fall outside the two cultures and give null.
    EXPECT_EQ(rules->culture(race({}, 1)), &rules->cultures[1]);
    EXPECT_EQ(rules->culture(race({}, 0)), &rules->cultures[0]);
    EXPECT_EQ(rules->culture(race({}, 2)), nullptr);
    EXPECT_EQ(rules->culture(race({}, -1)), nullptr);
}

}  // namespace
}  // namespace vastrel::game
