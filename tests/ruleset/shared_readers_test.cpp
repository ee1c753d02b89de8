// The readers that several tables share: tech requirements, vehicle types
// and ability lists, seen through the facility and component tables.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;

using Texts = std::vector<std::string>;

// A facility record with its required fields and the given extra lines.
std::string facility(std::initializer_list<std::string_view> extra) {
    std::string text = "*BEGIN*\nName := Test Works\nCost Minerals := 1\nCost Organics := 0\nCost Radioactives := 0\n";
    // The inner parentheses are needed: += groups from the right, so without them the newline
    // would be added to the string_view, which does not compile.
    for (std::string_view line : extra) (text += line) += '\n';
    return text + "*END*\n";
}

// A component record with its required fields but "Vehicle Type".
std::string component(std::string_view vehicleType, std::initializer_list<std::string_view> extra = {}) {
    std::string text = "*BEGIN*\nName := Part\nTonnage Space Taken := 10\nTonnage Structure := 5\n"
                       "Cost Minerals := 1\nCost Organics := 0\nCost Radioactives := 0\n";
    // An empty argument leaves the field out altogether instead of writing it without a value,
    // which is what the missing-field test needs.
    if (!vehicleType.empty()) (text += "Vehicle Type := ") += std::string(vehicleType) + "\n";
    for (std::string_view line : extra) (text += line) += '\n';
    return text + "*END*\n";
}

TEST(TechRequirements, ResolvedInAnyCaseAndSpacing) {
    LoadResult const result = loadTexts({{"Facility.txt", facility({"Number of Tech Req := 2",
                                                                     "Tech Area Req 1 := BIOLOGY",
                                                                     "Tech Level Req 1 := 3",
                                                                     "Tech Area Req 2 := physics",
                                                                     "Tech Level Req 2 := +1"})}});
    // Each pair is the tech area's position in the list of areas, then the level. "BIOLOGY" is
    // found at 1 and "physics" at 0, and the pairs stay in the order of their field numbers, not
    // of the areas. The level "+1" is read as 1.
    std::vector<game::TechRequirement> const expected = {{1, 3}, {0, 1}};
    EXPECT_EQ(result.ruleset->facilities.at(0).requirements, expected);
    EXPECT_TRUE(result.problems.errors.empty());
}

