// What vastrel-datacheck prints about a loaded data set.

#include "tools/datacheck/report.h"

#include "ruleset/memory_game_files.h"
#include "ruleset/records.h"

#include <gtest/gtest.h>

namespace vastrel::datacheck {
namespace {

using ruleset::testing::loadTexts;
using ruleset::testing::section;

// Two components that use the same ability under two spellings. Beam has "Armor" once; Plate has
// "Armor" and "armor". Plate has no "Weapon Type", so it is no weapon, and its damage type
// "Ignored" is there to prove that it is left out of the set.
std::string const kComponents = section({
    "Name := Beam",
    "Tonnage Space Taken := 10",
    "Tonnage Structure := 5",
    "Cost Minerals := 1",
    "Cost Organics := 0",
    "Cost Radioactives := 0",
    "Vehicle Type := Ship",
    "Number of Abilities := 1",
    "Ability 1 Type := Armor",
    "Weapon Type := Direct Fire",
    "Weapon Target := Ships",
    "Weapon Damage At Rng := 10 10",
    "Weapon Damage Type := Normal",
    "Weapon Reload Rate := 1",
    "Name := Plate",
    "Tonnage Space Taken := 10",
    "Tonnage Structure := 5",
    "Cost Minerals := 1",
    "Cost Organics := 0",
    "Cost Radioactives := 0",
    "Vehicle Type := Ship",
    "Number of Abilities := 2",
    "Ability 1 Type := Armor",
    "Ability 2 Type := armor",
    "Weapon Damage Type := Ignored",
});

// One record with two abilities, so uses outside Components.txt are summed in as well. It adds a
// third "Armor" and the single "Sensor Level".
std::string const kStellarAbilityTypes = section({
    "Name := Oddities",
    "Number of Poss Abilities := 2",
    "Ability 1 Chance := 500",
    "Ability 1 Type := Sensor Level",
    "Ability 2 Chance := 500",
    "Ability 2 Type := Armor",
});

TEST(DataCheckReport, AbilityUseCountsEachSpellingApart) {
    // Both files are loaded together because the summary runs over the whole rule set, not file by
    // file.
    ruleset::LoadResult const result =
        loadTexts({{"Components.txt", kComponents}, {"StellarAbilityTypes.txt", kStellarAbilityTypes}});
    // The summary dereferences the rule set, so the test has to end here if loading gave none.
    ASSERT_TRUE(result.ruleset);
    AbilityUse const use = summarizeAbilities(*result.ruleset);
    // "Armor" is 3: one each from Beam, Plate and Oddities. "armor" stays a key of its own with 1,
    // since spellings are compared byte for byte. The map's order puts capitals before small
    // letters, which is also the order the verbose report lists them in.
    std::map<std::string, std::int32_t> const abilities = {{"Armor", 3}, {"Sensor Level", 1}, {"armor", 1}};
    EXPECT_EQ(use.abilities, abilities);
    // Only weapons have a damage type.
    EXPECT_EQ(use.damageTypes, std::set<std::string>{"Normal"});
}

TEST(DataCheckReport, CountsSummaryAndProblemsInTheirOrder) {
    // The faults are planted so that each kind of problem shows. In Facility.txt, Hut has a cost
    // that is no number and Shed has no costs at all, which makes 1 + 3 = 4 errors. "Alpha" set
    // twice gives the warning, and "Colour" in both facilities gives one distinct unread field met
    // twice.
    ruleset::LoadResult const result = loadTexts({
        {"Components.txt", kComponents},
        {"StellarAbilityTypes.txt", kStellarAbilityTypes},
        {"Settings.txt", section({"Alpha := 1", "Beta := 2", "Alpha := 3"})},
        {"EmpireNames.txt", "One\nTwo\n"},
        {"SystemNames.txt", "Sol\n"},
        {"Facility.txt", section({"Name := Hut", "Cost Minerals := x", "Cost Organics := 0",
                                  "Cost Radioactives := 0", "Colour := Red", "Name := Shed", "Colour := Blue"})},
    });
    std::string const expected =
        "Data set: memory/Data\n"
        "\n"
        "Tech areas                 2\n"
        "Vehicle sizes              0\n"
        "Components                 2\n"
        "Facilities                 2\n"
        "Planet sizes               0\n"
        "Racial traits              0\n"
        "Cultures                   0\n"
        "Sector object types        0\n"
        "System types               0\n"
        "Quadrant types             0\n"
        "Stellar ability types      1\n"
        "Weapon mounts              0\n"
        "Formations                 0\n"
        "Happiness models           0\n"
        "Intel projects             0\n"
        "Event types                0\n"
        "Combat strategies          0\n"
        "Settings                   2\n"
        "Names (empire/sys/emp)     2 / 1 / 0\n"
        "\n"
        "3 distinct ability types in use, 1 weapon damage types.\n"
        "\n"
        "4 errors, 1 warnings, 1 distinct unread fields\n"
        "  error: Facility.txt:3: 'Cost Minerals' should be a whole number, not 'x'\n"
        "  error: Facility.txt:7 [Shed]: missing field 'Cost Minerals'\n"
        "  error: Facility.txt:7 [Shed]: missing field 'Cost Organics'\n"
        "  error: Facility.txt:7 [Shed]: missing field 'Cost Radioactives'\n"
        "  warning: Settings.txt:4 [3]: setting 'Alpha' appears more than once\n"
        "  unread: Facility.txt: Colour (x2)\n";
    // Without the verbose flag the abilities and damage types appear as totals, with no lines of
    // their own.
    EXPECT_EQ(formatReport("memory/Data", result, false), expected);
}

TEST(DataCheckReport, VerboseListsAbilitiesAndDamageTypesByName) {
    ruleset::LoadResult const result =
        loadTexts({{"Components.txt", kComponents}, {"StellarAbilityTypes.txt", kStellarAbilityTypes}});
    std::string const report = formatReport("memory/Data", result, true);
    // The fragment begins with the newline before the totals and ends with the blank line after
    // the list, so an extra ability or damage type at either end of the list would break the
    // match.
    std::string const expected =
        "\n3 distinct ability types in use, 1 weapon damage types.\n"
        "  ability     3  Armor\n"
        "  ability     1  Sensor Level\n"
        "  ability     1  armor\n"
        "  damage   Normal\n"
        "\n";
    EXPECT_NE(report.find(expected), std::string::npos) << report;
}

TEST(DataCheckReport, ControlBytesOfTheDataSetAreShownEscaped) {
    // ISO 8859-1 on disk: 0xFC is a letter, 0x80 becomes the C1 control
    // U+0080, and NUL and ESC are C0 controls.
    using namespace std::string_literals;
    // The literal is split after \xFC because a hex escape takes every hex digit that follows, and
    // the "c" of "cke" is one. The s suffix keeps the bytes after the embedded NUL, which a plain
    // C string would lose.
    std::string const type = "Br\xFC" "cke \x80\0\x1B[31mRED"s;
    ruleset::LoadResult const result = loadTexts({{"Facility.txt", section({"Name := Hut", "Cost Minerals := 0",
                                                                            "Cost Organics := 0",
                                                                            "Cost Radioactives := 0",
                                                                            "Number of Abilities := 1",
                                                                            "Ability 1 Type := " + type})}});
    std::string const report = formatReport("memory/Data", result, true);
    // The letter 0xFC becomes the two UTF-8 bytes C3 BC and is shown as it is, while the three
    // control characters become visible \x80, \x00 and \x1B. The "[31m" after ESC is ordinary text
    // and stays.
    std::string const shown = "Br\xC3\xBC" "cke \\x80\\x00\\x1B[31mRED";
    // The same escaping has to hold in the problem lines and in the ability list, as both repeat
    // text from the data set.
    EXPECT_NE(report.find("  error: Facility.txt:2 [Hut]: unknown ability type '" + shown + "'\n"), std::string::npos)
        << report;
    // A type reported as unknown is still counted as in use.
    EXPECT_NE(report.find("  ability     1  " + shown + "\n"), std::string::npos) << report;
    EXPECT_EQ(report.find('\x1B'), std::string::npos);
    // The search is for the single character, since a NUL given as a C string would be an empty
    // text and match anywhere.
    EXPECT_EQ(report.find('\0'), std::string::npos);
}

TEST(DataCheckReport, WithoutARulesetOnlyTheProblems) {
    // A default LoadResult holds no rule set, as after a load that failed outright.
    ruleset::LoadResult result;
    result.problems.errors.push_back("TechArea.txt: cannot open x/TechArea.txt");
    // The table and the ability totals are dropped, but the blank lines around them stay, hence
    // three newlines in a row. Verbose is on to show that it adds nothing when there is no rule
    // set to list from.
    EXPECT_EQ(formatReport("x", result, true),
              "Data set: x\n\n\n1 errors, 0 warnings, 0 distinct unread fields\n"
              "  error: TechArea.txt: cannot open x/TechArea.txt\n");
}

}  // namespace
}  // namespace vastrel::datacheck
