/*
 * Checks the colony rules for anger, mood names and reproduction, and the search for the best
 * ability in a system that reproduction draws on. Two colonies of one empire share a system, so a
 * facility on one can raise growth on the other. The tests change the state directly and ask the
 * rules again. Changes within a test add up unless it undoes them, so the order of its steps
 * matters.
 */
#include "economy_fixture.h"
#include "game/economy/colony_modifiers.h"

namespace vastrel::game {
namespace {

class ColonyModifiers : public testing::EconomyFixture {
protected:
    ColonyModifiers() {
        home = planet(kHome);
        away = planet(kHome, Sector{8, 8});
        // Only this colony is a homeworld, which gives it a lower ceiling for anger than the other
        // one.
        colony(home, kUs).homeworld = 1;
        colony(away, kUs);
    }

    Colony& at(ObjectId id) { return *state.findColony(id); }
    std::int64_t growth(ObjectId id) { return rules->reproductionPercent(state, at(id)); }

    ObjectId home;
    ObjectId away;
};

TEST_F(ColonyModifiers, SetAngerHoldsTheValueToTheColonysBounds) {
    struct Case {
        bool homeworld;
        std::int64_t value;
        std::int32_t stored;
    };
    // Anger stays within 0 to 100, or 0 to 80 on a homeworld: 95 is stored as 80 at home and as 95
    // away. A value on the bound, 80, is kept.
    for (Case const& c : {
             Case{true, 95, 80},
             Case{false, 95, 95},
             Case{true, -3, 0},
             Case{false, -3, 0},
             Case{false, 150, 100},
             Case{true, 80, 80},
             Case{false, INT64_MIN, 0},
         }) {
        Colony& target = at(c.homeworld ? home : away);
        rules->setAnger(state, target, c.value);
        EXPECT_EQ(target.anger, c.stored) << c.homeworld << " " << c.value;
    }
}

TEST_F(ColonyModifiers, AnEmotionlessRaceIsAlways35AndNamedSo) {
    race(kUs).traits = {kEmotionless};
    // Values above, below and at the lower bound all end at the same fixed anger, so the requested
    // value has no effect.
    for (std::int64_t const value : {95, -3, 0}) {
        rules->setAnger(state, at(home), value);
        EXPECT_EQ(at(home).anger, kEmotionlessAnger) << value;
    }
    EXPECT_EQ(rules->colonyMoodName(state, at(home)), "Emotionless");
    EXPECT_TRUE(rules->isEmotionless(state, kUs));
    EXPECT_FALSE(rules->isEmotionless(state, kEnemy));
    // An id that names no empire answers false, so a caller may ask about an unowned colony.
    EXPECT_FALSE(rules->isEmotionless(state, EmpireId::none()));
    EXPECT_FALSE(rules->isEmotionless(state, EmpireId{3}));
}

TEST_F(ColonyModifiers, MoodNameFollowsTheAnger) {
    at(away).anger = 50;
    EXPECT_EQ(rules->colonyMoodName(state, at(away)), "Unhappy");
    at(away).anger = 90;
    EXPECT_EQ(rules->colonyMoodName(state, at(away)), "Rioting");
}

TEST_F(ColonyModifiers, ReproductionAddsBaseMoodConditionsSystemAndTolerance) {
    // Base 10 + Reproduction 100 - 100; Indifferent 0; Mild 0; tolerance 0.
    EXPECT_EQ(growth(away), 10);
    at(away).anger = 10;  // Jubilant +5
    EXPECT_EQ(growth(away), 15);
    object(away).conditions = 1.6;  // Optimal +5
    EXPECT_EQ(growth(away), 20);
    at(home).facilities = {kGrowthDome};  // the system's best: +3
    EXPECT_EQ(growth(away), 23);
    // Reproduction counts by its distance from 100, so 150 adds 50 to the 23 above. At 500 the sum
    // would be 423, which is cut to 100.
    race(kUs).characteristics[static_cast<std::size_t>(Characteristic::Reproduction)] = 150;
    EXPECT_EQ(growth(away), 73);
    race(kUs).characteristics[static_cast<std::size_t>(Characteristic::Reproduction)] = 500;
    EXPECT_EQ(growth(away), 100);
}

TEST_F(ColonyModifiers, ToleranceIsTheResistanceShiftOverFiveTruncated) {
    struct Case {
        std::int32_t resistance;
        std::int64_t growth;
    };
    // The shift is (resistance - 100) / 5, rounded toward zero and added to 10. For 98 it is -0.4,
    // which becomes 0 and leaves 10; rounding down would give 9. For 90 it is -2, for 105 it is 1,
    // and for 50 it is -10, which leaves 0.
    for (Case const& c : {Case{98, 10}, Case{90, 8}, Case{104, 10}, Case{105, 11}, Case{50, 0}}) {
        race(kUs).characteristics[static_cast<std::size_t>(Characteristic::EnvironmentalResistance)] = c.resistance;
        EXPECT_EQ(growth(away), c.growth) << c.resistance;
    }
}

TEST_F(ColonyModifiers, NoGrowthWithoutPeopleUnderPlagueOrRioting) {
    // A base of 60 keeps growth well above zero, so each 0 below comes from the one condition just
    // set. Every condition is undone before the next.
    useRules([](ruleset::Ruleset& ruleset) { ruleset.settings.set("Empire Starting Percent Reproduction", "60"); });
    EXPECT_EQ(growth(away), 60);
    at(away).plague_level = 1;
    EXPECT_EQ(growth(away), 0);
    at(away).plague_level = 0;
    at(away).anger = 90;
    EXPECT_EQ(growth(away), 0);
    at(away).anger = 35;
    at(away).population.clear();
    EXPECT_EQ(growth(away), 0);
}

TEST_F(ColonyModifiers, ADeadlyPlanetClampsGrowthAtZero) {
    object(away).conditions = 0.1;  // Deadly -20 against a base of 10
    // The sum is 10 - 20 = -10, and a population must not shrink through this rule.
    EXPECT_EQ(growth(away), 0);
    // A base that is not above 0 counts as 0 before the mood's bonus.
    object(away).conditions = 1.0;
    at(away).anger = 10;
    // The base is 10 + 20 - 100 = -70, counted as 0, and Jubilant then adds 5. Clamping only the
    // final sum of -65 would give 0.
    race(kUs).characteristics[static_cast<std::size_t>(Characteristic::Reproduction)] = 20;
    EXPECT_EQ(growth(away), 5);
}

TEST_F(ColonyModifiers, EmotionlessColoniesTakeNoMoodBonus) {
    race(kUs).traits = {kEmotionless};
    at(away).anger = 10;  // would be Jubilant
    // The same anger gave 15 to a race with emotions.
    EXPECT_EQ(growth(away), 10);
}

TEST_F(ColonyModifiers, BestSystemAbilityCountsFacilitiesHullsAndWorkingComponents) {
    constexpr AbilityType kGrowth = AbilityType::ModifyReproductionSystem;
    object(home).abilities = {testing::ability("Modify Reproduction - System", "50")};  // the planet's own
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, kHome, kGrowth, false), 0);