TEST(TechRequirements, MissingFieldsOfASecondRequirement) {
    LoadResult const result = loadTexts({{"Facility.txt", facility({"Number of Tech Req := 2",
                                                                     "Tech Area Req 1 := Physics",
                                                                     "Tech Level Req 1 := 2"})}});
    // A requirement without an area is not added, so the list is shorter than the stated count.
    // Both of its missing fields are reported, not just the first.
    std::vector<game::TechRequirement> const expected = {{0, 2}};
    EXPECT_EQ(result.ruleset->facilities.at(0).requirements, expected);
    Texts const errors = {
        "Facility.txt:2 [Test Works]: missing field 'Tech Area Req 2'",
        "Facility.txt:2 [Test Works]: missing field 'Tech Level Req 2'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

TEST(TechRequirements, NoCountNoRequirements) {
    // The third case gives no count at all, only an unrelated field in its place. Zero, a negative
    // count and an absent one all mean no requirements, and none of them is an error.
    for (std::string_view count : {"Number of Tech Req := 0", "Number of Tech Req := -3", "Description := none"}) {
        LoadResult const result = loadTexts({{"Facility.txt", facility({count, "Tech Area Req 1 := Physics",
                                                                         "Tech Level Req 1 := 2"})}});
        EXPECT_TRUE(result.ruleset->facilities.at(0).requirements.empty()) << count;
        EXPECT_TRUE(result.problems.errors.empty()) << count;
        // With no count the numbered fields are never asked for, so they show up as unread. That
        // is the only hint that the record holds requirements which have no effect.
        EXPECT_EQ(result.problems.unreadFields.at("Facility.txt: Tech Area Req 1"), 1) << count;
    }
}

TEST(TechRequirements, CountFarBeyondTheFieldsIsCutShort) {
    // The highest entry number in the record is 1, so reading stops one past it: entry 2 is tried
    // and gives the two missing-field errors, and one message covers the rest up to 2000000000.
    // The work thus depends on the fields present and not on the count.
    LoadResult const result = loadTexts({{"Facility.txt", facility({"Number of Tech Req := 2000000000",
                                                                     "Tech Area Req 1 := Physics",
                                                                     "Tech Level Req 1 := 2"})}});
    std::vector<game::TechRequirement> const expected = {{0, 2}};
    EXPECT_EQ(result.ruleset->facilities.at(0).requirements, expected);
    Texts const errors = {
        "Facility.txt:2 [Test Works]: 'Number of Tech Req' is 2000000000, but the record has entries only up to 1; "
        "the rest are not read",
        "Facility.txt:2 [Test Works]: missing field 'Tech Area Req 2'",
        "Facility.txt:2 [Test Works]: missing field 'Tech Level Req 2'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

TEST(TechRequirements, OneFieldNumberedInTheBillionsIsReadWithoutTheGap) {
    LoadResult const result = loadTexts({{"Facility.txt", facility({"Number of Tech Req := 2000000000",
                                                                     "Tech Area Req 1999999999 := Physics"})}});
    // The far entry is read (its level missing), the gap below it is one
    // message, and the entry one past it is missing as usual.
    std::vector<game::TechRequirement> const expected = {{0, 0}};
    // The area is known and only the level is missing, so the requirement is kept with level 0,
    // beside the error for the level.
    EXPECT_EQ(result.ruleset->facilities.at(0).requirements, expected);
    Texts const errors = {
        "Facility.txt:2 [Test Works]: 'Number of Tech Req' is 2000000000, but its entries 1 to 1999999998 are "
        "missing; they are not read",
        "Facility.txt:2 [Test Works]: missing field 'Tech Level Req 1999999999'",
        "Facility.txt:2 [Test Works]: missing field 'Tech Area Req 2000000000'",
        "Facility.txt:2 [Test Works]: missing field 'Tech Level Req 2000000000'",
    };
    EXPECT_EQ(result.problems.errors, errors);
    // An empty map shows that the far field was really read and not just passed over with the gap.
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

TEST(TechRequirements, GapsBetweenEntries) {
    LoadResult const result = loadTexts({{"Facility.txt", facility({"Number of Tech Req := 6",
                                                                     "Tech Area Req 1 := Physics",
                                                                     "Tech Level Req 1 := 1",
                                                                     "Tech Area Req 3 := Biology",
                                                                     "Tech Level Req 3 := 3",
                                                                     "Tech Area Req 6 := Physics",
                                                                     "Tech Level Req 6 := 6"})}});
    // One number missing is read and reported field by field; a run of them
    // is one message, given before the entries are read.
    std::vector<game::TechRequirement> const expected = {{0, 1}, {1, 3}, {0, 6}};
    // The levels equal the entry numbers, so the list shows at once that entries 1, 3 and 6 were
    // read, in that order, and that entry 2 added nothing.
    EXPECT_EQ(result.ruleset->facilities.at(0).requirements, expected);
    // The message for the run 4 to 5 comes before those for entry 2, although its numbers are
    // higher, because gaps are looked for before reading starts.
    Texts const errors = {
        "Facility.txt:2 [Test Works]: 'Number of Tech Req' is 6, but its entries 4 to 5 are missing; they are not "
        "read",
        "Facility.txt:2 [Test Works]: missing field 'Tech Area Req 2'",
        "Facility.txt:2 [Test Works]: missing field 'Tech Level Req 2'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

TEST(TechRequirements, AFarFieldAmongManyOthersCostsAFewMessages) {
    // Reading every number up to the far one, or one per field, made such a
    // record cost time in the square of its size and a message per number.
    constexpr int kFillers = 20'000;
    std::string text = "*BEGIN*\nName := Test Works\nCost Minerals := 1\nCost Organics := 0\n"
                       "Cost Radioactives := 0\nNumber of Tech Req := 2000000000\n"
                       "Tech Area Req 1999999999 := Nowhere\n";
    // Each filler has a name of its own. Unread fields are counted by name, so equal names would
    // fall together into one map entry and the size check below would not hold.
    for (int i = 0; i < kFillers; ++i) text += "Filler " + std::to_string(i) + " := x\n";
    text += "*END*\n";
    LoadResult const result = loadTexts({{"Facility.txt", text}});
    // An unknown area drops the requirement, unlike a missing level, which only leaves the level
    // at 0.
    EXPECT_TRUE(result.ruleset->facilities.at(0).requirements.empty());
    // 20,000 further fields add nothing to the list: it has one message for the gap, two for the
    // far entry and two for the entry after it.
    Texts const errors = {
        "Facility.txt:2 [Test Works]: 'Number of Tech Req' is 2000000000, but its entries 1 to 1999999998 are "
        "missing; they are not read",
        "Facility.txt:2 [Test Works]: missing field 'Tech Level Req 1999999999'",
        "Facility.txt:2 [Test Works]: unknown tech area 'Nowhere'",
        "Facility.txt:2 [Test Works]: missing field 'Tech Area Req 2000000000'",
        "Facility.txt:2 [Test Works]: missing field 'Tech Level Req 2000000000'",
    };
    EXPECT_EQ(result.problems.errors, errors);
    // Every filler is left unread, each once.
    EXPECT_EQ(result.problems.unreadFields.size(), static_cast<std::size_t>(kFillers));
}

TEST(VehicleTypes, WordsAndSeparators) {
    struct Case {
        std::string_view text;
        std::uint16_t mask;
    };
    // Each vehicle type has one bit: Ship 1, Base 2, Fighter 4, Satellite 8, then Mine, Troop and
    // Drone in 0x70 and Weapon Platform 0x80. Backslashes and commas separate words, and empty
    // pieces between them are skipped. A word given twice, or by its short form as in
    // "Troop\\Trp", sets the same bit again. Blanks do not separate, so "Weapon  Platform" is one
    // type.
    Case const cases[] = {
        {"Ship\\Base\\Ftr, Sat", 0b1111},
        {"All", 0xFF},
        {"ship \\ BASE", 0b11},
        {"Weapon  Platform", 0x80},
        {"WeapPlat,WeaponPlatform", 0x80},
        {"Mine\\Troop\\Trp\\Drone", 0x70},
        {"Fighter\\\\Satellite,,", 0b1100},
        {"Ship\\Ship", 0b1},
    };
    for (Case const& c : cases) {
        LoadResult const result = loadTexts({{"Components.txt", component(c.text)}});
        EXPECT_EQ(result.ruleset->components.at(0).vehicleTypes, c.mask) << c.text;
        EXPECT_TRUE(result.problems.errors.empty()) << c.text;
    }
}

TEST(VehicleTypes, UnknownWordsAreReportedAndSkipped) {
    LoadResult const result = loadTexts({{"Components.txt", component("Ship\\Hovercraft, Base")}});
    // The words around the unknown one still count, Ship as 1 and Base as 2, so the mask is 3.
    EXPECT_EQ(result.ruleset->components.at(0).vehicleTypes, 0b11);
    Texts const errors = {"Components.txt:2 [Part]: unknown vehicle type 'Hovercraft' in 'Vehicle Type'"};
    EXPECT_EQ(result.problems.errors, errors);
}

TEST(VehicleTypes, MissingField) {
    LoadResult const result = loadTexts({{"Components.txt", component("")}});
    // Without the field the mask is 0, so no type is allowed; it does not default to "All".
    EXPECT_EQ(result.ruleset->components.at(0).vehicleTypes, 0);
    Texts const errors = {"Components.txt:2 [Part]: missing field 'Vehicle Type'"};
    EXPECT_EQ(result.problems.errors, errors);
}

TEST(RecordAbilities, TypesAndValues) {
    LoadResult const result = loadTexts({{"Facility.txt", facility({
                                                              "Number of Abilities := 4",
                                                              "Ability 1 Type := Space Yard",
                                                              "Ability 1 Descr := Builds ships.",
                                                              "Ability 1 Val 1 := 1",
                                                              "Ability 1 Val 2 := 500",
                                                              "Ability 2 Type := None",
                                                              "Ability 2 Val 1 := 7",
                                                              "Ability 3 Type :=",
                                                              "Ability 4 Type := ai tag - builder of yards",
                                                          })}});
    std::vector<game::Ability> const& abilities = result.ruleset->facilities.at(0).abilities;
    // Of the four entries, number 2 with type "None" and number 3 with an empty type are dropped
    // without a message. Entry 4 therefore moves up to index 1, and a position in this list is not
    // the number in the file.
    ASSERT_EQ(abilities.size(), 2u);
    EXPECT_EQ(abilities[0].name, "Space Yard");
    EXPECT_EQ(abilities[0].description, "Builds ships.");
    EXPECT_EQ(abilities[0].value1, "1");
    EXPECT_EQ(abilities[0].value2, "500");
    // The name is kept in the spelling of the file, so code that compares ability names must not
    // expect one fixed case.
    EXPECT_EQ(abilities[1].name, "ai tag - builder of yards");
    // Value fields that are left out become empty strings and are not reported; only the type is
    // required.
    EXPECT_EQ(abilities[1].value1, "");
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
    // "Ability 2 Val 1" belongs to a dropped entry and yet is not listed here, so the values are
    // read even where the type is "None".
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

TEST(RecordAbilities, UnknownAndIneffectiveTypesStayInTheList) {
    LoadResult const result = loadTexts({{"Facility.txt", facility({
                                                              "Number of Abilities := 2",
                                                              "Ability 1 Type := Teleportation",
                                                              "Ability 2 Type := System - Damage",
                                                          })}});
    // Both entries stay. A type that is not known is an error, while one that is known but does
    // nothing is only a warning.
    EXPECT_EQ(result.ruleset->facilities.at(0).abilities.size(), 2u);
    Texts const errors = {"Facility.txt:2 [Test Works]: unknown ability type 'Teleportation'"};
    Texts const warnings = {"Facility.txt:2 [Test Works]: ability type 'System - Damage' has no effect"};
    EXPECT_EQ(result.problems.errors, errors);
    EXPECT_EQ(result.problems.warnings, warnings);
}

TEST(RecordAbilities, TypesDeclaredByModsAreAccepted) {
    LoadOptions options;
    // Types declared in the options join the known ones for this load. They are matched in any
    // case and spacing too, so "WARP   sense" finds "Warp Sense" and no unknown-type error is
    // given.
    options.modAbilities.push_back({"Warp Sense", game::kModCombineSum, "seers"});
    LoadResult const result =
        loadTexts({{"Facility.txt", facility({"Number of Abilities := 1", "Ability 1 Type := WARP   sense"})}},
                  options);
    EXPECT_EQ(result.ruleset->facilities.at(0).abilities.size(), 1u);
    EXPECT_TRUE(result.problems.errors.empty());
}

TEST(RecordAbilities, AtMostTwentyAreRead) {
    std::string text = "*BEGIN*\nName := Big\nCost Minerals := 1\nCost Organics := 0\nCost Radioactives := 0\n"
                       "Number of Abilities := 25\n";
    // Each ability has four fields, so the five beyond the limit, 21 to 25, leave 5 x 4 = 20
    // unread names. This 20 is equal to the number of abilities kept only by chance.
    for (int i = 1; i <= 25; ++i)
        text += "Ability " + std::to_string(i) + " Type := Armor\nAbility " + std::to_string(i) + " Descr := d\n" +
                "Ability " + std::to_string(i) + " Val 1 := 1\nAbility " + std::to_string(i) + " Val 2 := 2\n";
    text += "*END*\n";
    LoadResult const result = loadTexts({{"Facility.txt", text}});
    EXPECT_EQ(result.ruleset->facilities.at(0).abilities.size(), 20u);
    EXPECT_EQ(result.problems.unreadFields.size(), 20u);
    EXPECT_EQ(result.problems.unreadFields.at("Facility.txt: Ability 21 Type"), 1);
    EXPECT_EQ(result.problems.unreadFields.at("Facility.txt: Ability 25 Val 2"), 1);
    // Going over the limit is not an error; the unread fields are the only trace of the abilities
    // cut off.
    EXPECT_TRUE(result.problems.errors.empty());
}

TEST(RecordAbilities, MissingTypeFieldIsReported) {
    LoadResult const result = loadTexts({{"Facility.txt", facility({"Number of Abilities := 1"})}});
    // An entry with no type field adds no ability and is an error, whereas an empty "Type :=" is
    // passed over silently.
    EXPECT_TRUE(result.ruleset->facilities.at(0).abilities.empty());
    Texts const errors = {"Facility.txt:2 [Test Works]: missing field 'Ability 1 Type'"};
    EXPECT_EQ(result.problems.errors, errors);
}

}  // namespace
}  // namespace vastrel::ruleset
