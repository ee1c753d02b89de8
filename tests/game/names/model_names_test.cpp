/*
 * Checks the lookups that turn the game's enum values into display names, the parsers that read
 * such names back, and the functions that sort a number into a named level. The level tests are
 * tables of cases that sit on both sides of a bound, so a comparison changed from "less" to "less
 * or equal" shows up at once. The tests share no state, and a failing table row prints the input
 * that caused it.
 */
#include "game/names/model_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vastrel::game {
namespace {

// Each cast makes a number that has no name, and the lookup has to answer "?" for it. A new
// enumerator can take that number, and then the cast here must move up.
TEST(ModelNames, NamesAndOutOfRange) {
    EXPECT_EQ(vehicleTypeName(VehicleType::WeaponPlatform), "Weapon Platform");
    EXPECT_EQ(vehicleTypeName(static_cast<VehicleType>(8)), "?");
    EXPECT_EQ(treatyName(Treaty::TradeAndResearchAlliance), "Trade & Research Alliance");
    EXPECT_EQ(treatyName(static_cast<Treaty>(10)), "?");
    EXPECT_EQ(ministerName(Minister::MinesSatellitesDrones), "Mines/Satellites/Drones");
    EXPECT_EQ(ministerName(Minister::Troops), "Troops");
    EXPECT_EQ(ministerName(static_cast<Minister>(25)), "?");
    EXPECT_EQ(resourceName(Resource::Radioactives), "Radioactives");
    EXPECT_EQ(resourceName(static_cast<Resource>(3)), "?");
    EXPECT_EQ(moodName(Mood::Rioting), "Rioting");
    EXPECT_EQ(moodName(static_cast<Mood>(6)), "?");
    EXPECT_EQ(sensorTypeName(SensorType::Temporal), "Temporal");
    EXPECT_EQ(sensorTypeName(static_cast<SensorType>(5)), "?");
    EXPECT_EQ(characteristicName(Characteristic::MaintenanceAptitude), "Maintenance Aptitude");
    EXPECT_EQ(characteristicName(static_cast<Characteristic>(15)), "?");
    EXPECT_EQ(logCategoryName(LogCategory::Miscellaneous), "Miscellaneous");
    EXPECT_EQ(logCategoryName(static_cast<LogCategory>(7)), "?");
    EXPECT_EQ(conditionsName(ConditionsLevel::Deadly), "Deadly");
    EXPECT_EQ(conditionsName(static_cast<ConditionsLevel>(6)), "?");
}

// The loops count from 0 to the enum's count, so they rely on values without gaps. A parser that
// finds nothing returns an empty optional, which never equals the value and fails the check.
TEST(ModelNames, EveryNameParsesBackToItsValue) {
    for (int i = 0; i < kSensorTypeCount; ++i) {
        auto const type = static_cast<SensorType>(i);
        EXPECT_EQ(parseSensorType(sensorTypeName(type)), type);
    }
    for (int i = 0; i < kCharacteristicCount; ++i) {
        auto const c = static_cast<Characteristic>(i);
        EXPECT_EQ(parseCharacteristic(characteristicName(c)), c);
    }
}

TEST(ModelNames, ParsingFollowsSameName) {
    // Letter case, outer blanks and the length or kind of inner blanks do not matter. A missing
    // blank does, so "EMActive" is refused.
    EXPECT_EQ(parseSensorType("  em \t  active "), SensorType::EmActive);
    EXPECT_EQ(parseSensorType("EMActive"), std::nullopt);
    EXPECT_EQ(parseSensorType(""), std::nullopt);
    EXPECT_EQ(parseCharacteristic("mining aptitude"), Characteristic::MiningAptitude);
    // The whole name is needed: the first word of "Mining Aptitude" finds nothing.
    EXPECT_EQ(parseCharacteristic("Mining"), std::nullopt);
}

TEST(ModelNames, RaceAge) {
    struct Case {
        std::int64_t experience;
        std::string name;
    };
    // These bounds are the last value of an age: 5'000 is still Newborn and 5'001 is Infantile.
    // Negative experience falls into the first age.
    Case const cases[] = {
        {-1, "Newborn"},          {0, "Newborn"},
        {5'000, "Newborn"},       {5'001, "Infantile"},
        {10'000, "Infantile"},    {50'000, "Young"},
        {200'000, "Moderate"},    {1'000'000, "Old"},
        {10'000'000, "Ancient"},  {100'000'000, "God-like"},
        {400'000'000, "Stellar Ancients"}, {400'000'001, "First Ones"},
        {INT64_MAX, "First Ones"},
    };
    for (auto const& c : cases) EXPECT_EQ(raceAgeName(c.experience), c.name) << c.experience;
}

TEST(ModelNames, CharacteristicLevel) {
    struct Case {
        std::int32_t value;
        std::string name;
    };
    // Here a bound is the first value of its level: 130 is God-like, 129 is Superior. Values far
    // outside the table take the end levels.
    Case const cases[] = {
        {INT32_MAX, "God-like"}, {130, "God-like"}, {129, "Superior"}, {120, "Superior"},
        {110, "Impressive"},     {105, "Enhanced"}, {100, "Average"},  {99, "Reduced"},
        {95, "Reduced"},         {90, "Weak"},      {80, "Pathetic"},  {79, "Non-Existant"},
        {INT32_MIN, "Non-Existant"},
    };
    for (auto const& c : cases) EXPECT_EQ(characteristicLevelName(c.value), c.name) << c.value;
}

TEST(ModelNames, ConditionsLevel) {
    double const inf = std::numeric_limits<double>::infinity();
    struct Case {
        double factor;
        ConditionsLevel level;
    };
    // nextafter gives the closest double below a bound, so 1.5 itself must count as Optimal.
    // Infinity is Deadly while 1e300 is Optimal, so a plain chain of "at least" comparisons is not
    // enough.
    Case const cases[] = {
        {1.5, ConditionsLevel::Optimal},
        {std::nextafter(1.5, 0.0), ConditionsLevel::Good},
        {1.3, ConditionsLevel::Good},
        {std::nextafter(1.3, 0.0), ConditionsLevel::Mild},
        {1.0, ConditionsLevel::Mild},
        {0.5, ConditionsLevel::Unpleasant},
        {0.3, ConditionsLevel::Harsh},
        {std::nextafter(0.3, 0.0), ConditionsLevel::Deadly},
        {1e300, ConditionsLevel::Optimal},
        {0.0, ConditionsLevel::Deadly},
        {-2.0, ConditionsLevel::Deadly},
        {inf, ConditionsLevel::Deadly},
        {-inf, ConditionsLevel::Deadly},
        {std::numeric_limits<double>::quiet_NaN(), ConditionsLevel::Deadly},
    };
    for (auto const& c : cases) EXPECT_EQ(conditionsLevel(c.factor), c.level) << c.factor;
}

TEST(ModelNames, MoodLevelOfAngerChangesAtEachBound) {
    struct Case {
        std::int64_t anger;
        Mood mood;
    };
    // The bounds are 15, 30, 45, 60 and 90, each the first value of the next mood. Anger below
    // zero or above 100 is accepted and takes the end moods.
    Case const cases[] = {
        {-5, Mood::Jubilant},   {14, Mood::Jubilant},    {15, Mood::Happy},   {29, Mood::Happy},
        {30, Mood::Indifferent}, {44, Mood::Indifferent}, {45, Mood::Unhappy}, {59, Mood::Unhappy},
        {60, Mood::Angry},      {89, Mood::Angry},       {90, Mood::Rioting}, {100, Mood::Rioting},
        {INT64_MAX, Mood::Rioting},
    };
    for (auto const& c : cases) EXPECT_EQ(moodLevelOf(c.anger), c.mood) << c.anger;
}

TEST(ModelNames, EmpireColorWrapsThePalette) {
    EXPECT_EQ(empireColor(0), 0x3A7BD5u);
    EXPECT_EQ(empireColor(19), 0x8F1F6Au);
    EXPECT_EQ(empireColor(20), 0x3A7BD5u);
    EXPECT_EQ(empireColor(21), 0xD53A3Au);
    // The remainder is 15, taken on the full unsigned value. Read as a signed number the index
    // would be -1, which lies before the palette.
    EXPECT_EQ(empireColor(UINT64_MAX), kEmpirePalette[UINT64_MAX % 20]);
}

}  // namespace
}  // namespace vastrel::game
