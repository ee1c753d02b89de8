/*
 * Checks the racial arithmetic of the rules object: modifiers by kind, mood and conditions
 * bonuses, population percentages and the point price of a race. Each case fills a ruleset in
 * memory, hands it to makeRules and queries the result, comparing it with sums written out in the
 * expected values. The two fixtures differ in when that happens: one builds its rules in the
 * constructor, the other waits until a test has stored its settings. Results that would leave 32
 * bits are expected at the nearest limit.
 */
#include "../rules/rules_fixture.h"
#include "core/format.h"
#include "game/economy/racial_modifiers.h"

#include <limits>

namespace vastrel::game {
namespace {

using testing::makeRules;
using testing::trait;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Each characteristic, culture field and trait type with a value of its own,
// so that a kind that read the wrong one shows it.
class RacialModifiers : public ::testing::Test {
protected:
    RacialModifiers() {
        ruleset::Ruleset ruleset;
        Culture culture;
        culture.production = 1000;
        culture.research = 2000;
        culture.intelligence = 3000;
        culture.trade = 4000;
        culture.spaceCombat = 5000;
        culture.groundCombat = 6000;
        culture.happiness = 7000;
        culture.maintenance = 8000;
        culture.spaceYardRate = 9000;
        culture.repair = 10000;
        // The only culture sits at index 0. The full race never sets its own culture field, yet
        // the expected sums include these values, so a default Race must point here.
        ruleset.cultures = {culture};
        // Races refer to traits by position in this list, so inserting or reordering entries
        // changes what the numbers in Race::traits select. The second argument is matched as text,
        // so its spelling, "Tollerance" included, has to stay as the lookup expects it.
        ruleset.racialTraits = {
            trait("a", "Reproduction", {"10000"}),           trait("b", "Mineral Production", {"20000"}),
            trait("c", "Organics Production", {"30000"}),    trait("d", "Radioactives Production", {"40000"}),
            trait("e", "Production", {"50000"}),             trait("f", "Research Production", {"60000"}),
            trait("g", "Intelligence Production", {"70000"}), trait("h", "SY Rate", {"80000"}),
            trait("i", "Maintenance Cost", {"90000"}),       trait("j", "Population Happiness", {"100000"}),
            trait("k", "Tollerance", {"110000"}),            trait("l", "Trade", {"120000"}),
            trait("huge", "Trade", {"9000000000000000000"}),
        };
        rules = makeRules(std::move(ruleset));
        // Characteristic i is 101 + i.
        for (std::size_t i = 0; i < kCharacteristicCount; ++i)
            full.characteristics[i] = static_cast<std::int32_t>(101 + i);
        // Stops before index 12, the huge Trade trait. Including it would drive the Trade sum to
        // the 32-bit limit and hide the characteristic and culture parts.
        for (std::int32_t t = 0; t < 12; ++t) full.traits.push_back(t);
    }

