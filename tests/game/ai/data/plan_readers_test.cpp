/*
 * Checks the readers for the general, fleet, research and design creation sections. The first two
 * write into an object the caller passes, the other two return a list with one element for each
 * usable record. They differ in what a missing key means: the general reader keeps the old value,
 * while the fleet reader sets the member to zero or empty. Numbers that cannot be read become 0,
 * and only the research reader is asked here to report them.
 */
#include "game/ai/data/section_readers.h"

#include "../section_records.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::game::ai {
namespace {

using testing::makeRecord;

TEST(GeneralReader, PresentKeysReplaceAbsentKeep) {
    RaceProfile profile;
    readGeneral(makeRecord({{"Demeanor", "Honorable"}}), profile);
    EXPECT_EQ(profile, (RaceProfile{"Built-in", "", "Honorable", ""}));
    // A key that is present with an empty value still replaces, so the name ends up empty and does
    // not fall back to "Built-in".
    readGeneral(makeRecord({{"Name", ""}}), profile);
    EXPECT_EQ(profile.name, "");
}

TEST(FleetsReader, Divisions) {
    using List = std::vector<FleetDivision>;
    struct Case {
        char const* name;
        datafile::Record record;
        List expected;
    };
    // Division keys count for nothing without a valid count. In the case "keys", division 1 has no
    // key and stays empty so that division 2 keeps its position; its "x" reads as 0 and the
    // lower-case key is accepted, giving {9, 0, 4}. In "hostile count" the list has four elements
    // and not 2147483647, so its size follows the keys present, not the number in the file.
    Case const cases[] = {
        {"no count", makeRecord({{"Fleets Div 1 Num Fleets", "3"}}), {}},
        // One empty division stands for any number of them.
        {"no keys", makeRecord({{"Fleets Num Divisions", "2"}}), {{}}},
        {"one", makeRecord({{"Fleets Num Divisions", "1"}}), {{}}},
        {"negative", makeRecord({{"Fleets Num Divisions", "-1"}}), {}},
        {"a word", makeRecord({{"Fleets Num Divisions", "two"}}), {}},
        {"keys", makeRecord({{"Fleets Num Divisions", "2"},
                             {"Fleets Div 2 Max Amount of Ships", "9"},
                             {"Fleets Div 2 Max Amount of Planets", "x"},
                             {"fleets div 2 num fleets", "4"}}),
         {{}, {9, 0, 4}}},
        // Divisions are kept up to the last one with a key, then one empty
        // division stands for all the rest.
        {"hostile count", makeRecord({{"Fleets Num Divisions", "2147483647"},
                                      {"Fleets Div 1 Num Fleets", "3"},
                                      {"Fleets Div 2 Num Fleets", "4"},
                                      {"Fleets Div 3 Num Fleets", "5"}}),
         {{0, 0, 3}, {0, 0, 4}, {0, 0, 5}, {}}},
    };
    for (auto const& c : cases) {
        FleetRules fleets;
        readFleets(c.record, fleets);
        EXPECT_EQ(fleets.divisions, c.expected) << c.name;
    }
}

TEST(FleetsReader, WithoutKeysEveryMemberIsZero) {
    FleetRules fleets;
    readFleets(makeRecord({}), fleets);
    // Reading a record without keys clears the object instead of leaving it alone, so a caller
    // that wants to keep older values must not call this for an absent section.
    EXPECT_EQ(fleets, (FleetRules{{}, 0, 0, "", "", 0}));
    readFleets(makeRecord({{"Fleets Default Strategy", "Optimal Firing Range"},
                           {"Percentage of Fleets to use for defense", "35"}}),
               fleets);
    EXPECT_EQ(fleets.defaultStrategy, "Optimal Firing Range");
    EXPECT_EQ(fleets.defensePercent, 35);
}

TEST(ResearchReader, GoalsAndTheInvalidFlag) {
    // The second record has no "Tech Area Name" and gives no goal. The first gives one with level
    // 0, since "high" is no number; it is also the one that raises the flag.
    std::vector<datafile::Record> const records{
        makeRecord({{"AI State", "Prepare for Attack"}, {"Tech Area Name", "Weapons"}, {"Tech Area Level", "high"}}),
        makeRecord({{"AI State", "attack"}, {"Tech Area Level", "3"}}),
        makeRecord({{"AI State", "Exploration"}, {"Tech Area Name", "Drives"}, {"Tech Area Min Percent", "+20"}}),
    };
    bool invalid = false;
    auto const goals = readResearch(records, &invalid);
    ASSERT_EQ(goals.size(), 2u);
    // "Prepare for Attack" covers two states here, PrepareForAttack and Attack.
    AiStateSet attack;
    attack.insert(AiState::PrepareForAttack);
    attack.insert(AiState::Attack);
    EXPECT_EQ(goals[0], (ResearchGoal{attack, "Weapons", 0, 0}));
    EXPECT_EQ(goals[1].techAreaName, "Drives");
    EXPECT_EQ(goals[1].techAreaMinPercent, 20);
    EXPECT_TRUE(invalid);
    // Without a flag the same goals; a missing number is no fault.
    EXPECT_EQ(readResearch(records, nullptr), goals);
    // Cleared by hand so that the next check speaks for this call alone; the flag is still true
    // from the first one.
    invalid = false;
    (void)readResearch({records[2]}, &invalid);
    EXPECT_FALSE(invalid);
    EXPECT_TRUE(readResearch({records[1]}, &invalid).empty());
}

TEST(DesignCreationReader, NameOnlyAndNoName) {
    // A record needs a "Name" to count. Without "Design Type" the name is used for it, but a
    // "Design Type" that is present and empty stays empty. The repeated name is no obstacle: both
    // Scouts are kept.
    auto const templates = readDesignCreation({
        makeRecord({{"Design Type", "Colonizer"}}),
        makeRecord({{"Name", "Scout"}}),
        makeRecord({{"Name", "Scout"}, {"Design Type", ""}}),
    });
    ASSERT_EQ(templates.size(), 2u);
    DesignTemplate expected;
    expected.name = "Scout";
    expected.designType = "Scout";
    EXPECT_EQ(templates[0], expected);
    EXPECT_EQ(templates[1].designType, "");
}

TEST(DesignCreationReader, VehicleTypes) {
    struct Case {
        char const* value;
        VehicleType expected;
    };
    // Case and extra spaces inside the value are ignored, and a type that is unknown or empty
    // falls back to Ship.
    for (auto const& c : {
             Case{"weapon  platform", VehicleType::WeaponPlatform},
             Case{"MINE", VehicleType::Mine},
             Case{"Starbase", VehicleType::Ship},
             Case{"", VehicleType::Ship},
         }) {
        auto const templates = readDesignCreation({makeRecord({{"Name", "T"}, {"Vehicle Type", c.value}})});
        EXPECT_EQ(templates.at(0).vehicleType, c.expected) << c.value;
    }
}

TEST(DesignCreationReader, ListsAndNumbers) {
    // The count of 3 admits must-have abilities 1 to 3; number 2 is absent and leaves no gap in
    // the list, and number 4 is beyond the count. Weapon picks keep their position instead: pick 5
    // goes to the last slot, and pick 6 has no slot and is ignored.
    auto const templates = readDesignCreation({makeRecord({
        {"Name", "Warship"},
        {"Size Minimum Tonnage", "100"},
        {"Size Maximum Tonnage", "99999999999"},
        {"Num Must Have At Least 1 Ability", "3"},
        {"Must Have Ability 1", "Weapon"},
        {"Must Have Ability 3", "Movement"},
        {"Must Have Ability 4", "Cloak"},
        {"Majority Weapon Family Pick 1", "4"},
        {"Majority Weapon Family Pick 6", "9"},
        {"Secondary Weapon Family Pick 5", "2"},
        {"Majority Comp Spaces Per One", "60"},
        {"Num Misc Abilities", "2"},
        {"Misc Ability 1 Spaces Per One", "10"},
        {"Misc Ability 2 Name", "Supply Storage"},
        {"Misc Ability 2 Spaces Per One", "500"},
    })});
    ASSERT_EQ(templates.size(), 1u);
    auto const& t = templates[0];
    EXPECT_EQ(t.sizeMinimumKt, 100);
    EXPECT_EQ(t.sizeMaximumKt, 2147483647);
    EXPECT_EQ(t.mustHaveAbilities, (std::vector<std::string>{"Weapon", "Movement"}));
    EXPECT_EQ(t.majorityWeaponFamilies, (std::array<std::int32_t, 5>{4, 0, 0, 0, 0}));
    EXPECT_EQ(t.secondaryWeaponFamilies, (std::array<std::int32_t, 5>{0, 0, 0, 0, 2}));
    EXPECT_EQ(t.majorityCompAbility, "");
    // The spaces are kept even though no majority ability is named.
    EXPECT_EQ(t.majorityCompSpacesPerOne, 60);
    // Misc ability 1 has a number but no name and is dropped, so number 2 becomes the only
    // element.
    EXPECT_EQ(t.miscAbilities, (std::vector<MiscAbility>{{"Supply Storage", 500}}));
}

}  // namespace
}  // namespace vastrel::game::ai
