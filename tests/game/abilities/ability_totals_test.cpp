/*
 * Reduces hand-built lists of parsed abilities to totals and compares them with worked results. A
 * list usually goes through abilityTotal, which picks the way of adding up from the ability type,
 * and through the helper for that way, so that the choice and the arithmetic are both pinned down.
 * Many lists also carry kOther, whose type no total here asks for, so a helper that failed to
 * filter by type would return a plainly wrong number.
 */
#include "game/abilities/ability_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// The family fields keep their defaults, which the per-family total treats as belonging to no
// family.
ParsedAbility entry(AbilityType type, std::int64_t value1, std::int64_t value2 = 0, std::string value1Text = {}) {
    ParsedAbility a;
    a.type = type;
    a.value1 = value1;
    a.value2 = value2;
    a.value1Text = std::move(value1Text);
    a.name = std::string(abilityTypeName(type));
    return a;
}

ParsedAbility familyEntry(AbilityType type, std::int64_t value1, std::int32_t family) {
    ParsedAbility a = entry(type, value1);
    a.hasFamily = true;
    a.family = family;
    return a;
}

// A stray entry of another kind, which every total must pass over.
ParsedAbility const kOther = entry(AbilityType::Armor, 777'777, 777'777, "EM Active");

TEST(AbilityTotals, SumIsCapped) {
    // Twice 1,500,000,000 is 3,000,000,000, more than a signed 32-bit integer holds. sumAbility
    // returns it whole in 64 bits, while the other two clamp it to kAbilityTotalCap.
    std::vector<ParsedAbility> const list = {entry(AbilityType::CargoStorage, 1'500'000'000), kOther,
                                             entry(AbilityType::CargoStorage, 1'500'000'000)};
    EXPECT_EQ(abilityTotal(list, AbilityType::CargoStorage), kAbilityTotalCap);
    EXPECT_EQ(sumAbility(list, AbilityType::CargoStorage), 3'000'000'000LL);
    EXPECT_EQ(sumAbilityValue(list, AbilityType::CargoStorage, 0), kAbilityTotalCap);
}

TEST(AbilityTotals, SumOfAbsurdValuesSaturates) {
    // Adding INT64_MAX to itself would overflow, which is undefined for signed integers, so the
    // sum has to stop at INT64_MAX before the cap is applied. Both values are filled so that index
    // 1 meets the same limit.
    std::vector<ParsedAbility> const list = {entry(AbilityType::CargoStorage, INT64_MAX, INT64_MAX),
                                             entry(AbilityType::CargoStorage, INT64_MAX, INT64_MAX)};
    EXPECT_EQ(sumAbility(list, AbilityType::CargoStorage), INT64_MAX);
    EXPECT_EQ(abilityTotal(list, AbilityType::CargoStorage), kAbilityTotalCap);
    EXPECT_EQ(sumAbilityValue(list, AbilityType::CargoStorage, 1), kAbilityTotalCap);
}

TEST(AbilityTotals, UnspecifiedKindsAddUpLikeSum) {
    std::vector<ParsedAbility> const list = {entry(AbilityType::GeneratePointsResearch, 1'999'999'999),
                                             entry(AbilityType::GeneratePointsResearch, 2)};
    EXPECT_EQ(abilityTotal(list, AbilityType::GeneratePointsResearch), kAbilityTotalCap);
}

TEST(AbilityTotals, SumOfValue2) {
    std::vector<ParsedAbility> const list = {entry(AbilityType::CargoStorage, 1, 10), entry(AbilityType::CargoStorage, 2, 20)};
    // The last argument selects the value: 0 reads value1 and 1 reads value2, so this is 10 + 20.
    EXPECT_EQ(sumAbilityValue(list, AbilityType::CargoStorage, 1), 30);
}

TEST(AbilityTotals, Largest) {
    // With -3 and -7, maxAbility answers the true maximum of -3, but abilityTotal and
    // maxAbilityValue do not go below 0. Index 1 looks at 5 and 9 instead and gives 9.
    std::vector<ParsedAbility> const negatives = {entry(AbilityType::MedicalBay, -3, 5), entry(AbilityType::MedicalBay, -7, 9)};
    EXPECT_EQ(abilityTotal(negatives, AbilityType::MedicalBay), 0);
    EXPECT_EQ(maxAbility(negatives, AbilityType::MedicalBay), -3);
    EXPECT_EQ(maxAbilityValue(negatives, AbilityType::MedicalBay, 0), 0);
    EXPECT_EQ(maxAbilityValue(negatives, AbilityType::MedicalBay, 1), 9);
    EXPECT_EQ(maxAbility({}, AbilityType::MedicalBay), 0);
    std::vector<ParsedAbility> const mixed = {entry(AbilityType::MedicalBay, 4), kOther, entry(AbilityType::MedicalBay, 9)};
    EXPECT_EQ(abilityTotal(mixed, AbilityType::MedicalBay), 9);
    // Found even when no entry's value is above 0; not found without entries.
    EXPECT_EQ(maxAbilityFound(negatives, AbilityType::MedicalBay), (FoundAbility{0, true}));
    EXPECT_EQ(maxAbilityFound(mixed, AbilityType::MedicalBay), (FoundAbility{9, true}));
    EXPECT_EQ(maxAbilityFound(std::vector<ParsedAbility>{kOther}, AbilityType::MedicalBay), (FoundAbility{0, false}));
}

TEST(AbilityTotals, Smallest) {
    struct Case {
        std::vector<std::int64_t> values;
        std::int64_t total;
    };
    // The results fit a minimum that starts at 99,999 and becomes 0 when no value is lower. So
    // {99'999} gives 0, {99'998, 7} gives 7, and a negative value such as -3 is kept as it is.
    Case const cases[] = {
        {{120'000, 150'000}, 0}, {{5, 120'000}, 5}, {{-3}, -3}, {{}, 0}, {{99'999}, 0}, {{99'998, 7}, 7},
    };
    for (auto const& c : cases) {
        std::vector<ParsedAbility> list = {kOther};
        for (std::int64_t v : c.values) list.push_back(entry(AbilityType::MovementBonus, v));
        EXPECT_EQ(abilityTotal(list, AbilityType::MovementBonus), c.total);
        EXPECT_EQ(minAbility(list, AbilityType::MovementBonus), c.total);
    }
}

TEST(AbilityTotals, CountAndPresent) {
    // The values 0 and -5 play no part: the total is the number of entries of the type, here two.
    std::vector<ParsedAbility> const list = {entry(AbilityType::ShipLifeSupport, 0), kOther,
                                             entry(AbilityType::ShipLifeSupport, -5), entry(AbilityType::MasterComputer, 0)};
    EXPECT_EQ(abilityTotal(list, AbilityType::ShipLifeSupport), 2);
    EXPECT_EQ(countAbility(list, AbilityType::ShipLifeSupport), 2);
    EXPECT_EQ(abilityTotal(list, AbilityType::MasterComputer), 1);
    EXPECT_TRUE(hasAbility(list, AbilityType::MasterComputer));
    EXPECT_EQ(abilityTotal(list, AbilityType::SpaceYard), 0);
    EXPECT_FALSE(hasAbility(list, AbilityType::SpaceYard));
}

TEST(AbilityTotals, PerSightType) {
    // The text names the sight type and value2 holds the level. The total is the best level of a
    // recognised type, not a sum: 4 from "psychic", which matches despite its lower case, while
    // the 9 under "Telepathy" is passed over. kOther has a matching text but the wrong type.
    std::vector<ParsedAbility> const list = {
        entry(AbilityType::SensorLevel, 0, 2, "EM Active"),
        entry(AbilityType::SensorLevel, 0, 4, "psychic"),
        entry(AbilityType::SensorLevel, 0, 9, "Telepathy"),
        kOther,
    };
    EXPECT_EQ(abilityTotal(list, AbilityType::SensorLevel), 4);
    EXPECT_EQ(bestLevelOfKind(list, AbilityType::SensorLevel, SensorType::EmActive), 2);
    EXPECT_EQ(bestLevelOfKind(list, AbilityType::SensorLevel, SensorType::Psychic), 4);
    EXPECT_EQ(bestLevelOfKind(list, AbilityType::SensorLevel, SensorType::Temporal), 0);
    std::vector<ParsedAbility> const negative = {entry(AbilityType::CloakLevel, 0, -4, "Gravitic")};
    EXPECT_EQ(abilityTotal(negative, AbilityType::CloakLevel), 0);
}

TEST(AbilityTotals, FirstPerId) {
    std::vector<ParsedAbility> const list = {
        entry(AbilityType::ExtraMovementGeneration, 3, 1),
        entry(AbilityType::ExtraMovementGeneration, 4, 1),
        entry(AbilityType::ExtraMovementGeneration, 5, 2),
        entry(AbilityType::ExtraMovementGeneration, 100, 65'537),  // id 1 again
        entry(AbilityType::ExtraMovementGeneration, 6, -1),        // id 65,535
        kOther,
    };
    // Ids are compared as 16-bit numbers and the first entry of an id wins, even against a larger
    // later one: 3 for id 1, 5 for id 2 and 6 for id 65,535 make 14.
    EXPECT_EQ(abilityTotal(list, AbilityType::ExtraMovementGeneration), 14);
    EXPECT_EQ(firstPerIdTotal(list, AbilityType::ExtraMovementGeneration), 14);
}

// More ids than a short list holds: the first of each still counts once,
// whether it came before the list grew long or after.
TEST(AbilityTotals, FirstPerIdOfManyIds) {
    std::vector<ParsedAbility> list;
    // The ids run from 0 to 24 and then repeat, so the first 25 entries count, with values 1 to 25
    // and a sum of 325.
    for (std::int64_t i = 0; i < 60; ++i) list.push_back(entry(AbilityType::ExtraMovementGeneration, i + 1, i % 25));
    EXPECT_EQ(firstPerIdTotal(list, AbilityType::ExtraMovementGeneration), 25 * 26 / 2);
    // This id wraps to 3, which was already seen, so it adds nothing. Id 40 on the next line is
    // new and adds its 1000.
    list.push_back(entry(AbilityType::ExtraMovementGeneration, 1000, 3 + 65'536));
    list.push_back(entry(AbilityType::ExtraMovementGeneration, 1000, 40));
    EXPECT_EQ(firstPerIdTotal(list, AbilityType::ExtraMovementGeneration), 25 * 26 / 2 + 1000);
}

TEST(AbilityTotals, PerFamily) {
    std::vector<ParsedAbility> const list = {
        entry(AbilityType::CombatToHitOffensePlus, 10),
        familyEntry(AbilityType::CombatToHitOffensePlus, 20, 4),
        familyEntry(AbilityType::CombatToHitOffensePlus, 30, 4),
        familyEntry(AbilityType::CombatToHitOffensePlus, 5, 5),
        kOther,
    };
    // The entry without a family counts in full and family 4 counts once, with 30 rather than 20 +
    // 30: 10 + 30 + 5 = 45.
    EXPECT_EQ(abilityTotal(list, AbilityType::CombatToHitOffensePlus), 45);
    EXPECT_EQ(perFamilyTotal(list, AbilityType::CombatToHitOffensePlus), 45);

    std::vector<ParsedAbility> const huge = {entry(AbilityType::CombatToHitOffensePlus, 1'500'000'000),
                                             familyEntry(AbilityType::CombatToHitOffensePlus, 1'500'000'000, 1)};
    EXPECT_EQ(abilityTotal(huge, AbilityType::CombatToHitOffensePlus), kAbilityTotalCap);
}

TEST(AbilityTotals, SpaceYardRates) {
    std::vector<ParsedAbility> const list = {
        entry(AbilityType::SpaceYard, 1, 500), entry(AbilityType::SpaceYard, 3, 250),
        entry(AbilityType::SpaceYard, 4, 999), entry(AbilityType::SpaceYard, 1, 100), kOther,
    };
    // value1 selects the resource and value2 is the rate. Rates of one resource add up, 500 + 100
    // = 600, and the unknown selector 4 is ignored.
    EXPECT_EQ(spaceYardRates(list), (Resources{600, 0, 250}));
    EXPECT_EQ(spaceYardRates({}), Resources{});
}

TEST(AbilityTotals, ModDeclaredAbilitiesAreUnknownEntriesWithTheirName) {
    std::vector<ParsedAbility> const list = parseAbilities({{"Quantum Foam Tap", "", "3", ""},
                                                            {"Plasma Bloom", "", "4", ""}});
    EXPECT_EQ(countAbility(list, AbilityType::Unknown), 2);
    EXPECT_EQ(list[0].name, "Quantum Foam Tap");
    EXPECT_EQ(list[1].name, "Plasma Bloom");
}

}  // namespace
}  // namespace vastrel::game