    // The shed stands first and adds nothing, so the search must go on to the dome behind it.
    at(away).facilities = {kShed, kGrowthDome};
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, kHome, kGrowth, false), 3);

    Location const inSystem{kHome, Sector{1, 1}};
    std::int32_t const podShip = design(kShipHull, {{kPlating, -1}, {kGrowthPod, -1}});
    // Used only until the next vehicle is made, since adding one may move those already there.
    Vehicle& pod = vehicle(kUs, podShip, inSystem);
    // The dome's 3 and the pod's 9 are not added; the larger wins. With the last argument true,
    // vehicles are left out and the dome's 3 remains.
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, kHome, kGrowth, false), 9);
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, kHome, kGrowth, true), 3);

    // Entries follow the order of the design's components: index 0 is the plating, index 1 the
    // pod.
    pod.component_damage = {10, 0};  // the plating is broken, the pod works
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, kHome, kGrowth, false), 9);
    pod.component_damage = {0, 10};  // the pod is broken
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, kHome, kGrowth, false), 3);

    // The hull counts whatever its components.
    Vehicle& nursery = vehicle(kUs, design(kNurseryHull, {{kGrowthPod, -1}}), inSystem);
    // Its only component is broken and so is the first ship's pod, so the 7 can come from the hull
    // alone.
    nursery.component_damage = {10};
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, kHome, kGrowth, false), 7);
    // A mothballed vehicle counts for nothing, not even its hull, and neither does one with a
    // count of 0.
    nursery.status = kVehicleMothballed;
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, kHome, kGrowth, false), 3);
    nursery.status = kVehicleNormal;
    nursery.count = 0;
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, kHome, kGrowth, false), 3);

    // Other empires' vehicles, vehicles elsewhere and systems the state
    // lacks count nothing.
    vehicle(kEnemy, podShip, inSystem);
    vehicle(kUs, podShip, Location{kAway, Sector{1, 1}});
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, kHome, kGrowth, false), 3);
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, kAway, kGrowth, false), 9);
    // A ship without a place must not be found by asking for the system none, even though both
    // lack a real system.
    vehicle(kUs, podShip, Location{});
    EXPECT_EQ(rules->bestSystemAbility(state, kUs, SystemId::none(), kGrowth, false), 0);
}

}  // namespace
}  // namespace vastrel::game