    std::shared_ptr<Rules const> rules;
    Race full;
};

// The sums are left unfolded to show which sources take part. For Minerals the characteristic is
// 110, giving 10, then the culture's production adds 1000, the mineral trait 20000 and the general
// Production trait 50000. That last trait and the production field count for all three resource
// kinds, while Reproduction and Tolerance have no culture part. The cast value 11 has no source
// and must give 0.
TEST_F(RacialModifiers, EachKindAddsItsCharacteristicCultureAndTraits) {
    struct Case {
        RacialModifierKind kind;
        std::int32_t expected;
    };
    // characteristic - 100, culture field, traits.
    for (Case const& c : {
             Case{RacialModifierKind::Reproduction, 5 + 10000},
             Case{RacialModifierKind::Minerals, 10 + 1000 + 20000 + 50000},
             Case{RacialModifierKind::Organics, 11 + 1000 + 30000 + 50000},
             Case{RacialModifierKind::Radioactives, 12 + 1000 + 40000 + 50000},
             Case{RacialModifierKind::Research, 2 + 2000 + 60000},
             Case{RacialModifierKind::Intelligence, 3 + 3000 + 70000},
             Case{RacialModifierKind::Construction, 13 + 9000 + 80000},
             Case{RacialModifierKind::Maintenance, 15 + 8000 + 90000},
             Case{RacialModifierKind::Happiness, 6 + 7000 + 100000},
             Case{RacialModifierKind::Tolerance, 4 + 110000},
             Case{RacialModifierKind::Trade, 9 + 4000 + 120000},
             Case{static_cast<RacialModifierKind>(11), 0},
         }) {
        EXPECT_EQ(rules->racialModifier(full, c.kind), c.expected) << static_cast<int>(c.kind);
    }
}

TEST_F(RacialModifiers, AnAverageRaceWithoutCultureOrTraitsShiftsNothing) {
    Race average;
    average.culture = 1;  // names no culture: every field counts 0
    for (int kind = 0; kind < kRacialModifierKindCount; ++kind)
        EXPECT_EQ(rules->racialModifier(average, static_cast<RacialModifierKind>(kind)), 0) << kind;
}

// The trait alone is 9000000000000000000, which fits in 64 bits but not in 32. A plain narrowing
// cast would keep only the low bits, so the sum has to be limited before it is narrowed.
TEST_F(RacialModifiers, AHugeTraitIsHeldTo32Bits) {
    Race trader;
    trader.traits = {12};
    EXPECT_EQ(rules->racialModifier(trader, RacialModifierKind::Trade), kInt32Max);
}

TEST(MoodAndConditions, ReproductionBonuses) {
    // Indexed by the numeric value of the enum, so a change in enumerator order must be mirrored
    // here. The two tables part at level 5, where mood gives 0 and conditions give -20.
    std::int32_t const mood[] = {5, 2, 0, -2, -5, 0, 0};
    for (int level = 0; level < 7; ++level)
        EXPECT_EQ(moodReproductionBonus(static_cast<Mood>(level)), mood[level]) << level;
    std::int32_t const conditions[] = {5, 2, 0, -2, -5, -20, 0};
    for (int level = 0; level < 7; ++level)
        EXPECT_EQ(conditionsReproductionBonus(static_cast<ConditionsLevel>(level)), conditions[level]) << level;
}

TEST(MoodAndConditions, MoodModifierReadsTheSettingsWithTheirDefaults) {
    ruleset::Ruleset ruleset;
    ruleset.settings.set("Mood Happy Modifier", "115");
    ruleset.settings.set("Mood Riot Modifier", "5");
    auto const rules = makeRules(std::move(ruleset));
    // Only 115 and 5 come from the settings above; the other values must appear with no setting
    // present.
    std::int64_t const expected[] = {120, 115, 100, 90, 80, 5, 100};
    for (int level = 0; level < 7; ++level)
        EXPECT_EQ(rules->moodModifier(static_cast<Mood>(level)), expected[level]) << level;
}

TEST(PopulationModifiers, TheFirstCoveringRowInDataSetOrderApplies) {
    ruleset::Ruleset ruleset;
    // Not sorted: the wide row comes first and hides the tight one.
    ruleset.settings.set("Number Of Population Modifiers", "3");
    // A row's amount is an inclusive upper limit: a population of 100 still gets row 1, and 101
    // moves on to row 2.
    ruleset.settings.set("Pop Modifier 1 Population Amount", "100");
    ruleset.settings.set("Pop Modifier 1 Production Modifier Percent", "50");
    ruleset.settings.set("Pop Modifier 1 SY Rate Modifier Percent", "60");
    ruleset.settings.set("Pop Modifier 2 Population Amount", "5000");
    ruleset.settings.set("Pop Modifier 2 Production Modifier Percent", "130");
    ruleset.settings.set("Pop Modifier 2 SY Rate Modifier Percent", "120");
    // Never reached, because row 2 already covers everything up to 5000. Picking the tightest row
    // instead would give a population of 800 this 75 percent.
    ruleset.settings.set("Pop Modifier 3 Population Amount", "1000");
    ruleset.settings.set("Pop Modifier 3 Production Modifier Percent", "75");
    auto const rules = makeRules(std::move(ruleset));
    struct Case {
        std::int64_t population;
        PopulationPercents expected;
    };
    for (Case const& c : {
             Case{0, {50, 60}},
             Case{100, {50, 60}},
             Case{101, {130, 120}},
             Case{800, {130, 120}},  // row 3 is tighter, but row 2 comes first
             Case{5000, {130, 120}},
             Case{5001, {100, 100}},  // no row covers it
         }) {
        EXPECT_EQ(rules->populationModifiers(c.population), c.expected) << c.population;
    }
    // With no rows configured the answer is the neutral 100 and 100, the same as for a population
    // above the last row.
    EXPECT_EQ(makeRules(ruleset::Ruleset{})->populationModifiers(10), (PopulationPercents{100, 100}));
}

class CharacteristicCosts : public ::testing::Test {
protected:
    // Builds keys such as "Characteristic Intelligence Pct Cost". Values only collect in the
    // fixture; they reach a rules object at the next made().
    void set(std::string_view characteristic, std::string_view which, std::string value) {
        settings.set(core::format("Characteristic {} {}", characteristic, which), std::move(value));
    }

