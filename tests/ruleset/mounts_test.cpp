// "CompEnhancement.txt": the mounts.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;
using Texts = std::vector<std::string>;

// Each number differs from the others and from its default, so two fields swapped in the loader,
// or one left unread, would show.
TEST(Mounts, AllFieldsAreRead) {
    LoadResult const result = loadTexts({{"CompEnhancement.txt", section({
                                                                     "Long Name := Turret Mount",
                                                                     "Short Name := Turret",
                                                                     "Description := Turns to follow.",
                                                                     "Code := TM",
                                                                     "Cost Percent := 120",
                                                                     "Tonnage Percent := 110",
                                                                     "Tonnage Structure Percent := 90",
                                                                     "Damage Percent := 80",
                                                                     "Supply Percent := 70",
                                                                     "Shield Percent := 60",
                                                                     "Range Modifier := -1",
                                                                     "Weapon To Hit Modifier := 10",
                                                                     "Vehicle Size Minimum := 200",
                                                                     "Vehicle Size Maximum := 900",
                                                                     "Comp Family Requirement := 4, 9",
                                                                     "Weapon Type Requirement := Direct Fire",
                                                                     "Vehicle Type := Ship\\Base",
                                                                     "Number of Tech Req := 1",
                                                                     "Tech Area Req 1 := Biology",
                                                                     "Tech Level Req 1 := 2",
                                                                 })}});
    ASSERT_EQ(result.ruleset->mounts.size(), 1u);
    game::Mount const& m = result.ruleset->mounts[0];
    EXPECT_EQ(m.longName, "Turret Mount");
    EXPECT_EQ(m.shortName, "Turret");
    EXPECT_EQ(m.description, "Turns to follow.");
    EXPECT_EQ(m.code, "TM");
    EXPECT_EQ(m.costPercent, 120);
    EXPECT_EQ(m.tonnagePercent, 110);
    EXPECT_EQ(m.structurePercent, 90);
    EXPECT_EQ(m.damagePercent, 80);
    EXPECT_EQ(m.supplyPercent, 70);
    EXPECT_EQ(m.shieldPercent, 60);
    EXPECT_EQ(m.rangeModifier, -1);
    EXPECT_EQ(m.toHitModifier, 10);
    EXPECT_EQ(m.minimumHullSize, 200);
    EXPECT_EQ(m.maximumHullSize, 900);
    EXPECT_EQ(m.families, (std::vector<std::int32_t>{4, 9}));
    EXPECT_EQ(m.weaponTypeRequirement, "Direct Fire");
    // The C++ literal stands for one backslash. The list of vehicle types is kept as a single text
    // here and is not split, unlike the family list above.
    EXPECT_EQ(m.vehicleType, "Ship\\Base");
    // Biology is the second of the default tech areas, hence index 1, with level 2.
    EXPECT_EQ(m.requirements, (std::vector<game::TechRequirement>{{1, 2}}));
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

// The long name is the one field a mount must have. The rest fall back to values that leave a
// component as it is: 100 for a percentage, 0 for a modifier, and empty for texts and lists. A
// default of 0 for a percentage would wipe out the value it scales.
TEST(Mounts, OnlyALongNameChangesNothing) {
    LoadResult const result = loadTexts({{"CompEnhancement.txt", section({"Long Name := Plain Mount"})}});
    game::Mount const& m = result.ruleset->mounts.at(0);
    for (std::int32_t percent : {m.costPercent, m.tonnagePercent, m.structurePercent, m.damagePercent,
                                 m.supplyPercent, m.shieldPercent})
        EXPECT_EQ(percent, 100);
    EXPECT_EQ(m.rangeModifier, 0);
    EXPECT_EQ(m.toHitModifier, 0);
    EXPECT_EQ(m.minimumHullSize, 0);
    EXPECT_EQ(m.maximumHullSize, 0);
    EXPECT_TRUE(m.families.empty());
    EXPECT_EQ(m.shortName, "");
    EXPECT_EQ(m.weaponTypeRequirement, "");
    EXPECT_EQ(m.vehicleType, "");
    EXPECT_TRUE(m.requirements.empty());
    EXPECT_TRUE(result.problems.errors.empty());
}

// Each bad entry of a family list is reported and skipped by itself, and the entries around it
// still count.
TEST(Mounts, FamilyLists) {
    // One row of the table: the text of the field, the families it should give, and the errors it
    // should cause.
    struct Case {
        std::string_view value;
        std::vector<std::int32_t> families;
        Texts errors;
    };
    // Empty entries between commas vanish without an error, "+12" reads as 12, and a repeated 3 is
    // kept twice. Negative numbers are accepted. 4294967301 is 2 to the power of 32 plus 5, so cut
    // to 32 bits it would pass for family 5; it is refused with the same message as a word.
    for (Case const& c : {
             Case{"3, 7,,+12", {3, 7, 12}, {}},
             Case{"3, 7, 3", {3, 7, 3}, {}},
             Case{"3, x",
                  {3},
                  {"CompEnhancement.txt:2 [M]: 'Comp Family Requirement' should list whole numbers, not 'x'"}},
             // Cut to 32 bits it would name some other family.
             Case{"4294967301, -2",
                  {-2},
                  {"CompEnhancement.txt:2 [M]: 'Comp Family Requirement' should list whole numbers, not "
                   "'4294967301'"}},
         }) {
        // The string must outlive the call below, because section is given its fields as text that
        // already exists. The mount is named M, which is the label in the expected errors.
        std::string const families = "Comp Family Requirement := " + std::string(c.value);
        LoadResult const result = loadTexts({{"CompEnhancement.txt", section({"Long Name := M", families})}});
        EXPECT_EQ(result.ruleset->mounts.at(0).families, c.families) << c.value;
        EXPECT_EQ(result.problems.errors, c.errors) << c.value;
    }
}

// The mount is kept and not dropped, so the mounts after such a record would not move up. With no
// long name to show, the error labels the record by its short name.
TEST(Mounts, AMountWithoutLongNameKeepsItsPlace) {
    LoadResult const result =
        loadTexts({{"CompEnhancement.txt", section({"Short Name := Anon", "Cost Percent := 50"})}});
    ASSERT_EQ(result.ruleset->mounts.size(), 1u);
    EXPECT_EQ(result.ruleset->mounts[0].longName, "");
    EXPECT_EQ(result.ruleset->mounts[0].costPercent, 50);
    EXPECT_EQ(result.problems.errors, Texts{"CompEnhancement.txt:2 [Anon]: missing field 'Long Name'"});
}

// Faulty numbers leave the field at its default, so the mount behaves as if the line had not been
// written: damage stays at 100 percent and the range modifier at 0.
TEST(Mounts, BadNumbersAndUnknownTechAreas) {
    LoadResult const result = loadTexts({{"CompEnhancement.txt", section({
                                                                     "Long Name := Faulty",
                                                                     "Damage Percent := lots",
                                                                     "Range Modifier := 9999999999",
                                                                     "Number of Tech Req := 1",
                                                                     "Tech Area Req 1 := Alchemy",
                                                                     "Tech Level Req 1 := 1",
                                                                 })}});
    game::Mount const& m = result.ruleset->mounts.at(0);
    EXPECT_EQ(m.damagePercent, 100);
    EXPECT_EQ(m.rangeModifier, 0);
    // The count asks for one requirement, but its tech area is not among the defaults, so none is
    // stored.
    EXPECT_TRUE(m.requirements.empty());
    // The messages differ in form. Text that is no number is reported at the field's own line, 3,
    // without a label. A number out of range, here 9999999999 against a limit of 2147483647, and
    // an unknown tech area are reported at the record's first line, 2, with its name.
    Texts const errors = {
        "CompEnhancement.txt:3: 'Damage Percent' should be a whole number, not 'lots'",
        "CompEnhancement.txt:2 [Faulty]: 'Range Modifier' is out of range",
        "CompEnhancement.txt:2 [Faulty]: unknown tech area 'Alchemy'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

}  // namespace
}  // namespace vastrel::ruleset
