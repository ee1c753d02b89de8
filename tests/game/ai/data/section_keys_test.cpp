// Counts from hostile files, and the mod check's view of each section: a
// file holding every key a section has, plus one misspelt key.
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/data/field_reads.h"
#include "game/ai/data/section_readers.h"

#include "../section_records.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::game::ai {
namespace {

using testing::makeRecord;

// The largest 32-bit signed number, used as an entry count. A reader that looped up to it would
// try about two billion key names for a single list, so these tests also fail in practice by never
// finishing.
constexpr char const* kHuge = "2147483647";

TEST(HostileCounts, OnlyTheEntriesPresentAreVisited) {
    // Entries 1 and 5 exist and 2 to 4 don't. The reader must neither stop at the gap nor fill it
    // with blanks, so two items are expected, the first with amount 0 because its key is missing.
    auto const facilities = readConstructionFacilities({makeRecord({
        {"Construction Queue Type", "Homeworld"},
        {"Num Queue Entries", kHuge},
        {"Facility 1 Ability", "Spaceport"},
        {"Facility 5 Ability", "Space Yard"},
        {"Facility 5 Amount", "2"},
    })});
    // Using at() makes an empty result raise an exception that fails the test, where plain
    // indexing would be undefined behaviour.
    EXPECT_EQ(facilities.at(0).items, (std::vector<FacilityPlanItem>{{"Spaceport", 0}, {"Space Yard", 2}}));

    auto const vehicles = readConstructionVehicles({makeRecord({
        {"AI State", "Attack"},
        {"Num Queue Entries", kHuge},
        {"Entry 1 Type", "Colonizer"},
        {"Entry 5 Type", "Attack Ship"},
        {"Entry 5 Must Have At Least", "1"},
    })});
    EXPECT_EQ(vehicles.at(0).items.size(), 2u);

    // This reader takes a whole data file rather than a list of records, so the record is wrapped
    // first. Its second argument may be null, as here.
    datafile::DataFile units;
    units.records.push_back(makeRecord({
        {"Colony Type", "Mining Colony"},
        {"Num Queue Entries", kHuge},
        {"Entry 1 Type", "Mine"},
        {"Entry 5 Type", "Troop"},
        {"Entry 5 Maximum in kT", "10"},
    }));
    EXPECT_EQ(readConstructionUnits(units, nullptr).at(0).items,
              (std::vector<UnitPlanItem>{{"Mine", 0}, {"Troop", 10}}));

    // The list of proposals follows the same rule: the gap closes up, and the first proposal gets
    // anger 0 for want of a key.
    PoliticsRules politics;
    readPolitics(makeRecord({
                     {"Propose Treaty Type Count", kHuge},
                     {"Propose Treaty Type 1", "Partnership"},
                     {"Propose Treaty Type 5", "Trade Alliance"},
                     {"Propose Treaty Type 5 Anger Level Below Computed", "4"},
                 }),
                 politics);
    EXPECT_EQ(politics.proposeTreatyTypes,
              (std::vector<TreatyProposal>{{Treaty::Partnership, 0}, {Treaty::TradeAlliance, 4}}));

    // One record with two counted lists, each having its own gap. They are collected
    // independently, and a misc ability without a spacing key gets 0.
    auto const templates = readDesignCreation({makeRecord({
        {"Name", "Warship"},
        {"Num Must Have At Least 1 Ability", kHuge},
        {"Must Have Ability 1", "Weapon"},
        {"Must Have Ability 5", "Armor"},
        {"Num Misc Abilities", kHuge},
        {"Misc Ability 1 Name", "Cloak"},
        {"Misc Ability 5 Name", "Sensors"},
    })});
    EXPECT_EQ(templates.at(0).mustHaveAbilities, (std::vector<std::string>{"Weapon", "Armor"}));
    EXPECT_EQ(templates.at(0).miscAbilities, (std::vector<MiscAbility>{{"Cloak", 0}, {"Sensors", 0}}));

    // This count is the largest 64-bit signed number, where even adding one to a counter would
    // overflow. The Send War texts have no count key and are left out altogether. Message names
    // become lower-case keys in the result.
    auto const speech = readSpeech({makeRecord({
        {"Number of Send Gift", "9223372036854775807"},
        {"Send Gift 1", "A"},
        {"Send Gift 5", "B"},
        {"Send War 1", "C"},
        {"Send War 2", "D"},
    })});
    EXPECT_EQ(speech, (SpeechTexts{{"send gift", {"A", "B"}}}));
}

TEST(HostileCounts, DivisionsEndWithOneEmptyDivision) {
    FleetRules fleets;
    readFleets(makeRecord({
                   {"Fleets Num Divisions", kHuge},
                   {"Fleets Div 1 Max Amount of Ships", "10"},
                   {"Fleets Div 2 Num Fleets", "3"},
               }),
               fleets);
    // The division list keeps positions, so division 2 stays second with its missing limits at 0.
    // One empty division follows the last one that has a key, in place of the two billion the
    // count asks for.
    EXPECT_EQ(fleets.divisions, (std::vector<FleetDivision>{{10, 0, 0}, {0, 0, 3}, {}}));
}

// Builds a file text with a single record. The value 1 serves as a number, as a flag and as a
// count, and as a count it admits entry 1 but not entry 2, which the cases below make use of.
std::string keyLines(std::vector<std::string> const& keys) {
    std::string text = "*BEGIN*\n";
    // A key written with its value keeps it; the rest hold 1.
    for (auto const& key : keys) text += key.find(":=") == std::string::npos ? key + " := 1\n" : key + "\n";
    return text + "*END*\n";
}

// Lists the keys the anger reader is expected to take. A key missing from the reader shows up as
// unread in the test below.
std::vector<std::string> angerKeys() {
    std::vector<std::string> keys{
        "Per Attack Location",      "Per No Treaty Ship",         "Per Ally Ship",
        "Per Enemy Ship",           "Minimum Anger",              "Regular Decrease",
        "Mega Evil Empire",         "Combat Attacking Won",       "Combat Attacking Lost",
        "Combat Attacking Stalemate", "Combat Defending Won",     "Combat Defending Lost",
        "Combat Defending Stalemate", "Intelligence Against Us",  "Receive Accept Tribute",
        "Receive Refuse Tribute",
    };
    // The names come from the vocabulary, so a message type added there is demanded of the reader
    // without a change here. The counter is 8 bits wide, which requires the type count to stay
    // below 256.
    for (std::uint8_t t = 0; t < kAiMessageTypeCount; ++t) keys.push_back("Receive " + std::string(messageTypeName(t)));
    return keys;
}

// One entry carries its own value, because the default 1 would not name a treaty.
std::vector<std::string> politicsKeys() {
    std::vector<std::string> keys{
        "Score Percent For Demanding Tone",
        "Score Percent To Pleading Tone",
        "Highest Allowed Treaty",
        "Turns Since Last War Before Friendly Treaty",
        "Accept Treaty Anger Modifier Per Higher Treaty Level",
        "Accept Treaty Minimum Anger Chance",
        "Accept Treaty Minimum Time From Last Treaty",
        "Accept Treaty Score Percent To Accept Subjugation Treaty",
        "Accept Treaty Score Percent To Accept Protectorate Treaty",
        "Propose Treaty Percent Chance Per Turn",
        "Propose Treaty Type Count",
        "Propose Treaty Type 1 := Partnership",
        "Propose Treaty Type 1 Anger Level Below Computed",
        "Max Anger Level for Accept a Gift",
        "Max Anger Level for Accept a Tribute",
        "Gift Value Base to Friend",
        "Gift Value Base to Enemy",
        "Tribute Value Base to Friend",
        "Tribute Value Base to Enemy",
        "Gift Value to Friend Per Percentage Greater Score",
        "Gift Value to Enemy Per Percentage Greater Score",
        "Tribute Value to Friend Per Percentage Greater Score",
        "Tribute Value to Enemy Per Percentage Greater Score",
        "Gift to Friend Max Anger",
        "Gift to Enemy Max Anger",
        "Tribute to Friend Max Anger",
        "Tribute to Enemy Max Anger",
        "Accept Trade From Friend At Percentage Value or Greater of Received",
        "Accept Trade From Enemy At Percentage Value or Greater of Received",
    };
    // Four prefixes with six suffixes give 24 keys. The loop variables are std::string so that
    // prefix + suffix joins text; two plain literals could not be added.
    for (std::string const prefix : {"Accept Treaty", "Propose Treaty", "Break Treaty", "Declare War"}) {
        for (std::string const suffix :
             {" Base Anger Level", " Anger Modifier Per Other Wars", " Anger Modifier For Percent Stronger Player",
              " Anger Modifier For Percent Stronger Player Amount", " Anger Modifier For Percent Weaker Player",
              " Anger Modifier For Percent Weaker Player Amount"}) {
            keys.push_back(prefix + suffix);
        }
    }
    // Written out by hand because accepting and proposing alone have this modifier. The Break
    // Treaty form serves as the key that must be reported.
    keys.push_back("Accept Treaty First 50 Turns Modifier");
    keys.push_back("Propose Treaty First 50 Turns Modifier");
    // Types 17 to 32, both included, are the demands with message rules: 16 types with five
    // patterns give 80 keys. Going below 17 would add keys the reader ignores, such as those for a
    // general message, and they would be reported as unread.
    for (std::uint8_t t = 17; t <= 32; ++t) {
        std::string const name(messageTypeName(t));
        for (std::string const pattern : {"Will Send To Friend ", "Will Send To Enemy ", "Score Percent To Accept ",
                                          "Will Accept From Friend ", "Will Accept From Enemy "}) {
            keys.push_back(pattern + name);
        }
    }
    return keys;
}

TEST(SectionKeys, EveryKeyIsReadAndOnlyTheMisspeltOneIsReported) {
    struct Case {
        char const* section;
        std::vector<std::string> keys;
        char const* misspelt;  // null: every field counts as read
    };
    // The odd key is not always a spelling mistake. Some are well formed but out of range: a
    // fourth ship size step where there are three, a sixth weapon family pick where there are
    // five, or division 2 and facility 2 while the count is 1. Such keys have no effect, so they
    // must be reported as well.
    std::vector<Case> const cases{
        {"Anger", angerKeys(), "Regular Decrese"},
        {"Politics", politicsKeys(), "Break Treaty First 50 Turns Modifier"},
        {"Settings",
         {"Max Ship Size Tonnage From Start 1 Amount", "Max Ship Size Tonnage From Start 1 Num Turns",
          "Max Ship Size Tonnage From Start 2 Amount", "Max Ship Size Tonnage From Start 2 Num Turns",
          "Max Ship Size Tonnage From Start 3 Amount", "Max Ship Size Tonnage From Start 3 Num Turns",
          "Turns to Wait until next attack", "Maximum Maintenance Percent of Revenue",
          "Maximum Research Point Generation", "Maximum Intelligence Point Generation",
          "Maximum Systems to Defend at a Time", "Get Angry Over Allied Colonizable Planets",
          "Get Angry Over Enemy Colonizable Planets",
          "Percentage of Allied Planets to consider as Attack Locations for Anger",
          "Percentage of Enemy Planets to consider as Attack Locations for Anger", "Personality Group",
          "Ships don't move through minefields", "Ships don't move through restricted systems",
          "Clear orders on encounter enemy", "Clear orders on encounter all",
          "Percentage of total satellites to keep as planetary cargo",
          "Percentage of total drones to keep as planetary cargo", "Number Of Anti-Ship Drones Per Target",
          "Number Of Anti-Planet Drones Per Target", "Maximum Anti-Ship Drone Target System Distance",
          "Maximum Anti-Planet Drone Target System Distance"},
         "Max Ship Size Tonnage From Start 4 Amount"},
        {"General", {"Name", "Description", "Demeanor", "Culture"}, "Culure"},
        {"Fleets",
         {"Fleets Num Divisions", "Fleets Div 1 Max Amount of Ships", "Fleets Div 1 Max Amount of Planets",
          "Fleets Div 1 Num Fleets", "Fleets Percentage of Ships For Fleets", "Fleets Dont Use For Num Turns",
          "Fleets Default Formation", "Fleets Default Strategy", "Percentage of Fleets to use for defense"},
         "Fleets Div 2 Num Fleets"},
        {"Research", {"AI State", "Tech Area Name", "Tech Area Level", "Tech Area Min Percent"}, "Tech Area"},
        {"DesignCreation",
         {"Name", "Design Type", "Vehicle Type", "Default Strategy", "Size Minimum Tonnage", "Size Maximum Tonnage",
          "Num Must Have At Least 1 Ability", "Must Have Ability 1", "Minimum Speed", "Desired Speed",
          "Majority Weapon Family Pick 1", "Majority Weapon Family Pick 5", "Secondary Weapon Family Pick 1",
          "Secondary Weapon Family Pick 5", "Shields Spaces Per One", "Armor Spaces Per One",
          "Majority Comp Ability", "Majority Comp Spaces Per One", "Secondary Comp Ability",
          "Secondary Comp Spaces Per One", "Num Misc Abilities", "Misc Ability 1 Name",
          "Misc Ability 1 Spaces Per One"},
         "Majority Weapon Family Pick 6"},
        {"Construction_Facilities",
         {"AI State", "Construction Queue Type", "Num Queue Entries", "Facility 1 Ability", "Facility 1 Amount"},
         "Facility 2 Ability"},
        {"Construction_Vehicles",
         {"AI State", "Num Queue Entries", "Entry 1 Type", "Entry 1 Planet Per Item", "Entry 1 Must Have At Least"},
         "Entry 1 Planets Per Item"},
        {"Construction_Units",
         {"Colony Type", "Percentage of Resources To Reserve For Unit Construction", "Num Queue Entries",
          "Entry 1 Type", "Entry 1 Maximum in kT"},
         "Entry 1 Maximum kT"},
        {"Planet_Types",
         {"AI State", "Planet Type", "Max Per System", "Percent of Colonies", "Minimum Planet Size for Type",
          "Mineral Value", "Organics Value", "Radioactives Value", "Maximum Total in Empire"},
         "Minimum Planet Size"},
        {"Speech", {"Number of Send Gift", "Send Gift 1"}, nullptr},
        {"Strategies", {"Name", "Range"}, nullptr},
    };
    for (auto const& c : cases) {
        // Copied because the case is const, and the odd key has to be appended.
        auto keys = c.keys;
        if (c.misspelt != nullptr) keys.emplace_back(c.misspelt);
        auto file = datafile::parseDataFile(keyLines(keys), "Mod_AI_File.txt");
        // Fatal on failure, as the next line indexes the first record. A name such as Anger or
        // Politics in the output tells which section failed.
        ASSERT_EQ(file.records.size(), 1u) << c.section;
        // The fields are marked as coming from a mod before the query, as they would be in a mod
        // check.
        for (auto& field : file.records[0].fields) field.setChangedBy("Mod");
        std::vector<std::string> unread;
        for (auto const* field : aiFieldsNotRead(c.section, file)) unread.emplace_back(field->name());
        // Comparing the whole list catches both mistakes: a proper key the reader misses adds a
        // name, and an odd key that counts as read removes one. Speech and Strategies expect an
        // empty list.
        EXPECT_EQ(unread, c.misspelt ? std::vector<std::string>{c.misspelt} : std::vector<std::string>{})
            << c.section;
    }
}

}  // namespace
}  // namespace vastrel::game::ai