    // Copies the settings instead of moving them, so a test can add more and call this again for a
    // second rules object. The two traits cost 250 and -40 points, which matters only for
    // racialPoints.
    std::shared_ptr<Rules const> made() {
        ruleset::Ruleset ruleset;
        ruleset.settings = settings;
        ruleset.racialTraits = {trait("a", "Trade", {}), trait("b", "Luck", {})};
        ruleset.racialTraits[0].cost = 250;
        ruleset.racialTraits[1].cost = -40;
        return makeRules(std::move(ruleset));
    }

    ruleset::Settings settings;
};

// The price is counted from 100. Mining Aptitude at 150 is 50 above: the first 20 points cost 2
// each and the remaining 30 cost 5 each, 190 in total. At 60 it is 40 below, so 20 points refund 2
// each and 20 refund 4 each. Intelligence has no threshold and stays at 3 per point throughout.
TEST_F(CharacteristicCosts, LinearWithoutAThresholdAndBentBeyondIt) {
    set("Intelligence", "Pct Cost", "3");
    set("Mining Aptitude", "Pct Cost", "2");
    set("Mining Aptitude", "Threshold", "20");
    set("Mining Aptitude", "Threshhold Pct Cost Pos", "5");
    set("Mining Aptitude", "Threshhold Pct Cost Neg", "4");
    auto const rules = made();
    struct Case {
        Characteristic characteristic;
        std::int64_t value;
        std::int32_t cost;
    };
    for (Case const& c : {
             Case{Characteristic::Intelligence, 120, 60},
             Case{Characteristic::Intelligence, 80, -60},
             Case{Characteristic::Intelligence, 100, 0},
             Case{Characteristic::MiningAptitude, 150, 2 * 20 + 5 * 30},  // 190
             Case{Characteristic::MiningAptitude, 120, 40},  // at the threshold: still linear
             Case{Characteristic::MiningAptitude, 80, -40},
             Case{Characteristic::MiningAptitude, 60, 4 * -20 - 2 * 20},  // -120
             Case{Characteristic::Cunning, 150, 0},  // no settings at all
             Case{static_cast<Characteristic>(15), 150, 0},
         }) {
        EXPECT_EQ(rules->characteristicCost(c.characteristic, c.value), c.cost)
            << static_cast<int>(c.characteristic) << " at " << c.value;
    }
}

// Happiness overflows only 32 bits, one point costing 3000000000. Repair Aptitude goes further: 50
// times its price exceeds 64 bits, and subtracting 100 from the smallest 64-bit value does too, so
// limiting just the final result would come too late.
TEST_F(CharacteristicCosts, AHighPriceIsHeldTo32BitsInsteadOfWrapping) {
    set("Happiness", "Pct Cost", "3000000000");
    set("Repair Aptitude", "Pct Cost", "9000000000000000000");
    auto const rules = made();
    EXPECT_EQ(rules->characteristicCost(Characteristic::Happiness, 101), kInt32Max);
    EXPECT_EQ(rules->characteristicCost(Characteristic::Happiness, 99), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(rules->characteristicCost(Characteristic::RepairAptitude, 150), kInt32Max);
    EXPECT_EQ(rules->characteristicCost(Characteristic::RepairAptitude, std::numeric_limits<std::int64_t>::min()),
              std::numeric_limits<std::int32_t>::min());
}

TEST_F(CharacteristicCosts, RacialPointsAddCharacteristicsAndTraits) {
    set("Intelligence", "Pct Cost", "3");
    set("Happiness", "Pct Cost", "2");
    auto const rules = made();
    Race race;
    EXPECT_EQ(rules->racialPoints(race), 0);
    race.characteristics[static_cast<std::size_t>(Characteristic::Intelligence)] = 120;
    race.characteristics[static_cast<std::size_t>(Characteristic::Happiness)] = 90;
    // Trait numbers beyond the table, negative ones included, add nothing.
    race.traits = {0, 1, 7, -1};
    EXPECT_EQ(rules->racialPoints(race), 60 - 20 + 250 - 40);

    set("Cunning", "Pct Cost", "2147483600");
    race.characteristics[static_cast<std::size_t>(Characteristic::Cunning)] = 101;
    // Cunning alone costs 2147483600, which still fits; adding the earlier 230 passes the limit by
    // 183. The total must be limited after the last addition: cutting it off once the 250 is added
    // and then subtracting 40 would end below the maximum.
    EXPECT_EQ(made()->racialPoints(race), kInt32Max);
}

}  // namespace
}  // namespace vastrel::game
